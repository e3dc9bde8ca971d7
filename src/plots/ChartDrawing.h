#pragma once

#include <QRectF>

QT_BEGIN_NAMESPACE
class QChart;
class QPainter;
QT_END_NAMESPACE

namespace plots
{

// Draws `chart` laid out at the size of `area` into that rectangle of `painter`, without a
// view: lines and texts reach the painter as lines and texts, so a PDF or SVG device keeps
// them vectors. The chart is resized to the area and stays so; the caller keeps owning it.
// Needs a QApplication (the chart is a graphics widget).
void drawChart(QChart& chart, QPainter& painter, const QRectF& area);

} // namespace plots
