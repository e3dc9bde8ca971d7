#include "plots/WaveformChart.h"

#include <QChart>
#include <QLineSeries>
#include <QLocale>
#include <QValueAxis>

#include <algorithm>

namespace plots
{

namespace
{

constexpr double kMicroseconds = 1e6; // per second
constexpr double kHeadroom = 0.08;    // share of the span left above and below the traces
constexpr int kTicks = 6;

// The words of each chart, in the order of ChartKind.
struct ChartTexts {
    const char* title;
    const char* quantity; // of the value axis
    const char* unit;
};
constexpr ChartTexts kTexts[] = {
    {"Токи обмоток", "Ток", "А"},
    {"Напряжение на ключе", "Напряжение", "В"},
    {"Магнитная индукция в сердечнике", "Индукция", "Тл"},
};

const ChartTexts& textsOf(ChartKind kind)
{
    return kTexts[static_cast<int>(kind)];
}

} // namespace

QString chartTitle(ChartKind kind)
{
    return QString::fromUtf8(textsOf(kind).title);
}

QString chartNote(ChartKind kind)
{
    if (kind == ChartKind::SwitchVoltage)
        return QStringLiteral("Выброс и звон от индуктивности рассеяния не моделируются.");
    return QString();
}

QString pointName(analysis::OperatingPoint point)
{
    switch (point) {
    case analysis::OperatingPoint::MinimumSupply:
        return QStringLiteral("минимальное напряжение питания");
    case analysis::OperatingPoint::NominalSupply:
        return QStringLiteral("номинальное напряжение питания");
    case analysis::OperatingPoint::MaximumSupply:
        return QStringLiteral("максимальное напряжение питания");
    }
    return QString();
}

bool onChart(const analysis::Trace& trace, ChartKind kind)
{
    switch (kind) {
    case ChartKind::Currents:
        return trace.kind == analysis::TraceKind::PrimaryCurrent ||
               trace.kind == analysis::TraceKind::SecondaryCurrent;
    case ChartKind::SwitchVoltage:
        return trace.kind == analysis::TraceKind::SwitchVoltage;
    case ChartKind::FluxDensity:
        return trace.kind == analysis::TraceKind::FluxDensity;
    }
    return false;
}

QChart* makeChart(const analysis::WaveformSet& set, ChartKind kind, const QLocale& locale)
{
    auto* chart = new QChart;
    const QString note = chartNote(kind);
    chart->setTitle(note.isEmpty()
                        ? chartTitle(kind)
                        : QStringLiteral("%1<br><small>%2</small>")
                              .arg(chartTitle(kind).toHtmlEscaped(), note.toHtmlEscaped()));
    chart->setLocalizeNumbers(true);
    chart->setLocale(locale);
    chart->legend()->setAlignment(Qt::AlignBottom);

    auto* time = new QValueAxis;
    time->setTitleText(QStringLiteral("Время, мкс"));
    time->setRange(0, set.period * kMicroseconds);
    time->setTickCount(kTicks);
    time->setLabelFormat(QStringLiteral("%.2f"));
    auto* value = new QValueAxis;
    value->setTitleText(QString::fromUtf8(textsOf(kind).quantity) + QStringLiteral(", ") +
                        QString::fromUtf8(textsOf(kind).unit));
    value->setTickCount(kTicks);
    chart->addAxis(time, Qt::AlignBottom);
    chart->addAxis(value, Qt::AlignLeft);

    double low = 0, high = 0;
    for (const analysis::Trace& trace : set.traces) {
        if (!onChart(trace, kind))
            continue;
        auto* series = new QLineSeries;
        series->setName(QString::fromStdString(trace.name));
        QList<QPointF> points;
        points.reserve(qsizetype(set.times.size()));
        for (std::size_t i = 0; i < set.times.size() && i < trace.values.size(); ++i) {
            points.append({set.times[i] * kMicroseconds, trace.values[i]});
            low = std::min(low, trace.values[i]);
            high = std::max(high, trace.values[i]);
        }
        series->replace(points);
        chart->addSeries(series);
        series->attachAxis(time);
        series->attachAxis(value);
    }
    const double room = (high - low > 0 ? high - low : 1.0) * kHeadroom;
    value->setRange(low < 0 ? low - room : 0.0, high + room);
    value->applyNiceNumbers();
    return chart;
}

} // namespace plots
