#include "SchemaScript.h"
#include "app/CsvTable.h"

#include <QLocale>
#include <QTest>

class TestCsvTable : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    void parsesRecords_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QList<int>>("lines");
        QTest::newRow("plain, no final line break")
            << QByteArray("a,b\n1,2\n3,4") << QList<QStringList>{{"1", "2"}, {"3", "4"}}
            << QList<int>{2, 3};
        QTest::newRow("comma and doubled quotes inside quotes")
            << QByteArray("a,b\n\"x, y\",\"say \"\"hi\"\"\"\n")
            << QList<QStringList>{{"x, y", "say \"hi\""}} << QList<int>{2};
        QTest::newRow("line break inside quotes counts lines")
            << QByteArray("a,b\n\"two\nlines\",1\nz,2\n")
            << QList<QStringList>{{"two\nlines", "1"}, {"z", "2"}} << QList<int>{2, 4};
        QTest::newRow("CRLF, byte order mark, blank lines at the end")
            << QByteArray("\xEF\xBB\xBF"
                          "a,b\r\n1,\r\n\r\n\n")
            << QList<QStringList>{{"1", ""}} << QList<int>{2};
        QTest::newRow("empty quoted field and Cyrillic")
            << QByteArray("a,b\n\"\",2000НМ1\n") << QList<QStringList>{{"", "2000НМ1"}}
            << QList<int>{2};
    }
    void parsesRecords()
    {
        QFETCH(QByteArray, text);
        QFETCH(QList<QStringList>, rows);
        QFETCH(QList<int>, lines);
        const app::CsvTable table = app::CsvTable::parse(text, QStringLiteral("t.csv"));
        QCOMPARE(table.header(), (QStringList{"a", "b"}));
        QCOMPARE(table.rows().size(), rows.size());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            QCOMPARE(table.rows()[i].fields, rows[i]);
            QCOMPARE(table.rows()[i].line, lines[i]);
        }
    }

    void refusesMalformedText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("unclosed quote")
            << QByteArray("a,b\n1,\"open\n2,3\n") << "t.csv:2: a quoted field is not closed";
        QTest::newRow("text after closing quote")
            << QByteArray("a,b\n\"x\"y,1\n") << "t.csv:2: text after the closing quote";
        QTest::newRow("quote inside unquoted field")
            << QByteArray("a,b\n1,2\"\n") << "t.csv:2: a quote inside an unquoted field";
        QTest::newRow("short row")
            << QByteArray("a,b\n1,2\n3\n") << "t.csv:3: 1 fields where the header has 2";
        QTest::newRow("long row") << QByteArray("a,b\n1,2,3\n")
                                  << "t.csv:2: 3 fields where the header has 2";
        QTest::newRow("blank line between rows")
            << QByteArray("a,b\n1,2\n\n3,4\n") << "t.csv:3: 1 fields where the header has 2";
        QTest::newRow("invalid UTF-8")
            << QByteArray("a,b\n\xC3\x28,1\n") << "t.csv: not valid UTF-8";
        QTest::newRow("empty file") << QByteArray() << "t.csv: the file is empty";
    }
    void refusesMalformedText()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        try {
            app::CsvTable::parse(text, QStringLiteral("t.csv"));
            QFAIL("parsed");
        } catch (const app::DataError& e) {
            QVERIFY2(QString::fromUtf8(e.what()).startsWith(message), e.what());
        }
    }

    void findsColumnsByName()
    {
        const app::CsvTable table = app::CsvTable::parse("id,name\n1,x\n", QStringLiteral("t.csv"));
        QCOMPARE(table.column(QStringLiteral("name")), 1);
        QVERIFY_THROWS_EXCEPTION(app::DataError, table.column(QStringLiteral("Name")));
    }

    void splitsSchemaScript()
    {
        const QString script = QStringLiteral("-- header; with a semicolon\n"
                                              "PRAGMA user_version = 1;\n\n"
                                              "CREATE TABLE t (\n"
                                              "    a TEXT DEFAULT '--x;', -- trailing; comment\n"
                                              "    b REAL\n"
                                              ");\n");
        const QStringList statements = splitSqlScript(script, QStringLiteral("s.sql"));
        QCOMPARE(statements.size(), 2);
        QCOMPARE(statements[0], QStringLiteral("PRAGMA user_version = 1;"));
        QVERIFY(statements[1].startsWith(QStringLiteral("CREATE TABLE t (")));
        QVERIFY(statements[1].contains(QStringLiteral("DEFAULT '--x;',")));
        QVERIFY(!statements[1].contains(QStringLiteral("trailing")));
        QVERIFY(statements[1].endsWith(QStringLiteral(");")));

        QVERIFY_THROWS_EXCEPTION(app::DataError,
                                 splitSqlScript(QStringLiteral("CREATE TABLE t (a)"), "s.sql"));
    }
};

QTEST_APPLESS_MAIN(TestCsvTable)
#include "tst_csvtable.moc"
