#pragma once

#include "app/db/Dataset.h"

#include <QHash>

namespace db {

class Connection;

// An SQL statement with named parameters (":name"). exec() runs a statement
// without result; open() runs a select and holds its rows as a static set.
// The current row of a select over one table can be deleted (by its "id").
class Query : public Dataset {
    Q_OBJECT
public:
    explicit Query(Connection& connection, QObject* parent = nullptr);

    // Setting the text closes the set and forgets parameter values.
    void setSql(const QString& sql);
    void setSql(const QStringList& lines); // joined by line breaks
    const QString& sql() const { return mSql; }
    void setParam(const QString& name, const QVariant& value); // name without the colon

    int exec(); // returns the number of rows changed
    void open();

protected:
    void insertRow(Row& row) override;
    void updateRow(Row& row) override;
    void deleteRow(const Row& row) override;

private:
    Connection& mConnection;
    QString mSql;
    QHash<QString, QVariant> mParams;
};

} // namespace db
