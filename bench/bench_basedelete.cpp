// Deleting a breaker that 1 000 feeder rows of a 10 000-record normative
// base use must finish without a noticeable wait (under 1 s), the feeder
// rule, the renumbering and the re-check of every board included.
#include "BenchMain.h"
#include "normbase/RecData.h"
#include "widgets/TreeView.h"
#include "support/CatalogueBases.h"

#include <benchmark/benchmark.h>

namespace {

// 2 000 breakers, 600 boxes of 5 feeders (3 000 rows), 3 000 cables,
// 1 400 motors: 10 000 records. Breaker 1 protects the first two feeders
// of 500 boxes; one of the two also has an RCD and stays.
const char* kBase = R"(
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)
    INSERT INTO ElAutomat (id, Name, Series) SELECT i, 'Автомат ' || i, 'ВА' || (i % 30) FROM n;
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600)
    INSERT INTO ElBox (id, Name, Series) SELECT i, 'Ящик ' || i, 'Серия ' || (i % 10) FROM n;
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)
    INSERT INTO ElWire (id, Name, wireMark, AmountVeins, AmountVeinsPEN)
      SELECT i, 'Кабель ' || i, i % 20 + 1, i % 5 + 1, 0 FROM n;
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1400)
    INSERT INTO ElDbEngine (id, Name) SELECT i, 'Двигатель ' || i FROM n;
)";

const char* kFeeders = R"(
    DELETE FROM ElFider;
    INSERT OR IGNORE INTO ElAutomat (id, Name, Series) VALUES (1, 'Автомат 1', 'ВА1');
    WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 2999)
    INSERT INTO ElFider (id, Name, FiderType, IsSafeAutomat, SafeAutomat, IsUzo, Uzo, BoxParent, BoxParent_index)
      SELECT i + 1, 'Ф' || i, 2, 1,
             CASE WHEN i / 5 < 500 AND i % 5 < 2 THEN 1 ELSE 2 + i % 1000 END,
             i % 5 = 0, CASE WHEN i % 5 = 0 THEN 1 ELSE 0 END, i / 5 + 1, i % 5 FROM n;
)";

void BM_DeleteBreakerUsedBy1000Feeders(benchmark::State& state)
{
    CatalogueBases bases;
    bases.Norm(QString::fromUtf8(kBase));
    // The boards of a base in use were checked when their structure was saved.
    bases.Norm(QString::fromUtf8(kFeeders));
    FormBase->RecheckAllShields();
    for (auto _ : state) {
        state.PauseTiming();
        bases.Norm(QString::fromUtf8(kFeeders));
        TTreeNode* node = FormBase->TreeView1->AddChild(nullptr, "Автомат 1");
        auto* rec = node->SetData(std::make_unique<RecData>());
        rec->Id = 1;
        rec->TableName = "ElAutomat";
        node->Select();
        bases.Dialog().Answer(mrYes).Answer(mrYes);
        state.ResumeTiming();
        FormBase->N1Click();
        state.PauseTiming();
        if (CatalogueBases::Scalar(MainData->Database1, "SELECT COUNT(*) FROM ElFider") != 2500)
            state.SkipWithError("the feeder rule did not run");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteBreakerUsedBy1000Feeders)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv);
}
