#pragma once

#include <QString>

namespace db
{
class Connection;
}

namespace app
{

enum class MigrationOutcome {
    Current,  // the file is at this build's version (or newer): nothing done
    ReadOnly, // the connection or the file cannot be written: nothing done
    Upgraded, // the file was brought to this build's version, its backup beside it
};

// Brings an open database file of an older schema version to this build's, step by step,
// in place: first a consistent copy of the file is written beside it
// ("<file>.v<old version>.bak", or "...bak.2" and on if that exists), then the steps run in
// one transaction, so a failure leaves the file as it was. A read-only connection or file
// is left alone (the analysis then has no data). A team database on a server is brought
// from the schema "db init" made to this build's in place, in one transaction, when the
// role may change it. Call once right after a successful open.
// Throws db::DbError when the backup or a step fails; `backupPath` receives the copy's
// path when there is one.
MigrationOutcome upgradeSchema(db::Connection& connection, QString* backupPath = nullptr);

} // namespace app
