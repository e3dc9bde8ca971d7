#pragma once

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <algorithm>

// Copies the database at `shipped` into `dir` and adds cores until it holds 10 000: the
// catalogue's own cores repeated under new names with their sizes scaled a little, each
// with its original's winding geometry (MLT, Rth), so that the copies are analysed as
// fully as the originals. Empty when the copy cannot be made.
inline QString makeBigDatabase(const QString& shipped, const QString& dir)
{
    const QString path = dir + QStringLiteral("/DataBase.mdb");
    if (!QFile::copy(shipped, path))
        return QString();
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("big"));
        db.setDatabaseName(path);
        if (!db.open())
            return QString();
        QSqlQuery q(db);
        q.exec(QStringLiteral("select count(*) from FerritesCores"));
        q.next();
        const int count = q.value(0).toInt();
        db.transaction();
        for (int round = 1; count * (round + 1) <= 10000 + count; ++round) {
            const int wanted = std::min(count, 10000 - count * round);
            if (wanted <= 0)
                break;
            q.exec(QStringLiteral(
                       "insert into FerritesCores (coretype_id, core_name, Le, Ae, An, Ve, "
                       "WLength, Mu) select coretype_id, core_name || ' #%1', Le, Ae * %2, "
                       "An * %2, Ve * %2, WLength, Mu from FerritesCores where id in (select id "
                       "from FerritesCores order by id limit %3)")
                       .arg(round)
                       .arg(1.0 + 0.001 * round)
                       .arg(wanted));
            q.exec(QStringLiteral("insert into CoreGeometry (core_id, MLT, Rth, source) select "
                                  "c.id, g.MLT, g.Rth, g.source from FerritesCores c join "
                                  "FerritesCores o on c.core_name = o.core_name || ' #%1' join "
                                  "CoreGeometry g on g.core_id = o.id")
                       .arg(round));
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("big"));
    return path;
}
