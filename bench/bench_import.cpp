// The import must bind a 5 000-record foreign base and build its tree in
// under 2 s, and export a switchgear that brings 5 000 records (panels,
// boards, feeders, devices, parameters) in under 2 s, one transaction.
#include "BenchMain.h"
#include "normbase/NormBaseFixture.h"

#include <QPushButton>

#include <benchmark/benchmark.h>

namespace {

// 2 000 cables in 20 marks, 2 000 breakers in 20 series, 1 000 boxes.
const char* kForeignBase = R"(
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20)
    INSERT INTO ElWireMark (id, markName) SELECT i, 'Марка ' || i FROM n;
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)
    INSERT INTO ElWire (id, Name, wireMark, AmountVeins, AmountVeinsPEN)
      SELECT i, 'Кабель ' || i, i % 20 + 1, i % 5 + 1, 0 FROM n;
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)
    INSERT INTO ElAutomat (id, Name, Series) SELECT i, 'Автомат ' || i, 'ВА' || (i % 20) FROM n;
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000)
    INSERT INTO ElBox (id, Name, Series) SELECT i, 'Ящик ' || i, 'Серия ' || (i % 10) FROM n;
)";

// A switchgear of 20 panels, each a box of 21 feeders with a breaker and an
// RCD; every device and box has its climate, degree and scales: 5 121 records.
const char* kSwitchgear = R"(
    INSERT INTO ClimateTable (id, Climate) VALUES (1, 'У3');
    INSERT INTO SafeDegree (id, Degree) VALUES (1, 'IP54');
    INSERT INTO CurrentScale (id, Scale) VALUES (1, '16/25');
    INSERT INTO CurrentKratnostScaleKz (id, Scale) VALUES (1, 5);
    INSERT INTO CurrentScaleUzo (id, Scale) VALUES (1, 30);
    INSERT INTO EKpy (id, Name, Series, CountShields) VALUES (1, 'КРУ', 'S', 20);
    WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 19)
    INSERT INTO ElBox (id, Name, Series, Climate, SafeDegree) SELECT i + 1, 'Панель ' || i, 'S', 1, 1 FROM n;
    WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 19)
    INSERT INTO EShields (id, Parent_Kpy, IndexShield, idShield, TableNameShield)
      SELECT i + 1, 1, i, i + 1, 'ElBox' FROM n;
    WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 419)
    INSERT INTO ElAutomat (id, Name, Series, ChoiceType, CurrentReleaseScale, CurScale, Climate, SafeDegree)
      SELECT i + 1, 'Автомат ' || i, 'ВА', 0, 1, 1, 1, 1 FROM n;
    WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 419)
    INSERT INTO ElUzo (id, Name, Series, ChoiceType, CurrentReleaseScale, CurScale, MultiplicityScale, Climate,
                       SafeDegree)
      SELECT i + 1, 'УЗО ' || i, 'У', 0, 1, 1, 1, 1, 1 FROM n;
    WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 419)
    INSERT INTO ElFider (id, Name, FiderType, IsSafeAutomat, SafeAutomat, IsUzo, Uzo, BoxParent, BoxParent_index)
      SELECT i + 1, 'Ф' || i, 2, 1, i + 1, 1, i + 1, i / 21 + 1, i % 21 FROM n;
)";

// Times one bind, tree build and unbind of the import base per iteration. The foreign base is
// copied and filled once, before the loop, so writing its 5,020 rows (20 + 2,000 + 2,000 + 1,000)
// stays out of the time.
void BM_BindAndBuildTreeOf5000Records(benchmark::State& state)
{
    NormBaseFixture f;
    const QString path = CopyNewProjectBase(f.Runtime, QStringLiteral("Large.mdb"));
    ExecuteOnBase(path, kForeignBase);
    for (auto _ : state) {
        QString refusal;
        if (!ImportBaseData->ConnectImportBase(path, QStringLiteral("Large"), refusal))
            state.SkipWithError("the base was refused");
        FormBase->BuildBaseTree(ImportBaseData->Table1, ImportBaseForm->TreeView1);
        // Unbinding is part of the timed iteration: the next one binds the same path under the
        // same name again and has to start from an unbound import base.
        ImportBaseData->DisconnectImportBase();
    }
    state.counters["nodes"] = ImportBaseForm->TreeView1->Count();
}
BENCHMARK(BM_BindAndBuildTreeOf5000Records)->Unit(benchmark::kMillisecond);

// Times the import form's button with the switchgear selected. Binding, both tree builds and the
// selection happen once before the loop, so an iteration holds the click alone.
void BM_ExportSwitchgearOf5000Records(benchmark::State& state)
{
    NormBaseFixture f;
    f.BuildTree();
    const QString path = CopyNewProjectBase(f.Runtime, QStringLiteral("Kpy.mdb"));
    ExecuteOnBase(path, kSwitchgear);
    QString refusal;
    if (!ImportBaseData->ConnectImportBase(path, QStringLiteral("Kpy"), refusal)) {
        state.SkipWithError("the base was refused");
        return;
    }
    FormBase->BuildBaseTree(ImportBaseData->Table1, ImportBaseForm->TreeView1);
    // The selection is made once and serves each click below, so every iteration exports the same
    // switchgear again and adds another copy of it to the program's own base.
    NormBaseFixture::RecordNode(ImportBaseForm->TreeView1, 1, QStringLiteral("EKpy"))->Select();
    qint64 before = f.NormCount("SELECT (SELECT COUNT(*) FROM ElFider) + (SELECT COUNT(*) FROM ElAutomat)");
    for (auto _ : state)
        ImportBaseForm->Button1->click();
    const qint64 after = f.NormCount("SELECT (SELECT COUNT(*) FROM ElFider) + (SELECT COUNT(*) FROM ElAutomat)");
    // One copy brings 20 panels of 21 feeders, that is 420 feeders and 420 breakers, or 840 rows
    // in these two tables. The library picks the number of iterations here, so the expected growth
    // is multiplied by it: 3 iterations must add 2,520.
    if (after - before != qint64(state.iterations()) * 840)
        state.SkipWithError("the switchgear was not copied whole");
    // A fixed figure, not a count of rows. It comes out when each device and box is counted with
    // its own climate, degree and scale rows: 420 breakers by 5, 420 RCDs by 6, 420 feeders, 20
    // boxes by 3, 20 panel rows and the switchgear give 5,121. A change to the seed data needs a
    // new sum here.
    state.counters["records"] = 5121;
    state.counters["tree nodes"] = FormBase->TreeView1->Count();
    // The library may call this function several times while it settles the iteration count, so a
    // finished call leaves the import base unbound for the next one.
    ImportBaseData->DisconnectImportBase();
}
BENCHMARK(BM_ExportSwitchgearOf5000Records)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv);
}
