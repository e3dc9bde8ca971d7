// Random and extreme inputs never crash the design and never put a NaN or an
// infinity into a text: every run ends completed, stopped or through the trap. The same
// designs without texts give the same figures, and the texts are exact.
#include "calc/design.h"
#include "oracle/exact_format.h"

#include <QtTest>

#include <cfloat>
#include <cmath>
#include <random>

namespace
{

using Value = std::optional<double>;

// Values an engineer, a typo or a broken catalogue can produce.
const std::vector<Value> kPool = {
    std::nullopt, 0.0, -0.0, -1.0,  -350.0, 1e-300,  DBL_TRUE_MIN, 1e-9,  0.02,
    0.3,          0.5, 0.8,  1.0,   2.0,    12.0,    90.0,         100.0, 350.0,
    1e6,          1e9, 1e18, 1e300, -1e300, DBL_MAX, -DBL_MAX};

bool badText(std::string_view text)
{
    std::string lower;
    for (char c : text)
        lower += char(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos;
}

// Mostly sensible values with one or two extreme ones reach deep into the design.
calc::DesignInput randomInput(std::mt19937& random)
{
    const auto pick = [&random] { return kPool[random() % kPool.size()]; };
    const auto near = [&](double sensible) {
        return random() % 12 == 0 ? pick() : Value(sensible);
    };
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
    return in;
}

// Every figure of a design, in one list.
std::vector<Value> allFigures(const calc::DesignFigures& f)
{
    return {f.Vmin, f.Vnom, f.Vmax, f.D,   f.skinDiameter, f.d,  f.dRep, f.S,   f.k,         f.eta,
            f.Bm,   f.Ae,   f.An,   f.Ap,  f.Le,           f.mu, f.G,    f.T,   f.Ton,       f.Pout,
            f.Pin,  f.Vr,   f.Vsw,  f.Iin, f.Ipk,          f.Rs, f.Irms, f.Rin, f.L,         f.W,
            f.J,    f.Acu,  f.nEst, f.N0,  f.lg,           f.F,  f.N,    f.n,   f.KwPrimary, f.Kw};
}

// The figures behind a winding's columns, in one list (the wire text aside).
std::vector<double> allFigures(const calc::WindingResult& w)
{
    return {w.rounds,      double(w.Vreverse), w.Idn,     w.Icap,           w.conductionFraction,
            w.peakCurrent, w.rmsCurrent,       w.strands, w.reverseVoltage, w.wireDiameter,
            w.wireSection};
}

// The result list a completed run must show, written from its figures by the first, exact
// formatter: header and value text per row.
QStringList exactRows(const calc::DesignResult& r, bool ac, char separator)
{
    const calc::DesignFigures& f = r.figures;
    QStringList rows;
    const auto heading = [&rows](const char* header) { rows << QString::fromUtf8(header) + '|'; };
    const auto add = [&](const char* header, double value, int width, int precision,
                         const char* suffix = "") {
        rows << QString::fromUtf8(header) + '|' +
                    QString::fromStdString(
                        oracle::formatFixed(value, width, precision, separator)) +
                    QString::fromUtf8(suffix);
    };
    if (ac) {
        heading("Напряжение питания (DC)");
        add("Минимальное", *f.Vmin, 3, 0, " V");
        add("Номинальное", *f.Vnom, 3, 0, " V");
        add("Максимальное", *f.Vmax, 3, 0, " V");
    }
    heading("Первичная обмотка");
    add("Расчетная индуктивность, (мкГн)", *f.L, 5, 0);
    add("Количество витков", *f.N, 3, 0);
    add("Количество проводов", *f.n, 3, 0);
    add("Рекомендуемый диаметр провода, мм", *f.dRep * 10, 1, 3);
    add("Плотность тока, А/мм2", *f.J / 100, 3, 3);
    heading("Сердечник");
    add("Рекомендуемый немагнитный зазор, мм", *f.lg * 10, 4, 3);
    add("Коэффициент использования окна сердечника", *f.Kw, 4, 3);
    heading("MOSFET");
    add("Пиковый ток , А", *f.Ipk, 0, 2);
    add("Действующее значение тока, А", *f.Irms, 0, 2);
    add("Напряжение на ключе, (В)", *f.Vsw, 3, 2);
    add("Отраженное напряжение, (В)", *f.Vr, 3, 2);
    heading("Прочее");
    add("Максимальный коэффициент заполнения импульса", *f.D, 1, 3);
    add("Сопротивление датчика тока, Ом", *f.Rs, 3, 2);
    add("Максимальная входная мощность, (Вт)", *f.Pin, 0, 2);
    add("Максимальный входной ток, А", *f.Iin, 0, 2);
    return rows;
}

QStringList shownRows(const calc::DesignResult& r)
{
    QStringList rows;
    for (const calc::ResultRow& row : r.rows)
        rows << QString::fromUtf8(row.header.data(), qsizetype(row.header.size())) + '|' +
                    QString::fromStdString(row.value);
    return rows;
}

} // namespace

class TestDesignSweep : public QObject
{
    Q_OBJECT
private slots:
    void extremeInputsEndCleanly()
    {
        std::mt19937 random(20261212); // fixed: a failure can be replayed
        int completed = 0, stopped = 0, failed = 0;
        for (int run = 0; run < 5000; ++run) {
            const calc::DesignInput in = randomInput(random);
            const calc::DesignResult result = calc::runDesign(in, random() % 2 ? ',' : '.');
            QVERIFY2(result.windings.size() <= in.windings.size(),
                     qPrintable(QString::number(run)));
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

    // The same designs asked for texts and for figures only agree on everything but the
    // texts; the texts are those the first, exact formatter writes from the figures.
    void textsAgreeWithFiguresAndExactFormatter()
    {
        std::mt19937 random(20261213);
        calc::DesignResult figuresOnly; // reused, as ranking callers do
        int completed = 0;
        for (int run = 0; run < 5000; ++run) {
            const calc::DesignInput in = randomInput(random);
            const char separator = random() % 2 ? ',' : '.';
            const calc::DesignResult texts = calc::runDesign(in, separator);
            calc::runDesignFigures(in, figuresOnly);
            const QByteArray where = QByteArray::number(run);
            QVERIFY2(texts.outcome == figuresOnly.outcome, where);
            QVERIFY2(texts.windowWarning == figuresOnly.windowWarning, where);
            QVERIFY2(texts.wireTableSorted == figuresOnly.wireTableSorted, where);
            QVERIFY2(allFigures(texts.figures) == allFigures(figuresOnly.figures), where);
            QVERIFY2(figuresOnly.messages.empty() && figuresOnly.rows.empty(), where);
            QCOMPARE(figuresOnly.windings.size(), texts.windings.size());
            for (std::size_t i = 0; i < texts.windings.size(); ++i) {
                const calc::WindingResult& w = texts.windings[i];
                QVERIFY2(allFigures(w) == allFigures(figuresOnly.windings[i]), where);
                QVERIFY2(figuresOnly.windings[i].wire.empty(), where);
                const std::string wire = oracle::formatFixed(w.wireDiameter * 10, 2, 3, separator) +
                                         "  x " + oracle::formatFixed(w.strands, 3, 0, separator);
                QCOMPARE(QString::fromStdString(w.wire), QString::fromStdString(wire));
            }
            if (texts.outcome == calc::DesignOutcome::Completed) {
                ++completed;
                QCOMPARE(shownRows(texts),
                         exactRows(texts, in.supplyKind == calc::SupplyKind::AC, separator));
                QCOMPARE(texts.messages.empty(), !texts.windowWarning);
            }
        }
        QVERIFY(completed > 100);
    }
};

QTEST_APPLESS_MAIN(TestDesignSweep)
#include "tst_designsweep.moc"
