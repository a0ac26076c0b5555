// Every connection first checks its base read-only, including the full
// integrity check that compares each index with its table. Figures: the
// check of the shipped normative base, and of a base of a few megabytes
// (the normative base with a filled table and its index), against the
// quick check that does not compare indexes.
#include "BenchExeDir.h"
#include "platform/Database.h"
#include "platform/Table.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

QString normativeBase() { return QString::fromUtf8(BenchExeDir()) + QStringLiteral("/Base/NormaBase.mdb"); }

// A copy of the normative base grown to a few megabytes.
QString grownBase(QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("Grown.mdb"));
    QFile::copy(normativeBase(), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    sqlite3_exec(db,
                 "BEGIN; CREATE TABLE Filler (id INTEGER PRIMARY KEY, Name VARCHAR(255), Code INTEGER);"
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
                 "INSERT INTO Filler SELECT i, printf('Автомат ВА47-29 %d А, характеристика C, %d', i % 63, i), i % 97 FROM n;"
                 "CREATE INDEX Filler_Name ON Filler (Name); CREATE INDEX Filler_Code ON Filler (Code); COMMIT;",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return path;
}

void runPragma(const QString& path, const char* pragma)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, pragma, -1, &stmt, nullptr);
    sqlite3_step(stmt);
    benchmark::DoNotOptimize(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

void BM_CheckNormativeBase(benchmark::State& state)
{
    for (auto _ : state)
        TDatabase::CheckBaseFile(normativeBase());
    state.counters["bytes"] = double(QFile(normativeBase()).size());
}
BENCHMARK(BM_CheckNormativeBase)->Unit(benchmark::kMillisecond);

void BM_QuickCheckNormativeBase(benchmark::State& state)
{
    for (auto _ : state)
        runPragma(normativeBase(), "PRAGMA quick_check");
}
BENCHMARK(BM_QuickCheckNormativeBase)->Unit(benchmark::kMillisecond);

void BM_CheckGrownBase(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = grownBase(dir);
    for (auto _ : state)
        TDatabase::CheckBaseFile(path);
    state.counters["bytes"] = double(QFile(path).size());
}
BENCHMARK(BM_CheckGrownBase)->Unit(benchmark::kMillisecond);

void BM_QuickCheckGrownBase(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = grownBase(dir);
    for (auto _ : state)
        runPragma(path, "PRAGMA quick_check");
}
BENCHMARK(BM_QuickCheckGrownBase)->Unit(benchmark::kMillisecond);

// Rows appended one by one through a table that keeps two ordered key lists
// (a pass writing catalogue rows while it finds rows by another list): each
// write places the row in the kept lists, so the time per row stays flat as
// the table grows instead of reading every key back after each write.
void BM_AppendRowsKeepingOrders(benchmark::State& state)
{
    const int rows = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Rows.mdb"));
        TDatabase::CreateBaseFile(path, {QStringLiteral("CREATE TABLE Rows (id INTEGER NOT NULL PRIMARY KEY, "
                                                        "Parent INTEGER, Name VARCHAR(50));")});
        TDatabase db(nullptr, QStringLiteral("Bench"));
        db.SetDatabaseName(QStringLiteral("Bench"));
        db.SetFileName(path);
        db.Open();
        TTable table(nullptr, QStringLiteral("RowsTable"), QStringLiteral("Rows"));
        table.SetDatabase(&db);
        table.SetIndexFieldNames(QStringLiteral("Parent;Name"));
        table.Open();
        table.SetIndexFieldNames(QStringLiteral("id"));
        db.StartTransaction();
        state.ResumeTiming();
        for (int r = 0; r < rows; ++r) {
            table.SetIndexFieldNames(r % 2 == 0 ? QStringLiteral("Parent;Name") : QStringLiteral("id"));
            table.Append();
            table.FieldByName(QStringLiteral("Parent"))->SetAsInteger((r * 7919) % 97);
            table.FieldByName(QStringLiteral("Name"))->SetAsString(QStringLiteral("Строка %1").arg(r));
            table.Post();
        }
        state.PauseTiming();
        db.Commit();
        if (table.RecordCount() != rows)
            state.SkipWithError("rows lost");
        table.Close();
        db.Close();
        state.ResumeTiming();
    }
    // Seconds per appended row.
    state.counters["per_row"] =
        benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AppendRowsKeepingOrders)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
