// Rounding rule and number texts of the calculation. Expected texts come from the exact
// decimal expansion of each double (Python's Decimal(x)), not from this code.

#include "calc/arithmetic_error.h"
#include "calc/number_format.h"
#include "calc/rounding.h"

#include <QtTest>

#include <cmath>
#include <limits>

using calc::ArithmeticError;
using calc::FaultKind;

class TestNumberFormat : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        std::locale::global(std::locale::classic());
    }

    void roundToDigits_data()
    {
        QTest::addColumn<int>("digits");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("expected");
        QTest::newRow("exact half down to even") << 2 << 0.125 << 0.12;
        QTest::newRow("exact half up to even") << 2 << 0.375 << 0.38;
        QTest::newRow("negative half to even") << 2 << -0.125 << -0.12;
        QTest::newRow("negative half up to even") << 2 << -0.375 << -0.38;
        // The product is rounded first: 2.675 * 100 is 267.5 as a double, then to even.
        QTest::newRow("product rounds to a half") << 2 << 2.675 << 2.68;
        QTest::newRow("product 1000.5 to even") << 3 << 1.0005 << 1.0;
        QTest::newRow("duty cycle 350/750") << 2 << 350.0 / 750.0 << 0.47;
        QTest::newRow("duty cycle 250/450") << 2 << 250.0 / 450.0 << 0.56;
        QTest::newRow("no digits, 2.5") << 0 << 2.5 << 2.0;
        QTest::newRow("no digits, 3.5") << 0 << 3.5 << 4.0;
        QTest::newRow("no digits, -2.5") << 0 << -2.5 << -2.0;
        QTest::newRow("zero") << 2 << 0.0 << 0.0;
        QTest::newRow("large, still in range") << 2 << 9.2e16 << 9.2e16;
        QTest::newRow("lowest int64") << 0 << -9223372036854775808.0 << -9223372036854775808.0;
        QTest::newRow("largest double below 2^63")
            << 0 << 9223372036854774784.0 << 9223372036854774784.0;
    }
    void roundToDigits()
    {
        QFETCH(int, digits);
        QFETCH(double, value);
        QFETCH(double, expected);
        const double actual = calc::RoundToDigits(digits, value);
        QVERIFY2(actual == expected, qPrintable(QString::number(actual, 'g', 17)));
    }

    void roundToDigitsFaults_data()
    {
        QTest::addColumn<int>("digits");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("kind");
        const int range = int(FaultKind::IntegerRange);
        QTest::newRow("scaled past int64") << 2 << 9.3e16 << range;
        QTest::newRow("exactly 2^63") << 0 << 9223372036854775808.0 << range;
        QTest::newRow("negative past int64") << 2 << -9.3e16 << range;
        QTest::newRow("huge digits") << 400 << 1.0 << range;
        QTest::newRow("negative digits: scale 0") << -1 << 5.0 << int(FaultKind::DivisionByZero);
        QTest::newRow("infinity") << 2 << std::numeric_limits<double>::infinity()
                                  << int(FaultKind::Overflow);
        QTest::newRow("NaN") << 2 << std::numeric_limits<double>::quiet_NaN()
                             << int(FaultKind::Overflow);
    }
    void roundToDigitsFaults()
    {
        QFETCH(int, digits);
        QFETCH(double, value);
        QFETCH(int, kind);
        try {
            const double r = calc::RoundToDigits(digits, value);
            QFAIL(qPrintable(QString("no fault, got %1").arg(r)));
        } catch (const ArithmeticError& e) {
            QCOMPARE(int(e.kind()), kind);
        }
    }

    void formatPattern_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<double>("value");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QString>("expected");
        // Half away from zero on the exact expansion.
        QTest::newRow("2.675 is below the half") << "%3.2f" << 2.675 << QChar('.') << "2.67";
        QTest::newRow("1.005 is below the half") << "%1.2f" << 1.005 << QChar('.') << "1.00";
        QTest::newRow("exact half away") << "%1.2f" << 0.125 << QChar('.') << "0.13";
        QTest::newRow("negative exact half away") << "%1.2f" << -0.125 << QChar('.') << "-0.13";
        QTest::newRow("2.5 gives 3") << "%3.0f" << 2.5 << QChar('.') << "  3";
        QTest::newRow("-2.5 gives -3") << "%3.0f" << -2.5 << QChar('.') << " -3";
        QTest::newRow("0.0005 just above the half") << "%1.3f" << 0.0005 << QChar('.') << "0.001";
        QTest::newRow("0.0004999") << "%1.3f" << 0.0004999 << QChar('.') << "0.000";
        QTest::newRow("carry through nines") << "%3.2f" << 9.9951 << QChar('.') << "10.00";
        QTest::newRow("carry to a new digit") << "%1.2f" << 0.999 << QChar('.') << "1.00";
        // Width is a minimum.
        QTest::newRow("wider than width") << "%3.2f" << 12345.678 << QChar('.') << "12345.68";
        QTest::newRow("inductance") << "%5.0f" << 1535.4494902687675 << QChar('.') << " 1535";
        QTest::newRow("negative padded") << "%8.2f" << -3.14159 << QChar('.') << "   -3.14";
        QTest::newRow("rounds to zero: no sign") << "%3.2f" << -0.001 << QChar('.') << "0.00";
        QTest::newRow("negative zero") << "%3.0f" << -0.0 << QChar('.') << "  0";
        QTest::newRow("zero") << "%4.3f" << 0.0 << QChar(',') << "0,000";
        QTest::newRow("smallest subnormal") << "%3.2f" << 5e-324 << QChar('.') << "0.00";
        QTest::newRow("large") << "%3.2f" << 1e20 << QChar('.') << "100000000000000000000.00";
        QTest::newRow("large, no decimals")
            << "%3.0f" << 123456789.987654321 << QChar('.') << "123456790";
        // "%f" has two decimals; the separator is the one passed in.
        QTest::newRow("%f") << "%f" << 0.6121985815602837 << QChar('.') << "0.61";
        QTest::newRow("%f comma") << "%f" << 28.773333333333333 << QChar(',') << "28,77";
        QTest::newRow("%3.2f comma") << "%3.2f" << 527.3584905660377 << QChar(',') << "527,36";
        QTest::newRow("precision only") << "%.1f" << 1.25 << QChar('.') << "1.3";
        // Literal text around the conversion.
        QTest::newRow("volts") << "%3.0f V" << 200 * std::sqrt(2.0) << QChar(',') << "283 V";
        QTest::newRow("strand count")
            << "  x %3.0f" << 2.817449488649075 << QChar('.') << "  x   3";
        QTest::newRow("percent sign") << "%3.1f%%" << 12.34 << QChar('.') << "12.3%";
        QTest::newRow("message pattern")
            << "Плотность тока первичной обмотки %3.3f А/мм2. Выберите сердечник большего размера"
            << 66.14559386973179 << QChar(',')
            << "Плотность тока первичной обмотки 66,146 А/мм2. Выберите сердечник большего "
               "размера";
    }
    void formatPattern()
    {
        QFETCH(QString, pattern);
        QFETCH(double, value);
        QFETCH(QChar, separator);
        QFETCH(QString, expected);
        const std::string text =
            calc::formatPattern(pattern.toStdString(), value, separator.toLatin1());
        QCOMPARE(QString::fromStdString(text), expected);
    }

    void formatFixedLargestDouble()
    {
        const std::string text = calc::formatFixed(std::numeric_limits<double>::max(), 1, 1, '.');
        QCOMPARE(text.size(), std::size_t(311));
        QVERIFY(text.starts_with("17976931348623157081452742373170435679807056752584499659891"));
        QVERIFY(text.ends_with("250404026184124858368.0"));
    }

    void badPatterns_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::newRow("no conversion") << "abc";
        QTest::newRow("integer conversion") << "%d";
        QTest::newRow("two conversions") << "%f %f";
        QTest::newRow("cut short") << "%3.";
    }
    void badPatterns()
    {
        QFETCH(QString, pattern);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                                 calc::formatPattern(pattern.toStdString(), 1.0, '.'));
    }

    void formatGeneral_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QString>("expected");
        QTest::newRow("duty cycle") << 0.56 << QChar(',') << "0,56";
        QTest::newRow("skin diameter at 1 kHz")
            << 2 * (6.62 / std::sqrt(1000.0)) * 10 << QChar(',') << "4,18685562206293";
        QTest::newRow("binary noise dropped") << 0.1 + 0.2 << QChar('.') << "0.3";
        QTest::newRow("one third") << 1.0 / 3 << QChar('.') << "0.333333333333333";
        QTest::newRow("two thirds rounds up") << 2.0 / 3 << QChar('.') << "0.666666666666667";
        QTest::newRow("integer") << 100.0 << QChar(',') << "100";
        QTest::newRow("negative") << -12.5 << QChar(',') << "-12,5";
        QTest::newRow("zero") << 0.0 << QChar('.') << "0";
        QTest::newRow("negative zero") << -0.0 << QChar('.') << "0";
        QTest::newRow("smallest fixed") << 0.0001 << QChar('.') << "0.0001";
        QTest::newRow("below 0.0001") << 0.00001 << QChar('.') << "1E-5";
        QTest::newRow("small with digits")
            << 0.000012345678901234567 << QChar(',') << "1,23456789012346E-5";
        QTest::newRow("15 integer digits") << 123456789012345.0 << QChar('.') << "123456789012345";
        QTest::newRow("16 integer digits")
            << 1234567890123456.0 << QChar('.') << "1.23456789012346E15";
        QTest::newRow("rounds up to 16 digits") << 999999999999999.9 << QChar('.') << "1E15";
        QTest::newRow("large") << 1e20 << QChar('.') << "1E20";
    }
    void formatGeneral()
    {
        QFETCH(double, value);
        QFETCH(QChar, separator);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromStdString(calc::formatGeneral(value, separator.toLatin1())),
                 expected);
    }

    void nonFiniteNeverBecomesText()
    {
        const double inf = std::numeric_limits<double>::infinity();
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QVERIFY_THROWS_EXCEPTION(ArithmeticError, calc::formatPattern("%3.2f", inf, '.'));
        QVERIFY_THROWS_EXCEPTION(ArithmeticError, calc::formatPattern("%3.2f", -inf, '.'));
        QVERIFY_THROWS_EXCEPTION(ArithmeticError, calc::formatGeneral(nan, '.'));
    }
};

QTEST_APPLESS_MAIN(TestNumberFormat)
#include "tst_numberformat.moc"
