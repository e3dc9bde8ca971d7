// Dimension drawings of the E family: the front view of one half, legs up, and its side
// view, with the letters read by the dimension-entry formulas.

#include "CoreDrawings.h"
#include "DimensionPainter.h"
#include "EProportions.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace
{

using Side = DimensionPainter::Side;

const QColor kPartFill(0xe2, 0xe2, 0xe2);
const QColor kOutlineColour(0x1e, 0x1e, 0x1e);
constexpr double kOutlineWidthPx = 2;

// Room, in pixels, around the views for the dimensions.
constexpr double kPadPx = 4;
constexpr double kLeftRoomPx = 36; // H dimension
constexpr double kBetweenViewsPx = 30;
constexpr double kRightRoomPx = 12;
constexpr double kAboveLegsPx = 60; // B and D dimensions stacked over the legs
constexpr double kBelowPx = 38;     // A and C dimensions
constexpr double kNearDimPx = 14;   // from an edge to its nearest dimension line
constexpr double kStackStepPx = 23; // between two stacked dimension lines

class EDimensionSheet
{
public:
    explicit EDimensionSheet(EShape shape) : mShape(shape), mS(eProportions(shape)) {}

    QImage render()
    {
        QImage image(kDimensionWidthPx, kDimensionHeightPx, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        layout();
        drawFrontView(painter);
        drawSideView(painter);
        drawDimensions(painter);
        return image;
    }

private:
    double iBarMm() const { return mShape == EShape::EI ? mS.H - mS.h : 0; }

    // Scale and origin: the views as large as the sheet allows, centred.
    void layout()
    {
        const double widthScale =
            (kDimensionWidthPx - kLeftRoomPx - kBetweenViewsPx - kRightRoomPx) / (mS.A + mS.C);
        const double fixedHeight = kPadPx * 2 + kAboveLegsPx + kBelowPx;
        const double heightScale = (kDimensionHeightPx - fixedHeight) / (mS.H + iBarMm());
        mScale = std::min(widthScale, heightScale);
        const double usedWidth =
            kLeftRoomPx + kBetweenViewsPx + kRightRoomPx + mScale * (mS.A + mS.C);
        const double usedHeight = fixedHeight + mScale * (mS.H + iBarMm());
        mFrontLeft = (kDimensionWidthPx - usedWidth) / 2 + kLeftRoomPx;
        mSideLeft = mFrontLeft + mScale * mS.A + kBetweenViewsPx;
        const double top = (kDimensionHeightPx - usedHeight) / 2 + kPadPx;
        mBottom = top + mScale * (mS.H + iBarMm()) + kAboveLegsPx;
    }

    // Front view point from mm: x from the left face, y up from the back of the half.
    QPointF front(double x, double y) const
    {
        return {mFrontLeft + x * mScale, mBottom - y * mScale};
    }
    double legTopY() const { return mBottom - mS.H * mScale; }
    double floorY() const { return mBottom - (mS.H - mS.h) * mScale; }
    // The I bar lies above the legs, clear of the B and D dimensions.
    double iBarBottomY() const { return legTopY() - kAboveLegsPx; }

    void drawPart(QPainter& painter, const QPainterPath& path) const
    {
        painter.setPen(
            QPen(kOutlineColour, kOutlineWidthPx, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.setBrush(kPartFill);
        painter.drawPath(path);
    }

    void drawFrontView(QPainter& painter) const
    {
        const double A = mS.A, B = mS.B, D = mS.D, H = mS.H, floor = mS.H - mS.h;
        const QList<QPointF> outline = {front(0, 0),
                                        front(A, 0),
                                        front(A, H),
                                        front((A + B) / 2, H),
                                        front((A + B) / 2, floor),
                                        front((A + D) / 2, floor),
                                        front((A + D) / 2, H),
                                        front((A - D) / 2, H),
                                        front((A - D) / 2, floor),
                                        front((A - B) / 2, floor),
                                        front((A - B) / 2, H),
                                        front(0, H)};
        QPainterPath path;
        path.addPolygon(QPolygonF(outline));
        path.closeSubpath();
        drawPart(painter, path);

        if (mS.roundCentreLeg) {
            // Centre line: the leg is a cylinder.
            painter.setPen(QPen(kOutlineColour, 0.9, Qt::DashDotLine));
            const double x = front(A / 2, 0).x();
            painter.drawLine(QPointF(x, floorY() + 5), QPointF(x, legTopY() - 6));
        }
        if (mShape == EShape::EI) {
            QPainterPath bar;
            bar.addRect(QRectF(QPointF(mFrontLeft, iBarBottomY() - iBarMm() * mScale),
                               QPointF(front(A, 0).x(), iBarBottomY())));
            drawPart(painter, bar);
        }
    }

    void drawSideView(QPainter& painter) const
    {
        const double right = mSideLeft + mS.C * mScale;
        QPainterPath side;
        side.addRect(QRectF(QPointF(mSideLeft, legTopY()), QPointF(right, mBottom)));
        drawPart(painter, side);
        // The window floor, hidden behind the outer leg.
        painter.setPen(QPen(kOutlineColour, 1.1, Qt::DashLine));
        painter.drawLine(QPointF(mSideLeft + 3, floorY()), QPointF(right - 3, floorY()));
        if (mShape == EShape::EI) {
            QPainterPath bar;
            bar.addRect(QRectF(QPointF(mSideLeft, iBarBottomY() - iBarMm() * mScale),
                               QPointF(right, iBarBottomY())));
            drawPart(painter, bar);
        }
    }

    void drawDimensions(QPainter& painter) const
    {
        DimensionPainter dims(painter);
        const double A = mS.A, B = mS.B, D = mS.D;
        const double left = mFrontLeft, right = front(A, 0).x();
        const double top = legTopY();

        dims.horizontal(left, right, mBottom + kNearDimPx, mBottom, mBottom, QStringLiteral("A"),
                        Side::After);
        dims.horizontal(mSideLeft, mSideLeft + mS.C * mScale, mBottom + kNearDimPx, mBottom,
                        mBottom, QStringLiteral("C"), Side::After);

        const double dimD = top - kNearDimPx + 2;
        dims.horizontal(front((A - D) / 2, 0).x(), front((A + D) / 2, 0).x(), dimD, top, top,
                        QStringLiteral("D"), Side::Before);
        dims.horizontal(front((A - B) / 2, 0).x(), front((A + B) / 2, 0).x(), dimD - kStackStepPx,
                        top, top, QStringLiteral("B"), Side::Before);

        dims.vertical(mBottom, top, left - kNearDimPx, left, left, QStringLiteral("H"),
                      Side::Before);

        // h inside the right-hand window, from its floor up to the tops of the legs.
        const double windowLeft = front((A + D) / 2, 0).x();
        const double windowRight = front((A + B) / 2, 0).x();
        const double x = windowLeft + 0.3 * (windowRight - windowLeft);
        dims.vertical(floorY(), top, x, x, windowLeft, QStringLiteral("h"), Side::After);
    }

    EShape mShape;
    EHalf mS;
    double mScale = 1;
    double mFrontLeft = 0;
    double mSideLeft = 0;
    double mBottom = 0; // y of the back of the half, the lowest line of both views
};

} // namespace

QImage drawEDimensions(EShape shape)
{
    return EDimensionSheet(shape).render();
}
