/*
 * Tests db::Connection against a fixture database on SQLite or PostgreSQL. It covers reading the
 * file path out of a connection string, refusing missing, foreign, locked or newer files, opening
 * read-only, and how transactions, rollback, several connections and closing behave. Each case
 * builds its own database in a temporary folder or through testsupport::FixtureDatabase, opens a
 * Connection on it, and checks the result through Query or through a separate handle on the file.
 * folderState takes a snapshot of a folder, so a case can prove that an open left every file byte
 * for byte as it was. Cases about the SQLite file itself skip themselves on a PostgreSQL run.
 */
#include "DbFixture.h"
#include "UnwritableFiles.h"

#include "app/db/Connection.h"
#include "app/db/DbError.h"
#include "app/db/Query.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace db;
using testsupport::connectionStringFor;
using testsupport::createFixtureDatabase;

namespace
{

// What a folder holds: every file's name and the hash of its bytes.
QStringList folderState(const QString& dir)
{
    QStringList state;
    // Entries are sorted by name and hidden files are included, so two snapshots line up. Any file
    // created beside the database, such as a -journal, -wal or -shm file, shows as a difference,
    // and so does any changed byte.
    for (const QFileInfo& file : QDir(dir).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        QFile f(file.absoluteFilePath());
        // One unreadable file replaces the whole result with a single line naming it.
        if (!f.open(QIODevice::ReadOnly))
            return {QStringLiteral("unreadable ") + file.fileName()};
        state << file.fileName() + QLatin1Char(' ') +
                     QString::fromLatin1(
                         QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex());
    }
    return state;
}

// A file of the program switched to WAL and closed (the journal files go away).
void makeWalDatabase(const QString& path)
{
    createFixtureDatabase(path);
    // The journal mode is stored in the file, so later opens of this file start in WAL mode too.
    testsupport::execOnFile(path, QStringLiteral("PRAGMA journal_mode = WAL"));
}

// Skips a case about the SQLite file itself (its path, header, journal, locks and file
// rights) on a PostgreSQL run, where no file is involved.
#define SQLITE_FILE_CASE()                                                                         \
    do {                                                                                           \
        if (testsupport::onPostgres())                                                             \
            QSKIP("a case of the SQLite file");                                                    \
    } while (false)

} // namespace

