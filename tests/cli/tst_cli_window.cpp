// flyback-cli against the window itself: the same design entered in the main window and
// given to the command line (catalogue core, material and wires by name) gives the same
// result list, message lines and winding texts, under a decimal comma.

#include "CliTestSupport.h"
#include "DbFixture.h"
#include "MainWindowControls.h"
#include "ScriptedWindowPrompts.h"
#include "app/uDataModule.h"
#include "controls/databound/FieldText.h"
#include "controls/widgets/NumericEdit.h"
#include "ui/uMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using testsupport::messagePane;
using testsupport::resultList;

namespace
{

struct Winding {
    std::optional<double> Unom, Inom, Udf;
};

// One design, as the user enters it and as a file gives it.
struct Entry {
    bool ac = false;
    double min = 200, nom = 290, max = 350;
    bool customWires = false;
    std::vector<Winding> windings = {{12, 2, 0.8}, {14, 0.02, 0.8}};
};

QJsonValue jsonOf(const std::optional<double>& value)
{
    return value ? QJsonValue(*value) : QJsonValue();
}

QJsonObject designFile(const Entry& entry)
{
    QJsonObject d = clitest::referenceDesign();
    clitest::setSupply(d, entry.ac ? "AC" : "DC", entry.min, entry.nom, entry.max);
    d["custom_wires"] = entry.customWires;
    d["core"] = "E 25/13/7";
    d["material"] = "N87";
    QJsonArray windings;
    for (const Winding& w : entry.windings)
        windings.append(QJsonObject{{"Unom", jsonOf(w.Unom)},
                                    {"Inom", jsonOf(w.Inom)},
                                    {"Udf", jsonOf(w.Udf)},
                                    {"diameter", 0.5}});
    d["windings"] = windings;
    return d;
}

} // namespace

class TestCliWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sameAsTheWindow_data();
    void sameAsTheWindow();
};

void TestCliWindow::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); // decimal comma
}

void TestCliWindow::sameAsTheWindow_data()
{
    QTest::addColumn<int>("variant");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QString>("catalogueChange"); // made to the file first, if any
    QTest::newRow("worked example, wire table") << 0 << "completed" << QString();
    QTest::newRow("entered diameters") << 1 << "completed" << QString();
    QTest::newRow("ac") << 2 << "completed" << QString();
    QTest::newRow("supply range too wide") << 3 << "stopped" << QString();
    QTest::newRow("empty Udf") << 4 << "stopped" << QString();
    QTest::newRow("fault in the second winding") << 5 << "failed" << QString();
    // Text in a number column is an empty value for both, reported where it is used.
    QTest::newRow("text in a core column") << 0 << "failed"
                                           << "update FerritesCores set An = 'n/a' where id = 2";
    QTest::newRow("text in a wire's cross-section, sorted first")
        << 0 << "failed"
        << "update Wires set CopperSquare = 'x' where CopperDiameter = 1.0";
}

void TestCliWindow::sameAsTheWindow()
{
    QFETCH(int, variant);
    QFETCH(QString, outcome);
    QFETCH(QString, catalogueChange);
    const testsupport::FixtureDatabase fixture(
        catalogueChange.isEmpty() ? QStringList() : QStringList{catalogueChange});
    const QString database = fixture.path();
    Entry entry;
    switch (variant) {
    case 1:
        entry.customWires = true;
        break;
    case 2:
        entry.ac = true;
        break;
    case 3:
        entry.min = 100.5;
        entry.nom = 150;
        entry.max = 250;
        break;
    case 4:
        entry.windings[1].Udf.reset();
        break;
    case 5:
        entry.windings[1] = {3, 2, 3};
        break;
    }

    testsupport::ScriptedWindowPrompts prompts;
    app::TDModule data(fixture.folder(), prompts);
    ui::TfrmMain window(data, prompts);
    testsupport::enterInputs(window, entry.ac, entry.min, entry.nom, entry.max, entry.customWires);
    QVERIFY(data.TblCoresTypes.locate("id", 1));
    QVERIFY(data.TblFerritesCores.locate("id", 2));      // E 25/13/7
    QVERIFY(data.tblFerritesMaterials.locate("id", 15)); // N87
    QList<testsupport::WindingEntry> typed;
    for (const Winding& w : entry.windings)
        typed.push_back({w.Unom, w.Inom, w.Udf, 0.5});
    db::MemTable& rows = window.windings();
    testsupport::replaceWindings(rows, typed);
    window.ToolButton5Click();
    QVERIFY(prompts.boxes.texts().isEmpty());

    const auto run = clitest::runCli(
        {"design", "--db", database, "--format", "json", "--decimal-separator", ",", "-"},
        clitest::toLine(designFile(entry)));
    QCOMPARE(run.exitCode, 0);
    const QJsonObject answer = clitest::jsonOf(run.out);
    QCOMPARE(answer["outcome"].toString(), outcome);

    QStringList cliMessages;
    for (const QJsonValue& line : answer["messages"].toArray())
        cliMessages << line.toString();
    const QString pane = messagePane(window)->toPlainText();
    QCOMPARE(cliMessages, pane.isEmpty() ? QStringList() : pane.split('\n'));

    const QJsonArray cliRows = answer["rows"].toArray();
    QCOMPARE(cliRows.size(), qsizetype(resultList(window)->rowCount()));
    for (int r = 0; r < resultList(window)->rowCount(); ++r) {
        QCOMPARE(cliRows[r]["header"].toString(), resultList(window)->item(r, 0)->text());
        QCOMPARE(cliRows[r]["value"].toString(), resultList(window)->item(r, 1)->text());
    }

    // The grid shows each computed column through fieldText; a winding the run did not
    // reach shows empty cells in the window and nulls in the answer.
    const QJsonArray cliWindings = answer["windings"].toArray();
    QCOMPARE(cliWindings.size(), qsizetype(rows.recordCount()));
    for (int i = 0; i < rows.recordCount(); ++i)
        for (const char* key : {"rounds", "wire", "Vreverse", "Idn", "Icap"}) {
            const QString shown = ui::fieldText(rows.valueAt(i, rows.fieldIndex(key)));
            QCOMPARE(cliWindings[i][key].toString(), shown);
        }
}

QTEST_MAIN(TestCliWindow)
#include "tst_cli_window.moc"
