#pragma once

#include <QImage>
#include <QList>
#include <QPointF>
#include <QSize>

// A tiny line-art renderer for ferrite core halves seen from the front-right and above.
// Every part of a core half is a vertical prism: a footprint in the horizontal x-z plane
// (x to the right, z towards the viewer) raised from y0 to y1. Parts are painted in the
// order they are added, farthest first; within a part the walls are painted far to near.

struct FootprintVertex {
    QPointF xz;          // x, z of the vertex
    bool smooth = false; // part of a curve: its vertical edge is drawn only as a silhouette
};
using Footprint = QList<FootprintVertex>;

Footprint rectangleFootprint(double x0, double z0, double x1, double z1);
Footprint circleFootprint(QPointF centre, double radius, int segments = 48);
// Vertices of the arc around `centre` from angle a0 to a1 (radians, x axis towards +x,
// positive towards +z), including both ends; the inner vertices are smooth.
Footprint arcVertices(QPointF centre, double radius, double a0, double a1, int segments);

struct Prism {
    Footprint footprint;
    double y0 = 0;
    double y1 = 0;
    double holeRadius = 0; // a round hole down the middle of the footprint
};

class SolidScene
{
public:
    // `standsOn`: the index of an earlier prism whose top this one sits on; walls flush with
    // that prism's walls get no line where they meet, as the two are one piece of ferrite.
    void add(const Prism& prism, qsizetype standsOn = -1);

    // Paints the scene scaled to fit `size` with `margin` pixels free on every side.
    QImage render(QSize size, int margin) const;

    struct Part {
        Prism prism;
        qsizetype standsOn;
    };

private:
    QList<Part> mParts;
};
