#include "ReferenceDesign.h"
#include "WindowFixture.h"

#include "catalogue/CoreSelectionPanel.h"
#include "controls/widgets/NumericEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>

namespace
{

// The reference design in the window: its core and material as catalogue
// rows, the entered wire diameters, and the two default windings (which are
// the reference design's).
QStringList referenceCatalogue()
{
    const calc::DesignInput design = testsupport::referenceDesign();
    return {
        QStringLiteral("insert into FerritesCores (id, coretype_id, core_name, Le, Ae, An, Ve, "
                       "WLength) values (4, 1, 'Ref 50/100', %1, %2, %3, 5, %4)")
            .arg(*design.core.Le)
            .arg(*design.core.Ae)
            .arg(*design.core.An)
            .arg(*design.core.WLength),
        QStringLiteral("insert into FerritesMaterials (id, material_name, Mu, Bmmax) "
                       "values (20, 'Ref', %1, %2)")
            .arg(*design.material.Mu)
            .arg(*design.material.Bmmax),
    };
}

void selectReference(WindowFixture& f)
{
    catalogue::CoreSelectionPanel& panel = *f.window->corePanel();
    panel.SelectCore(1, 4);
    panel.cbFerritesMaterials()->setCurrentIndex(panel.cbFerritesMaterials()->findData(20));
    panel.cbFerritesMaterialsChange();
    customWires(*f.window)->setChecked(true);
}

QStringList listRows(const QTableWidget& list)
{
    QStringList rows;
    for (int row = 0; row < list.rowCount(); ++row)
        rows << list.item(row, 0)->text() + "|" + list.item(row, 1)->text();
    return rows;
}

QStringList winding(db::Dataset& table, int row)
{
    QStringList values;
    for (const char* field : {"rounds", "wire", "Vreverse", "Idn", "Icap"})
        values << table.valueAt(row, table.fieldIndex(field)).toString();
    return values;
}

} // namespace

class TestCalculateCommand : public QObject
{
    Q_OBJECT
private slots:
    void init() { QLocale::setDefault(QLocale::c()); }

    void referenceDesignFillsListAndWindings()
    {
        WindowFixture f(referenceCatalogue());
        selectReference(f);
        ui::TfrmMain& w = *f.window;
        w.ToolButton5Click();
        QCOMPARE(messagePane(w)->toPlainText(), QString());
        QCOMPARE(listRows(*resultList(w)), testsupport::referenceRows());
        QCOMPARE(winding(w.windings(), 0),
                 (QStringList{"1.4", "0.500  x   3", "37", "3.3", "2.62"}));
        QVERIFY(!w.windings().valueAt(1, w.windings().fieldIndex("rounds")).isNull());
        // The calculation never writes the number or the output voltage.
        QCOMPARE(w.windings().valueAt(0, 0).toInt(), 1);
        QVERIFY(w.windings().valueAt(0, w.windings().fieldIndex("Voutput")).isNull());
    }

