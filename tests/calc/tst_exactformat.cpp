// The fast number texts against the first, plainly exact formatter (tests/calc/oracle),
// which writes each value's full decimal expansion and rounds it digit by digit. Both round
// half away from zero on the exact value; they must agree on every double.

#include "calc/number_format.h"
#include "oracle/exact_format.h"

#include <QtTest>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

namespace
{

// Compares both formatters on one value at `precision` decimals and, when `general`, in
// the general form; returns a description of the first difference, or an empty text.
QString difference(double value, int precision, bool general = true)
{
    const int width = precision + 3;
    const std::string fast = calc::formatFixed(value, width, precision, ',');
    const std::string exact = oracle::formatFixed(value, width, precision, ',');
    if (fast != exact)
        return QStringLiteral("%1 at %2 decimals: %3, exact %4")
            .arg(QString::number(value, 'g', 17))
            .arg(precision)
            .arg(QString::fromStdString(fast), QString::fromStdString(exact));
    if (!general)
        return QString();
    const std::string fastGeneral = calc::formatGeneral(value, '.');
    const std::string exactGeneral = oracle::formatGeneral(value, '.');
    if (fastGeneral != exactGeneral)
        return QStringLiteral("%1 in general form: %2, exact %3")
            .arg(QString::number(value, 'g', 17))
            .arg(QString::fromStdString(fastGeneral), QString::fromStdString(exactGeneral));
    return QString();
}

// A double lying exactly half-way between two neighbours of `decimals` decimals:
// (2m + 1) / 2^(decimals + 1), for an m small enough to keep it exact.
double exactHalf(std::uint64_t m, int decimals)
{
    return std::ldexp(double(2 * m + 1), -(decimals + 1));
}

} // namespace

class TestExactFormat : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    // Values that trap a formatter rounding a shortest or a too short digit text, and the
    // halves of the result list's own patterns.
    void knownTraps_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("precision");
        QTest::newRow("2.1499999999999999 at 1") << 2.1499999999999999 << 1;
        QTest::newRow("1138.5499961933199 at 1") << 1138.5499961933199 << 1;
        QTest::newRow("2.675 at 2 (below the half)") << 2.675 << 2;
        QTest::newRow("1.005 at 2 (below the half)") << 1.005 << 2;
        QTest::newRow("0.125 at 2 (exact half)") << 0.125 << 2;
        QTest::newRow("-0.125 at 2 (exact half)") << -0.125 << 2;
        QTest::newRow("2.5 at 0") << 2.5 << 0;
        QTest::newRow("0.5 at 0") << 0.5 << 0;
        QTest::newRow("9.5 at 0 (carry to a new digit)") << 9.5 << 0;
        QTest::newRow("99.995 at 2") << 99.995 << 2;
        QTest::newRow("999.9995 at 3 (next to a carry through nines)") << 999.9995 << 3;
        QTest::newRow("999.9375 at 3 (exact half)") << 999.9375 << 3;
        QTest::newRow("0.0625 at 3") << 0.0625 << 3;
        QTest::newRow("1e15 + 0.5 at 0") << 1e15 + 0.5 << 0;
        QTest::newRow("2^53 at 2") << 9007199254740992.0 << 2;
        QTest::newRow("16 digits ending in 5") << 1234567890123455.0 << 0;
        QTest::newRow("9999999999999995 (general carries a digit)") << 9999999999999995.0 << 1;
        QTest::newRow("smallest subnormal") << 5e-324 << 6;
        QTest::newRow("largest double") << 1.7976931348623157e308 << 2;
        QTest::newRow("negative zero") << -0.0 << 2;
    }
    void knownTraps()
    {
        QFETCH(double, value);
        QFETCH(int, precision);
        const QString diff = difference(value, precision);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    // A million doubles: random digits in every decade from 10^-30 to 10^30, and one in
    // eight a random bit pattern (every magnitude and the subnormals), at 0 to 7 decimals.
    // (The exact formatter takes a microsecond or more a text: this is the bulk of the run.)
    void randomValues()
    {
        std::mt19937_64 random(20261213); // fixed: a failure can be replayed
        constexpr int kValues = 1000000;
        int compared = 0;
        for (int i = 0; i < kValues; ++i) {
            double value = 0;
            if (i % 8 == 0) {
                value = std::bit_cast<double>(random());
                if (!std::isfinite(value))
                    continue;
            } else {
                const int decade = int(random() % 61) - 30;
                const double mantissa = double(random() % 1000000000000ULL) / 1e12;
                value = mantissa * std::pow(10.0, decade);
                if (random() % 2)
                    value = -value;
            }
            // The general form (messages only) on one value in four keeps the run short.
            const QString diff = difference(value, int(random() % 8), i % 4 == 1);
            if (!diff.isEmpty())
                QFAIL(qPrintable(diff));
            ++compared;
        }
        QVERIFY(compared > kValues * 9 / 10);
    }

    // Exact halves at every precision the program writes and beyond, with their two
    // neighbouring doubles, which lie just off the half.
    void constructedHalves()
    {
        std::mt19937_64 random(5);
        for (int decimals = 0; decimals <= 12; ++decimals)
            for (int i = 0; i < 2000; ++i) {
                const std::uint64_t bits = 1 + random() % 52;
                const double half = exactHalf(random() % (std::uint64_t(1) << bits), decimals);
                for (const double value :
                     {half, std::nextafter(half, 0.0), std::nextafter(half, 1e300), -half}) {
                    const QString diff = difference(value, decimals);
                    if (!diff.isEmpty())
                        QFAIL(qPrintable(diff));
                }
            }
    }

    // Halves of the general form: 16 significant digits ending in 5, in every decade where
    // a double can hold them exactly, and the integers around 10^15 to 10^16.
    void generalHalves()
    {
        std::mt19937_64 random(7);
        for (int i = 0; i < 20000; ++i) {
            const std::uint64_t digits = 100000000000000ULL + random() % 900000000000000ULL;
            const double value = double(digits * 10 + 5); // below 2^53: exact
            for (const double v :
                 {value, value / 2, value / 4, value * 2, std::nextafter(value, 0.0)}) {
                const QString diff = difference(v, 1);
                if (!diff.isEmpty())
                    QFAIL(qPrintable(diff));
            }
        }
    }
};

QTEST_APPLESS_MAIN(TestExactFormat)
#include "tst_exactformat.moc"
