#include "help/HelpIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace help
{

namespace
{

constexpr int kSize = 16;
constexpr qreal kRatio = 2; // drawn at twice the size, sharp on high-density screens

void drawTriangle(QPainter& painter, bool pointsRight)
{
    QPainterPath path;
    if (pointsRight) {
        path.moveTo(5, 3);
        path.lineTo(12, 8);
        path.lineTo(5, 13);
    } else {
        path.moveTo(11, 3);
        path.lineTo(4, 8);
        path.lineTo(11, 13);
    }
    path.closeSubpath();
    painter.fillPath(path, painter.pen().color());
}

void drawMagnifier(QPainter& painter, bool plus)
{
    QPen pen = painter.pen();
    pen.setWidthF(1.6);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(6.5, 6.5), 4.6, 4.6);
    painter.drawLine(QPointF(10, 10), QPointF(14.2, 14.2));
    painter.drawLine(QPointF(4.3, 6.5), QPointF(8.7, 6.5));
    if (plus)
        painter.drawLine(QPointF(6.5, 4.3), QPointF(6.5, 8.7));
}

} // namespace

QIcon helpIcon(HelpIcon which, const QColor& colour)
{
    QPixmap pixmap(QSize(kSize, kSize) * kRatio);
    pixmap.setDevicePixelRatio(kRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(colour);
    switch (which) {
    case HelpIcon::PreviousPage:
        drawTriangle(painter, false);
        break;
    case HelpIcon::NextPage:
        drawTriangle(painter, true);
        break;
    case HelpIcon::ZoomOut:
        drawMagnifier(painter, false);
        break;
    case HelpIcon::ZoomIn:
        drawMagnifier(painter, true);
        break;
    }
    painter.end();
    return QIcon(pixmap);
}

} // namespace help