// Each private slot is one case. A slot ending in _data supplies the rows that QFETCH reads in the
// slot of the same name without that suffix.
class TestConnection : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Fixes the default locale to C, so number text in the cases does not depend on the
        // machine running them.
        QLocale::setDefault(QLocale::c());
        FLYBACK_REQUIRE_TEST_ENGINE();
    }

    void dataSource_data()
    {
        // Each row pairs a full connection string with the path that dataSourceOf must pull out of
        // it.
        QTest::addColumn<QString>("connectionString");
        QTest::addColumn<QString>("path");
        QTest::newRow("program's form")
            << "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/opt/app/DataBase.mdb;Persist "
               "Security Info=False"
            << "/opt/app/DataBase.mdb";
        // Spaces and Cyrillic letters must come back unchanged, with no quoting or escaping added.
        QTest::newRow("blanks and Cyrillic")
            << "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/home/инженер/Мои "
               "программы/DataBase.mdb;Persist Security Info=False"
            << "/home/инженер/Мои программы/DataBase.mdb";
        // The expected path keeps its semicolon. Cutting the value at the first ';' after the key
        // would give "/tmp/a" here.
        QTest::newRow("semicolon inside the path")
            << "Provider=X;Data Source=/tmp/a;b/DataBase.mdb;Persist Security Info=False"
            << "/tmp/a;b/DataBase.mdb";
        // The key is matched whatever its case. The value may end the string with no closing
        // semicolon, and the backslashes stay as they are.
        QTest::newRow("last item, key in other case")
            << "Provider=X;data source=C:\\Program Files\\DataBase.mdb"
            << "C:\\Program Files\\DataBase.mdb";
        // With no Data Source key the result is an empty string, not an error.
        QTest::newRow("no data source") << "Provider=X;Persist Security Info=False"
                                        << "";
    }
    void dataSource()
    {
        QFETCH(QString, connectionString);
        QFETCH(QString, path);
        QCOMPARE(Connection::dataSourceOf(connectionString), path);
    }

    void opensFileInFolderWithBlanksAndCyrillic()
    {
        SQLITE_FILE_CASE();
        QTemporaryDir tmp;
        // The folder name mixes spaces, Cyrillic letters, '#' and '?', which have a meaning of
        // their own in a URI.
        const QString dir = tmp.path() + QStringLiteral("/Мои расчеты #1 ?x");
        QVERIFY(QDir().mkpath(dir));
        const QString path = dir + QStringLiteral("/DataBase.mdb");
        createFixtureDatabase(path);
        Connection c;
        c.setConnectionString(connectionStringFor(path));
        c.open();
        QVERIFY(c.isConnected());
        Query q(c);
        q.setSql(QStringLiteral("select count(*) from FerritesCores"));
        q.open();
        // The fixture holds three rows in FerritesCores, so reading 3 proves the fixture file
        // opened and not a new empty one.
        QCOMPARE(q.value(0).toInt(), 3);
    }

    void refusesMissingOrForeignFileWithoutCreatingOne()
    {
        SQLITE_FILE_CASE();
        QTemporaryDir tmp;
        const QString missing = tmp.filePath(QStringLiteral("DataBase.mdb"));
        Connection c;
        c.setConnectionString(connectionStringFor(missing));
        // A plain SQLite open creates a missing file. The case therefore checks both the error,
        // which must name the path, and that no file appeared.
        try {
            c.open();
            QFAIL("a missing file must not open");
        } catch (const DbError& e) {
            QVERIFY(e.message().contains(missing));
        }
        QVERIFY(!c.isConnected());
        QVERIFY(!QFile::exists(missing));

        const QString notDb = tmp.filePath(QStringLiteral("text.mdb"));
        QFile f(notDb);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 4096 bytes of 'x' carry no SQLite header, so the open must fail on the content rather
        // than on a missing file.
        f.write(QByteArray(4096, 'x'));
        f.close();
        // The Connection that failed is reused with a new string, so a failed open must leave it
        // usable and disconnected.
        c.setConnectionString(connectionStringFor(notDb));
        QVERIFY_THROWS_EXCEPTION(DbError, c.open());
        QVERIFY(!c.isConnected());

        // A folder passed as the data source is refused too.
        c.setConnectionString(connectionStringFor(tmp.path()));
        QVERIFY_THROWS_EXCEPTION(DbError, c.open());
    }

    // Anything but the program's database is refused before a byte is written:
    // no journal mode change, no file beside it.
    void refusesForeignFilesUnchanged_data()
    {
        QTest::addColumn<QByteArray>("content");
        // content becomes the file's bytes first. Each statement in sqlite then runs on it,
        // turning it into a valid SQLite file that lacks the program's tables.
        QTest::addColumn<QStringList>("sqlite"); // statements that make a foreign SQLite file
        // SQLite treats an empty file as an empty database, so only a check of the content can
        // refuse it.
        QTest::newRow("empty file") << QByteArray() << QStringList();
        QTest::newRow("text") << QByteArray("Provider=Microsoft.Jet.OLEDB.4.0\n") << QStringList();
        QTest::newRow("SQLite without the program's tables")
            << QByteArray() << QStringList{"create table Notes (id integer, text text)"};
        // Checks that refusing a WAL file leaves no -wal or -shm file behind and no changed byte
        // in it.
        QTest::newRow("SQLite in WAL mode without them")
            << QByteArray()
            << QStringList{"PRAGMA journal_mode = WAL", "create table Notes (id integer)"};
    }
    void refusesForeignFilesUnchanged()
    {
        SQLITE_FILE_CASE();
        QFETCH(QByteArray, content);
        QFETCH(QStringList, sqlite);
        QTemporaryDir tmp;
        const QString path = tmp.filePath(QStringLiteral("DataBase.mdb"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        for (const QString& sql : sqlite)
            testsupport::execOnFile(path, sql);
        // The snapshot is taken after setup, so only what Connection::open does is compared.
        const QStringList before = folderState(tmp.path());
        Connection c;
        c.setConnectionString(connectionStringFor(path));
        try {
            c.open();
            QFAIL("a foreign file must not open");
        } catch (const DbError& e) {
            // The text means "is not the program's database". On failure the full message is
            // shown.
            QVERIFY2(e.message().contains(QStringLiteral("не является базой данных программы")),
                     qPrintable(e.message()));
        }
        QVERIFY(!c.isConnected());
        // Equal snapshots prove that no byte was written and nothing was created beside the file.
        QCOMPARE(folderState(tmp.path()), before);
    }

    // A file that cannot be written opens read-only: it reads, the engine
    // refuses every write with one Russian text, and nothing is created beside it.
    void readOnlyOpen_data()
    {
        // A true asked means setReadOnly(true). A false asked makes the files unwritable instead,
        // so the connection must find out by itself that it can only read.
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("wal");
        QTest::newRow("asked for, rollback journal") << true << false;
        QTest::newRow("asked for, WAL file") << true << true;
        QTest::newRow("file or folder not writable, rollback journal") << false << false;
        QTest::newRow("file or folder not writable, WAL file") << false << true;
    }
    void readOnlyOpen()
    {
        SQLITE_FILE_CASE();
        QFETCH(bool, asked);
        QFETCH(bool, wal);
        QTemporaryDir tmp;
        const QString path = tmp.filePath(QStringLiteral("DataBase.mdb"));
        if (wal)
            makeWalDatabase(path);
        else
            createFixtureDatabase(path);
        const QStringList before = folderState(tmp.path());
        // The UnwritableFiles guard exists only when read-only was not asked. It lives to the end
        // of the case, past the last folder check.
        std::unique_ptr<testsupport::UnwritableFiles> unwritable(
            asked ? nullptr : new testsupport::UnwritableFiles);
        {
            Connection c;
            c.setConnectionString(connectionStringFor(path));
            c.setReadOnly(asked);
            c.open();
            // isReadOnly must be true whichever way read-only came about.
            QVERIFY(c.isReadOnly());
            Query q(c);
            q.setSql(QStringLiteral("select count(*) from FerritesCores"));
            q.open();
            QCOMPARE(q.value(0).toInt(), 3);
            // Deleting id 3 is the write to refuse. Every refused write must give the one fixed
            // Russian text, which means "database opened read-only, changes impossible", rather
            // than an engine message.
            q.setSql(QStringLiteral("delete from FerritesCores where id = 3"));
            try {
                q.exec();
                QFAIL("a read-only connection must not write");
            } catch (const DbError& e) {
                QCOMPARE(
                    e.message(),
                    QStringLiteral("база данных открыта только для чтения, изменения невозможны"));
            }
            // Checked while the connection is open and again after the block destroys it, so
            // neither opening nor closing may leave a file behind.
            QCOMPARE(folderState(tmp.path()), before);
        }
        QCOMPARE(folderState(tmp.path()), before);
    }

    // Another copy holding the file locked is named as such, not as a foreign file.
    void lockIsNamedAsTheCause()
    {
        SQLITE_FILE_CASE();
        const testsupport::FixtureDatabase
            fixture; // rollback journal: an exclusive lock keeps readers out
        const QString path = fixture.path();
        const QString holder = QStringLiteral("lock-holder");
        {
            // A plain Qt SQLite connection under its own name plays the other copy of the program.
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), holder);
            other.setDatabaseName(path);
            QVERIFY(other.open());
            QSqlQuery lock(other);
            // BEGIN EXCLUSIVE takes the lock at once. In rollback-journal mode that also keeps
            // readers out, so Connection::open cannot even read the file.
            QVERIFY(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));
            Connection c;
            c.setConnectionString(connectionStringFor(path));
            // A short busy timeout makes the open give up soon instead of waiting for the lock.
            c.setBusyTimeout(50);
            try {
                c.open();
                QFAIL("a file locked by another copy cannot be read");
            } catch (const DbError& e) {
                // The message must name the lock as the cause ("busy with another program") and
                // must not call the file foreign.
                QVERIFY2(e.message().contains(QStringLiteral("занята другой программой")),
                         qPrintable(e.message()));
                QVERIFY(!e.message().contains(QStringLiteral("не является базой данных")));
            }
            // Ends the exclusive transaction while the query and the handle are still alive.
            QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
        }
        // Runs only after the block has destroyed every QSqlDatabase and QSqlQuery using the name,
        // since Qt warns when a connection still in use is removed.
        QSqlDatabase::removeDatabase(holder);
    }

    // The engine may end a transaction itself (after some failures): closing and
    // destroying the connection still works, and a transaction the engine keeps
    // without the connection knowing it does not block every later save.
    void transactionsEndedOrKeptByTheEngine()
    {
        const testsupport::FixtureDatabase fixture;
        const QString path = fixture.path();
        {
            // openConnection returns an owning pointer, so the reset below runs the destructor at
            // a chosen point.
            auto c = testsupport::openConnection(path);
            c->beginTransaction();
            // A raw ROLLBACK on the same handle ends the transaction without Connection knowing,
            // as the engine itself does after some failures.
            QSqlQuery(c->database()).exec(QStringLiteral("ROLLBACK")); // ended by the engine
            // rollback must then succeed and clear the flag, rather than fail because no
            // transaction is active.
            c->rollback();
            QVERIFY(!c->inTransaction());
            c->beginTransaction();
            QSqlQuery(c->database()).exec(QStringLiteral("ROLLBACK"));
            c.reset(); // the destructor closes with the flag still set: must not throw
        }
        // A second connection on the same file. The BEGIN sent past it leaves a transaction open
        // that Connection does not record.
        const auto c = testsupport::openConnection(path);
        QVERIFY(
            QSqlQuery(c->database()).exec(QStringLiteral("BEGIN"))); // left open behind its back
        {
            // Beginning must cope with the transaction already open, or this save and every later
            // one would fail.
            Transaction t(*c);
            Query q(*c);
            q.setSql(QStringLiteral("insert into CalculationVariant (Calc_Name, Calc_Descript, "
                                    "Core_id) values ('a', '', 1)"));
            q.exec();
            t.commit();
        }
        // The count is read through a separate handle, so 1 proves the insert reached the file.
        QCOMPARE(testsupport::scalarOnFile(
                     path, QStringLiteral("select count(*) from CalculationVariant")),
                 1);
    }

    // Reads in one read transaction see one state while another copy writes.
    void readTransactionSeesOneState()
    {
        const testsupport::FixtureDatabase fixture;
        const QString path = fixture.path();
        // Two connections on one file stand for two copies of the program.
        const auto reader = testsupport::openConnection(path);
        const auto writer = testsupport::openConnection(path);
        Query r(*reader), w(*writer);
        r.setSql(QStringLiteral("select count(*) from FerritesCores"));
        {
            Transaction reading(*reader, Transaction::Kind::Read);
            r.open();
            QCOMPARE(r.value(0).toInt(), 3);
            w.setSql(QStringLiteral("delete from FerritesCores where id = 3"));
            // The writer deletes outside any transaction of its own.
            w.exec();
            r.open();
            // Still 3 after the delete: both reads in the read transaction see one state.
            QCOMPARE(r.value(0).toInt(), 3);
            reading.commit();
        }
        r.open();
        // Once the read transaction ends, the next read sees the delete: 2 rows.
        QCOMPARE(r.value(0).toInt(), 2);
    }

    void refusesNewerSchema()
    {
        const testsupport::FixtureDatabase fixture;
        const QString path = fixture.path();
        // The schema version lives in a table on PostgreSQL and in SQLite's user_version field.
        // Both get one above kSchemaVersion, which open must refuse.
        testsupport::execOnFile(path,
                                (testsupport::onPostgres()
                                     ? QStringLiteral("update flyback_schema set version = %1")
                                     : QStringLiteral("PRAGMA user_version = %1"))
                                    .arg(kSchemaVersion + 1));
        Connection c;
        c.setConnectionString(connectionStringFor(path));
        QVERIFY_THROWS_EXCEPTION(DbError, c.open());
    }

    void foreignKeysAndWalAreOn()
    {
        SQLITE_FILE_CASE();
        const testsupport::FixtureDatabase fixture;
        const QString path = fixture.path();
        Connection c;
        c.setConnectionString(connectionStringFor(path));
        c.open();
        Query q(c);
        // SQLite keeps foreign_keys per connection, so 1 shows that open switched it on for this
        // connection.
        q.setSql(QStringLiteral("PRAGMA foreign_keys"));
        q.open();
        QCOMPARE(q.value(0).toInt(), 1);
        q.setSql(QStringLiteral("PRAGMA journal_mode"));
        q.open();
        // The fixture file uses a rollback journal, so "wal" here shows that open switched the
        // journal mode.
        QCOMPARE(q.value(0).toString(), QStringLiteral("wal"));
    }

    // Foreign keys hold on both engines.
    void refusesACoreOfNoShape()
    {
        const testsupport::FixtureDatabase fixture;
        Connection c;
        c.setConnectionString(connectionStringFor(fixture.path()));
        c.open();
        Query q(c);
        // A core of a shape that does not exist is refused.
        q.setSql(
            QStringLiteral("insert into FerritesCores (coretype_id, core_name) values (99, 'x')"));
        // A failing statement reaches the caller as a DbError thrown by exec.
        QVERIFY_THROWS_EXCEPTION(DbError, q.exec());
    }

    void rollbackLeavesTablesAsTheyWere()
    {
        const testsupport::FixtureDatabase fixture;
        const QString path = fixture.path();
        Connection c;
        c.setConnectionString(connectionStringFor(path));
        c.open();
        {
            // Transaction is a guard: leaving the block without commit rolls back.
            Transaction t(c);
            Query q(c);
            q.setSql(QStringLiteral("insert into CalculationVariant (Calc_Name, Calc_Descript, "
                                    "Core_id) values ('a', '', 1)"));
            q.exec();
            // The insert runs twice, giving two variant rows, and the next statement adds a result
            // row for id 1. All three must vanish with the rollback.
            q.exec();
            q.setSql(QStringLiteral(
                "insert into calcresult (id_calc, res_name, res_value) values (1, 'x', 'y')"));
            q.exec();
            // no commit: the guard rolls back
        }
        // The guard's rollback also clears the connection's transaction flag.
        QVERIFY(!c.inTransaction());
        QCOMPARE(testsupport::scalarOnFile(
                     path, QStringLiteral("select count(*) from CalculationVariant")),
                 0);
        QCOMPARE(testsupport::scalarOnFile(path, QStringLiteral("select count(*) from CalcResult")),
                 0);

        // Explicit begin and commit on Connection, without the guard, must still work after the
        // guard rolled back.
        c.beginTransaction();
        Query q(c);
        q.setSql(QStringLiteral("insert into CalculationVariant (Calc_Name, Calc_Descript, "
                                "Core_id) values ('b', '', 1)"));
        q.exec();
        c.commit();
        QCOMPARE(testsupport::scalarOnFile(
                     path, QStringLiteral("select count(*) from CalculationVariant")),
                 1);
    }

    void twoConnectionsShareTheFile()
    {
        const testsupport::FixtureDatabase fixture;
        const QString path = fixture.path();
        Connection first, second;
        first.setConnectionString(connectionStringFor(path));
        second.setConnectionString(connectionStringFor(path));
        first.open();
        second.open();
        Query a(first), b(second);
        a.setSql(QStringLiteral("insert into CalculationVariant (Calc_Name, Calc_Descript, "
                                "Core_id) values ('from first', '', 1)"));
        a.exec();
        b.setSql(QStringLiteral("insert into CalculationVariant (Calc_Name, Calc_Descript, "
                                "Core_id) values ('from second', '', 2)"));
        b.exec();
        // A reader holding a result does not block the other copy's writes.
        b.setSql(QStringLiteral("select * from CalculationVariant order by id"));
        // b now holds an open result while first writes inside a transaction below. That write
        // must neither wait on b's reader nor fail because of it.
        b.open();
        QCOMPARE(b.recordCount(), 2);
        {
            Transaction t(first);
            a.exec();
            t.commit();
        }
        b.open();
        // Three rows: a's insert ran once more. Ordering by id puts the first 'from first' row
        // current after open.
        QCOMPARE(b.recordCount(), 3);
        QCOMPARE(b.asString(QStringLiteral("calc_name")), QStringLiteral("from first"));
    }

    void closeSignalsAndIsIdempotent()
    {
        const testsupport::FixtureDatabase fixture;
        const QString path = fixture.path();
        Connection c;
        QSignalSpy closed(&c, &Connection::closed);
        // close on a connection never opened emits no closed signal.
        c.close(); // not open: nothing happens
        QCOMPARE(closed.count(), 0);
        c.setConnectionString(connectionStringFor(path));
        c.open();
        c.close();
        c.close();
        // Only the close that actually ended the connection emits closed; the second close does
        // nothing.
        QCOMPARE(closed.count(), 1);
        QVERIFY(!c.isConnected());
    }
};

QTEST_GUILESS_MAIN(TestConnection)
#include "tst_connection.moc"
