#pragma once

#include "app/db/Dataset.h"

namespace db
{

class Connection;

// All rows of one table, read when the set opens. Rows the set appends or
// edits are written at once and read back (new ids included); rows written by
// others show only after the set is reopened.
class TableDataset : public Dataset
{
    Q_OBJECT
public:
    TableDataset(Connection& connection, const QString& tableName, QObject* parent = nullptr);

    const QString& tableName() const { return mTable; }
    void open(); // throws DbError; reopening reloads the rows

    // Sort order as an expression "[Column]" or "[A], [B] DESC"; empty for the
    // table's own order. It stays set across reopening.
    void setSort(const QString& expression);
    const QString& sort() const { return mSortExpression; }

    // Makes this set a detail of master: only rows whose detailField equals
    // the masterField of master's current row are visible, following every
    // move of master. New rows get the link value.
    void setMaster(Dataset* master, const QString& masterField, const QString& detailField);

protected:
    void insertRow(Row& row) override;
    void updateRow(Row& row) override;
    void deleteRow(const Row& row) override;
    void initNewRow(Row& row) override;

private:
    Row readRow(qint64 key) const;
    void applySort();
    void followMaster(bool force);
    QString quotedTable() const;
    // The column that names a stored row: SQLite's rowid; on PostgreSQL the table's "id"
    // (a table without one is read-only there).
    QString keyColumn() const;
    QString keyCondition() const;

    Connection& mConnection;
    QString mTable;
    QString mSortExpression;
    Dataset* mMaster = nullptr;
    QString mMasterField;
    QString mDetailField;
    QVariant mLinkValue;
    bool mLinked = false;
    bool mHasId = false; // the table has an "id" column (PostgreSQL's key)
};

} // namespace db