    void numbersUseTheUsersSeparator()
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        WindowFixture f(referenceCatalogue());
        selectReference(f);
        f.window->ToolButton5Click();
        QCOMPARE(resultList(*f.window)->item(4, 1)->text(), QStringLiteral("0,300"));
        QCOMPARE(resultList(*f.window)->item(12, 1)->text(), QStringLiteral("527,36"));
    }

    void stopsLeaveTheListEmptyAndKeepEarlierColumns()
    {
        WindowFixture f(referenceCatalogue());
        selectReference(f);
        ui::TfrmMain& w = *f.window;
        w.ToolButton5Click();
        const QStringList first = winding(w.windings(), 0);

        numericEdit(w, "edtPowerNom")->setValue(200);
        w.ToolButton5Click();
        QCOMPARE(messagePane(w)->toPlainText(),
                 QStringLiteral("Напряжение питания \"ном.\" < \"мин.\""));
        QCOMPARE(resultList(w)->rowCount(), 0);

        numericEdit(w, "edtPowerNom")->setValue(290);
        w.windings().moveTo(1);
        w.windings().edit();
        w.windings().setValue("Inom", QVariant());
        w.windings().post();
        w.ToolButton5Click();
        QCOMPARE(messagePane(w)->toPlainText(),
                 QStringLiteral("Введите значение \"Inom\" вторичной обмотки № 2"));
        QCOMPARE(resultList(w)->rowCount(), 0);
        QCOMPARE(winding(w.windings(), 0), first);

        numericEdit(w, "edtPowerMin")->setValue(100);
        numericEdit(w, "edtPowerNom")->setValue(150);
        numericEdit(w, "edtPowerMax")->setValue(250);
        w.ToolButton5Click();
        QCOMPARE(messagePane(w)->toPlainText().split('\n').last(),
                 QStringLiteral("Диапазон напряжения питания слишком велик (100 V - 250 V)"));
    }

    void arithmeticFaultIsOneLineInThePane()
    {
        WindowFixture f(referenceCatalogue());
        selectReference(f);
        ui::TfrmMain& w = *f.window;
        for (int row = 0; row < 2; ++row) {
            w.windings().moveTo(row);
            w.windings().edit();
            w.windings().setValue("Inom", 0);
            w.windings().post();
        }
        w.ToolButton5Click();
        const QString text = messagePane(w)->toPlainText();
        QCOMPARE(text.count('\n'), 0);
        QVERIFY(!text.isEmpty());
        QVERIFY(!text.contains("nan", Qt::CaseInsensitive) &&
                !text.contains("inf", Qt::CaseInsensitive));
        QCOMPARE(resultList(w)->rowCount(), 0);
        QVERIFY(f.prompts.boxes.shown.isEmpty());
    }

    void trapKeepsTheRowsAlreadyRewritten()
    {
        WindowFixture f(referenceCatalogue());
        selectReference(f);
        ui::TfrmMain& w = *f.window;
        db::MemTable& table = w.windings();
        w.ToolButton5Click();
        const QStringList firstRow = winding(table, 0);
        const QStringList secondRow = winding(table, 1);

        table.moveTo(0);
        table.edit();
        table.setValue("Unom", 24); // row 1 gets new figures
        table.post();
        table.moveTo(1);
        table.edit();
        table.setValue("Unom", 3); // a diode drop as large as the voltage: the trap
        table.setValue("Inom", 2);
        table.setValue("Udf", 3);
        table.post();
        w.ToolButton5Click();
        QCOMPARE(messagePane(w)->toPlainText().count('\n'), 0);
        QCOMPARE(resultList(w)->rowCount(), 0);
        QVERIFY(winding(table, 0) != firstRow);
        QCOMPARE(winding(table, 1), secondRow);
    }

    void supplyTypeTypedByHandMeansDc()
    {
        WindowFixture f(referenceCatalogue());
        selectReference(f);
        ui::TfrmMain& w = *f.window;
        const auto run = [&w] {
            w.ToolButton5Click();
            return listRows(*resultList(w));
        };
        const QStringList dc = run();
        powerType(w)->setCurrentIndex(1);
        const QStringList ac = run();
        QVERIFY(ac != dc);
        powerType(w)->setEditText(QStringLiteral("ac"));
        QCOMPARE(run(), dc);
    }

    void wireTableIsLeftSortedByCrossSection()
    {
        WindowFixture f(referenceCatalogue());
        selectReference(f);
        customWires(*f.window)->setChecked(false);
        f.window->ToolButton5Click();
        QCOMPARE(f.data->TblWires.sort(), QStringLiteral("[CopperSquare]"));
        QCOMPARE(f.data->TblWires.valueAt(0, 0).toDouble(), 0.1);
        QVERIFY(resultList(*f.window)->rowCount() > 0 ||
                !messagePane(*f.window)->toPlainText().isEmpty());
    }

    // A wire table that cannot be read ends in the error trap, not in "no wire
    // found"; an error while the results are written back (the table cannot be
    // sorted) is one more line in the pane, never a box.
    void unreadableWireTable_data()
    {
        QTest::addColumn<QStringList>("change");
        QTest::addColumn<QStringList>("pane");
        QTest::newRow("Wires missing") << QStringList{"drop table Wires"}
                                       << QStringList{"Таблица базы данных не открыта (Wires)"};
        QTest::newRow("no CopperSquare column")
            << QStringList{"drop table Wires",
                           "create table Wires (CopperDiameter real, Section real)",
                           "insert into Wires values (1.0, 0.0078539816)"}
            << QStringList{"Пустое значение использовано как число (CopperSquare провода)",
                           "Неверный порядок сортировки \"[CopperSquare]\" для таблицы Wires."};
    }
    void unreadableWireTable()
    {
        QFETCH(QStringList, change);
        QFETCH(QStringList, pane);
        WindowFixture f(referenceCatalogue() + change);
        selectReference(f);
        customWires(*f.window)->setChecked(false);
        f.prompts.boxes.shown.clear();
        f.window->ToolButton5Click();
        QCOMPARE(messagePane(*f.window)->toPlainText().split('\n'), pane);
        QVERIFY(f.prompts.boxes.shown.isEmpty());
        QCOMPARE(resultList(*f.window)->rowCount(), 0);
    }

    void valueBeingTypedIsUsed()
    {
        WindowFixture f(referenceCatalogue());
        selectReference(f);
        ui::TfrmMain& w = *f.window;
        numericEdit(w, "edtPowerNom")->selectAll();
        QTest::keyClicks(numericEdit(w, "edtPowerNom"),
                         "100"); // not committed yet: below the minimum
        w.ToolButton5Click();
        QCOMPARE(messagePane(w)->toPlainText(),
                 QStringLiteral("Напряжение питания \"ном.\" < \"мин.\""));
    }
};

QTEST_MAIN(TestCalculateCommand)
#include "tst_calculatecommand.moc"
