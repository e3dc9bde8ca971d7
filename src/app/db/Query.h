#pragma once

#include "app/db/Dataset.h"

#include <QHash>
#include <QVector>

#include <utility>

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

protected:
    void insertRow(Row& row) override;
    void updateRow(Row& row) override;
    void deleteRow(const Row& row) override;

private:
    Connection& mConnection;
    QString mSql;
    void bindParams(SqlRunner& runner) const;

    QHash<QString, QVariant> mParams;
    QVector<std::pair<int, QVariant>> mPositionalParams;
};

} // namespace db
