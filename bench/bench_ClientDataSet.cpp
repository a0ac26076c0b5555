// Figures that matter for the project datasets: FindKey must not scan, and
// a large BDEClient must load and save without a noticeable pause.
#include "data/ProjectDatasets.h"
#include "platform/ClientDataSet.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kRows = 10000;

// A BDEClient with every field filled: 1000 switchboards of 10 feeders.
void fillBDEClient(TClientDataSet& ds)
{
    ds.SetFieldDefs(ProjectDatasets::BDEClientFields());
    ds.CreateDataSet();
    const auto& defs = ds.FieldDefs();
    for (int r = 0; r < kRows; ++r) {
        ds.Append();
        for (int i = 1; i < defs.size(); ++i) {
            TField* f = ds.Fields(i);
            switch (defs[i].DataType) {
            case TFieldType::ftInteger: f->SetAsInteger((r * 31 + i) % 1000); break;
            case TFieldType::ftWord: f->SetAsInteger(r % 8); break;
            case TFieldType::ftFloat: f->SetAsFloat((r + 1) * 0.123456789 + i / 7.0); break;
            case TFieldType::ftBoolean: f->SetAsBoolean((r + i) % 2 == 0); break;
            case TFieldType::ftString:
                f->SetAsString(QStringLiteral("Щит распределительный ЩР-%1 «%2»").arg(r).arg(i).left(defs[i].Size));
                break;
            case TFieldType::ftAutoInc: break;
            }
        }
        ds.FieldByName("Parent")->SetAsInteger(r / 10);
        ds.FieldByName("IndexOutFider")->SetAsInteger(r % 10);
        ds.Post();
    }
}

// 10,000 searches by "Parent;IndexOutFider", every one a hit.
void BM_FindKey10000(benchmark::State& state)
{
    TClientDataSet ds;
    fillBDEClient(ds);
    ds.SetIndexFieldNames("Parent;IndexOutFider");
    ds.FindKey({0, 0});  // builds the index outside the timing
    for (auto _ : state) {
        int found = 0;
        for (int k = 0; k < kRows; ++k) {
            const int r = (k * 7919) % kRows;
            found += ds.FindKey({r / 10, r % 10}) ? 1 : 0;
        }
        if (found != kRows)
            state.SkipWithError("a key was not found");
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_FindKey10000)->Unit(benchmark::kMillisecond);

// 10,000 searches that move between two index lists at every call, as the
// passes over a project do ("Parent;IndexOutFider" and "id"): the kept
// orders make a switch cost no sort.
void BM_FindKeySwitching10000(benchmark::State& state)
{
    TClientDataSet ds;
    fillBDEClient(ds);
    const QString byPlace = QStringLiteral("Parent;IndexOutFider");
    const QString byId = QStringLiteral("id");
    for (auto _ : state) {
        int found = 0;
        for (int k = 0; k < kRows; ++k) {
            const int r = (k * 7919) % kRows;
            if (k % 2 == 0) {
                ds.SetIndexFieldNames(byPlace);
                found += ds.FindKey({r / 10, r % 10}) ? 1 : 0;
            } else {
                ds.SetIndexFieldNames(byId);
                found += ds.FindKey({r + 1}) ? 1 : 0;
            }
        }
        if (found != kRows)
            state.SkipWithError("a key was not found");
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_FindKeySwitching10000)->Unit(benchmark::kMillisecond);

// The same searches interleaved with edits of a non-key field (posted in place).
void BM_FindKeyAndEdit10000(benchmark::State& state)
{
    TClientDataSet ds;
    fillBDEClient(ds);
    ds.SetIndexFieldNames("Parent;IndexOutFider");
    for (auto _ : state) {
        for (int k = 0; k < kRows; ++k) {
            const int r = (k * 7919) % kRows;
            ds.FindKey({r / 10, r % 10});
            ds.Edit();
            ds.FieldByName("Pp")->SetAsFloat(k * 0.5);
            ds.Post();
        }
    }
}
BENCHMARK(BM_FindKeyAndEdit10000)->Unit(benchmark::kMillisecond);

void BM_SaveBDEClient10000(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("big.xml");
    TClientDataSet ds;
    fillBDEClient(ds);
    for (auto _ : state)
        ds.SaveToFile(path);
    state.counters["bytes"] = double(QFileInfo(path).size());
}
BENCHMARK(BM_SaveBDEClient10000)->Unit(benchmark::kMillisecond);

void BM_LoadBDEClient10000(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("big.xml");
    {
        TClientDataSet ds;
        fillBDEClient(ds);
        ds.SaveToFile(path);
    }
    TClientDataSet ds;
    for (auto _ : state)
        ds.LoadFromFile(path);
    if (ds.RecordCount() != kRows)
        state.SkipWithError("rows lost");
}
BENCHMARK(BM_LoadBDEClient10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
