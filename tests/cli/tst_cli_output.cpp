// What flyback-cli writes: text tables, the JSON of a result (windings the run did not
// reach stay null), and the order of advised cores.

#include "CliTestSupport.h"
#include "advice/Advisor.h"
#include "calc/design.h"
#include "cli/AdviceFormat.h"
#include "cli/ResultFormat.h"
#include "cli/TextTable.h"

#include <QJsonArray>
#include <QtTest>

class TestCliOutput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void textTableAlignsByCharacters();
    void windingsNotReachedAreNull();
    void advisedCoresPassCleanInVolumeOrder();
    void adviceTexts();
};

void TestCliOutput::textTableAlignsByCharacters()
{
    using A = cli::TextTable::Align;
    cli::TextTable table({A::Left, A::Right, A::Left});
    table.addRow({"Сердечник", "1", "x"});
    table.addRow({"L", "1535", ""});
    table.addRow({"only one"});
    QCOMPARE(table.render("> "), QString("> Сердечник     1  x\n"
                                         "> L          1535\n"
                                         "> only one\n"));
}

void TestCliOutput::windingsNotReachedAreNull()
{
    calc::DesignInput in = clitest::referenceInput();
    in.windings.push_back({3, 2, 3, 0.5}); // its diode current fails the run
    in.windings.push_back({5, 1, 0.5, 0.3});
    const calc::DesignResult result = calc::runDesign(in, ',');
    QCOMPARE(result.outcome, calc::DesignOutcome::Failed);

    const QJsonObject json = cli::designResultJson(result, in.windings.size(), u',');
    QCOMPARE(json["outcome"].toString(), "failed");
    QCOMPARE(json["rows"].toArray().size(), 0);
    const QJsonArray windings = json["windings"].toArray();
    QCOMPARE(windings.size(), 4);
    QCOMPARE(windings[1]["wire"].toString(), "0,200  x   1");
    QCOMPARE(windings[1]["Idn"].toString(), "0,03");
    for (const int i : {2, 3}) {
        QCOMPARE(windings[i]["id"].toInt(), i + 1);
        for (const char* key : {"rounds", "wire", "Vreverse", "Idn", "Icap"})
            QVERIFY2(windings[i][key].isNull(), key);
    }

    const QStringList lines = cli::designResultText(result, in.windings.size(), u',').split('\n');
    QCOMPARE(lines[0], "outcome: failed");
    QCOMPARE(lines[1], "messages:");
    QCOMPARE(lines[2], "  " + QString::fromStdString(result.messages.at(0)));
    QCOMPARE(lines[3], "windings:");
    QVERIFY2(lines[5].startsWith("   1  ") && lines[5].contains("  0,500  x   3  "),
             qPrintable(lines[5]));
    QCOMPARE(lines[7], "   3");
}

void TestCliOutput::advisedCoresPassCleanInVolumeOrder()
{
    const calc::DesignInput design = clitest::referenceInput();
    const auto core = [](const char* name, std::optional<double> Ve, calc::CoreRecord record) {
        return advice::CatalogueCore{"T", name, Ve, record, 0, 0};
    };
    const calc::CoreRecord good = {50, 100, 100, 1.0};
    const std::vector<advice::CatalogueCore> cores = {
        core("no volume", std::nullopt, good),
        core("big", 9.0, good),
        core("window too full", 1.0, {50, 100, 30, 1.0}),
        core("density", 0.5, {50, 10, 10, 1.0}),
        core("gap", 2.0, {300, 100, 100, 1.0}),
        core("fault", 3.0, {50, 100, 100, 0}),
        core("empty Le", 0.1, {std::nullopt, 100, 100, 1.0}),
        core("small", 4.0, {50, 100, 120, 1.2}),
        core("also big", 9.0, {60, 110, 110, 1.1}),
    };
    QStringList names;
    for (const advice::AdvisedCore& advised : advice::adviseCores(design, cores))
        names << advised.core.name;
    QCOMPARE(names, QStringList({"small", "big", "also big", "no volume"}));
}

void TestCliOutput::adviceTexts()
{
    const std::vector<advice::CatalogueCore> cores = {{"E", "E 1", 1.5, {50, 100, 100, 1.0}, 0, 0}};
    const auto advised = advice::adviseCores(clitest::referenceInput(), cores);
    QCOMPARE(advised.size(), std::size_t(1));
    const cli::AdviceScope scope{"E", "", 3};
    QCOMPARE(
        cli::adviceText(scope, advised, u','),
        QString("1 of 3 cores (shape E, material given inline) pass:\n"
                "  shape  core  Ve cm3  L uH   N  gap mm  J A/mm2     Kw  margin  loss W  ΔT K\n"
                "  E      E 1      1,5  1535  35   0,103    0,661  0,057       -       -     -\n"));
    const QJsonObject json = cli::adviceJson(scope, advised);
    QVERIFY(json["material"].isNull());
    QCOMPARE(json["checked"].toInt(), 3);
    const QJsonObject first = json["cores"].toArray().at(0).toObject();
    QCOMPARE(first["core"].toString(), "E 1");
    QVERIFY(qAbs(first["gap_mm"].toDouble() - 0.103219) < 1e-6);
    QVERIFY(qAbs(first["N"].toDouble() - 34.586) < 1e-3);
}

QTEST_APPLESS_MAIN(TestCliOutput)
#include "tst_cli_output.moc"
