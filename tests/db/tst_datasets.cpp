/*
 * Tests the dataset classes: TableDataset over a whole table, Query over SQL with named
 * parameters, and MemTable held only in memory. init builds a fresh fixture and connection before
 * each case and cleanup drops the connection, so every case starts from the same rows. Most cases
 * read results with the column helper, which takes one field from each row and leaves the cursor
 * on the last row. The cases cover cursor moves and locate, sorting, master-detail links, posting,
 * deleting and reopening, and how a failed post or reopen leaves a set.
 */
#include "DbFixture.h"

#include "app/db/Connection.h"
#include "app/db/DbError.h"
#include "app/db/MemTable.h"
#include "app/db/Query.h"
#include "app/db/TableDataset.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace db;

class TestDatasets : public QObject
{
    Q_OBJECT
private:
    // Recreated by init for each case. The previous fixture is replaced only after cleanup has
    // reset the connection that used it.
    std::unique_ptr<testsupport::FixtureDatabase> mFixture;
    QString mPath;
    std::unique_ptr<Connection> mConnection;

    QList<QVariant> column(Dataset& set, const QString& field)
    {
        QList<QVariant> values;
        // Walks from first() until eof. eof stays on the last row, so after column() the cursor
        // sits on the last row, not past it.
        for (set.first(); !set.eof(); set.next())
            values << set.value(field);
        return values;
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale::c());
        FLYBACK_REQUIRE_TEST_ENGINE();
    }

    void init()
    {
        mFixture = std::make_unique<testsupport::FixtureDatabase>();
        mPath = mFixture->path();
        mConnection = mFixture->connect();
    }
    void cleanup() { mConnection.reset(); }

    void staticCursorSeesOnlyItsOwnWrites()
    {
        // The rows of a TableDataset are fixed when it opens; only its own posts change them.
        TableDataset cores(*mConnection, QStringLiteral("FerritesCores"));
        cores.open();
        QCOMPARE(cores.recordCount(), 3);

        Query other(*mConnection);
        other.setSql(QStringLiteral(
            "insert into FerritesCores (coretype_id, core_name, Le) values (2, 'ER 9.5', 14.2)"));
        // The other statement's row gets id 4 in the table but does not appear in cores: the count
        // stays 3 and locate fails.
        other.exec();
        QCOMPARE(cores.recordCount(), 3);
        QVERIFY(!cores.locate(QStringLiteral("core_name"), QStringLiteral("ER 9.5")));

        // Field names match regardless of case: coretype_id, Core_Name and le all name existing
        // columns.
        cores.append();
        cores.setValue(QStringLiteral("coretype_id"), 1);
        cores.setValue(QStringLiteral("Core_Name"), QStringLiteral("E 30/15/7"));
        cores.setValue(QStringLiteral("le"), 67);
        cores.post();
        QCOMPARE(cores.recordCount(), 4);
        QCOMPARE(cores.asString(QStringLiteral("core_name")), QStringLiteral("E 30/15/7"));
        // The new id is read back from the table: 5, after the other statement's 4.
        QCOMPARE(cores.asInt(QStringLiteral("id")), 5);
        QCOMPARE(cores.asDouble(QStringLiteral("LE")), 67.0);

        cores.locate(QStringLiteral("id"), 2);
        cores.edit();
        cores.setValue(QStringLiteral("Mu"), 1900.5);
        cores.post();
        // Mu * 10 in SQL turns 1900.5 into the integer 19005, so the stored value is checked
        // without comparing doubles.
        QCOMPARE(testsupport::scalarOnFile(
                     mPath, QStringLiteral("select Mu * 10 from FerritesCores where id = 2")),
                 19005);

        // Opening again reads the table afresh: the 3 fixture rows, the other statement's row and
        // the posted one make 5.
        cores.open();
        QCOMPARE(cores.recordCount(), 5);
        QVERIFY(cores.locate(QStringLiteral("core_name"), QStringLiteral("ER 9.5")));
    }

    void cursorWalkAndLocate()
    {
        TableDataset materials(*mConnection, QStringLiteral("ferritesmaterials"));
        materials.open();
        // Right after open the cursor is on the first row, bof is true, and recNo counts from 1.
        QVERIFY(materials.bof());
        QCOMPARE(materials.recNo(), 1);
        QCOMPARE(column(materials, QStringLiteral("id")), (QList<QVariant>{3, 15}));
        QVERIFY(materials.eof());
        QCOMPARE(materials.recNo(), 2); // walking past the end stays on the last row
        QVERIFY(materials.locate(QStringLiteral("id"), 15.0)); // numbers match across types
        QCOMPARE(materials.asString(QStringLiteral("material_name")), QStringLiteral("N87"));
        // locate matches text with case, so "n87" fails. A failed locate leaves the current row
        // where it was.
        QVERIFY(!materials.locate(QStringLiteral("material_name"), QStringLiteral("n87")));
        QCOMPARE(materials.asString(QStringLiteral("material_name")), QStringLiteral("N87"));
        // An unknown field name throws rather than giving a null.
        QVERIFY_THROWS_EXCEPTION(DbError, materials.value(QStringLiteral("nope")));
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 materials.setValue(QStringLiteral("Mu"), 1)); // not editing

        TableDataset missing(*mConnection, QStringLiteral("Nowhere"));
        // Opening a table that does not exist throws and leaves the set closed.
        QVERIFY_THROWS_EXCEPTION(DbError, missing.open());
        QVERIFY(!missing.isOpen());
    }

    void sortByCopperSquareStaysSet()
    {
        TableDataset wires(*mConnection, QStringLiteral("Wires"));
        wires.open();
        // Without a sort the rows come in table order: 0.5, 0.1, 1.0, 0.25.
        QCOMPARE(column(wires, QStringLiteral("CopperDiameter")),
                 (QList<QVariant>{0.5, 0.1, 1.0, 0.25}));
        // setSort reorders the open set at once. Sorting by copper square gives the diameters in
        // rising order, 0.1 up to 1.0.
        wires.setSort(QStringLiteral("[CopperSquare]"));
        QCOMPARE(column(wires, QStringLiteral("CopperDiameter")),
                 (QList<QVariant>{0.1, 0.25, 0.5, 1.0}));
        wires.open();
        // The sort survives a reopen.
        QCOMPARE(wires.sort(), QStringLiteral("[CopperSquare]"));
        QCOMPARE(column(wires, QStringLiteral("CopperDiameter")),
                 (QList<QVariant>{0.1, 0.25, 0.5, 1.0}));
        wires.setSort(QStringLiteral("[CopperDiameter] DESC"));
        QCOMPARE(column(wires, QStringLiteral("CopperDiameter")),
                 (QList<QVariant>{1.0, 0.5, 0.25, 0.1}));
        // A sort on a field the table lacks throws.
        QVERIFY_THROWS_EXCEPTION(DbError, wires.setSort(QStringLiteral("[Nothing]")));
    }

    void detailFollowsMaster()
    {
        TableDataset shapes(*mConnection, QStringLiteral("CoresTypes"));
        TableDataset cores(*mConnection, QStringLiteral("FerritesCores"));
        // cores shows only the rows whose coretype_id equals the id of the current shape.
        cores.setMaster(&shapes, QStringLiteral("id"), QStringLiteral("coretype_id"));
        shapes.open();
        cores.open();
        // The first shape holds cores 1 and 2.
        QCOMPARE(column(cores, QStringLiteral("id")), (QList<QVariant>{1, 2}));

        QSignalSpy moved(&cores, &Dataset::currentChanged);
        // Moving the master reloads the detail and emits currentChanged on it. The second shape
        // holds core 3.
        shapes.next();
        QVERIFY(moved.count() > 0);
        QCOMPARE(column(cores, QStringLiteral("id")), (QList<QVariant>{3}));
        shapes.next(); // PQ: no cores
        QVERIFY(cores.isEmpty());
        // On an empty detail, isNull reports true instead of throwing.
        QVERIFY(cores.isNull(QStringLiteral("core_name")));

        QVERIFY(shapes.locate(QStringLiteral("core_type_name"), QStringLiteral("E")));
        cores.last();
        QCOMPARE(cores.asString(QStringLiteral("core_name")), QStringLiteral("E 25/13/7"));

        // A new core joins the current shape and shows at once.
        shapes.locate(QStringLiteral("id"), 3);
        // Shape 3, which had no cores, is current. The appended core takes coretype_id 3 from the
        // link without it being set.
        cores.append();
        cores.setValue(QStringLiteral("core_name"), QStringLiteral("PQ 20/16"));
        cores.post();
        QCOMPARE(cores.recordCount(), 1);
        QCOMPARE(cores.asInt(QStringLiteral("coretype_id")), 3);
        shapes.first();
        // Back on the first shape, the detail again shows its two cores.
        QCOMPARE(cores.recordCount(), 2);

        shapes.close();
        // Closing the master empties the detail.
        QVERIFY(cores.isEmpty());
    }

    void queryParametersIdentityAndNames()
    {
        Query q(*mConnection);
        q.setSql(QStringLiteral("insert into CalculationVariant (Calc_Name, Calc_Descript, "
                                "Core_id) values (:CalcName, :CalcDescript, :Core_id)"));
        // Parameters are bound as values. The quote and the "drop table Wires" text are stored as
        // written, and Wires still has 4 rows afterward.
        q.setParam(QStringLiteral("CalcName"),
                   QStringLiteral("Блок питания 'A'; drop table Wires"));
        q.setParam(QStringLiteral("CalcDescript"), QStringLiteral("две\nстроки"));
        q.setParam(QStringLiteral("Core_id"), 2);
        // exec returns the number of rows changed, here 1.
        QCOMPARE(q.exec(), 1);
        // SELECT @@Identity, written as the program writes it, gives the id of the row just
        // inserted.
        q.setSql(QStringLiteral("SELECT @@Identity"));
        q.open();
        QCOMPARE(q.value(0).toInt(), 1);

        q.setSql(QStringLiteral("select * from  calculationvariant where ID = 1"));
        q.open();
        QCOMPARE(q.asString(QStringLiteral("calc_name")),
                 QStringLiteral("Блок питания 'A'; drop table Wires"));
        QCOMPARE(q.asString(QStringLiteral("CALC_DESCRIPT")), QStringLiteral("две\nстроки"));
        // Columns can also be read by position: index 3 is Core_id, the fourth column.
        QCOMPARE(q.value(3).toInt(), 2);
        QCOMPARE(testsupport::scalarOnFile(mPath, QStringLiteral("select count(*) from Wires")), 4);

        // A parameter left unset goes as null, and a bad statement carries its SQL.
        q.setSql(
            QStringLiteral("insert into CalculationVariant (Calc_Name, Core_id) values (:n, 1)"));
        try {
            q.exec();
            QFAIL("NOT NULL name accepted a null");
        } catch (const DbError& e) {
            // The DbError carries the failing SQL text, equal to q.sql().
            QCOMPARE(e.sql(), q.sql());
            QVERIFY(!e.message().isEmpty());
        }
    }

    void deleteCurrentRowOfOneTableSelect()
    {
        Query q(*mConnection);
        q.setSql(
            QStringLiteral("select * from FerritesCores where id <> :id_core order by core_name"));
        q.setParam(QStringLiteral("id_core"), 1);
        q.open();
        // The parameter excludes id 1, leaving two cores sorted by name.
        QCOMPARE(column(q, QStringLiteral("core_name")),
                 (QList<QVariant>{QStringLiteral("E 25/13/7"), QStringLiteral("ER 28/17/11")}));
        q.first();
        // remove deletes the current row from the table as well as from the set, and the next row
        // becomes current.
        q.remove();
        QCOMPARE(q.recordCount(), 1);
        QCOMPARE(q.asString(QStringLiteral("core_name")), QStringLiteral("ER 28/17/11"));
        q.remove();
        QVERIFY(q.isEmpty());
        // One row is left in the file: the excluded id 1.
        QCOMPARE(
            testsupport::scalarOnFile(mPath, QStringLiteral("select count(*) from FerritesCores")),
            1);

        Query join(*mConnection);
        join.setSql(
            QStringLiteral("select FerritesCores.id, CoresTypes.id from CoresTypes inner join "
                           "FerritesCores on CoresTypes.id = FerritesCores.coretype_id"));
        join.open();
        // A row of a join cannot be traced to one table, so remove throws.
        QVERIFY_THROWS_EXCEPTION(DbError, join.remove());
    }

    // Another user's change read into an open list: the current row stays current while it
    // exists; a list that cannot be read again keeps its rows.
    void reopenKeepsTheCurrentRowOrTheOldRows()
    {
        Query list(*mConnection);
        list.setSql(QStringLiteral("select id, core_name from FerritesCores order by core_name"));
        list.open();
        QVERIFY(list.locate(QStringLiteral("id"), 2));
        Query other(*mConnection);
        other.setSql(QStringLiteral(
            "insert into FerritesCores (coretype_id, core_name, Le) values (1, 'A 1', 1)"));
        other.exec();
        // reopenKeeping reads again and returns to the row whose id matches the old current row.
        // 'A 1' now sorts first, yet id 2 stays current.
        QVERIFY(list.reopenKeeping(QStringLiteral("id")));
        QCOMPARE(list.recordCount(), 4);
        QCOMPARE(list.asInt(QStringLiteral("id")), 2);

        other.setSql(QStringLiteral("delete from FerritesCores where id = 2"));
        other.exec();
        // The current row was deleted elsewhere. The reopen still succeeds, with 3 rows and none
        // of them id 2.
        QVERIFY(list.reopenKeeping(QStringLiteral("id")));
        QCOMPARE(list.recordCount(), 3);
        QVERIFY(!list.locate(QStringLiteral("id"), 2));
        const QList<QVariant> names = column(list, QStringLiteral("core_name"));

        // Renaming the column makes the query's SQL fail.
        testsupport::execOnFile(
            mPath, QStringLiteral("alter table FerritesCores rename column core_name to gone"));
        // A failed reopen returns false and keeps the set open with its old rows, equal to names.
        QVERIFY(!list.reopenKeeping(QStringLiteral("id")));
        QVERIFY(list.isOpen());
        QCOMPARE(column(list, QStringLiteral("core_name")), names);

        Query closed(*mConnection);
        closed.setSql(QStringLiteral("select id from FerritesCores"));
        QVERIFY(!closed.reopenKeeping(QStringLiteral("id"))); // never opened: nothing read
        QVERIFY(!closed.isOpen());
    }

    void memTableNumberingCallbacks()
    {
        MemTable t;
        // The string field is 16 characters wide, and longer text is cut.
        t.setFieldDefs({{QStringLiteral("id"), MemTable::FieldType::Integer},
                        {QStringLiteral("Unom"), MemTable::FieldType::Double},
                        {QStringLiteral("wire"), MemTable::FieldType::String, 16}});
        // The numbering rule a window puts on it: number new rows at once, renumber after delete.
        connect(&t, &Dataset::afterInsert, &t, [&t] {
            // During afterInsert the new row is not yet counted, so the first append gets 0 + 1 =
            // 1.
            t.setValue(QStringLiteral("id"), t.recordCount() + 1);
            t.post();
        });
        connect(&t, &Dataset::afterDelete, &t, [&t] {
            for (t.first(); !t.eof(); t.next()) {
                t.edit();
                // Each row's position becomes its id, closing the gap a delete leaves.
                t.setValue(QStringLiteral("id"), t.recNo());
                t.post();
            }
        });
        t.open();
        QVERIFY(t.isEmpty());
        // An empty open set has recNo 0.
        QCOMPARE(t.recNo(), 0);
        for (int i = 0; i < 3; ++i)
            t.append();
        // The afterInsert handler posts each append, so three appends give ids 1, 2, 3.
        QCOMPARE(column(t, QStringLiteral("id")), (QList<QVariant>{1, 2, 3}));
        QVERIFY(t.isNull(QStringLiteral("Unom")));

        t.moveTo(1);
        t.edit();
        t.setValue(QStringLiteral("Unom"),
                   QStringLiteral("12,5")); // text from a cell, user's separator
        t.setValue(QStringLiteral("wire"), QStringLiteral("0.315 x 12345678901234"));
        t.post();
        // "0.315 x 12345678901234" has 22 characters; only 16 are kept.
        QCOMPARE(t.asString(QStringLiteral("wire")).size(), 16);
        // The comma runs edit, then setValue. Text that is no number throws, and cancel drops that
        // edit.
        QVERIFY_THROWS_EXCEPTION(
            DbError, (t.edit(), t.setValue(QStringLiteral("Unom"), QStringLiteral("abc"))));
        t.cancel();

        t.moveTo(1);
        // Removing row 1 leaves ids 2 and 3, which afterDelete renumbers to 1 and 2.
        t.remove();
        QCOMPARE(column(t, QStringLiteral("id")), (QList<QVariant>{1, 2}));
        // The renumbering loop ended on the last row, so recNo is 2.
        QCOMPARE(t.recNo(), 2);

        t.close();
        // A MemTable keeps no rows across close and open.
        t.open();
        QVERIFY(t.isEmpty());
    }

    void failedPostKeepsTheBuffer()
    {
        TableDataset cores(*mConnection, QStringLiteral("FerritesCores"));
        cores.open();
        cores.append();
        cores.setValue(QStringLiteral("coretype_id"), 42); // no such shape
        // The foreign key refuses shape 42.
        QVERIFY_THROWS_EXCEPTION(DbError, cores.post());
        // The failed post keeps the set in insert state, so the row can still be corrected or
        // cancelled.
        QCOMPARE(cores.state(), Dataset::State::Insert);
        cores.cancel();
        // After cancel nothing of the row remains, neither in the set nor in the file.
        QCOMPARE(cores.recordCount(), 3);
        QCOMPARE(
            testsupport::scalarOnFile(mPath, QStringLiteral("select count(*) from FerritesCores")),
            3);
    }
};

QTEST_GUILESS_MAIN(TestDatasets)
#include "tst_datasets.moc"
