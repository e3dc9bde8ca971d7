// The design on worked examples: figures, winding columns, result list and the stops.
// Expected figures were worked out by hand from the formulas (checked with Python).

#include "design_scenarios.h"

#include "ReferenceDesign.h"

#include <QtTest>

#include <cmath>
#include <map>

using calc::DesignOutcome;
using calc::DesignResult;
using scenarios::q;

Q_DECLARE_METATYPE(calc::DesignOutcome)

namespace
{

std::optional<double> figure(const calc::DesignFigures& f, const QString& name)
{
    using F = std::optional<double> calc::DesignFigures::*;
    static const std::map<QString, F> members = {
        {"Vmin", &calc::DesignFigures::Vmin},
        {"Vnom", &calc::DesignFigures::Vnom},
        {"Vmax", &calc::DesignFigures::Vmax},
        {"D", &calc::DesignFigures::D},
        {"skinDiameter", &calc::DesignFigures::skinDiameter},
        {"d", &calc::DesignFigures::d},
        {"dRep", &calc::DesignFigures::dRep},
        {"S", &calc::DesignFigures::S},
        {"k", &calc::DesignFigures::k},
        {"Pout", &calc::DesignFigures::Pout},
        {"Pin", &calc::DesignFigures::Pin},
        {"Vr", &calc::DesignFigures::Vr},
        {"Vsw", &calc::DesignFigures::Vsw},
        {"Iin", &calc::DesignFigures::Iin},
        {"Ipk", &calc::DesignFigures::Ipk},
        {"Rs", &calc::DesignFigures::Rs},
        {"Irms", &calc::DesignFigures::Irms},
        {"L", &calc::DesignFigures::L},
        {"W", &calc::DesignFigures::W},
        {"J", &calc::DesignFigures::J},
        {"N0", &calc::DesignFigures::N0},
        {"lg", &calc::DesignFigures::lg},
        {"F", &calc::DesignFigures::F},
        {"N", &calc::DesignFigures::N},
        {"n", &calc::DesignFigures::n},
        {"KwPrimary", &calc::DesignFigures::KwPrimary},
        {"Kw", &calc::DesignFigures::Kw},
    };
    const auto it = members.find(name);
    if (it == members.end())
        qFatal("unknown figure %s", qPrintable(name));
    return f.*(it->second);
}

QStringList rowTexts(const DesignResult& result)
{
    QStringList rows;
    for (const calc::ResultRow& row : result.rows)
        rows << q(row.header) + '|' + q(row.value);
    return rows;
}

} // namespace

