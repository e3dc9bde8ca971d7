// Three-quarter views of the E family: one half lying with its legs up.

#include "CoreDrawings.h"
#include "EProportions.h"
#include "SolidScene.h"

#include <cmath>
#include <numbers>

namespace
{

// Left (side -1) or right (side +1) outer leg, seen from above.
Footprint outerLeg(const EHalf& s, int side)
{
    const double outer = side * s.A / 2, inner = side * s.B / 2, c = s.C / 2;
    if (!s.curvedOuterLegs)
        return rectangleFootprint(std::min(outer, inner), -c, std::max(outer, inner), c);
    // The inner face is an arc about the centre leg, meeting the front and back faces at
    // B/2 from the middle.
    const double radius = std::hypot(s.B / 2, c);
    const double half = std::atan2(c, s.B / 2);
    Footprint fp;
    if (side > 0) {
        fp = arcVertices({0, 0}, radius, -half, half, 24);
    } else {
        fp = arcVertices({0, 0}, radius, std::numbers::pi + half, std::numbers::pi - half, 24);
    }
    fp.append({{outer, c}});
    fp.append({{outer, -c}});
    return fp;
}

void addEHalf(SolidScene& scene, const EHalf& s, double y)
{
    const double c = s.C / 2;
    const qsizetype base = 0;
    scene.add({rectangleFootprint(-s.A / 2, -c, s.A / 2, c), y, y + s.H - s.h});
    const double legBottom = y + s.H - s.h, legTop = y + s.H;
    scene.add({outerLeg(s, -1), legBottom, legTop}, base);
    if (s.roundCentreLeg) {
        scene.add({circleFootprint({0, 0}, s.D / 2), legBottom, legTop}, base);
    } else {
        const double depth = s.centreLegDepth > 0 ? s.centreLegDepth / 2 : c;
        scene.add({rectangleFootprint(-s.D / 2, -depth, s.D / 2, depth), legBottom, legTop}, base);
    }
    scene.add({outerLeg(s, 1), legBottom, legTop}, base);
}

} // namespace

QImage drawEOutline(EShape shape)
{
    const EHalf s = eProportions(shape);
    SolidScene scene;
    addEHalf(scene, s, 0);
    if (shape == EShape::EI) {
        // The I bar lifted off the legs, so that both parts read.
        const double gap = 0.45 * s.h, thickness = s.H - s.h;
        scene.add({rectangleFootprint(-s.A / 2, -s.C / 2, s.A / 2, s.C / 2), s.H + gap,
                   s.H + gap + thickness});
    }
    return scene.render({kOutlineSizePx, kOutlineSizePx}, 8);
}
