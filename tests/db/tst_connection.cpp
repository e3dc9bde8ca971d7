#include "DbFixture.h"

#include "app/db/Connection.h"
#include "app/db/DbError.h"
#include "app/db/Query.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace db;
using testsupport::connectionStringFor;
using testsupport::createFixtureDatabase;

class TestConnection : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void dataSource_data()
    {
        QTest::addColumn<QString>("connectionString");
        QTest::addColumn<QString>("path");
        QTest::newRow("program's form")
            << "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/opt/app/DataBase.mdb;Persist Security Info=False"
            << "/opt/app/DataBase.mdb";
        QTest::newRow("blanks and Cyrillic")
            << "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/home/инженер/Мои программы/DataBase.mdb;Persist Security Info=False"
            << "/home/инженер/Мои программы/DataBase.mdb";
        QTest::newRow("semicolon inside the path")
            << "Provider=X;Data Source=/tmp/a;b/DataBase.mdb;Persist Security Info=False"
            << "/tmp/a;b/DataBase.mdb";
        QTest::newRow("last item, key in other case")
            << "Provider=X;data source=C:\\Program Files\\DataBase.mdb" << "C:\\Program Files\\DataBase.mdb";
        QTest::newRow("no data source") << "Provider=X;Persist Security Info=False" << "";
    }
    void dataSource()
    {
        QFETCH(QString, connectionString);
        QFETCH(QString, path);
        QCOMPARE(Connection::dataSourceOf(connectionString), path);
    }

    void opensFileInFolderWithBlanksAndCyrillic()
    {
        QTemporaryDir tmp;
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
        QCOMPARE(q.value(0).toInt(), 3);
    }

    void refusesMissingOrForeignFileWithoutCreatingOne()
    {
        QTemporaryDir tmp;
        const QString missing = tmp.filePath(QStringLiteral("DataBase.mdb"));
        Connection c;
        c.setConnectionString(connectionStringFor(missing));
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
        f.write(QByteArray(4096, 'x'));
        f.close();
        c.setConnectionString(connectionStringFor(notDb));
        QVERIFY_THROWS_EXCEPTION(DbError, c.open());
        QVERIFY(!c.isConnected());

        c.setConnectionString(connectionStringFor(tmp.path()));
        QVERIFY_THROWS_EXCEPTION(DbError, c.open());
    }

    void refusesNewerSchema()
    {
        QTemporaryDir tmp;
        const QString path = tmp.filePath(QStringLiteral("DataBase.mdb"));
        createFixtureDatabase(path);
        testsupport::execOnFile(path, QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion + 1));
        Connection c;
        c.setConnectionString(connectionStringFor(path));
        QVERIFY_THROWS_EXCEPTION(DbError, c.open());
    }

    void foreignKeysAndWalAreOn()
    {
        QTemporaryDir tmp;
        const QString path = tmp.filePath(QStringLiteral("DataBase.mdb"));
        createFixtureDatabase(path);
        Connection c;
        c.setConnectionString(connectionStringFor(path));
        c.open();
        Query q(c);
        q.setSql(QStringLiteral("PRAGMA foreign_keys"));
        q.open();
        QCOMPARE(q.value(0).toInt(), 1);
        q.setSql(QStringLiteral("PRAGMA journal_mode"));
        q.open();
        QCOMPARE(q.value(0).toString(), QStringLiteral("wal"));
        // A core of a shape that does not exist is refused.
        q.setSql(QStringLiteral("insert into FerritesCores (coretype_id, core_name) values (99, 'x')"));
        QVERIFY_THROWS_EXCEPTION(DbError, q.exec());
    }

    void rollbackLeavesTablesAsTheyWere()
    {
        QTemporaryDir tmp;
        const QString path = tmp.filePath(QStringLiteral("DataBase.mdb"));
        createFixtureDatabase(path);
        Connection c;
        c.setConnectionString(connectionStringFor(path));
        c.open();
        {
            Transaction t(c);
            Query q(c);
            q.setSql(QStringLiteral("insert into CalculationVariant (Calc_Name, Calc_Descript, Core_id) values ('a', '', 1)"));
            q.exec();
            q.exec();
            q.setSql(QStringLiteral("insert into calcresult (id_calc, res_name, res_value) values (1, 'x', 'y')"));
            q.exec();
            // no commit: the guard rolls back
        }
        QVERIFY(!c.inTransaction());
        QCOMPARE(testsupport::scalarOnFile(path, QStringLiteral("select count(*) from CalculationVariant")), 0);
        QCOMPARE(testsupport::scalarOnFile(path, QStringLiteral("select count(*) from CalcResult")), 0);

        c.beginTransaction();
        Query q(c);
        q.setSql(QStringLiteral("insert into CalculationVariant (Calc_Name, Calc_Descript, Core_id) values ('b', '', 1)"));
        q.exec();
        c.commit();
        QCOMPARE(testsupport::scalarOnFile(path, QStringLiteral("select count(*) from CalculationVariant")), 1);
    }

    void twoConnectionsShareTheFile()
    {
        QTemporaryDir tmp;
        const QString path = tmp.filePath(QStringLiteral("DataBase.mdb"));
        createFixtureDatabase(path);
        Connection first, second;
        first.setConnectionString(connectionStringFor(path));
        second.setConnectionString(connectionStringFor(path));
        first.open();
        second.open();
        Query a(first), b(second);
        a.setSql(QStringLiteral("insert into CalculationVariant (Calc_Name, Calc_Descript, Core_id) values ('from first', '', 1)"));
        a.exec();
        b.setSql(QStringLiteral("insert into CalculationVariant (Calc_Name, Calc_Descript, Core_id) values ('from second', '', 2)"));
        b.exec();
        // A reader holding a result does not block the other copy's writes.
        b.setSql(QStringLiteral("select * from CalculationVariant order by id"));
        b.open();
        QCOMPARE(b.recordCount(), 2);
        {
            Transaction t(first);
            a.exec();
            t.commit();
        }
        b.open();
        QCOMPARE(b.recordCount(), 3);
        QCOMPARE(b.asString(QStringLiteral("calc_name")), QStringLiteral("from first"));
    }

    void closeSignalsAndIsIdempotent()
    {
        QTemporaryDir tmp;
        const QString path = tmp.filePath(QStringLiteral("DataBase.mdb"));
        createFixtureDatabase(path);
        Connection c;
        QSignalSpy closed(&c, &Connection::closed);
        c.close(); // not open: nothing happens
        QCOMPARE(closed.count(), 0);
        c.setConnectionString(connectionStringFor(path));
        c.open();
        c.close();
        c.close();
        QCOMPARE(closed.count(), 1);
        QVERIFY(!c.isConnected());
    }
};

QTEST_GUILESS_MAIN(TestConnection)
#include "tst_connection.moc"
