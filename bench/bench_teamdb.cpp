// A team database on a local PostgreSQL server (a Unix socket, no network):
// - one save of a typical calculation (an AC run: input row, two windings, 23 result rows)
//   over an existing one through the calculation store, with its revision check; and its
//   floor: the same statements with bare libpq in one transaction, each prepared once;
// - the load dialog's list over 10 000 stored calculations (its statement and the grid
//   filled from it).
// Wall time throughout: much of the work is the server's, in its own process.
// The server: FLYBACK_BENCH_PGHOST names the socket folder of a cluster whose superuser is
// "flyback_test", as `scripts/pg-cluster start DIR` makes one; the bench makes its own
// database there with "db init" over the shipped catalogue.
#include "app/TeamDatabase.h"
#include "app/uDataModule.h"
#include "controls/databound/DataGrid.h"
#include "store/CalculationStore.h"
#include "store/uLoadCalc.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "SilentPrompts.h"
#include "TypicalCalculation.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

const QString kDatabase = QStringLiteral("flyback_bench");
QString gTarget; // libpq keywords of the bench's database

QString hostFolder()
{
    return qEnvironmentVariable("FLYBACK_BENCH_PGHOST");
}

void runOnServer(const QString& database, const QStringList& statements)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("s"));
        db.setHostName(hostFolder());
        db.setUserName(QStringLiteral("flyback_test"));
        db.setDatabaseName(database);
        if (!db.open())
            throw std::runtime_error(db.lastError().text().toStdString());
        for (const QString& sql : statements) {
            QSqlQuery q(db);
            if (!q.exec(sql))
                throw std::runtime_error(q.lastError().text().toStdString());
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("s"));
}

int firstCore(app::TDModule& data)
{
    data.ADOQuery.setSql(QStringLiteral("select min(id) from FerritesCores"));
    data.ADOQuery.open();
    const int id = data.ADOQuery.value(0).toInt();
    data.ADOQuery.close();
    return id;
}

void BM_Save_Postgres(benchmark::State& state)
{
    SilentPrompts prompts;
    app::TDModule data(QString(), prompts, nullptr, gTarget);
    store::CalculationStore calculations(data);
    const store::StoredCalculation calc = typicalCalculation(firstCore(data));
    auto saved = calculations.save(0, QStringLiteral("bench"), QString(), calc);
    for (auto _ : state)
        saved = calculations.save(saved.id, QString(), QString(), calc, saved.revision);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Save_Postgres)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The floor --------------------------------------------------------------------------------

struct Pq {
    PGconn* conn = nullptr;
    ~Pq() { PQfinish(conn); }
    void exec(const char* sql)
    {
        PGresult* r = PQexec(conn, sql);
        const auto status = PQresultStatus(r);
        PQclear(r);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
            throw std::runtime_error(PQerrorMessage(conn));
    }
    void prepare(const char* name, const char* sql)
    {
        PGresult* r = PQprepare(conn, name, sql, 0, nullptr);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        if (!ok)
            throw std::runtime_error(PQerrorMessage(conn));
    }
    void run(const char* name, const std::vector<std::string>& texts, const std::vector<bool>& null)
    {
        std::vector<const char*> values;
        for (size_t i = 0; i < texts.size(); ++i)
            values.push_back(null[i] ? nullptr : texts[i].c_str());
        PGresult* r =
            PQexecPrepared(conn, name, int(values.size()), values.data(), nullptr, nullptr, 0);
        const auto status = PQresultStatus(r);
        PQclear(r);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
            throw std::runtime_error(PQerrorMessage(conn));
    }
};

