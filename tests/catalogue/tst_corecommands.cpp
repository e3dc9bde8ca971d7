// The four catalogue commands as the main window runs them: the dialogs are
// driven by script, the rows checked in the file, and the selection panel
// checked for what the user sees afterwards.
#include "CatalogueFixture.h"
#include "ScriptedWindowPrompts.h"

#include "app/db/Connection.h"
#include "app/db/DbError.h"
#include "app/db/Query.h"
#include "app/uDataModule.h"
#include "catalogue/CoreCommands.h"
#include "catalogue/CoreSelectionPanel.h"
#include "catalogue/ShapeChooser.h"
#include "catalogue/uCoreDel.h"
#include "controls/databound/DataGrid.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QLocale>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <memory>

using namespace catalogue;
using namespace cataloguetest;
using testsupport::ScriptedWindowPrompts;

class TestCoreCommands : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir mDir;
    QString mPath;
    ScriptedWindowPrompts mPrompts;
    std::unique_ptr<app::TDModule> mData;
    std::unique_ptr<CoreSelectionPanel> mPanel;
    std::unique_ptr<CoreCommands> mCommands;

    // The program as the main window starts it: first shape, first core.
    void start()
    {
        mData = std::make_unique<app::TDModule>(QFileInfo(mPath).path(), mPrompts, nullptr,
                                                testsupport::databaseTarget(mPath));
        mPanel = std::make_unique<CoreSelectionPanel>(*mData, mPrompts);
        mPanel->FillCoreForms();
        mCommands = std::make_unique<CoreCommands>(*mData, mPrompts, *mPanel);
        QVERIFY(mPrompts.boxes.shown.isEmpty());
    }

    qint64 scalar(const QString& sql) { return testsupport::scalarOnFile(mPath, sql); }
    // A stored number as the file holds it, read on the program's connection.
    double column(int coreId, const QString& name)
    {
        db::Query q(mData->ADOConnection);
        q.setSql(QStringLiteral("select %1 from FerritesCores where id = :id").arg(name));
        q.setParam(QStringLiteral("id"), coreId);
        q.open();
        return q.isEmpty() ? qQNaN() : q.value(0).toDouble();
    }

    QStringList sizeList() const
    {
        QStringList names;
        for (int i = 0; i < mPanel->cbCoreSizes()->count(); ++i)
            names << mPanel->cbCoreSizes()->itemText(i);
        return names;
    }
    int currentCore() const { return mData->TblFerritesCores.asInt(QStringLiteral("id")); }
    int selectedShape() const { return mPanel->rgCoreForms()->checkedId(); }

    // Saves a calculation on a core with one row in each child table.
    void saveCalculation(int coreId)
    {
        testsupport::execOnFile(
            mPath, QStringLiteral("insert into CalculationVariant (Calc_Name, Core_id) "
                                  "values ('calc', %1)")
                       .arg(coreId));
        const qint64 id = scalar(QStringLiteral("select max(id) from CalculationVariant"));
        for (const QString& sql :
             {QStringLiteral("insert into CalcInputData (id_calc, PowerNom) values (%1, 230)"),
              QStringLiteral(
                  "insert into SecondaryWinding (id_calc, id_winding, Unom) values (%1, 1, 12)"),
              QStringLiteral("insert into CalcResult (id_calc, res_name) values (%1, 'Витков')")})
            testsupport::execOnFile(mPath, sql.arg(id));
    }

    static QStringList gridNames(TfrmCoreDel& dialog)
    {
        QStringList names;
        const QAbstractItemModel* model = dialog.grid->model();
        for (int row = 0; row < model->rowCount(); ++row)
            names << model->index(row, 0).data().toString();
        return names;
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        FLYBACK_REQUIRE_TEST_ENGINE();
    }

    void init()
    {
        static int serial = 0;
        const QString dir = mDir.filePath(QString::number(++serial));
        QDir().mkpath(dir);
        mPath = dir + QStringLiteral("/DataBase.mdb");
        createCatalogue(mPath);
        mPrompts = ScriptedWindowPrompts();
    }

    void cleanup()
    {
        mCommands.reset();
        mPanel.reset();
        mData.reset();
    }

    void addByDataWritesAndSelects_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("le");
        QTest::addColumn<double>("ae");
        QTest::addColumn<double>("ve");
        QTest::addColumn<QStringList>("sizes"); // the panel's size list afterwards
        QTest::newRow("selected shape") << 1 << "  E 30/15/7 \t" << 45.6 << 52.5 << 2.394
                                        << QStringList{"E 20/10/6", "E 25/13/7", "E 30/15/7"};
        QTest::newRow("other shape, tie to even")
            << 2 << "ER 9,5" << 47.5 << 51.0 << 2.422 << QStringList{"ER 28/17/11", "ER 9,5"};
        QTest::newRow("shape without cores, negative le")
            << 3 << "PQ 20/16" << -48.5 << 51.0 << -2.474 << QStringList{"PQ 20/16"};
    }

    void addByDataWritesAndSelects()
    {
        QFETCH(int, shape);
        QFETCH(QString, typed);
        QFETCH(double, le);
        QFETCH(double, ae);
        QFETCH(double, ve);
        QFETCH(QStringList, sizes);
        start();
        mPrompts.dialogSteps << [&](QDialog& d) {
            setName(d, typed);
            chooseShape(d, shape);
            setNumbers(d, kDataInputs, {1800, le, ae, 80.5, 1.25});
            return pressOk(d);
        };
        mCommands->addByData();

        QCOMPARE(mPrompts.dialogTitles, QStringList{"Добавление сердечника в базу (ввод данных)"});
        const int id = int(scalar(QStringLiteral("select max(id) from FerritesCores")));
        QCOMPARE(id, 4);
        QCOMPARE(scalar(QStringLiteral("select coretype_id from FerritesCores where id = 4")),
                 shape);
        QCOMPARE(scalar(QStringLiteral(
                            "select count(*) from FerritesCores where id = 4 and core_name = '%1'")
                            .arg(typed.trimmed())),
                 1);
        QCOMPARE(column(id, "Le"), le);
        QCOMPARE(column(id, "Ae"), ae);
        QCOMPARE(column(id, "An"), 80.5);
        QCOMPARE(column(id, "Mu"), 1800.0);
        QCOMPARE(column(id, "WLength"), 1.25);
        QCOMPARE(column(id, "Ve"), ve);

        // The panel shows the new core at once.
        QCOMPARE(selectedShape(), shape);
        QCOMPARE(sizeList(), sizes);
        QCOMPARE(mPanel->cbCoreSizes()->currentData().toInt(), id);
        QCOMPARE(currentCore(), id);
        QCOMPARE(mData->TblFerritesCores.asDouble(QStringLiteral("Ve")), ve);
    }

    void refusedThenCancelledAddWritesNothing()
    {
        start();
        mPrompts.dialogSteps << [](QDialog& d) {
            setName(d, QStringLiteral("E 30"));
            if (pressOk(d) != QDialog::Rejected)
                return int(QDialog::Accepted);
            child<QPushButton>(d, QStringLiteral("btnCancel"))->click();
            return d.result();
        };
        mCommands->addByData();
        QCOMPARE(mPrompts.boxes.texts(), QStringList{"Введите величину эффективной проницаемости"});
        QCOMPARE(scalar(QStringLiteral("select count(*) from FerritesCores")), 3);
        QCOMPARE(currentCore(), 1);
        QCOMPARE(sizeList(), (QStringList{"E 20/10/6", "E 25/13/7"}));
    }

    void refusedWriteLeavesNothingPending()
    {
        testsupport::execOnFile(
            mPath, QStringLiteral("create trigger refuse before insert on FerritesCores "
                                  "begin select raise(abort, 'disk full'); end"));
        start();
        mPrompts.dialogSteps << [](QDialog& d) {
            setName(d, QStringLiteral("ER 9"));
            chooseShape(d, 2);
            setNumbers(d, kDataInputs, {1800, 45.6, 52.5, 80, 1.2});
            return pressOk(d);
        };
        QVERIFY_THROWS_EXCEPTION(db::DbError, mCommands->addByData());
        // The refused row is not left pending to be posted again by the next
        // move, and the panel still shows what it showed before.
        QCOMPARE(mData->TblFerritesCores.state(), db::Dataset::State::Browse);
        QCOMPARE(selectedShape(), 1);
        QCOMPARE(currentCore(), 1);
        QCOMPARE(sizeList(), (QStringList{"E 20/10/6", "E 25/13/7"}));
        mPanel->SelectCore(1, 2);
        QCOMPARE(currentCore(), 2);
        QCOMPARE(scalar(QStringLiteral("select count(*) from FerritesCores")), 3);
    }

    // The row and the read-back of its id are one transaction: when the read-back
    // fails nothing is stored, so the retry the error invites cannot double the core.
    void failedReadBackStoresNoCore()
    {
        // The new row moves away from the id the insert reported: reading it back fails.
        testsupport::execOnFile(
            mPath, QStringLiteral("create trigger moveAway after insert on FerritesCores "
                                  "begin update FerritesCores set id = new.id + 1000 "
                                  "where id = new.id; end"));
        start();
        mPrompts.dialogSteps << [](QDialog& d) {
            setName(d, QStringLiteral("E 30"));
            setNumbers(d, kDataInputs, {1800, 45.6, 52.5, 80, 1.2});
            return pressOk(d);
        };
        QVERIFY_THROWS_EXCEPTION(db::DbError, mCommands->addByData());
        QCOMPARE(scalar(QStringLiteral("select count(*) from FerritesCores")), 3);
        QCOMPARE(mData->TblFerritesCores.state(), db::Dataset::State::Browse);
        QCOMPARE(sizeList(), (QStringList{"E 20/10/6", "E 25/13/7"}));
        QCOMPARE(currentCore(), 1);
    }

    // Another copy holds the write lock (on a server: the rows' locks): Delete reports
    // it, the dialog stays open, and the core is still there.
    void lockedDeleteIsReported()
    {
        start();
        mData->ADOConnection.setBusyTimeout(20);
        db::Connection otherCopy;
        otherCopy.setConnectionString(testsupport::connectionStringFor(mPath));
        otherCopy.open();
        otherCopy.beginTransaction();
        if (testsupport::onPostgres()) {
            db::Query lock(otherCopy);
            lock.setSql(QStringLiteral("select id from FerritesCores for update"));
            lock.open();
        }
        mPrompts.boxes.answers = {true};
        QStringList listed;
        mPrompts.dialogSteps << [&](QDialog& d) {
            auto& dialog = static_cast<TfrmCoreDel&>(d);
            child<QPushButton>(d, "btnSave")->click();
            listed = gridNames(dialog);
            return int(QDialog::Rejected);
        };
        mCommands->deleteCores();
        otherCopy.rollback();
        QCOMPARE(mPrompts.boxes.texts().size(), 2); // the question, then the error
        QCOMPARE(mPrompts.boxes.shown.last().kind, testsupport::ScriptedPrompts::Shown::Error);
        QCOMPARE(mPrompts.boxes.texts().last(),
                 testsupport::onPostgres()
                     ? QStringLiteral("данные заняты другим пользователем; повторите действие")
                     : QStringLiteral("база данных занята другой программой (файл заблокирован)"));
        QCOMPARE(listed, (QStringList{"E 25/13/7", "ER 28/17/11"}));
        QCOMPARE(scalar(QStringLiteral("select count(*) from FerritesCores")), 3);
    }

    void addByDimensionsWritesDerivedData_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<QList<double>>("dims");     // A, B, C, D, H, h
        QTest::addColumn<QList<double>>("expected"); // Le, Ae, An, WLength, Ve
        const QList<double> small{20, 14, 6, 5, 10, 6.3};
        QTest::newRow("E") << 1 << small << QList<double>{47.6, 30, 56.7, 1.26, 1.428};
        QTest::newRow("EI") << 4 << small << QList<double>{35, 30, 28.35, 0.63, 1.05};
        QTest::newRow("ER") << 2 << small << QList<double>{47.6, 19.63495, 56.7, 1.26, 0.935};
        QTest::newRow("ETD") << 5 << QList<double>{29, 22, 9.8, 9.8, 16, 11}
                             << QList<double>{73.2, 75.42964, 134.2, 2.2, 5.521};
    }

    void addByDimensionsWritesDerivedData()
    {
        QFETCH(int, shape);
        QFETCH(QList<double>, dims);
        QFETCH(QList<double>, expected);
        testsupport::execOnFile(
            mPath, QStringLiteral("update CoresTypes set core_image_size = x'01' where id = 2"));
        start();
        mPrompts.dialogSteps << [&](QDialog& d) {
            setName(d, QStringLiteral(" new core "));
            chooseShape(d, shape);
            setNumbers(d, kSizeInputs, QList<double>{2300} + dims);
            return pressOk(d);
        };
        mCommands->addByDimensions();

        QCOMPARE(mPrompts.dialogTitles,
                 QStringList{"Добавление сердечника в базу (ввод размеров)"});
        QCOMPARE(scalar(QStringLiteral("select count(*) from FerritesCores where id = 4 and "
                                       "core_name = 'new core' and coretype_id = %1")
                            .arg(shape)),
                 1);
        const QStringList columns{"Le", "Ae", "An", "WLength", "Ve"};
        for (int i = 0; i < columns.size(); ++i)
            QVERIFY2(qAbs(column(4, columns[i]) - expected[i]) <= 5e-6, qPrintable(columns[i]));
        QCOMPARE(column(4, "Ve"), expected[4]);
        QCOMPARE(column(4, "Mu"), 2300.0);
        QCOMPARE(selectedShape(), shape);
        QCOMPARE(currentCore(), 4);
        QCOMPARE(mPanel->cbCoreSizes()->currentText(), QStringLiteral("new core"));
    }

    void editChangesValuesNeverTheShape()
    {
        start();
        mPanel->SelectCore(1, 2);
        QStringList opened; // what the dialog showed on opening
        bool shapesLocked = false;
        int shapeAfterClick = 0;
        mPrompts.dialogSteps << [&](QDialog& d) {
            opened << child<QLineEdit>(d, "edtCoreName")->text();
            for (const char* input : {"edtSectionArea", "edtWindowArea", "edtMidlineLength",
                                      "edtEffectivePermeability", "edtWindH"})
                opened << QString::number(number(d, input)->valueOr(qQNaN()));
            auto* shapes = child<ShapeChooser>(d, "rgCoreForms");
            shapesLocked = !shapes->isEnabled();
            chooseShape(d, 2); // a locked list ignores the click
            shapeAfterClick = shapes->buttons()->checkedId();
            setName(d, QStringLiteral("  E 25/13/7 (N87) "));
            number(d, "edtMidlineLength")->setValue(47.5);
            number(d, "edtSectionArea")->setValue(51);
            return pressOk(d);
        };
        mCommands->editCurrent();

        QCOMPARE(mPrompts.dialogTitles, QStringList{"Редактирование данных сердечника"});
        QCOMPARE(opened, (QStringList{"E 25/13/7", "52.5", "87.36", "57.5", "1800", "1.74"}));
        QVERIFY(shapesLocked);
        QCOMPARE(shapeAfterClick, 1);
        QCOMPARE(scalar(QStringLiteral("select count(*) from FerritesCores where id = 2 and "
                                       "core_name = 'E 25/13/7 (N87)' and coretype_id = 1")),
                 1);
        QCOMPARE(column(2, "Le"), 47.5);
        QCOMPARE(column(2, "Ve"), 2.422);
        QCOMPARE(column(2, "An"), 87.36);
        QCOMPARE(scalar(QStringLiteral("select count(*) from FerritesCores")), 3);
        // The size list shows the new name at once, the core still selected.
        QCOMPARE(sizeList(), (QStringList{"E 20/10/6", "E 25/13/7 (N87)"}));
        QCOMPARE(mPanel->cbCoreSizes()->currentData().toInt(), 2);
        QCOMPARE(currentCore(), 2);
        QCOMPARE(selectedShape(), 1);
    }

    void editShowsEmptyColumnsAsMissing()
    {
        start(); // core 1 has no permeability stored
        mPrompts.dialogSteps << [](QDialog& d) {
            if (number(d, "edtEffectivePermeability")->hasValue())
                return int(QDialog::Accepted);
            return pressOk(d);
        };
        mCommands->editCurrent();
        QCOMPARE(mPrompts.boxes.texts(), QStringList{"Введите величину эффективной проницаемости"});
        QCOMPARE(scalar(QStringLiteral("select count(*) from FerritesCores where Mu is null")), 2);
    }

    void editWithoutCurrentCoreIsRefused()
    {
        start();
        mPanel->SelectCore(3, 0); // PQ has no cores
        mCommands->editCurrent();
        QVERIFY(mPrompts.dialogTitles.isEmpty());
        QCOMPARE(mPrompts.boxes.texts(), QStringList{CoreCommands::kNoCurrentCoreMessage});
    }

    void deleteListsAllButCurrent_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<int>("core");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("second core current") << 1 << 2 << QStringList{"E 20/10/6", "ER 28/17/11"};
        QTest::newRow("no core current")
            << 3 << 0 << QStringList{"E 20/10/6", "E 25/13/7", "ER 28/17/11"};
    }

    void deleteListsAllButCurrent()
    {
        QFETCH(int, shape);
        QFETCH(int, core);
        QFETCH(QStringList, listed);
        start();
        mPanel->SelectCore(shape, core);
        QStringList shown;
        mPrompts.dialogSteps << [&](QDialog& d) {
            shown = gridNames(static_cast<TfrmCoreDel&>(d));
            return int(QDialog::Rejected);
        };
        mCommands->deleteCores();
        QCOMPARE(mPrompts.dialogTitles, QStringList{"Удалить сердечник из базы"});
        QCOMPARE(shown, listed);
    }

    void deletingSeveralCoresInOneVisit()
    {
        saveCalculation(2);
        saveCalculation(2);
        saveCalculation(1); // on the current core: stays
        start();
        mPrompts.boxes.answers = {true, false, true};
        QStringList after;
        mPrompts.dialogSteps << [&](QDialog& d) {
            auto& dialog = static_cast<TfrmCoreDel&>(d);
            auto* remove = child<QPushButton>(d, "btnSave");
            dialog.grid->setCurrentIndex(dialog.grid->model()->index(0, 0)); // "E 25/13/7"
            remove->click(); // used twice: the long question, Yes
            after << gridNames(dialog).join('|');
            remove->click(); // the neighbour, "ER 28/17/11": the short question, No
            after << gridNames(dialog).join('|');
            remove->click(); // Yes
            after << gridNames(dialog).join('|');
            return int(QDialog::Rejected);
        };
        mCommands->deleteCores();

        QCOMPARE(mPrompts.boxes.texts(),
                 (QStringList{
                     "Сердечник \"E 25/13/7\" используется в рассчетах. Эти рассчеты будут "
                     "удалены вместе с ним. Удалить?",
                     "Удалить сурдечник \"ER 28/17/11\"?", "Удалить сурдечник \"ER 28/17/11\"?"}));
        QCOMPARE(after, (QStringList{"ER 28/17/11", "ER 28/17/11", ""}));
        QCOMPARE(scalar(QStringLiteral("select group_concat(id) from FerritesCores")), 1);
        // Both calculations on core 2 went with it, rows and all; the one on core 1 stayed.
        QCOMPARE(
            scalar(QStringLiteral("select count(*) from CalculationVariant where Core_id = 1")), 1);
        QCOMPARE(scalar(QStringLiteral("select count(*) from CalculationVariant")), 1);
        for (const QString table : {"CalcInputData", "SecondaryWinding", "CalcResult"})
            QCOMPARE(scalar(QStringLiteral("select count(*) from %1 where id_calc not in "
                                           "(select id from CalculationVariant)")
                                .arg(table)),
                     0);
        QCOMPARE(scalar(QStringLiteral("select count(*) from CalcResult")), 1);

        // No stale entries on the main window, and the current core is unchanged.
        QCOMPARE(sizeList(), QStringList{"E 20/10/6"});
        QCOMPARE(currentCore(), 1);
        mPanel->SelectCore(2, 3);
        QVERIFY(sizeList().isEmpty());
        QCOMPARE(mData->TblFerritesCores.recordCount(), 0);
    }

    void deleteWithNothingListedDoesNothing()
    {
        testsupport::execOnFile(mPath, QStringLiteral("delete from FerritesCores where id <> 1"));
        start();
        bool enabled = true;
        mPrompts.dialogSteps << [&](QDialog& d) {
            auto& dialog = static_cast<TfrmCoreDel&>(d);
            enabled = dialog.btnSave->isEnabled();
            dialog.btnSaveClick(); // as if the button were pressed anyway
            return int(QDialog::Rejected);
        };
        mCommands->deleteCores();
        QVERIFY(!enabled);
        QVERIFY(mPrompts.boxes.shown.isEmpty());
        QCOMPARE(scalar(QStringLiteral("select count(*) from FerritesCores")), 1);
        QCOMPARE(currentCore(), 1);
    }
};

QTEST_MAIN(TestCoreCommands)
#include "tst_corecommands.moc"
