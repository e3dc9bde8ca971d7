#include "store/AnalysisInputStore.h"

#include "app/db/Connection.h"
#include "app/db/Query.h"

#include <QSqlDatabase>
#include <QStringList>

namespace store
{

bool AnalysisInputStore::hasTable() const
{
    return mConnection.hasTable(QLatin1String(kTable));
}

void AnalysisInputStore::save(db::Query& q, int calcId,
                              const std::optional<StoredAnalysisInputs>& inputs)
{
    if (!hasTable())
        return;
    q.setSql(QStringLiteral("delete from CalcAnalysisInput where id_calc = :id_calc"));
    q.setParam(QStringLiteral("id_calc"), calcId);
    q.exec();
    if (!inputs)
        return;
    q.setSql(QStringLiteral("insert into CalcAnalysisInput (id_calc, ambient_C, winding_order, "
                            "insulation_grade) values (:id_calc, :ambient_C, :winding_order, "
                            ":insulation_grade)"));
    q.setParam(QStringLiteral("id_calc"), calcId);
    q.setParam(QStringLiteral("ambient_C"), inputs->ambientC);
    q.setParam(QStringLiteral("winding_order"), inputs->windingOrder);
    q.setParam(QStringLiteral("insulation_grade"), inputs->insulationGrade);
    q.exec();
}

std::optional<StoredAnalysisInputs> AnalysisInputStore::load(db::Query& q, int calcId)
{
    if (!hasTable())
        return std::nullopt;
    q.setSql(QStringLiteral("select ambient_C, winding_order, insulation_grade from "
                            "CalcAnalysisInput where id_calc = :id_calc"));
    q.setParam(QStringLiteral("id_calc"), calcId);
    q.open();
    std::optional<StoredAnalysisInputs> loaded;
    if (!q.isEmpty())
        loaded = StoredAnalysisInputs{q.asDouble(QStringLiteral("ambient_C")),
                                      q.asInt(QStringLiteral("winding_order")),
                                      q.asInt(QStringLiteral("insulation_grade"))};
    q.close();
    return loaded;
}

} // namespace store
