// The adviser over a catalogue large enough for its analyses to run in several threads:
// the same list, in the same order, with the same figures as one core at a time; a stop
// asked for by the progress callback; a failure in a worker thread reaching the caller.
#include "ReferenceDesign.h"

#include "advice/Advisor.h"
#include "analysis/analysis.h"
#include "calc/design.h"

#include <QTest>

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace
{

// 800 cores around the reference core, every one a distinct design: most pass, the
// smallest windows turn the design down. Many share a Ve and some have none, so that the
// order of equals shows.
std::vector<advice::CatalogueCore> manyCores()
{
    std::vector<advice::CatalogueCore> cores;
    for (int i = 0; i < 800; ++i) {
        const double ae = 60 + 0.07 * i;
        const double an = 30 + 0.11 * (i % 700);
        cores.push_back({QStringLiteral("E"), QStringLiteral("E %1").arg(i),
                         i % 50 == 0 ? std::nullopt : std::optional<double>(i * 7 % 40 / 10.0),
                         calc::CoreRecord{40 + 0.01 * i, ae, an, 0.8 + 0.0005 * i}, 1, i + 1});
    }
    return cores;
}

// Data that lets every figure form (a loss fit at 100 kHz, Bsat, MLT, the insulation of
// the reference design's wires), with MLT and Rth from the core's size so that cores
// differ in them; a hole in the data every 97th core, so that reasons are compared too.
analysis::CatalogueData dataOf(const advice::CatalogueCore& core)
{
    analysis::CatalogueData data;
    data.material.name = "M";
    data.material.lossFits = {{50e3, 200e3, 10.0, 1.4, 2.5, 2.0, 0.02, 1e-4}};
    data.material.saturation = {{25, 0.49}, {100, 0.39}};
    data.material.curie = 210;
    data.core.name = core.name.toStdString();
    if (core.coreId % 97 != 0)
        data.core.MLT = 30 + *core.record.Ae / 10;
    data.core.thermalResistance = 2000 / *core.record.Ae;
    for (const double d : {0.2, 0.3, 0.4, 0.45, 0.5, 0.6, 0.8, 1.0})
        data.insulation.push_back({d, d * 1.1, d * 1.15, d * 1.2});
    return data;
}

bool sameFigure(const analysis::Figure& a, const analysis::Figure& b)
{
    return a.value == b.value && a.reason == b.reason;
}

} // namespace

class TestAdviser : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void rankingTable_data()
    {
        QTest::addColumn<advice::AdviceRank>("rank");
        QTest::newRow("by Ve") << advice::AdviceRank::Volume;
        QTest::newRow("by loss") << advice::AdviceRank::Loss;
        QTest::newRow("by temperature") << advice::AdviceRank::Temperature;
    }
    // The threads' list is the list made one core at a time: same cores, same order, every
    // figure the same to the last bit (the same arithmetic runs in either).
    void rankingTable()
    {
        QFETCH(advice::AdviceRank, rank);
        const calc::DesignInput design = testsupport::referenceDesign();
        const std::vector<advice::CatalogueCore> cores = manyCores();
        const auto advised = advice::adviseCores(design, cores, dataOf, {}, rank);

        struct Expected {
            const advice::CatalogueCore* core;
            analysis::AnalysisSummary summary;
            std::optional<double> key;
        };
        std::vector<Expected> expected;
        for (const advice::CatalogueCore& core : cores) {
            calc::DesignInput input = design;
            input.core = core.record;
            const calc::DesignResult run = calc::runDesign(input, ',');
            if (run.outcome != calc::DesignOutcome::Completed || run.windowWarning)
                continue;
            const analysis::AnalysisSummary s = analysis::summarise(input, run, dataOf(core));
            const std::optional<double> key = rank == advice::AdviceRank::Loss ? s.totalLoss.value
                                              : rank == advice::AdviceRank::Temperature
                                                  ? s.temperatureRise.value
                                                  : core.Ve;
            expected.push_back({&core, s, key});
        }
        std::stable_sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
            if (a.key && b.key)
                return *a.key < *b.key;
            return a.key.has_value() && !b.key.has_value();
        });
        QVERIFY2(expected.size() > 300 && expected.size() < cores.size(),
                 "the fixture must give many passing and some failing cores");

        QCOMPARE(advised.size(), expected.size());
        for (std::size_t k = 0; k < advised.size(); ++k) {
            const advice::AdvisedCore& a = advised[k];
            const Expected& e = expected[k];
            QCOMPARE(a.core.name, e.core->name);
            QVERIFY(sameFigure(a.analysis.BpkTrip, e.summary.BpkTrip));
            QVERIFY(sameFigure(a.analysis.saturationMargin, e.summary.saturationMargin));
            QVERIFY(sameFigure(a.analysis.totalLoss, e.summary.totalLoss));
            QVERIFY(sameFigure(a.analysis.temperatureRise, e.summary.temperatureRise));
            QVERIFY(sameFigure(a.analysis.coreTemperature, e.summary.coreTemperature));
        }
    }

    void progressStopsTheRun_data()
    {
        QTest::addColumn<bool>("inAnalysis"); // stop while analysing, or while designing
        QTest::newRow("while designing") << false;
        QTest::newRow("while analysing") << true;
    }
    // A false answer ends the run with an empty list; the callback is only ever called in
    // the caller's thread, and never again after its false.
    void progressStopsTheRun()
    {
        QFETCH(bool, inAnalysis);
        const std::vector<advice::CatalogueCore> cores = manyCores();
        const std::thread::id caller = std::this_thread::get_id();
        int calls = 0, afterStop = 0;
        bool stopped = false, foreignThread = false;
        const advice::AdviceProgress progress = [&](std::size_t done, std::size_t) {
            ++calls;
            foreignThread = foreignThread || std::this_thread::get_id() != caller;
            afterStop += stopped ? 1 : 0;
            if (done >= (inAnalysis ? cores.size() + 300 : 300))
                stopped = true;
            return !stopped;
        };
        const auto advised = advice::adviseCores(testsupport::referenceDesign(), cores, dataOf, {},
                                                 advice::AdviceRank::Volume, progress);
        QVERIFY(advised.empty());
        QVERIFY(stopped);
        QVERIFY(!foreignThread);
        QCOMPARE(afterStop, 0);
        QVERIFY(calls > 1);
    }

    // A throw in any thread's work stops the run and comes out of the adviser as itself.
    void failureReachesTheCaller()
    {
        const std::vector<advice::CatalogueCore> cores = manyCores();
        std::mutex lock;
        std::vector<std::thread::id> threads;
        int calls = 0;
        const advice::AnalysisDataFor failing = [&](const advice::CatalogueCore& core) {
            {
                const std::lock_guard<std::mutex> guard(lock);
                if (std::find(threads.begin(), threads.end(), std::this_thread::get_id()) ==
                    threads.end())
                    threads.push_back(std::this_thread::get_id());
                if (++calls == 400)
                    throw std::runtime_error("no data for " + core.name.toStdString());
            }
            return dataOf(core);
        };
        try {
            advice::adviseCores(testsupport::referenceDesign(), cores, failing);
            QFAIL("the failure was lost");
        } catch (const std::runtime_error& error) {
            QVERIFY2(QString::fromUtf8(error.what()).startsWith(QStringLiteral("no data for E ")),
                     error.what());
        }
        if (std::thread::hardware_concurrency() > 1)
            QVERIFY2(threads.size() > 1, "the analyses ran in one thread only");
    }
};

QTEST_GUILESS_MAIN(TestAdviser)
#include "tst_adviser.moc"
