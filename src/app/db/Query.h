#pragma once

#include "app/db/Dataset.h"

#include <QHash>
#include <QVector>

#include <utility>
#include <vector>

namespace db
{

class Connection;
class SqlRunner;

// An SQL statement with named parameters (":name"). exec() runs a statement
// without result; open() runs a select and holds its rows as a static set.
// The current row of a select over one table can be deleted (by its "id").
class Query : public Dataset
{
    Q_OBJECT
public:
    explicit Query(Connection& connection, QObject* parent = nullptr);

    // Setting the text closes the set and forgets parameter values.
    void setSql(const QString& sql);
    void setSql(const QStringList& lines); // joined by line breaks
    const QString& sql() const { return mSql; }
    void setParam(const QString& name, const QVariant& value); // name without the colon
    // The parameter at `position` in order of first use in the text (0 is the first name
    // written): no name to look up. Wins over a value set by name.
    void setParamAt(int position, const QVariant& value);

    int exec(); // returns the number of rows changed
    void open();
    // Runs the open select again (another user changed its rows) and moves to the row whose
    // `key` matches the current one's, if it is still there. False, with the rows as they
    // were, when they cannot be read, when the set is not open or a row is being edited.
    bool reopenKeeping(const QString& key) noexcept;

protected:
    void insertRow(Row& row) override;
    void updateRow(Row& row) override;
    void deleteRow(const Row& row) override;

private:
    Connection& mConnection;
    QString mSql;
    void bindParams(SqlRunner& runner) const;
    // The select's column names and rows.
    std::pair<QStringList, std::vector<Row>> readRows() const;

    QHash<QString, QVariant> mParams;
    QVector<std::pair<int, QVariant>> mPositionalParams;
};

} // namespace db
