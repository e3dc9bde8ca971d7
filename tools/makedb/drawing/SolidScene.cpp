#include "SolidScene.h"

#include <QPainter>
#include <QPolygonF>
#include <QVector3D>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{

constexpr double kYawDeg = 32;   // the viewer stands this far to the right of the front
constexpr double kPitchDeg = 28; // and looks down by this much
constexpr double kOutlineWidthPx = 1.3;
const QColor kLineColour(0x1e, 0x1e, 0x1e);
const QColor kHoleColour(0x8c, 0x8c, 0x8c);

// Parallel projection of the front-right-above view.
class View
{
public:
    View()
        : mSinYaw(std::sin(kYawDeg * std::numbers::pi / 180)),
          mCosYaw(std::cos(kYawDeg * std::numbers::pi / 180)),
          mSinPitch(std::sin(kPitchDeg * std::numbers::pi / 180)),
          mCosPitch(std::cos(kPitchDeg * std::numbers::pi / 180))
    {
    }

    // Screen point before scaling, y growing downwards.
    QPointF project(double x, double y, double z) const
    {
        const double xr = x * mCosYaw - z * mSinYaw;
        const double zr = x * mSinYaw + z * mCosYaw;
        return {xr, -(y * mCosPitch - zr * mSinPitch)};
    }
    // Distance towards the viewer: larger is nearer.
    double depth(double x, double y, double z) const
    {
        const double zr = x * mSinYaw + z * mCosYaw;
        return zr * mCosPitch + y * mSinPitch;
    }
    bool facesViewer(double nx, double ny, double nz) const { return depth(nx, ny, nz) > 1e-9; }

private:
    double mSinYaw, mCosYaw, mSinPitch, mCosPitch;
};

// Light from the upper left front: tops come out white, right-hand walls the darkest.
QColor shade(double nx, double ny, double nz)
{
    const QVector3D light = QVector3D(-0.4f, 1.0f, 0.6f).normalized();
    const double lit = std::max(
        0.0, double(QVector3D::dotProduct(QVector3D(float(nx), float(ny), float(nz)), light)));
    const double level = std::min(1.0, 0.80 + 0.20 * lit / double(light.y()));
    const int grey = int(std::lround(255 * level));
    return {grey, grey, grey};
}

double signedArea(const Footprint& fp)
{
    double area = 0;
    for (qsizetype i = 0; i < fp.size(); ++i) {
        const QPointF a = fp[i].xz;
        const QPointF b = fp[(i + 1) % fp.size()].xz;
        area += a.x() * b.y() - b.x() * a.y();
    }
    return area / 2;
}

bool onSegment(QPointF p, QPointF a, QPointF b)
{
    constexpr double kEps = 1e-6;
    const QPointF ab = b - a;
    const QPointF ap = p - a;
    const double cross = ab.x() * ap.y() - ab.y() * ap.x();
    const double len = std::hypot(ab.x(), ab.y());
    if (len < kEps || std::abs(cross) / len > kEps)
        return false;
    const double t = QPointF::dotProduct(ap, ab) / (len * len);
    return t > -kEps && t < 1 + kEps;
}

using Interval = std::pair<double, double>; // part of an edge, as fractions of its length

// Where the footprint edges meet a part standing on them, the two walls are one face of
// ferrite: no line is drawn along the join.
struct EdgeJoins {
    QList<bool> onWallBelow;          // per edge: the wall continues the wall below
    QList<QList<Interval>> wallAbove; // per edge: stretches continued by a wall above
};

QList<EdgeJoins> findJoins(const QList<SolidScene::Part>& parts)
{
    QList<EdgeJoins> joins;
    for (const SolidScene::Part& part : parts) {
        const qsizetype n = part.prism.footprint.size();
        joins.append({QList<bool>(n, false), QList<QList<Interval>>(n)});
    }
    for (qsizetype upper = 0; upper < parts.size(); ++upper) {
        const qsizetype lower = parts[upper].standsOn;
        if (lower < 0)
            continue;
        const Footprint& top = parts[upper].prism.footprint;
        const Footprint& bottom = parts[lower].prism.footprint;
        for (qsizetype i = 0; i < top.size(); ++i) {
            const QPointF c = top[i].xz, d = top[(i + 1) % top.size()].xz;
            for (qsizetype j = 0; j < bottom.size(); ++j) {
                const QPointF a = bottom[j].xz, b = bottom[(j + 1) % bottom.size()].xz;
                if (!onSegment(c, a, b) || !onSegment(d, a, b))
                    continue;
                const QPointF ab = b - a;
                const double length2 = QPointF::dotProduct(ab, ab);
                const double tc = QPointF::dotProduct(c - a, ab) / length2;
                const double td = QPointF::dotProduct(d - a, ab) / length2;
                joins[upper].onWallBelow[i] = true;
                joins[lower].wallAbove[j].append({std::min(tc, td), std::max(tc, td)});
            }
        }
    }
    return joins;
}

struct Wall {
    qsizetype index;
    double depth;
};

class PrismPainter
{
public:
    PrismPainter(QPainter& painter, const View& view, const QTransform& toImage)
        : mPainter(painter), mView(view), mToImage(toImage)
    {
    }

