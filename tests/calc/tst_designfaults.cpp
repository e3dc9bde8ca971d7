// The error trap: each arithmetic fault the inputs can produce ends the run with one line
// "<error text> (<where>)", an empty result list and the windings finished before it.

#include "design_scenarios.h"

#include <QtTest>

using calc::DesignOutcome;
using calc::DesignResult;
using scenarios::q;

class TestDesignFaults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        std::locale::global(std::locale::classic());
    }

    void trap_data()
    {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("windings");
        const QString zero = "Деление на ноль";
        const QString root = "Квадратный корень из отрицательного числа";
        const QString log = "Логарифм нуля или отрицательного числа";
        const QString overflow = "Переполнение при вычислениях с плавающей точкой";
        const QString empty = "Пустое значение использовано как число";
        const QString range = "Значение вне диапазона целых чисел";

        // Division by zero.
        QTest::newRow("every winding without current: Ipk = 0")
            << "all currents zero" << zero + " (Rs)" << 0;
        QTest::newRow("zero primary diameter") << "zero primary diameter" << zero + " (k)" << 0;
        QTest::newRow("zero frequency") << "zero frequency" << zero + " (T)" << 0;
        QTest::newRow("zero frequency, skin depth")
            << "zero frequency, wire table" << zero + " (d)" << 0;
        QTest::newRow("zero Mu") << "zero Mu" << zero + " (lg)" << 0;
        QTest::newRow("zero Ae") << "zero Ae" << zero + " (J)" << 0;
        QTest::newRow("zero winding diameter")
            << "zero winding diameter" << zero + " (S, вторичная обмотка № 2)" << 1;
        // Roots and logarithms.
        QTest::newRow("negative frequency, skin depth")
            << "negative frequency, wire table" << root + " (d)" << 0;
        QTest::newRow("diode drop as large as the voltage")
            << "diode drop too large" << root + " (Icap, вторичная обмотка № 2)" << 1;
        QTest::newRow("zero winding width: ln(0)") << "zero WLength" << log + " (F)" << 0;
        // Overflow.
        QTest::newRow("supply near the double limit")
            << "supply overflow" << overflow + " (D)" << 0;
        // Empty values, reported where they are used.
        QTest::newRow("empty supply edit")
            << "empty supply max" << empty + " (Питание, В, макс.)" << 0;
        QTest::newRow("empty primary diameter")
            << "empty primary diameter" << empty + " (Диаметр провода первичной обмотки, мм)" << 0;
        QTest::newRow("empty frequency")
            << "empty frequency" << empty + " (Частота преобразования, кГц)" << 0;
        QTest::newRow("empty efficiency")
            << "empty efficiency" << empty + " (КПД преобразователя, %)" << 0;
        QTest::newRow("empty threshold")
            << "empty threshold" << empty + " (Пороговое напряжение датчика тока, В)" << 0;
        QTest::newRow("empty current density")
            << "empty current density" << empty + " (Плотность тока, А/мм2)" << 0;
        QTest::newRow("no material record")
            << "no material record" << empty + " (Bmmax материала)" << 0;
        QTest::newRow("no core record: Ae read first")
            << "no core record" << empty + " (Ae сердечника)" << 0;
        QTest::newRow("empty Le") << "empty Le" << empty + " (Le сердечника)" << 0;
        QTest::newRow("empty CopperSquare of the chosen wire")
            << "empty CopperSquare" << empty + " (CopperSquare провода)" << 0;
        QTest::newRow("empty winding diameter")
            << "empty winding diameter" << empty + " (Диаметр, вторичная обмотка № 2)" << 1;
        // Integers out of range.
        QTest::newRow("Rs past 64 bits") << "huge threshold" << range + " (Rs)" << 0;
        QTest::newRow("strand count past 64 bits") << "tiny current density" << range + " (n)" << 0;
        QTest::newRow("reverse voltage past the 32-bit column")
            << "huge winding voltage" << range + " (Vreverse, вторичная обмотка № 2)" << 1;
    }
    void trap()
    {
        QFETCH(QString, scenario);
        QFETCH(QString, line);
        QFETCH(int, windings);
        const DesignResult result = calc::runDesign(scenarios::variant(scenario), ',');
        QCOMPARE(result.outcome, DesignOutcome::Failed);
        QCOMPARE(scenarios::messages(result), QStringList{line});
        QVERIFY(result.rows.empty());
        QCOMPARE(int(result.windings.size()), windings);
    }

    // Rows before the failing one keep their new values, computed with the total power of
    // every row (37.6 W here).
    void windingsBeforeTheFaultKeepTheirValues()
    {
        const DesignResult result =
            calc::runDesign(scenarios::variant("diode drop too large"), '.');
        QCOMPARE(result.outcome, DesignOutcome::Failed);
        QCOMPARE(result.windings.size(), std::size_t(1));
        const calc::WindingResult& w = result.windings.front();
        QCOMPARE(w.rounds, 1.43);
        QCOMPARE(q(w.wire), QString("0.500  x   3"));
        QCOMPARE(w.Vreverse, 37);
        QCOMPARE(w.Idn, 3.3);
        QCOMPARE(w.Icap, 2.62);
    }
};

QTEST_APPLESS_MAIN(TestDesignFaults)
#include "tst_designfaults.moc"
