#pragma once

#include <QPainter>
#include <QPointF>
#include <QString>

// Dimension lines in the manner of a mechanical drawing: thin extension lines from the
// measured edges, a dimension line with an arrowhead at each end (outside when the span is
// too short for them) and the letter beside it.
class DimensionPainter
{
public:
    enum class Side { Before, After }; // label above/left of the line, or below/right

    explicit DimensionPainter(QPainter& painter);

    // Measures x1..x2 on the line at height `y`; the extension lines start at the edges'
    // heights `from1` and `from2` (equal to `y` for none).
    void horizontal(double x1, double x2, double y, double from1, double from2,
                    const QString& label, Side side);
    // Measures y1..y2 on the line at `x`; the extension lines start at `from1`, `from2`.
    void vertical(double y1, double y2, double x, double from1, double from2, const QString& label,
                  Side side);

private:
    void extension(QPointF from, QPointF to);
    void arrow(QPointF tip, QPointF direction);
    void dimensionLine(QPointF a, QPointF b);
    void label(QPointF anchor, const QString& text, Qt::Alignment alignment);

    QPainter& mPainter;
};
