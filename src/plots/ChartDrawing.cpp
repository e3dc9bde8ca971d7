#include "plots/ChartDrawing.h"

#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QPainter>

namespace plots
{

void drawChart(QChart& chart, QPainter& painter, const QRectF& area)
{
    QGraphicsScene scene;
    scene.addItem(&chart);
    chart.setPos(0, 0);
    chart.resize(area.size());
    // Lays out title, legend, axes and series now rather than on the next turn of the event
    // loop, which a document being painted never reaches.
    if (chart.layout())
        chart.layout()->activate();
    const QRectF whole(QPointF(0, 0), area.size());
    scene.setSceneRect(whole);
    scene.render(&painter, area, whole, Qt::IgnoreAspectRatio);
    scene.removeItem(&chart); // the scene would delete it
}

} // namespace plots