    void paint(const Prism& prism, const EdgeJoins& joins)
    {
        const Footprint& fp = prism.footprint;
        const qsizetype n = fp.size();
        const double orientation = signedArea(fp) > 0 ? 1 : -1;

        QList<bool> visible(n);
        QList<Wall> walls;
        for (qsizetype i = 0; i < n; ++i) {
            const QPointF d = fp[(i + 1) % n].xz - fp[i].xz;
            const QPointF normal = orientation * QPointF(d.y(), -d.x());
            visible[i] = mView.facesViewer(normal.x(), 0, normal.y());
            if (visible[i]) {
                const QPointF mid = (fp[i].xz + fp[(i + 1) % n].xz) / 2;
                walls.append({i, mView.depth(mid.x(), (prism.y0 + prism.y1) / 2, mid.y())});
            }
        }
        std::sort(walls.begin(), walls.end(),
                  [](const Wall& a, const Wall& b) { return a.depth < b.depth; });

        for (const Wall& wall : std::as_const(walls)) {
            const qsizetype i = wall.index;
            const FootprintVertex& a = fp[i];
            const FootprintVertex& b = fp[(i + 1) % n];
            const QPointF d = b.xz - a.xz;
            const QPointF normal = orientation * QPointF(d.y(), -d.x()) / std::hypot(d.x(), d.y());
            const QPointF a0 = point(a.xz, prism.y0), b0 = point(b.xz, prism.y0);
            const QPointF a1 = point(a.xz, prism.y1), b1 = point(b.xz, prism.y1);
            fill(QPolygonF{a0, b0, b1, a1}, shade(normal.x(), 0, normal.y()), true);
            lineExcept(a1, b1, joins.wallAbove[i]);
            if (!joins.onWallBelow[i])
                line(a0, b0);
            if (!a.smooth || !visible[(i + n - 1) % n])
                line(a0, a1);
            if (!b.smooth || !visible[(i + 1) % n])
                line(b0, b1);
        }

        QPolygonF top;
        for (const FootprintVertex& v : fp)
            top << point(v.xz, prism.y1);
        fill(top, shade(0, 1, 0), false);
        for (qsizetype i = 0; i < n; ++i)
            lineExcept(top[i], top[(i + 1) % n], joins.wallAbove[i]);

        if (prism.holeRadius > 0) {
            QPolygonF plan;
            for (const FootprintVertex& v : fp)
                plan << v.xz;
            const QPointF middle = plan.boundingRect().center();
            QPolygonF hole;
            for (const FootprintVertex& v : circleFootprint(middle, prism.holeRadius, 48))
                hole << point(v.xz, prism.y1);
            fill(hole, kHoleColour, false);
            outline(hole);
        }
    }

private:
    QPointF point(QPointF xz, double y) const
    {
        return mToImage.map(mView.project(xz.x(), y, xz.y()));
    }

    // A wall's fill pen closes the hairline gaps between neighbouring facets of a curve;
    // a top has no facets, and its pen would leave a pale seam along the walls above it.
    void fill(const QPolygonF& polygon, const QColor& colour, bool closeSeams)
    {
        if (closeSeams)
            mPainter.setPen(QPen(colour, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        else
            mPainter.setPen(Qt::NoPen);
        mPainter.setBrush(colour);
        mPainter.drawPolygon(polygon);
    }
    void line(QPointF a, QPointF b)
    {
        mPainter.setPen(linePen());
        mPainter.drawLine(a, b);
    }
    // The line from a to b but for the covered stretches.
    void lineExcept(QPointF a, QPointF b, QList<Interval> covered)
    {
        std::sort(covered.begin(), covered.end());
        double from = 0;
        for (const Interval& stretch : std::as_const(covered)) {
            if (stretch.first > from + 1e-6)
                line(a + (b - a) * from, a + (b - a) * stretch.first);
            from = std::max(from, stretch.second);
        }
        if (from < 1 - 1e-6)
            line(a + (b - a) * from, b);
    }
    void outline(const QPolygonF& polygon)
    {
        mPainter.setPen(linePen());
        mPainter.setBrush(Qt::NoBrush);
        mPainter.drawPolygon(polygon);
    }
    static QPen linePen()
    {
        return QPen(kLineColour, kOutlineWidthPx, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    }

    QPainter& mPainter;
    const View& mView;
    QTransform mToImage;
};

} // namespace

Footprint rectangleFootprint(double x0, double z0, double x1, double z1)
{
    return {{{x0, z0}}, {{x1, z0}}, {{x1, z1}}, {{x0, z1}}};
}

Footprint arcVertices(QPointF centre, double radius, double a0, double a1, int segments)
{
    Footprint out;
    for (int i = 0; i <= segments; ++i) {
        const double a = a0 + (a1 - a0) * i / segments;
        out.append({centre + radius * QPointF(std::cos(a), std::sin(a)), i > 0 && i < segments});
    }
    return out;
}

Footprint circleFootprint(QPointF centre, double radius, int segments)
{
    Footprint out = arcVertices(centre, radius, 0, 2 * std::numbers::pi, segments);
    out.removeLast();
    out.first().smooth = true;
    return out;
}

void SolidScene::add(const Prism& prism, qsizetype standsOn)
{
    mParts.append({prism, standsOn});
}

QImage SolidScene::render(QSize size, int margin) const
{
    const View view;
    QPolygonF projected;
    for (const Part& part : mParts) {
        for (const FootprintVertex& v : part.prism.footprint) {
            projected << view.project(v.xz.x(), part.prism.y0, v.xz.y())
                      << view.project(v.xz.x(), part.prism.y1, v.xz.y());
        }
    }
    const QRectF bounds = projected.boundingRect();
    const double scale = std::min((size.width() - 2 * margin) / bounds.width(),
                                  (size.height() - 2 * margin) / bounds.height());
    QTransform toImage;
    toImage.translate(size.width() / 2.0, size.height() / 2.0);
    toImage.scale(scale, scale);
    toImage.translate(-bounds.center().x(), -bounds.center().y());

    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    PrismPainter prismPainter(painter, view, toImage);
    const QList<EdgeJoins> joins = findJoins(mParts);
    for (qsizetype i = 0; i < mParts.size(); ++i)
        prismPainter.paint(mParts[i].prism, joins[i]);
    return image;
}
