#include "DbFixture.h"
#include "ScriptedPrompts.h"
#include "UnwritableFiles.h"

#include "app/Startup.h"
#include "app/uDataModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace app;
using testsupport::ScriptedPrompts;

class TestDataModule : public QObject
{
    Q_OBJECT
private:
    // A factory that records that a window was made and ends the event loop at once.
    static MainWindowFactory quittingWindow(int& made)
    {
        return [&made](TDModule&) {
            ++made;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            return std::make_unique<QObject>();
        };
    }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void missingDatabaseShowsOneErrorAndEnds()
    {
        QTemporaryDir dir;
        ScriptedPrompts prompts;
        int made = 0;
        QCOMPARE(runProgram(*qApp, dir.path(), prompts, quittingWindow(made)), kExitNoDatabase);
        QCOMPARE(made, 0);
        QCOMPARE(prompts.shown.size(), 1);
        QCOMPARE(prompts.shown[0].kind, ScriptedPrompts::Shown::Error);
        QVERIFY(prompts.shown[0].text.startsWith(QStringLiteral("Ошибка: ")));
        QVERIFY(prompts.shown[0].text.size() > 8);
        QVERIFY(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
        QVERIFY(DatabasePath.isEmpty()); // cleared at shutdown
        QCOMPARE(DModule, nullptr);
    }

    // A file that is not the program's database: one clear message, no window,
    // an exit code a launcher can tell, and the file as it was.
    void foreignFileIsRefusedUnchanged_data()
    {
        QTest::addColumn<QStringList>("sqlite");
        QTest::newRow("empty file") << QStringList();
        QTest::newRow("SQLite without the program's tables")
            << QStringList{"create table Notes (id integer, text text)"};
    }
    void foreignFileIsRefusedUnchanged()
    {
        QFETCH(QStringList, sqlite);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("DataBase.mdb"));
        QFile empty(path);
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        for (const QString& sql : sqlite)
            testsupport::execOnFile(path, sql);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        file.close();
        ScriptedPrompts prompts;
        int made = 0;
        QCOMPARE(runProgram(*qApp, dir.path(), prompts, quittingWindow(made)), kExitNoDatabase);
        QCOMPARE(made, 0);
        QCOMPARE(
            prompts.texts(),
            QStringList{QStringLiteral("Ошибка: Файл \"%1\" не является базой данных программы%2")
                            .arg(path, sqlite.isEmpty()
                                           ? QStringLiteral(".")
                                           : QStringLiteral(": в нем нет таблиц программы"))});
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), bytes);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"DataBase.mdb"});
    }

    // A database that cannot be written opens read-only, without a message.
    void unwritableDatabaseOpensReadOnly()
    {
        const testsupport::FixtureDatabase fixture;
        const testsupport::UnwritableFiles unwritable;
        ScriptedPrompts prompts;
        int made = 0;
        bool readOnlyWithTables = false;
        const MainWindowFactory factory = [&](TDModule& module) {
            readOnlyWithTables = module.ADOConnection.isReadOnly() && module.TblWires.isOpen();
            return quittingWindow(made)(module);
        };
        QCOMPARE(runProgram(*qApp, fixture.folder(), prompts, factory), 0);
        QCOMPARE(made, 1);
        QVERIFY(readOnlyWithTables);
        QVERIFY(prompts.shown.isEmpty());
        QCOMPARE(QDir(fixture.folder()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"DataBase.mdb"});
    }

    void openingInFolderWithBlanksAndCyrillic()
    {
        QTemporaryDir tmp;
        const QString dir = tmp.path() + QStringLiteral("/Программы/Flyback DCM");
        QVERIFY(QDir().mkpath(dir));
        testsupport::createFixtureDatabase(dir + QStringLiteral("/DataBase.mdb"));
        ScriptedPrompts prompts;
        TDModule module(dir, prompts);
        QCOMPARE(DatabasePath, dir + QStringLiteral("/DataBase.mdb"));
        QCOMPARE(module.ADOConnection.connectionString(),
                 QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + dir +
                     QStringLiteral("/DataBase.mdb;Persist Security Info=False"));
        QVERIFY(prompts.shown.isEmpty());
        QVERIFY(module.ADOConnection.isConnected());
        for (const db::Dataset* set : {static_cast<db::Dataset*>(&module.TblCoresTypes),
                                       static_cast<db::Dataset*>(&module.TblFerritesCores),
                                       static_cast<db::Dataset*>(&module.tblFerritesMaterials),
                                       static_cast<db::Dataset*>(&module.TblWires)})
            QVERIFY(set->isOpen());
        // The cores follow the current shape.
        QCOMPARE(module.TblFerritesCores.recordCount(), 2);
        module.TblCoresTypes.next();
        QCOMPARE(module.TblFerritesCores.recordCount(), 1);
        QCOMPARE(module.TblFerritesCores.asString(QStringLiteral("core_name")),
                 QStringLiteral("ER 28/17/11"));
    }

    void missingTableStillMakesTheWindow()
    {
        const testsupport::FixtureDatabase fixture({}, {QStringLiteral("Wires")});
        ScriptedPrompts prompts;
        int made = 0;
        bool threeOpen = false;
        const MainWindowFactory factory = [&](TDModule& module) {
            threeOpen = module.TblCoresTypes.isOpen() && module.TblFerritesCores.isOpen() &&
                        module.tblFerritesMaterials.isOpen() && !module.TblWires.isOpen();
            return quittingWindow(made)(module);
        };
        runProgram(*qApp, fixture.folder(), prompts, factory);
        QCOMPARE(made, 1);
        QVERIFY(threeOpen);
        QCOMPARE(prompts.shown.size(), 1);
        QVERIFY(prompts.shown[0].text.startsWith(QStringLiteral("Ошибка: ")));
        QVERIFY(prompts.shown[0].text.contains(QStringLiteral("Wires")));
    }

    void shutdownClosesInReverseOrder()
    {
        const testsupport::FixtureDatabase fixture;
        ScriptedPrompts prompts;
        QStringList order;
        bool windowGoneFirst = false;
        const MainWindowFactory factory = [&](TDModule& module) {
            const auto note = [&order](const QString& what) {
                return [&order, what] { order << what; };
            };
            connect(&module.TblCoresTypes, &db::Dataset::closed, note("CoresTypes"));
            connect(&module.TblFerritesCores, &db::Dataset::closed, note("FerritesCores"));
            connect(&module.tblFerritesMaterials, &db::Dataset::closed, note("FerritesMaterials"));
            connect(&module.TblWires, &db::Dataset::closed, note("Wires"));
            connect(&module.ADOConnection, &db::Connection::closed, note("connection"));
            auto window = std::make_unique<QObject>();
            connect(window.get(), &QObject::destroyed, [&] { windowGoneFirst = order.isEmpty(); });
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
            return window;
        };
        runProgram(*qApp, fixture.folder(), prompts, factory);
        QVERIFY(windowGoneFirst);
        QCOMPARE(order, (QStringList{"Wires", "FerritesMaterials", "FerritesCores", "CoresTypes",
                                     "connection"}));
    }
};

QTEST_GUILESS_MAIN(TestDataModule)
#include "tst_datamodule.moc"
