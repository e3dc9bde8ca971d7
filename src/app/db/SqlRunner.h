#pragma once

#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {

class Connection;

// Runs one SQL statement on a connection: named parameters (":name") are
// bound by name, failures throw DbError with the engine's text. The one
// statement rewritten is "SELECT @@Identity", answered with the key of the
// last insert on this connection.
class SqlRunner {
public:
    SqlRunner(Connection& connection, const QString& sql);

    const QString& sql() const { return mSql; }
    void bind(const QString& name, const QVariant& value); // name without the colon
    void run();

    bool next() { return mQuery.next(); }
    QVariant value(int column) const;
    QStringList columnNames() const;
    qint64 lastInsertId() const;
    int rowsAffected() const { return mQuery.numRowsAffected(); }

    // Names of the parameters the statement uses, in order of first use.
    static QStringList parameterNames(const QString& sql);

private:
    Connection& mConnection;
    QString mSql;
    QSqlQuery mQuery;
    QHash<QString, QVariant> mValues; // keyed by lower-case name
};

} // namespace db