class TestDesign : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        std::locale::global(std::locale::classic());
    }

    void supplyKindFromComboIndex()
    {
        QCOMPARE(calc::supplyKindFromIndex(0), calc::SupplyKind::DC);
        QCOMPARE(calc::supplyKindFromIndex(1), calc::SupplyKind::AC);
        QCOMPARE(calc::supplyKindFromIndex(-1), calc::SupplyKind::DC); // text typed by hand
        QCOMPARE(calc::supplyKindFromIndex(2), calc::SupplyKind::DC);
    }

    // Figures quoted with the worked examples; tolerance is half a unit of the last digit quoted.
    void figures_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("expected");
        QTest::addColumn<double>("tolerance");
        const auto row = [](const char* scenario, const char* name, double expected,
                            double tolerance) {
            QTest::addRow("%s: %s", scenario, name) << scenario << name << expected << tolerance;
        };
        row("reference", "D", 0.47, 0);
        row("reference", "Pout", 25.896, 5e-4);
        row("reference", "Pin", 28.7733, 5e-5);
        row("reference", "Vr", 177.358, 5e-4);
        row("reference", "Vsw", 527.358, 5e-4);
        row("reference", "Iin", 0.143867, 5e-7);
        row("reference", "Ipk", 0.612199, 5e-7);
        row("reference", "Rs", 1.63, 0);
        row("reference", "Irms", 0.242315, 5e-7);
        row("reference", "d", 0.03, 1e-15);
        row("reference", "S", 7.0686e-4, 5e-9);
        row("reference", "k", 14.147, 5e-4);
        row("reference", "L", 1535.45, 5e-3);
        row("reference", "W", 2.87733e-4, 5e-10);
        row("reference", "J", 66.1456, 5e-5);
        row("reference", "N0", 39.581, 5e-4);
        row("reference", "lg", 0.0103219, 5e-8);
        row("reference", "F", 1.05436, 5e-6);
        row("reference", "N", 34.586, 5e-4);
        row("reference", "n", 2, 0);
        row("reference", "KwPrimary", 0.048894, 5e-7);
        row("reference", "Kw", 0.057145, 5e-7);
        // Wire from the table: the 0.45 mm row is the first thick enough.
        row("tableWires", "skinDiameter", 0.0418686, 5e-8);
        row("tableWires", "S", 0.001590, 0);
        row("tableWires", "dRep", 0.045, 1e-15);
        row("tableWires", "n", 1, 0);
        row("tableWires", "KwPrimary", 0.054991, 5e-7);
        row("tableWires", "Kw", 0.067412, 5e-7);
        row("1 kHz", "skinDiameter", 0.418686, 5e-7);
        // Walked in CopperSquare order: the 0.60 mm wire with the smaller section comes first.
        row("thicker wire first", "dRep", 0.06, 1e-15);
        row("thicker wire first", "S", 0.0015, 0);
        row("an30", "n", 7, 0);
        row("an30", "Kw", 0.597937, 5e-7);
        row("small core", "J", 6614.56, 5e-3);
        row("mu100", "lg", -0.0372, 5e-5);
        row("ac", "Vmin", 282.843, 5e-4);
        row("ac", "Vnom", 410.122, 5e-4);
        row("ac", "Vmax", 494.975, 5e-4);
        row("ac", "D", 0.47, 0);
        row("ac half duty", "D", 0.5, 0);
        row("inom zero", "Pout", 25.6, 1e-12);
    }
    void figures()
    {
        QFETCH(QString, scenario);
        QFETCH(QString, name);
        QFETCH(double, expected);
        QFETCH(double, tolerance);
        const DesignResult result = calc::runDesign(scenarios::variant(scenario), '.');
        const std::optional<double> actual = figure(result.figures, name);
        QVERIFY2(actual.has_value(), "figure never formed");
        QVERIFY2(std::fabs(*actual - expected) <= tolerance,
                 qPrintable(QString("%1 = %2").arg(name).arg(*actual, 0, 'g', 17)));
    }

    void windings_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("rounds");
        QTest::addColumn<QString>("wire");
        QTest::addColumn<int>("vreverse");
        QTest::addColumn<double>("idn");
        QTest::addColumn<double>("icap");
        QTest::addColumn<double>("strands"); // ns before the count is rounded for the text
        QTest::addColumn<double>("reverseVoltage");
        // 0.500, two spaces, x, three places for the count: twelve characters.
        QTest::newRow("reference 1")
            << "reference" << 0 << 1.4 << "0.500  x   3" << 37 << 3.3 << 2.62 << 2.8174 << 37.26;
        QTest::newRow("reference 2: ns 0.176 raised to 1")
            << "reference" << 1 << 1.61 << "0.200  x   1" << 43 << 0.03 << 0.02 << 1.0 << 43.21;
        QTest::newRow("table wire 1")
            << "tableWires" << 0 << 1.4 << "0.450  x   4" << 37 << 3.3 << 2.62 << 4.42994 << 37.26;
        QTest::newRow("table wire 2")
            << "tableWires" << 1 << 1.61 << "0.450  x   1" << 43 << 0.03 << 0.02 << 1.0 << 43.21;
        QTest::newRow("zero current")
            << "inom zero" << 1 << 1.61 << "0.200  x   1" << 43 << 0.0 << 0.0 << 1.0 << 43.21;
    }
    void windings()
    {
        QFETCH(QString, scenario);
        QFETCH(int, index);
        QFETCH(double, rounds);
        QFETCH(QString, wire);
        QFETCH(int, vreverse);
        QFETCH(double, idn);
        QFETCH(double, icap);
        QFETCH(double, strands);
        QFETCH(double, reverseVoltage);
        const DesignResult result = calc::runDesign(scenarios::variant(scenario), '.');
        QCOMPARE(result.windings.size(), std::size_t(2));
        const calc::WindingResult& w = result.windings[std::size_t(index)];
        QCOMPARE(w.rounds, rounds); // two decimals by RoundToDigits: the nearest double
        QCOMPARE(q(w.wire), wire);
        QCOMPARE(w.Vreverse, vreverse);
        QCOMPARE(w.Idn, idn);
        QCOMPARE(w.Icap, icap);
        QVERIFY(std::fabs(w.strands - strands) <= 5e-5);
        QVERIFY(std::fabs(w.reverseVoltage - reverseVoltage) <= 5e-3);
    }

    void referenceWindingFigures()
    {
        const DesignResult result = calc::runDesign(testsupport::referenceDesign(), '.');
        QCOMPARE(result.windings.size(), std::size_t(2));
        QVERIFY(std::fabs(result.windings[0].peakCurrent - 9.30233) <= 5e-6);
        QVERIFY(std::fabs(result.windings[0].rmsCurrent - 3.52180) <= 5e-6);
        QVERIFY(std::fabs(result.windings[1].peakCurrent - 0.0930233) <= 5e-8);
        QVERIFY(std::fabs(result.windings[1].rmsCurrent - 0.0352180) <= 5e-8);
    }

    void resultList_data()
    {
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("point") << QChar('.') << testsupport::referenceRows();
        QStringList comma;
        for (const QString& row : testsupport::referenceRows())
            comma << QString(row).replace('.', ',');
        QTest::newRow("comma") << QChar(',') << comma;
    }
    void resultList()
    {
        QFETCH(QChar, separator);
        QFETCH(QStringList, expected);
        const DesignResult result =
            calc::runDesign(testsupport::referenceDesign(), separator.toLatin1());
        QCOMPARE(result.outcome, DesignOutcome::Completed);
        QCOMPARE(rowTexts(result), expected);
        QVERIFY(result.messages.empty());
    }

    void acResultListStartsWithPeakSupply()
    {
        const DesignResult result = calc::runDesign(scenarios::variant("ac"), ',');
        QCOMPARE(result.outcome, DesignOutcome::Completed);
        const QStringList rows = rowTexts(result);
        QCOMPARE(rows.size(), 23);
        QCOMPARE(rows.mid(0, 5),
                 QStringList({"Напряжение питания (DC)|", "Минимальное|283 V", "Номинальное|410 V",
                              "Максимальное|495 V", "Первичная обмотка|"}));
        QCOMPARE(rows.at(19), QString("Максимальный коэффициент заполнения импульса|0,470"));
    }

    void messages_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<DesignOutcome>("outcome");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("windings");
        QTest::addColumn<bool>("wireTableSorted");
        const auto stopped = DesignOutcome::Stopped;
        const QString wireLine =
            "Не удалось подобрать провод подходящего диаметра для I обмотки из таблицы проводов.";
        QTest::newRow("completed")
            << "reference" << QChar('.') << DesignOutcome::Completed << QStringList() << 2 << false;
        QTest::newRow("equal voltages fail the order check")
            << "min equals nom" << QChar('.') << stopped
            << QStringList{"Напряжение питания \"ном.\" < \"мин.\""} << 0 << false;
        QTest::newRow("max equal to nom")
            << "max equals nom" << QChar('.') << stopped
            << QStringList{"Напряжение питания \"макс.\" < \"ном.\""} << 0 << false;
        QTest::newRow("max below nom")
            << "max below nom" << QChar('.') << stopped
            << QStringList{"Напряжение питания \"макс.\" < \"ном.\""} << 0 << false;
        QTest::newRow("duty cycle 0.56")
            << "wide range" << QChar(',') << stopped
            << QStringList{"Текущее значение коэффициента заполнения импульса = 0,56 превышает "
                           "макс. допустимое (0.5) для этого режима",
                           "Диапазон напряжения питания слишком велик (100 V - 250 V)"}
            << 0 << false;
        QTest::newRow("AC duty cycle exactly 0.5 passes")
            << "ac half duty" << QChar('.') << DesignOutcome::Completed << QStringList() << 2
            << false;
        QTest::newRow("no wire thick enough")
            << "1 kHz" << QChar(',') << stopped
            << QStringList{wireLine,
                           "Рассчетный диаметр провода для I обмотки 4,18685562206293 мм."}
            << 0 << true;
        QTest::newRow("wire checked before the winding table")
            << "no windings, no wire" << QChar('.') << stopped
            << QStringList{wireLine,
                           "Рассчетный диаметр провода для I обмотки 4.18685562206293 мм."}
            << 0 << true;
        QTest::newRow("no windings") << "no windings" << QChar('.') << stopped
                                     << QStringList{"Нет вторичных обмоток "} << 0 << false;
        QTest::newRow("Unom empty in row 2")
            << "unom empty" << QChar('.') << stopped
            << QStringList{"Введите значение \"Unom\" вторичной обмотки № 2"} << 0 << false;
        QTest::newRow("Inom empty in row 2")
            << "inom empty" << QChar('.') << stopped
            << QStringList{"Введите значение \"Inom\" вторичной обмотки № 2"} << 0 << false;
        QTest::newRow("Udf empty in row 1")
            << "udf empty" << QChar('.') << stopped
            << QStringList{"Введите значение \"Udf\" вторичной обмотки № 1"} << 0 << false;
        QTest::newRow("current density above 6")
            << "small core" << QChar(',') << stopped
            << QStringList{"Плотность тока первичной обмотки 66,146 А/мм2. Выберите сердечник "
                           "большего размера"}
            << 0 << false;
        QTest::newRow("gap not positive")
            << "mu100" << QChar('.') << stopped
            << QStringList{"Длина немагнитного зазора слишком мала, выберите сердечник меньшего "
                           "размера"}
            << 0 << false;
        QTest::newRow("window too full: warning, list still written")
            << "an30" << QChar('.') << DesignOutcome::Completed
            << QStringList{"Внимание! Коэффициент использования окна сердечника > 0.3 Выберите "
                           "сердечник большего размера."}
            << 2 << false;
        QTest::newRow("entered diameters: wire table not read")
            << "custom, broken wire table" << QChar('.') << DesignOutcome::Completed
            << QStringList() << 2 << false;
        QTest::newRow("wire table in use")
            << "tableWires" << QChar('.') << DesignOutcome::Completed << QStringList() << 2 << true;
    }
    void messages()
    {
        QFETCH(QString, scenario);
        QFETCH(QChar, separator);
        QFETCH(DesignOutcome, outcome);
        QFETCH(QStringList, lines);
        QFETCH(int, windings);
        QFETCH(bool, wireTableSorted);
        const DesignResult result =
            calc::runDesign(scenarios::variant(scenario), separator.toLatin1());
        QCOMPARE(scenarios::messages(result), lines);
        QCOMPARE(result.outcome, outcome);
        QCOMPARE(int(result.windings.size()), windings);
        QCOMPARE(result.wireTableSorted, wireTableSorted);
        if (outcome == DesignOutcome::Completed)
            QCOMPARE(result.rows.size(), std::size_t(19) + (scenario.startsWith("ac") ? 4 : 0));
        else
            QVERIFY(result.rows.empty());
    }
};

QTEST_APPLESS_MAIN(TestDesign)
#include "tst_design.moc"
