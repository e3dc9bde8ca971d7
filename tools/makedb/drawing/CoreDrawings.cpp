#include "CoreDrawings.h"

#include <QBuffer>
#include <QImageWriter>

#include <optional>

namespace
{

std::optional<EShape> eShape(const QString& name)
{
    if (name == u"E")
        return EShape::E;
    if (name == u"EI")
        return EShape::EI;
    if (name == u"ER")
        return EShape::ER;
    if (name == u"ETD")
        return EShape::ETD;
    if (name == u"EFD")
        return EShape::EFD;
    return std::nullopt;
}

} // namespace

QImage coreOutline(const QString& shapeName)
{
    if (const auto shape = eShape(shapeName))
        return drawEOutline(*shape);
    if (shapeName == u"PQ")
        return drawPotOutline(PotShape::PQ);
    if (shapeName == u"RM")
        return drawPotOutline(PotShape::RM);
    return {};
}

QImage coreDimensionDrawing(const QString& shapeName)
{
    const auto shape = eShape(shapeName);
    if (!shape || *shape == EShape::EFD)
        return {};
    return drawEDimensions(*shape);
}

QByteArray encodePng(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        return {};
    return bytes;
}
