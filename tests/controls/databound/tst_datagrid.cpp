#include "DbFixture.h"
#include "WindingTable.h"

#include "app/db/Connection.h"
#include "app/db/TableDataset.h"

#include "controls/databound/DataGrid.h"
#include "controls/databound/DataNavigator.h"
#include "controls/databound/DatasetModel.h"
#include "controls/databound/RowIndicatorHeader.h"
#include "controls/widgets/NumericEdit.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using testsupport::appendWinding;
using testsupport::makeWindingTable;
using ui::DataGrid;
using ui::DataNavigator;
using ui::DatasetColumn;

namespace
{

constexpr int kUnom = 1, kInom = 2, kVoutput = 5;

QVector<DatasetColumn> inputColumns()
{
    return {
        {"id", "№", 30, false, {}},
        {"Unom", "U ном., В", 72, true, "Номинальное напряжение обмотки"},
        {"Inom", "I ном., А", 72, true, "Номинальный ток обмотки"},
        {"Udf", "Ud f, В", 72, true, "Падение напряжения на выпрямительном диоде"},
        {"diameter", "Диаметр", 72, true, "Диаметр провода обмотки"},
        {"Voutput", "U вых.", 0, false, {}, false},
    };
}

} // namespace

// The input grid of the windings with its navigator under it and another field beside.
class TestDataGrid : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<db::MemTable> mTable;
    std::unique_ptr<QWidget> mWindow;
    DataGrid* mGrid = nullptr;
    DataNavigator* mNavigator = nullptr;
    QLineEdit* mOther = nullptr;

    void build(int rows, bool numbered = true)
    {
        mTable = makeWindingTable(numbered);
        for (int i = 0; i < rows; ++i) {
            appendWinding(*mTable, 12 + 2 * i, 2, 0.8, 0.5);
            if (!numbered) {
                mTable->edit();
                mTable->setValue("id", i + 1);
                mTable->post();
            }
        }
        mTable->first();
        mWindow = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(mWindow.get());
        mGrid = new DataGrid(mWindow.get());
        mGrid->setAccessibleName(QStringLiteral("Вторичные обмотки"));
        mGrid->setColumns(inputColumns());
        mGrid->setDataset(mTable.get());
        mNavigator = new DataNavigator(mWindow.get());
        mNavigator->setButtons(DataNavigator::allButtons());
        mNavigator->setDataset(mTable.get());
        mOther = new QLineEdit(mWindow.get());
        layout->addWidget(mGrid);
        layout->addWidget(mNavigator);
        layout->addWidget(mOther);
        mWindow->resize(420, 260);
        mWindow->show();
        QVERIFY(QTest::qWaitForWindowActive(mWindow.get()));
    }

    ui::NumericEdit* openEditor() const
    {
        return qobject_cast<ui::NumericEdit*>(mGrid->indexWidget(mGrid->currentIndex()));
    }

    void click(int row, int column)
    {
        const QModelIndex cell = mGrid->model()->index(row, column);
        QTest::mouseClick(mGrid->viewport(), Qt::LeftButton, {}, mGrid->visualRect(cell).center());
    }

    void press(QToolButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void cleanup()
    {
        mWindow.reset();
        mTable.reset();
    }

    void shapeOfTheGrid()
    {
        build(2);
        const QHeaderView* header = mGrid->horizontalHeader();
        const auto columns = inputColumns();
        for (int i = 0; i < columns.size(); ++i) {
            if (!columns[i].visible)
                continue;
            QCOMPARE(header->sectionSize(i), columns[i].width);
            QCOMPARE(header->sectionResizeMode(i), QHeaderView::Fixed);
        }
        // The hidden column is not shown, nor counted by the model a screen reader reads.
        QCOMPARE(mGrid->model()->columnCount(), kVoutput);
        for (int i = 0; i < mGrid->model()->columnCount(); ++i)
            QVERIFY(mGrid->model()->headerData(i, Qt::Horizontal).toString() != "U вых.");
        QCOMPARE(mGrid->model()
                     ->headerData(kUnom, Qt::Horizontal, Qt::AccessibleDescriptionRole)
                     .toString(),
                 QStringLiteral("Номинальное напряжение обмотки"));
        QVERIFY(!header->sectionsMovable());
        QVERIFY(!header->sectionsClickable());
        QVERIFY(!mGrid->isSortingEnabled());
        QCOMPARE(header->defaultAlignment(), Qt::AlignCenter);
        QVERIFY(qobject_cast<ui::RowIndicatorHeader*>(mGrid->verticalHeader()));
        QCOMPARE(mGrid->verticalHeader()->width(), ui::RowIndicatorHeader::kWidthPx);
        QCOMPARE(mGrid->model()->headerData(kUnom, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QStringLiteral("Номинальное напряжение обмотки"));
    }

    void selectionAndDatasetFollowEachOther()
    {
        build(3);
        QCOMPARE(mGrid->currentIndex().row(), 0);
        click(2, kInom);
        QCOMPARE(mTable->currentIndex(), 2);
        QVERIFY(mGrid->selectionModel()->isRowSelected(2, {}));

        mTable->moveTo(1);
        QCOMPARE(mGrid->currentIndex().row(), 1);
        QCOMPARE(mGrid->currentIndex().column(), kInom); // the column stays
        QVERIFY(mGrid->selectionModel()->isRowSelected(1, {}));
        QVERIFY(!mGrid->selectionModel()->isRowSelected(2, {}));
        QCOMPARE(mGrid->datasetModel()->rowMark(1), ui::DatasetModel::RowMark::Current);
    }

    void editorIsOpenInTheFocusedCell()
    {
        build(2);
        mGrid->setFocus();
        ui::NumericEdit* editor = openEditor();
        QVERIFY(editor);
        QCOMPARE(mGrid->currentIndex().column(), kUnom); // first editable column
        QVERIFY(editor->hasFocus());
        QCOMPARE(editor->text(), "12");
        QCOMPARE(editor->accessibleName(), "U ном., В");

        QTest::keyClick(editor, Qt::Key_Down);
        QCOMPARE(mTable->currentIndex(), 1);
        QVERIFY(openEditor());
        QCOMPARE(openEditor()->text(), "14");
        // Down on the last row appends nothing.
        QTest::keyClick(openEditor(), Qt::Key_Down);
        QCOMPARE(mTable->recordCount(), 2);
        QCOMPARE(mGrid->model()->rowCount(), 2);
        QCOMPARE(mTable->state(), db::Dataset::State::Browse);

        // A dataset moved by code while another control has the focus opens no editor and
        // takes no focus.
        mOther->setFocus();
        QVERIFY(!openEditor());
        mTable->first();
        QCOMPARE(mGrid->currentIndex().row(), 0);
        QVERIFY(mOther->hasFocus());
        QVERIFY(!openEditor());
    }

    void typedValueSurvivesLeavingTheGrid()
    {
        build(2);
        mGrid->setFocus();
        QTest::keyClicks(openEditor(), "25.5");
        // Every keystroke is in the dataset already.
        QCOMPARE(mTable->state(), db::Dataset::State::Edit);
        QCOMPARE(mTable->value("Unom"), QVariant(25.5));
        QVERIFY(mNavigator->button(DataNavigator::Button::Post)->isEnabled());

        mOther->setFocus();
        QVERIFY(!openEditor());
        QCOMPARE(mTable->state(), db::Dataset::State::Edit); // still pending, not cancelled
        QCOMPARE(mTable->value("Unom"), QVariant(25.5));
        QCOMPARE(mGrid->model()->index(0, kUnom).data().toString(), "25,5");

        mGrid->setFocus();
        QCOMPARE(openEditor()->text(), "25,5");
        press(mNavigator->button(DataNavigator::Button::Post));
        QCOMPARE(mTable->state(), db::Dataset::State::Browse);
        QCOMPARE(mTable->value("Unom"), QVariant(25.5));
        QVERIFY(openEditor()); // the button took no focus
    }

    void postWhileTypingKeepsTheTypedValue()
    {
        build(2);
        mGrid->setFocus();
        QTest::keyClick(openEditor(), Qt::Key_Tab); // to "I ном., А"
        QCOMPARE(mGrid->currentIndex().column(), kInom);
        openEditor()->selectAll();
        QTest::keyClicks(openEditor(), "3,25");
        press(mNavigator->button(DataNavigator::Button::Post));
        QCOMPARE(mTable->state(), db::Dataset::State::Browse);
        QCOMPARE(mTable->value("Inom"), QVariant(3.25));
    }

    void escapeCancelsAndTheEditorStays()
    {
        build(2);
        mGrid->setFocus();
        openEditor()->selectAll();
        QTest::keyClicks(openEditor(), "99");
        QCOMPARE(mTable->state(), db::Dataset::State::Edit);
        QTest::keyClick(openEditor(), Qt::Key_Escape);
        QCOMPARE(mTable->state(), db::Dataset::State::Browse);
        QCOMPARE(mTable->value("Unom"), QVariant(12.0));
        QVERIFY(openEditor());
        QCOMPARE(openEditor()->text(), "12");

        // Enter posts, and the editor stays open.
        openEditor()->selectAll();
        QTest::keyClicks(openEditor(), "21");
        QTest::keyClick(openEditor(), Qt::Key_Return);
        QTRY_COMPARE(mTable->state(), db::Dataset::State::Browse);
        QCOMPARE(mTable->value("Unom"), QVariant(21.0));
        QTRY_VERIFY(openEditor());
        QCOMPARE(openEditor()->text(), "21");

        // The navigator's Cancel reloads the open editor as well.
        openEditor()->selectAll();
        QTest::keyClicks(openEditor(), "77");
        press(mNavigator->button(DataNavigator::Button::Cancel));
        QCOMPARE(mTable->value("Unom"), QVariant(21.0));
        QCOMPARE(openEditor()->text(), "21");
    }

    void navigatorAppendAndDeleteWhileEditing()
    {
        build(2);
        mGrid->setFocus();
        openEditor()->selectAll();
        QTest::keyClicks(openEditor(), "13");
        press(mNavigator->button(DataNavigator::Button::Append));
        QCOMPARE(mTable->valueAt(0, mTable->fieldIndex("Unom")), QVariant(13.0)); // posted
        QCOMPARE(mGrid->model()->rowCount(), 3);
        QCOMPARE(mGrid->currentIndex().row(), 2);
        QCOMPARE(mGrid->model()->index(2, 0).data().toString(), "3");
        QVERIFY(openEditor());
        QCOMPARE(openEditor()->text(), QString());
        QCOMPARE(mNavigator->recordPanel()->text(), "3 / 3");

        mTable->moveTo(1);
        press(mNavigator->button(DataNavigator::Button::Delete));
        QCOMPARE(mGrid->model()->rowCount(), 2);
        QCOMPARE(mGrid->model()->index(1, 0).data().toString(), "2");
        QCOMPARE(mGrid->currentIndex().row(), 1);
        QVERIFY(mGrid->selectionModel()->isRowSelected(1, {}));
        QVERIFY(openEditor());
        QCOMPARE(openEditor()->text(), QString()); // the appended row, now number 2
    }

    // Without numbering an appended row waits in Insert state in the grid's last row.
    void insertRowTypedAndCancelled()
    {
        build(2, false);
        mGrid->setFocus();
        mTable->moveTo(1);
        press(mNavigator->button(DataNavigator::Button::Append));
        QCOMPARE(mGrid->model()->rowCount(), 3);
        QCOMPARE(mGrid->currentIndex().row(), 2);
        QCOMPARE(mGrid->datasetModel()->rowMark(2), ui::DatasetModel::RowMark::Inserting);
        QTest::keyClicks(openEditor(), "5");
        QCOMPARE(mTable->value("Unom"), QVariant(5.0));

        QTest::keyClick(openEditor(), Qt::Key_Escape);
        QCOMPARE(mTable->state(), db::Dataset::State::Browse);
        QCOMPARE(mGrid->model()->rowCount(), 2);
        QCOMPARE(mTable->currentIndex(), 1);
        QCOMPARE(mGrid->currentIndex().row(), 1);
        QVERIFY(openEditor());

        // Appending again and clicking another row posts the new row there.
        press(mNavigator->button(DataNavigator::Button::Append));
        QTest::keyClicks(openEditor(), "6");
        click(0, kUnom);
        QCOMPARE(mTable->recordCount(), 3);
        QCOMPARE(mTable->currentIndex(), 0);
        QCOMPARE(mTable->valueAt(2, mTable->fieldIndex("Unom")), QVariant(6.0));
        QCOMPARE(mGrid->currentIndex().row(), 0);
    }

    // Leaving a new row the database refuses keeps the row and the grid on it, and says why.
    void refusedPostKeepsTheNewRow()
    {
        const testsupport::FixtureDatabase fixture;
        const auto connection = fixture.connect();
        db::TableDataset cores(*connection, "FerritesCores");
        cores.open();
        QWidget window;
        auto* grid = new DataGrid(&window);
        DatasetColumn name{"core_name", "Наименование сердечника", 200, true, {}};
        name.numeric = false;
        grid->setColumns({name, {"Le", "le", 60, true, {}}});
        grid->setDataset(&cores);
        window.resize(320, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QSignalSpy errors(grid, &DataGrid::databaseError);

        grid->setFocus();
        cores.append(); // coretype_id stays empty, which the table refuses
        QCOMPARE(grid->currentIndex().row(), 3);
        auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
        QVERIFY(editor);
        QTest::keyClicks(editor, "E 30");
        QCOMPARE(cores.value("core_name"), QVariant("E 30"));

        const QModelIndex first = grid->model()->index(0, 1);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(first).center());
        QTRY_COMPARE(errors.size(), 1);
        QCOMPARE(cores.state(), db::Dataset::State::Insert);
        QCOMPARE(cores.value("core_name"), QVariant("E 30"));
        QTRY_COMPARE(grid->currentIndex().row(), 3);
        QCOMPARE(grid->model()->rowCount(), 4);
        QVERIFY(grid->indexWidget(grid->currentIndex())); // typing goes on where it was
        QCOMPARE(errors.size(), 1);                       // one refusal, one message
    }

    void screenshot()
    {
        build(3);
        mGrid->setFocus();
        mTable->moveTo(1);
        openEditor()->selectAll();
        QTest::keyClicks(openEditor(), "15");
        const QString path = QStringLiteral("/tmp/datagrid.png");
        QVERIFY(mWindow->grab().save(path));
    }
};

QTEST_MAIN(TestDataGrid)
#include "tst_datagrid.moc"
