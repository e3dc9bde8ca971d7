#pragma once

#include <QString>
#include <QStringList>

namespace app
{

// The roles "db init" creates on the server: members of the first may read the catalogue and
// the calculations; of the second also save and delete calculations; of the third also add,
// change and delete cores. An administrator grants them to users ("GRANT flyback_engineer TO
// alice"). They are prefixed because role names are shared by every database of a server.
inline const QString kReaderRole = QStringLiteral("flyback_reader");
inline const QString kEngineerRole = QStringLiteral("flyback_engineer");
inline const QString kLibrarianRole = QStringLiteral("flyback_librarian");

// The channels a team database announces changes on (triggers of schema step 3): the
// catalogue of cores, and the stored calculations.
inline const QString kCoresChannel = QStringLiteral("flyback_cores");
inline const QString kCalculationsChannel = QStringLiteral("flyback_calculations");

// The schema script of a PostgreSQL database, compiled into the program.
QString embeddedPostgresSchema(); // ":/database/postgresql/schema.sql"

// The statements of a schema script: "--" comment lines dropped, split at ';' ending a line.
QStringList schemaStatements(const QString& script);

// Makes an empty PostgreSQL database (`target`, a URI or libpq keywords) the program's: the
// tables, the catalogue rows (shapes, cores, materials, wires and the analysis data) copied
// with their ids from the SQLite file `cataloguePath`, and the three roles with their
// grants; all in one transaction. Refuses a database that already holds the program's
// tables. Returns the lines to report; throws db::DbError.
QStringList initTeamDatabase(const QString& target, const QString& cataloguePath);

} // namespace app
