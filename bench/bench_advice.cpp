// The core adviser's dialog work: reading the catalogue (cores, materials, the analysis
// tables) and the run over it with the analysis of every passing core, then the table
// model filled, on the shipped catalogue and on a copy holding 10 000 cores. The analyses
// run in several threads: wall time, with the CPU time of the whole process beside it.
#include "advice/AnalysisData.h"
#include "advice/CatalogueCores.h"
#include "advicedialog/AdviceJob.h"
#include "advicedialog/AdviceTableModel.h"
#include "app/CatalogueRows.h"

#include "BigCatalogue.h"
#include "ReferenceDesign.h"

#include "RunBenchmarks.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{

const QString kDatabase = QStringLiteral(FLYBACK_SHIPPED_DATABASE);
QString gBigDatabase;

// The worked example (tests/support/ReferenceDesign.h) on the catalogue's wire table and
// N87, windings without entered diameters.
calc::DesignInput workedExample(const QSqlDatabase& db, const advice::CatalogueMaterial& n87)
{
    calc::DesignInput in = testsupport::referenceDesign();
    in.core = {};
    in.customWires = false;
    in.material = n87.record;
    in.wires.clear();
    QSqlQuery wires(db);
    wires.exec(QStringLiteral("select CopperDiameter, CopperSquare from Wires order by rowid"));
    while (wires.next())
        in.wires.push_back({wires.value(0).toDouble(), wires.value(1).toDouble()});
    in.wires = app::wiresByCopperSquare(std::move(in.wires));
    in.windings = {{12, 2, 0.8, std::nullopt}, {14, 0.02, 0.8, std::nullopt}};
    return in;
}

// Opening the file aside: what the dialog does from its opening to its filled table.
void adviseOver(benchmark::State& state, const QString& path)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
    db.setDatabaseName(path);
    if (!db.open()) {
        state.SkipWithError("cannot open the database");
        return;
    }
    std::size_t passing = 0, cores = 0;
    for (auto _ : state) {
        advicedialog::AdviceJob job;
        advice::CatalogueCores read = advice::readCatalogueCores(db);
        const std::vector<advice::CatalogueMaterial> materials = advice::readCatalogueMaterials(db);
        job.catalogue.cores = std::move(read.cores);
        job.catalogue.analysis =
            std::make_shared<const advice::AnalysisData>(advice::AnalysisData::read(db));
        for (const advice::CatalogueMaterial& m : materials)
            if (m.name == QStringLiteral("N87"))
                job.catalogue.materials = {m};
        job.design = workedExample(db, job.catalogue.materials.front());
        std::atomic<bool> cancel{false};
        std::atomic<int> permille{0};
        advicedialog::AdviceOutcome outcome = advicedialog::runAdviceJob(job, cancel, permille);
        passing = outcome.rows.size();
        cores = job.catalogue.cores.size();
        advicedialog::AdviceTableModel model;
        model.setRows(std::move(outcome.rows), ',');
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["cores"] = double(cores);
    state.counters["passing"] = double(passing);
}

void BM_AdviceDialog_ShippedCatalogue(benchmark::State& state)
{
    adviseOver(state, kDatabase);
}
BENCHMARK(BM_AdviceDialog_ShippedCatalogue)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_AdviceDialog_10000Cores(benchmark::State& state)
{
    adviseOver(state, gBigDatabase);
}
BENCHMARK(BM_AdviceDialog_10000Cores)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir dir;
    gBigDatabase = dir.isValid() ? makeBigDatabase(kDatabase, dir.path()) : QString();
    if (gBigDatabase.isEmpty()) {
        std::fprintf(stderr, "cannot make the 10 000-core database\n");
        return 1;
    }
    return runBenchmarks(argc, argv);
}
