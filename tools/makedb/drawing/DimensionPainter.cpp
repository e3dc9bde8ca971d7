#include "DimensionPainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPolygonF>

#include <cmath>

namespace
{

const QColor kDimensionColour(0x1b, 0x46, 0x8c);
constexpr double kLineWidthPx = 1.1;
constexpr double kArrowLengthPx = 8;
constexpr double kArrowHalfWidthPx = 2.6;
constexpr double kExtensionGapPx = 2;       // between the edge and its extension line
constexpr double kExtensionOvershootPx = 4; // of the extension line past the dimension line
constexpr double kLabelGapPx = 3;
constexpr int kLabelPixelSize = 16;

} // namespace

DimensionPainter::DimensionPainter(QPainter& painter) : mPainter(painter)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(kLabelPixelSize);
    font.setBold(true);
    mPainter.setFont(font);
}

void DimensionPainter::horizontal(double x1, double x2, double y, double from1, double from2,
                                  const QString& text, Side side)
{
    extension({x1, from1}, {x1, y});
    extension({x2, from2}, {x2, y});
    dimensionLine({x1, y}, {x2, y});
    const double offset = kLabelGapPx;
    if (side == Side::Before)
        label({(x1 + x2) / 2, y - offset}, text, Qt::AlignHCenter | Qt::AlignBottom);
    else
        label({(x1 + x2) / 2, y + offset}, text, Qt::AlignHCenter | Qt::AlignTop);
}

void DimensionPainter::vertical(double y1, double y2, double x, double from1, double from2,
                                const QString& text, Side side)
{
    extension({from1, y1}, {x, y1});
    extension({from2, y2}, {x, y2});
    dimensionLine({x, y1}, {x, y2});
    const double offset = kLabelGapPx + 1;
    if (side == Side::Before)
        label({x - offset, (y1 + y2) / 2}, text, Qt::AlignRight | Qt::AlignVCenter);
    else
        label({x + offset, (y1 + y2) / 2}, text, Qt::AlignLeft | Qt::AlignVCenter);
}

void DimensionPainter::extension(QPointF from, QPointF to)
{
    const QPointF d = to - from;
    const double length = std::hypot(d.x(), d.y());
    if (length < kExtensionGapPx)
        return;
    const QPointF unit = d / length;
    mPainter.setPen(QPen(kDimensionColour, kLineWidthPx * 0.8));
    mPainter.drawLine(from + unit * kExtensionGapPx, to + unit * kExtensionOvershootPx);
}

void DimensionPainter::dimensionLine(QPointF a, QPointF b)
{
    const QPointF d = b - a;
    const double length = std::hypot(d.x(), d.y());
    const QPointF unit = d / length;
    mPainter.setPen(QPen(kDimensionColour, kLineWidthPx));
    if (length >= 2.5 * kArrowLengthPx) {
        mPainter.drawLine(a, b);
        arrow(a, -unit);
        arrow(b, unit);
    } else {
        // Too short for arrows inside: they point in from outside.
        mPainter.drawLine(a - unit * 2 * kArrowLengthPx, b + unit * 2 * kArrowLengthPx);
        arrow(a, unit);
        arrow(b, -unit);
    }
}

void DimensionPainter::arrow(QPointF tip, QPointF direction)
{
    const QPointF back = tip - direction * kArrowLengthPx;
    const QPointF normal(-direction.y() * kArrowHalfWidthPx, direction.x() * kArrowHalfWidthPx);
    mPainter.setPen(Qt::NoPen);
    mPainter.setBrush(kDimensionColour);
    mPainter.drawPolygon(QPolygonF{tip, back + normal, back - normal});
    mPainter.setBrush(Qt::NoBrush);
}

void DimensionPainter::label(QPointF anchor, const QString& text, Qt::Alignment alignment)
{
    const QFontMetricsF metrics(mPainter.font());
    const QSizeF size(metrics.horizontalAdvance(text), metrics.height());
    QRectF box(QPointF(), size);
    if (alignment & Qt::AlignHCenter)
        box.moveLeft(anchor.x() - size.width() / 2);
    else if (alignment & Qt::AlignRight)
        box.moveRight(anchor.x());
    else
        box.moveLeft(anchor.x());
    if (alignment & Qt::AlignVCenter)
        box.moveTop(anchor.y() - size.height() / 2);
    else if (alignment & Qt::AlignBottom)
        box.moveBottom(anchor.y());
    else
        box.moveTop(anchor.y());
    mPainter.setPen(kDimensionColour);
    mPainter.drawText(box, Qt::AlignCenter, text);
}
