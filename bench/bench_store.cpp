// One save of a typical calculation (an AC run: the input row, two windings, 23 result
// rows) over an existing calculation, through the calculation store; and its floor: the
// same rows written with the bare SQLite C API in one transaction, every statement
// prepared once, on the same file with the same journal and sync settings.
#include "app/uDataModule.h"
#include "store/CalculationStore.h"

#include "RunBenchmarks.h"
#include "TypicalCalculation.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "SilentPrompts.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace
{

QString gDir; // a copy of the shipped database
int gCoreId = 0;

void BM_Save_Overwrite(benchmark::State& state)
{
    SilentPrompts prompts;
    app::TDModule data(gDir, prompts);
    store::CalculationStore calculations(data);
    const store::StoredCalculation calc = typicalCalculation(gCoreId);
    // As the window saves: over the revision it loaded or last saved, checked first.
    store::CalculationStore::Saved saved =
        calculations.save(0, QStringLiteral("bench"), QString(), calc);
    for (auto _ : state)
        saved = calculations.save(saved.id, QString(), QString(), calc, saved.revision);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Save_Overwrite)->Unit(benchmark::kMicrosecond);

// The floor --------------------------------------------------------------------------------

struct Sqlite {
    sqlite3* db = nullptr;
    std::vector<sqlite3_stmt*> statements;
    ~Sqlite()
    {
        for (sqlite3_stmt* s : statements)
            sqlite3_finalize(s);
        sqlite3_close(db);
    }
    sqlite3_stmt* prepare(const char* sql)
    {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
        statements.push_back(s);
        return s;
    }
    void exec(const char* sql)
    {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
};

void step(sqlite3_stmt* s)
{
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        throw std::runtime_error("step failed");
    sqlite3_reset(s);
}

void bindText(sqlite3_stmt* s, int i, const std::string& text)
{
    sqlite3_bind_text(s, i, text.data(), int(text.size()), SQLITE_STATIC);
}

void bindValue(sqlite3_stmt* s, int i, const QVariant& v)
{
    if (v.isNull())
        sqlite3_bind_null(s, i);
    else if (v.typeId() == QMetaType::Int)
        sqlite3_bind_int(s, i, v.toInt());
    else if (v.typeId() == QMetaType::Double)
        sqlite3_bind_double(s, i, v.toDouble());
    else {
        const QByteArray t = v.toString().toUtf8();
        sqlite3_bind_text(s, i, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
}

void BM_Floor_SqliteSave(benchmark::State& state)
{
    SilentPrompts prompts;
    int id = 0;
    {
        app::TDModule data(gDir, prompts);
        store::CalculationStore calculations(data);
        id = calculations.save(0, QStringLiteral("floor"), QString(), typicalCalculation(gCoreId))
                 .id;
    }
    const store::StoredCalculation calc = typicalCalculation(gCoreId);
    std::vector<std::array<std::string, 2>> results;
    for (const store::StoredResult& r : calc.results)
        results.push_back({r.header.toStdString(), r.value.toStdString()});

    Sqlite s;
    const std::string uri =
        "file:" + (gDir + QStringLiteral("/DataBase.mdb")).toStdString() + "?mode=rw";
    if (sqlite3_open_v2(uri.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr) !=
        SQLITE_OK) {
        state.SkipWithError("cannot open");
        return;
    }
    sqlite3_busy_timeout(s.db, 5000);
    s.exec("PRAGMA foreign_keys = ON");
    s.exec("PRAGMA journal_mode = WAL");
    sqlite3_stmt* selectVariant = s.prepare("select * from  CalculationVariant where id = ?");
    sqlite3_stmt* updateCore = s.prepare("update CalculationVariant set core_id = ? where id = ?");
    sqlite3_stmt* deleteInputs = s.prepare("delete from CalcInputData where id_calc = ?");
    sqlite3_stmt* deleteWindings = s.prepare("delete from SecondaryWinding where id_calc = ?");
    sqlite3_stmt* deleteResults = s.prepare("delete from CalcResult where id_calc = ?");
    sqlite3_stmt* insertInputs = s.prepare(
        "insert into CalcInputData (id_calc, PowerType, PowerMin, PowerNom, PowerMax, "
        "ConversionFrequency, Effective, ReflectedVoltage, MaximumSwitchVoltage, "
        "ChannelResistance,SaturationVoltage, CurrentDensity, CurrentSensorThresholdVoltage,"
        "PrimaryWindingWireDiameter) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    sqlite3_stmt* insertWinding = s.prepare(
        "insert into SecondaryWinding (id_calc, id_winding, Unom, Inom, Udf, diameter, rounds, "
        "wire, Vreverse, Idn, Icap, Voutput) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    sqlite3_stmt* insertResult =
        s.prepare("insert into calcresult (id_calc, res_name, res_value) values (?, ?, ?)");
    sqlite3_stmt* revisionRow =
        s.prepare("insert into CalcRevision (id_calc, revision) select id, 0 from "
                  "CalculationVariant where id = ? on conflict (id_calc) do nothing");
    sqlite3_stmt* selectRevision = s.prepare("select revision from CalcRevision where id_calc = ?");
    sqlite3_stmt* writeRevision =
        s.prepare("insert into CalcRevision (id_calc, revision) values (?, ?) on conflict "
                  "(id_calc) do update set revision = excluded.revision");
    sqlite3_stmt* begin = s.prepare("BEGIN IMMEDIATE");
    sqlite3_stmt* commit = s.prepare("COMMIT");
    for (auto _ : state) {
        step(begin);
        sqlite3_bind_int(revisionRow, 1, id);
        step(revisionRow);
        sqlite3_bind_int(selectRevision, 1, id);
        sqlite3_int64 revision = 0;
        if (sqlite3_step(selectRevision) == SQLITE_ROW)
            revision = sqlite3_column_int64(selectRevision, 0);
        sqlite3_reset(selectRevision);
        sqlite3_bind_int(selectVariant, 1, id);
        if (sqlite3_step(selectVariant) == SQLITE_ROW)
            benchmark::DoNotOptimize(sqlite3_column_text(selectVariant, 1));
        sqlite3_reset(selectVariant);
        sqlite3_bind_int(updateCore, 1, calc.coreId);
        sqlite3_bind_int(updateCore, 2, id);
        step(updateCore);
        for (sqlite3_stmt* d : {deleteInputs, deleteWindings, deleteResults}) {
            sqlite3_bind_int(d, 1, id);
            step(d);
        }
        sqlite3_bind_int(insertInputs, 1, id);
        sqlite3_bind_int(insertInputs, 2, calc.inputs.powerType);
        for (int i = 0; i < 12; ++i)
            sqlite3_bind_double(insertInputs, i + 3, calc.inputs.values[size_t(i)]);
        step(insertInputs);
        for (const store::StoredWinding& w : calc.windings) {
            sqlite3_bind_int(insertWinding, 1, id);
            for (int i = 0; i < w.values.size(); ++i)
                bindValue(insertWinding, i + 2, w.values[i]);
            step(insertWinding);
        }
        for (const auto& r : results) {
            sqlite3_bind_int(insertResult, 1, id);
            bindText(insertResult, 2, r[0]);
            bindText(insertResult, 3, r[1]);
            step(insertResult);
        }
        sqlite3_bind_int(writeRevision, 1, id);
        sqlite3_bind_int64(writeRevision, 2, revision + 1);
        step(writeRevision);
        step(commit);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Floor_SqliteSave)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv); // the SQL driver plugin wants one
    QTemporaryDir dir;
    const QString shipped = QStringLiteral(FLYBACK_SHIPPED_DATABASE);
    if (!dir.isValid() || !QFile::copy(shipped, dir.filePath(QStringLiteral("DataBase.mdb")))) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(shipped));
        return 1;
    }
    gDir = dir.path();
    {
        SilentPrompts prompts;
        app::TDModule data(gDir, prompts);
        data.TblFerritesCores.first();
        gCoreId = data.TblFerritesCores.asInt(QStringLiteral("id"));
    }
    return runBenchmarks(argc, argv);
}
