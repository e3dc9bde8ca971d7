// The command line writes numbers and parses typed ones exactly as the window's edits do.

#include "cli/ShownNumber.h"
#include "ui/widgets/NumberText.h"

#include <QtTest>

class TestCliShownNumber : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void sameTextsAsTheWindow_data();
    void sameTextsAsTheWindow();
};

void TestCliShownNumber::sameTextsAsTheWindow_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("typed");
    QTest::newRow("integer") << 200.0 << "200";
    QTest::newRow("fraction") << 0.3 << "0,3";
    QTest::newRow("negative zero") << -0.0 << "-0";
    QTest::newRow("tiny") << 1e-7 << "1e-7";
    QTest::newRow("huge") << 1.5e20 << "1.5E20";
    QTest::newRow("sixteen digits") << 0.1 + 0.2 << "0.30000000000000004";
    QTest::newRow("not a number") << 0.0 << "12 V";
    QTest::newRow("empty") << 0.0 << "";
    QTest::newRow("out of range") << 0.0 << "1e999";
}

void TestCliShownNumber::sameTextsAsTheWindow()
{
    QFETCH(double, value);
    QFETCH(QString, typed);
    for (const QChar separator : {u'.', u','})
        QCOMPARE(cli::shownNumber(value, separator), ui::formatNumber(value, separator));
    QCOMPARE(cli::parseTypedNumber(typed), ui::parseNumber(typed));
}

QTEST_APPLESS_MAIN(TestCliShownNumber)
#include "tst_cli_shownnumber.moc"
