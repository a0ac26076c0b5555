// Figures that matter for the catalogue: the normative-base tree of a large
// base must build without a noticeable pause (under 200 ms), and placing a
// large board must copy it into the project base at once (under 100 ms).
#include "normbase/RecData.h"
#include "BenchMain.h"
#include "widgets/TreeView.h"
#include "support/CatalogueBases.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

// 4 000 cables in 20 marks (1 to 5 cores), 1 000 boards in 10 series,
// 3 000 breakers in 30 series, 2 000 motors: 10 000 records.
const char* kLargeBase = R"(
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000)
    INSERT INTO ElWire (id, Name, wireMark, AmountVeins, AmountVeinsPEN)
      SELECT i, 'Кабель ' || i, i % 20 + 1, i % 5 + 1, 0 FROM n;
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20)
    INSERT INTO ElWireMark (id, markName) SELECT i, 'Марка ' || i FROM n;
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000)
    INSERT INTO ElBox (id, Name, Series) SELECT i, 'Ящик ' || i, 'Серия ' || (i % 10) FROM n;
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000)
    INSERT INTO ElAutomat (id, Name, Series) SELECT i, 'Автомат ' || i, 'ВА' || (i % 30) FROM n;
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)
    INSERT INTO ElDbEngine (id, Name) SELECT i, 'Двигатель ' || i FROM n;
)";

// A box of 48 feeders, each with a breaker and an RCD with their lookups.
const char* kLargeBoard = R"(
    INSERT INTO ClimateTable (id, Climate) VALUES (1, 'УХЛ4');
    INSERT INTO SafeDegree (id, Degree) VALUES (1, 'IP54');
    INSERT INTO CurrentScale (id, Scale) VALUES (1, 16);
    INSERT INTO CurrentKratnostScaleKz (id, Scale) VALUES (1, 5);
    INSERT INTO ElBox (id, Name, Climate, SafeDegree) VALUES (1, 'Щит', 1, 1);
    WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 47)
    INSERT INTO ElAutomat (id, Name, ChoiceType, CurrentReleaseScale, CurScale, Climate, SafeDegree)
      SELECT i + 1, 'Автомат ' || i, 0, 1, 1, 1, 1 FROM n;
    WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 47)
    INSERT INTO ElUzo (id, Name, CurScale, Climate, SafeDegree) SELECT i + 1, 'УЗО ' || i, 1, 1, 1 FROM n;
    WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 47)
    INSERT INTO ElFider (id, Name, FiderType, IsSafeAutomat, SafeAutomat, IsUzo, Uzo, BoxParent, BoxParent_index)
      SELECT i + 1, 'Ф' || i, 2, 1, i + 1, 1, i + 1, 1, i FROM n;
)";

void BM_BuildBaseTree(benchmark::State& state)
{
    CatalogueBases bases;
    bases.Norm(QString::fromUtf8(kLargeBase));
    for (auto _ : state)
        FormBase->BuildBaseTree(MainData->Table1, FormBase->TreeView1);
    state.counters["nodes"] = FormBase->TreeView1->Count();
}
BENCHMARK(BM_BuildBaseTree)->Unit(benchmark::kMillisecond);

void BM_CopyBoardWith48Feeders(benchmark::State& state)
{
    CatalogueBases bases;
    bases.Norm(QString::fromUtf8(kLargeBoard));
    TTreeView source;
    TTreeNode* node = source.AddChild(nullptr, "Щит");
    auto* rec = node->SetData(std::make_unique<RecData>());
    rec->TableName = "ElBox";
    rec->Id = 1;
    node->Select();
    for (auto _ : state)
        if (ShieldsForm->CopyItemToProjectBase(&source, nullptr) == 0)
            state.SkipWithError("the copy failed");
}
BENCHMARK(BM_CopyBoardWith48Feeders)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv);
}
