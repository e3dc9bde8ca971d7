// Random and extreme inputs never crash the design and never put a NaN or an
// infinity into a text: every run ends completed, stopped or through the trap.
#include "calc/design.h"

#include <QtTest>

#include <cfloat>
#include <cmath>
#include <random>

namespace {

using Value = std::optional<double>;

// Values an engineer, a typo or a broken catalogue can produce.
const std::vector<Value> kPool = {
    std::nullopt, 0.0, -0.0, -1.0, -350.0, 1e-300, DBL_TRUE_MIN, 1e-9, 0.02, 0.3, 0.5, 0.8,
    1.0, 2.0, 12.0, 90.0, 100.0, 350.0, 1e6, 1e9, 1e18, 1e300, -1e300, DBL_MAX, -DBL_MAX};

bool badText(const std::string& text)
{
    std::string lower;
    for (char c : text)
        lower += char(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos;
}

} // namespace

class TestDesignSweep : public QObject {
    Q_OBJECT
private slots:
    void extremeInputsEndCleanly()
    {
        std::mt19937 random(20261212); // fixed: a failure can be replayed
        const auto pick = [&random] { return kPool[random() % kPool.size()]; };
        // Mostly sensible values with one or two extreme ones reach deep into the design.
        const auto near = [&](double sensible) { return random() % 12 == 0 ? pick() : Value(sensible); };
        int completed = 0, stopped = 0, failed = 0;
        for (int run = 0; run < 5000; ++run) {
            calc::DesignInput in;
            in.supplyKind = random() % 2 ? calc::SupplyKind::AC : calc::SupplyKind::DC;
            in.powerMin = near(200);
            in.powerNom = near(290);
            in.powerMax = near(350);
            in.powerMinText = "200";
            in.powerMaxText = "350";
            in.conversionFrequency = near(100);
            in.kpd = near(90);
            in.currentDensity = near(5);
            in.currentSensorThresholdVoltage = near(1);
            in.customWires = random() % 2;
            in.primaryWindingWireDiameter = near(0.3);
            in.core = {near(50), near(100), near(100), near(1.0)};
            in.material = {near(2000), near(0.3)};
            const int wires = int(random() % 4);
            for (int i = 0; i < wires; ++i)
                in.wires.push_back({near(0.1 * (i + 1)), near(0.0000785 * (i + 1) * (i + 1))});
            const int windings = 1 + int(random() % 3);
            for (int i = 0; i < windings; ++i)
                in.windings.push_back({near(12), near(2), near(0.8), near(0.5)});

            const calc::DesignResult result = calc::runDesign(in, random() % 2 ? ',' : '.');
            QVERIFY2(result.windings.size() <= in.windings.size(), qPrintable(QString::number(run)));
            for (const std::string& line : result.messages)
                QVERIFY2(!badText(line), line.c_str());
            for (const calc::ResultRow& row : result.rows)
                QVERIFY2(!badText(row.header) && !badText(row.value), row.value.c_str());
            for (const calc::WindingResult& w : result.windings) {
                QVERIFY(!badText(w.wire));
                QVERIFY(std::isfinite(w.rounds) && std::isfinite(w.Idn) && std::isfinite(w.Icap));
            }
            switch (result.outcome) {
            case calc::DesignOutcome::Completed:
                ++completed;
                QVERIFY(!result.rows.empty());
                break;
            case calc::DesignOutcome::Stopped:
                ++stopped;
                QVERIFY(result.rows.empty() && !result.messages.empty());
                break;
            case calc::DesignOutcome::Failed:
                ++failed;
                QVERIFY(result.rows.empty());
                QCOMPARE(result.messages.size(), size_t(1));
                break;
            }
        }
        qInfo("completed %d, stopped %d, failed %d", completed, stopped, failed);
        // The sweep reaches every ending, or it tests less than it seems to.
        QVERIFY(completed > 0 && stopped > 0 && failed > 0);
    }
};

QTEST_APPLESS_MAIN(TestDesignSweep)
#include "tst_designsweep.moc"
