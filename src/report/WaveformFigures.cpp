#include "report/WaveformFigures.h"

#include "app/FigureText.h"
#include "plots/ChartDrawing.h"
#include "plots/WaveformChart.h"

#include <QAbstractAxis>
#include <QChart>
#include <QLegend>
#include <QLocale>
#include <QPainter>

#include <memory>

namespace report
{

namespace
{

inline constexpr double kCaptionHeight = 20;   // layout pixels
inline constexpr double kCurrentsHeight = 240; // the currents' chart, all windings
inline constexpr double kChartHeight = 205;    // the switch voltage's and the flux's
inline constexpr int kTextPixels = 9;          // axis labels, axis titles, legend
inline constexpr int kTitlePixels = 11;
inline constexpr double kSecondsPerMicro = 1e-6;

QFont sheetFont(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// The chart's numbers with the sheet's decimal separator, without grouping.
QLocale chartLocale(const QString& separator)
{
    QLocale locale = separator == QStringLiteral(",") ? QLocale(QLocale::Russian, QLocale::Russia)
                                                      : QLocale::c();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

// The window's chart in the sheet's type sizes, on a white page without a frame.
std::unique_ptr<QChart> sheetChart(const analysis::WaveformSet& set, plots::ChartKind kind,
                                   const QString& separator)
{
    std::unique_ptr<QChart> chart(plots::makeChart(set, kind, chartLocale(separator)));
    chart->setTitleFont(sheetFont(kTitlePixels, true));
    chart->legend()->setFont(sheetFont(kTextPixels));
    for (QAbstractAxis* axis : chart->axes()) {
        axis->setLabelsFont(sheetFont(kTextPixels));
        axis->setTitleFont(sheetFont(kTextPixels));
    }
    chart->setBackgroundRoundness(0);
    chart->setBackgroundPen(Qt::NoPen);
    chart->setMargins(QMargins(2, 2, 2, 2));
    return chart;
}

} // namespace

WaveformFigures::WaveformFigures(const SheetSource& source)
    : mSource(source), mSet(analysis::waveformsAt(source.analysis, kSheetPoint))
{
}

QString WaveformFigures::caption() const
{
    if (mSet.times.empty())
        return QStringLiteral("Осциллограммы не построены: ") +
               QString::fromStdString(mSource.analysis.reason);
    const QString& separator = mSource.decimalSeparator;
    const QString point = mSet.point == analysis::OperatingPoint::MinimumSupply
                              ? plots::pointName(mSet.point) + QStringLiteral(" (расчетная точка)")
                              : plots::pointName(mSet.point);
    return QStringLiteral("Режим: %1, %2 В после выпрямления; полная нагрузка; период %3 мкс.")
        .arg(point, app::figureText(mSet.supply, 1, separator, 3),
             app::figureText(mSet.period / kSecondsPerMicro, 2, separator, 3));
}

double WaveformFigures::height(double) const
{
    return mSet.times.empty() ? kCaptionHeight
                              : kCaptionHeight + kCurrentsHeight + 2 * kChartHeight;
}

void WaveformFigures::draw(QPainter& painter, const QRectF& area) const
{
    painter.save();
    painter.setFont(sheetFont(kTextPixels));
    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.left(), area.top(), area.width(), kCaptionHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, caption());
    painter.restore();
    if (mSet.times.empty())
        return;
    const QString& separator = mSource.decimalSeparator;
    double top = area.top() + kCaptionHeight;
    for (const plots::ChartKind kind : plots::kChartKinds) {
        const double height = kind == plots::ChartKind::Currents ? kCurrentsHeight : kChartHeight;
        const std::unique_ptr<QChart> chart = sheetChart(mSet, kind, separator);
        plots::drawChart(*chart, painter, QRectF(area.left(), top, area.width(), height));
        top += height;
    }
}

} // namespace report
