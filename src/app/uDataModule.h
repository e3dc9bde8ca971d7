#pragma once

#include "app/db/Connection.h"
#include "app/db/Query.h"
#include "app/db/TableDataset.h"

#include <QObject>
#include <QSet>
#include <QString>

namespace app
{

class UserPrompts;

// Full path of the database file, set while the data module exists; for a PostgreSQL
// database its connection target without any password.
extern QString DatabasePath;

// The program's single point of access to DataBase.mdb: the connection, one
// shared query, and the four catalogue tables that stay open for the whole
// run. The datasets are their own data sources: bound controls and detail
// sets follow their signals.
class TDModule : public QObject
{
    Q_OBJECT
public:
    static inline const QString kDatabaseFileName = QStringLiteral("DataBase.mdb");

    // Opens the connection and the four tables (DataModuleCreate). A failure
    // is shown as "Ошибка: " + the engine's text; the tables after the
    // failing step stay closed. A database target (a file's path or a PostgreSQL
    // connection, as --database names it) replaces DataBase.mdb in executableDir.
    TDModule(const QString& executableDir, UserPrompts& prompts, QObject* parent = nullptr,
             const QString& databaseTarget = {});
    // Closes the tables in reverse order, then the connection (DataModuleDestroy).
    ~TDModule() override;

    static QString connectionStringFor(const QString& databasePath);

    db::Connection ADOConnection;
    db::Query ADOQuery{ADOConnection};
    db::TableDataset TblCoresTypes{ADOConnection, QStringLiteral("CoresTypes")};
    db::TableDataset TblFerritesCores{ADOConnection, QStringLiteral("FerritesCores")};
    db::TableDataset tblFerritesMaterials{ADOConnection, QStringLiteral("FerritesMaterials")};
    db::TableDataset TblWires{ADOConnection, QStringLiteral("Wires")};

signals:
    // Another user of a team database changed the catalogue of cores, or the stored
    // calculations: lists showing them may be read again. Delivered by the event loop,
    // never during a command.
    void coresChanged();
    void calculationsChanged();

private:
    // The open sequence: the connection, then the four tables in order.
    void DataModuleCreate(UserPrompts& prompts);
    // Brings an older writable file to this build's schema (the analysis tables) right
    // after the open; a failure changes nothing and is not the user's concern.
    void upgradeAnalysisTables();
    // A change another user announced; the signals follow once per batch.
    void announce(const QString& channel);

    QSet<QString> mPendingChannels;
};

// The one instance while it exists, as the windows reach it.
extern TDModule* DModule;

} // namespace app
