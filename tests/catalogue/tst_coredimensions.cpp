// Dimension formulas of the core shapes, checked against worked figures of
// real-sized cores (results given to the digits shown).
#include "catalogue/CoreDimensions.h"

#include <QLocale>
#include <QTest>

#include <cmath>

using namespace catalogue;

Q_DECLARE_METATYPE(catalogue::DimensionFormula)

namespace
{

// The figures are quoted to at most 5 decimals.
bool near(long double actual, double expected)
{
    return std::fabs(actual - static_cast<long double>(expected)) <= 5e-6L;
}

} // namespace

class TestCoreDimensions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void shapeFormulas_data()
    {
        QTest::addColumn<DimensionFormula>("formula");
        QTest::addColumn<QList<double>>("dims"); // A, B, C, D, H, h in mm
        QTest::addColumn<double>("sdml");
        QTest::addColumn<double>("sc");
        QTest::addColumn<double>("so");
        QTest::addColumn<double>("wl");
        QTest::addColumn<double>("ve");

        const QList<double> small = {20, 14, 6, 5, 10, 6.3};
        QTest::newRow("E pair") << DimensionFormula::E << small << 47.6 << 30.0 << 56.7 << 1.26
                                << 1.428;
        QTest::newRow("E and I") << DimensionFormula::EI << small << 35.0 << 30.0 << 28.35 << 0.63
                                 << 1.05;
        // 19.63495 × 47.6 = 934.62 mm³ -> 935
        QTest::newRow("ER round leg")
            << DimensionFormula::ER << small << 47.6 << 19.63495 << 56.7 << 1.26 << 0.935;
        // ETD 29/16/10: C does not enter any formula
        QTest::newRow("ETD") << DimensionFormula::ETD << QList<double>{29, 22, 9.8, 9.8, 16, 11}
                             << 73.2 << 75.42964 << 134.2 << 2.2 << 5.521;
        // B not above D: the window area is stored as computed, never refused
        QTest::newRow("E with B below D")
            << DimensionFormula::E << QList<double>{20, 4, 6, 5, 10, 6.3} << 47.6 << 30.0 << -6.3
            << 1.26 << 1.428;
    }

    void shapeFormulas()
    {
        QFETCH(DimensionFormula, formula);
        QFETCH(QList<double>, dims);
        QFETCH(double, sdml);
        QFETCH(double, sc);
        QFETCH(double, so);
        QFETCH(double, wl);
        QFETCH(double, ve);

        const CoreDimensions d{dims[0], dims[1], dims[2], dims[3], dims[4], dims[5]};
        const CoreDimensionResults r = computeFromDimensions(formula, d);
        QVERIFY2(near(r.SDML, sdml), QByteArray::number(double(r.SDML), 'g', 17));
        QVERIFY2(near(r.Sc, sc), QByteArray::number(double(r.Sc), 'g', 17));
        QVERIFY2(near(r.So, so), QByteArray::number(double(r.So), 'g', 17));
        QVERIFY2(near(r.Wl, wl), QByteArray::number(double(r.Wl), 'g', 17));
        // The volume is a whole number of mm³: exact, not near.
        QCOMPARE(double(r.Ve * 1000), std::round(ve * 1000));
    }

    void roundLegUsesExtendedPi()
    {
        // π·D²/4 at D = 1 is π/4: only an extended-precision π matches to 19 digits.
        const CoreDimensionResults r =
            computeFromDimensions(DimensionFormula::ETD, CoreDimensions{1, 1, 1, 1, 1, 1});
        QCOMPARE(r.Sc * 4, 3.14159265358979323846264338327950288L);
    }

    void effectiveVolume_data()
    {
        QTest::addColumn<double>("le");
        QTest::addColumn<double>("ae");
        QTest::addColumn<double>("ve");
        QTest::newRow("2394 whole") << 45.6 << 52.5 << 2.394;
        QTest::newRow("2422.5 to even below") << 47.5 << 51.0 << 2.422;
        QTest::newRow("2473.5 to even above") << 48.5 << 51.0 << 2.474;
        QTest::newRow("negative path, half to even") << -47.5 << 51.0 << -2.422;
        QTest::newRow("just above a half") << 2422.5000001 << 1.0 << 2.423;
    }

    void effectiveVolume()
    {
        QFETCH(double, le);
        QFETCH(double, ae);
        QFETCH(double, ve);
        QCOMPARE(double(effectiveVolumeCm3(le, ae)), ve);
    }

    void roundHalfToEvenIgnoresRoundingMode()
    {
        QCOMPARE(roundHalfToEven(0.5L), 0.0L);
        QCOMPARE(roundHalfToEven(1.5L), 2.0L);
        QCOMPARE(roundHalfToEven(-0.5L), 0.0L);
        QCOMPARE(roundHalfToEven(-1.5L), -2.0L);
        QCOMPARE(roundHalfToEven(2.4999999L), 2.0L);
    }

    void formulaChosenByExactName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("formula"); // -1: none
        QTest::newRow("E") << "E" << int(DimensionFormula::E);
        QTest::newRow("EI") << "EI" << int(DimensionFormula::EI);
        QTest::newRow("ER") << "ER" << int(DimensionFormula::ER);
        QTest::newRow("ETD") << "ETD" << int(DimensionFormula::ETD);
        QTest::newRow("lower case") << "etd" << -1;
        QTest::newRow("blank around") << " E" << -1;
        QTest::newRow("other shape") << "EFD" << -1;
        QTest::newRow("empty") << "" << -1;
    }

    void formulaChosenByExactName()
    {
        QFETCH(QString, name);
        QFETCH(int, formula);
        const auto found = dimensionFormulaFor(name.toStdString());
        QCOMPARE(found ? int(*found) : -1, formula);
    }
};

QTEST_APPLESS_MAIN(TestCoreDimensions)
#include "tst_coredimensions.moc"
