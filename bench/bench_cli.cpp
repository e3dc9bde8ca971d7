// The command line's work on the shipped catalogue: advise over every core (warm, and as a
// whole command that opens the database), and batch throughput. In process, so the
// figures leave out the start of a process.
#include "cli/AdviceFormat.h"
#include "cli/Advisor.h"
#include "cli/Catalogue.h"
#include "cli/Cli.h"
#include "cli/DesignAssembly.h"
#include "cli/DesignFileParser.h"

#include <QBuffer>
#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace
{

const QString kDatabase = QStringLiteral(FLYBACK_SHIPPED_DATABASE);

// The worked example's converter on catalogue material and wires (core chosen by advise).
const QByteArray kDesign = R"({"supply": {"type": "DC", "min": 200, "nom": 290, "max": 350},
    "frequency_khz": 100, "efficiency_pct": 90, "current_density": 5, "sense_threshold_v": 1,
    "custom_wires": false, "core": "E 25/13/7", "material": "N87",
    "windings": [{"Unom": 12, "Inom": 2, "Udf": 0.8}, {"Unom": 14, "Inom": 0.02, "Udf": 0.8}]})";

int runCommand(const QStringList& arguments, const QByteArray& input)
{
    QByteArray inputCopy = input;
    QBuffer in(&inputCopy);
    QByteArray outText, errText;
    QBuffer out(&outText), err(&errText);
    in.open(QIODevice::ReadOnly);
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    return cli::runCli(arguments, QString(), in, out, err);
}

// Catalogue already read: the designs over all cores, ordering and the text answer.
void BM_Advise_ShippedCatalogue_Warm(benchmark::State& state)
{
    cli::Catalogue catalogue(kDatabase);
    const cli::DesignSpec parsed = cli::parseDesign(QByteArray(kDesign), {false, true});
    const calc::DesignInput design = cli::assembleWithoutCore(parsed, catalogue, u'.');
    const std::vector<cli::CatalogueCore> cores = catalogue.cores();
    std::size_t passed = 0;
    for (auto _ : state) {
        const auto advised = cli::adviseCores(design, cores, u'.');
        QString text =
            cli::adviceText({QString(), QStringLiteral("N87"), cores.size()}, advised, u'.');
        benchmark::DoNotOptimize(text);
        passed = advised.size();
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(cores.size())); // cores/s
    state.counters["cores"] = double(cores.size());
    state.counters["passed"] = double(passed);
}
BENCHMARK(BM_Advise_ShippedCatalogue_Warm)->Unit(benchmark::kMillisecond);

// The whole advise command: parse, open the database read-only, read the tables, design,
// answer.
void BM_Advise_ShippedCatalogue_Command(benchmark::State& state)
{
    for (auto _ : state)
        if (runCommand({"advise", "--db", kDatabase, "-"}, kDesign) != 0)
            state.SkipWithError("advise failed");
}
BENCHMARK(BM_Advise_ShippedCatalogue_Command)->Unit(benchmark::kMillisecond);

// batch with catalogue names on every line: lines per second, JSON in and out.
void BM_Batch_Lines(benchmark::State& state)
{
    QByteArray lines;
    QByteArray oneLine = kDesign;
    oneLine.replace('\n', ' ');
    for (int i = 0; i < state.range(0); ++i)
        lines += oneLine + '\n';
    for (auto _ : state)
        if (runCommand({"batch", "--db", kDatabase, "-"}, lines) != 0)
            state.SkipWithError("batch failed");
    state.SetItemsProcessed(state.iterations() * state.range(0)); // lines/s
}
BENCHMARK(BM_Batch_Lines)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv); // the SQL driver plugin wants one
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
