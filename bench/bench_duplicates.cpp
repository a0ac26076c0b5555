// The removal of duplicates must clean a 10 000-record catalogue table with
// its referencing rows in under a second: the table is grouped by key once
// and every referencing table re-pointed in one pass.
#include "BenchMain.h"
#include "normbase/NormBaseFixture.h"

#include <benchmark/benchmark.h>

namespace {

// 10 000 breakers, every name twice with equal fields (5 000 duplicates),
// each with its climate; 10 000 feeder rows, one per breaker.
const char* kBreakers = R"(
    DELETE FROM ElAutomat; DELETE FROM ElFider; DELETE FROM ClimateTable;
    INSERT INTO ClimateTable (id, Climate) VALUES (1, 'У3'), (2, 'УХЛ4');
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000)
    INSERT INTO ElAutomat (id, Name, Series, NominalCurrent, Climate)
      SELECT i, 'ВА ' || (i % 5000), 'Серия ' || (i % 20), 16 + i % 5000 % 7, 1 + i % 5000 % 2 FROM n;
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000)
    INSERT INTO ElFider (id, Name, IsSafeAutomat, SafeAutomat, BoxParent, BoxParent_index)
      SELECT i, 'Ф' || i, 1, i, 0, 0 FROM n;
)";

void BM_RemoveDuplicatesOf10000Breakers(benchmark::State& state)
{
    NormBaseFixture f;
    for (auto _ : state) {
        state.PauseTiming();
        f.Norm(QString::fromUtf8(kBreakers));
        f.BuildTree();
        state.ResumeTiming();
        FormBase->RemoveTableDuplicates(QStringLiteral("ElAutomat"));
        state.PauseTiming();
        if (f.NormCount("SELECT COUNT(*) FROM ElAutomat") != 5000
            || f.NormCount("SELECT COUNT(*) FROM ElFider WHERE SafeAutomat > 5000") != 0)
            state.SkipWithError("the duplicates were not removed");
        state.ResumeTiming();
    }
    state.counters["records"] = 10000;
    state.counters["nodes"] = FormBase->TreeView1->Count();
}
BENCHMARK(BM_RemoveDuplicatesOf10000Breakers)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv);
}