void BM_Floor_LibpqSave(benchmark::State& state)
{
    SilentPrompts prompts;
    int id = 0;
    store::StoredCalculation calc;
    {
        app::TDModule data(QString(), prompts, nullptr, gTarget);
        calc = typicalCalculation(firstCore(data));
        id = store::CalculationStore(data).save(0, QStringLiteral("floor"), QString(), calc).id;
    }
    Pq pq;
    pq.conn = PQconnectdb(gTarget.toUtf8().constData());
    if (PQstatus(pq.conn) != CONNECTION_OK) {
        state.SkipWithError("cannot connect");
        return;
    }
    pq.prepare("variant", "select * from CalculationVariant where id = $1");
    pq.prepare("lock", "select revision from CalcRevision where id_calc = $1 for update");
    pq.prepare("core", "update CalculationVariant set core_id = $1 where id = $2");
    pq.prepare("di", "delete from CalcInputData where id_calc = $1");
    pq.prepare("dw", "delete from SecondaryWinding where id_calc = $1");
    pq.prepare("dr", "delete from CalcResult where id_calc = $1");
    pq.prepare("da", "delete from CalcAnalysisInput where id_calc = $1");
    pq.prepare("inputs",
               "insert into CalcInputData (id_calc, PowerType, PowerMin, PowerNom, PowerMax, "
               "ConversionFrequency, Effective, ReflectedVoltage, MaximumSwitchVoltage, "
               "ChannelResistance, SaturationVoltage, CurrentDensity, "
               "CurrentSensorThresholdVoltage, PrimaryWindingWireDiameter) values ($1, $2, $3, "
               "$4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14)");
    pq.prepare("winding",
               "insert into SecondaryWinding (id_calc, id_winding, Unom, Inom, Udf, diameter, "
               "rounds, wire, Vreverse, Idn, Icap, Voutput) values ($1, $2, $3, $4, $5, $6, $7, "
               "$8, $9, $10, $11, $12)");
    pq.prepare("result",
               "insert into calcresult (id_calc, res_name, res_value) values ($1, $2, $3)");
    pq.prepare("revision", "update CalcRevision set revision = revision + 1 where id_calc = $1");
    const std::string key = std::to_string(id);
    std::vector<std::string> inputs = {key, std::to_string(calc.inputs.powerType)};
    for (const double v : calc.inputs.values)
        inputs.push_back(QString::number(v, 'g', 17).toStdString());
    std::vector<std::vector<std::string>> windings;
    std::vector<std::vector<bool>> windingNulls;
    for (const store::StoredWinding& w : calc.windings) {
        std::vector<std::string> row = {key};
        std::vector<bool> nulls = {false};
        for (const QVariant& v : w.values) {
            row.push_back(v.toString().toStdString());
            nulls.push_back(v.isNull());
        }
        windings.push_back(row);
        windingNulls.push_back(nulls);
    }
    std::vector<std::vector<std::string>> results;
    for (const store::StoredResult& r : calc.results)
        results.push_back({key, r.header.toStdString(), r.value.toStdString()});
    const std::vector<bool> noNull1(1, false), noNull2(2, false), noNull3(3, false),
        noNullInputs(inputs.size(), false);
    const std::vector<std::string> idOnly = {key};
    const std::vector<std::string> coreAndId = {std::to_string(calc.coreId), key};
    for (auto _ : state) {
        pq.exec("BEGIN");
        pq.run("variant", idOnly, noNull1);
        pq.run("lock", idOnly, noNull1);
        pq.run("core", coreAndId, noNull2);
        for (const char* name : {"di", "dw", "dr", "da"})
            pq.run(name, idOnly, noNull1);
        pq.run("inputs", inputs, noNullInputs);
        for (size_t i = 0; i < windings.size(); ++i)
            pq.run("winding", windings[i], windingNulls[i]);
        for (const auto& row : results)
            pq.run("result", row, noNull3);
        pq.run("revision", idOnly, noNull1);
        pq.exec("COMMIT");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Floor_LibpqSave)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The load dialog's list over 10 000 calculations: its statement and the grid it fills.
void BM_LoadDialog_10000(benchmark::State& state)
{
    SilentPrompts prompts;
    app::TDModule data(QString(), prompts, nullptr, gTarget);
    runOnServer(kDatabase, {QStringLiteral("delete from CalculationVariant"),
                            QStringLiteral("insert into CalculationVariant (Calc_Name, "
                                           "Calc_Descript, Core_id) select 'Расчет ' || n, "
                                           "'Описание расчета ' || n, (select min(id) from "
                                           "FerritesCores) from generate_series(1, 10000) n")});
    for (auto _ : state) {
        store::TfrmLoadCalc dialog(data, prompts);
        dialog.FormShow();
        benchmark::DoNotOptimize(dialog.grid->model()->rowCount());
        if (dialog.grid->dataset()->recordCount() != 10000)
            state.SkipWithError("the list does not hold the 10 000 calculations");
    }
}
BENCHMARK(BM_LoadDialog_10000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    if (hostFolder().isEmpty()) {
        std::fprintf(stderr, "FLYBACK_BENCH_PGHOST: the socket folder of a cluster "
                             "(scripts/pg-cluster start DIR)\n");
        return 1;
    }
    runOnServer(QStringLiteral("postgres"),
                {QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(kDatabase),
                 QStringLiteral("CREATE DATABASE %1").arg(kDatabase)});
    gTarget =
        QStringLiteral("host='%1' user='flyback_test' dbname='%2'").arg(hostFolder(), kDatabase);
    app::initTeamDatabase(gTarget, QStringLiteral(FLYBACK_SHIPPED_DATABASE));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
