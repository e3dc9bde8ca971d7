// The calculation sheet of the worked example (E 25/13/7 figures, N87 figures, two
// secondaries, entered diameters) made as a PDF in memory: HTML, layout of the A4 pages,
// the waveform drawing and the PDF writer, the design and its analysis included. Sets
// QT_QPA_PLATFORM=offscreen itself when it is unset (the sheet needs fonts, no display).
#include "analysis/analysis.h"
#include "calc/design.h"
#include "report/CalculationSheet.h"

#include "ReferenceDesign.h"

#include "RunBenchmarks.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace
{

void BM_Report_WorkedExamplePdf(benchmark::State& state)
{
    std::size_t bytes = 0;
    for (auto _ : state) {
        report::SheetSource s;
        s.date = QDate(2026, 12, 13);
        s.input = testsupport::referenceDesign();
        s.result = calc::runDesign(s.input, ',');
        s.analysis = analysis::analyse(s.input, s.result, {}, s.analysisInputs);
        s.core.name = QStringLiteral("E 25/13/7");
        s.materialName = QStringLiteral("N87");
        QString error;
        const QByteArray pdf = report::CalculationSheet(std::move(s)).pdf(&error);
        if (pdf.isEmpty()) {
            state.SkipWithError(qPrintable(error));
            break;
        }
        bytes = std::size_t(pdf.size());
        benchmark::DoNotOptimize(pdf.constData());
    }
    state.counters["pdf_bytes"] = double(bytes);
}
BENCHMARK(BM_Report_WorkedExamplePdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
