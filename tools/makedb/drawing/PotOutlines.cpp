// Three-quarter views of the PQ and RM shapes: one half with its legs up. Both have a round
// centre post and two outer legs whose inner faces are arcs about it; the RM half has
// chamfered corners, shorter legs and a hole through the post.

#include "CoreDrawings.h"
#include "SolidScene.h"

#include <cmath>

namespace
{

// Proportions relative to the width across the outer legs (1.0).
struct PotHalf {
    double depth;        // of the base plate and the outer legs
    double chamfer;      // of the outer corners
    double legInner;     // distance of the legs' inner faces from the middle, where straight
    double windowRadius; // of the arcs that form the legs' inner faces
    double postRadius;
    double holeRadius;
    double height; // of the half
    double windowHeight;
};

PotHalf proportions(PotShape shape)
{
    switch (shape) {
    case PotShape::PQ: // PQ 26/25
        return {0.70, 0.0, 0.0, 0.41, 0.22, 0.0, 0.45, 0.30};
    case PotShape::RM: // RM 8
        return {1.0, 0.15, 0.25, 0.37, 0.19, 0.06, 0.37, 0.25};
    }
    return {};
}

Footprint base(const PotHalf& s)
{
    const double x = 0.5, z = s.depth / 2, k = s.chamfer;
    if (k <= 0)
        return rectangleFootprint(-x, -z, x, z);
    return {{{-x + k, -z}}, {{x - k, -z}}, {{x, -z + k}}, {{x, z - k}},
            {{x - k, z}},   {{-x + k, z}}, {{-x, z - k}}, {{-x, -z + k}}};
}

// Outer leg on the right (side +1) or left (-1): its inner face is the arc about the post,
// continued straight out to the front and back where the arc would leave the leg too thin.
Footprint outerLeg(const PotHalf& s, int side)
{
    const double z = s.depth / 2, k = s.chamfer;
    const double arcEnd =
        std::min(z, std::sqrt(s.windowRadius * s.windowRadius - s.legInner * s.legInner));
    const double half = std::asin(arcEnd / s.windowRadius);
    Footprint fp;
    if (arcEnd < z)
        fp.append({{s.legInner, -z}});
    fp.append(arcVertices({0, 0}, s.windowRadius, -half, half, 24));
    if (arcEnd < z)
        fp.append({{s.legInner, z}});
    if (k > 0)
        fp.append({{{0.5 - k, z}}, {{0.5, z - k}}, {{0.5, -z + k}}, {{0.5 - k, -z}}});
    else
        fp.append({{{0.5, z}}, {{0.5, -z}}});
    if (side < 0) {
        for (FootprintVertex& v : fp)
            v.xz.setX(-v.xz.x());
    }
    return fp;
}

} // namespace

QImage drawPotOutline(PotShape shape)
{
    const PotHalf s = proportions(shape);
    const double legBottom = s.height - s.windowHeight;
    SolidScene scene;
    scene.add({base(s), 0, legBottom});
    scene.add({outerLeg(s, -1), legBottom, s.height}, 0);
    scene.add({circleFootprint({0, 0}, s.postRadius), legBottom, s.height, s.holeRadius}, 0);
    scene.add({outerLeg(s, 1), legBottom, s.height}, 0);
    return scene.render({kOutlineSizePx, kOutlineSizePx}, 8);
}
