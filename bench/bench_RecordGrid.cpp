// The record grid must show a large board at once, and the free feeders of
// a large switchgear must be listed without a pause in a large project.
#include "editing/EquipmentForm.h"
#include "BenchMain.h"
#include "platform/ClientDataSet.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"
#include "scheme/ProjectBase.h"
#include "support/CatalogueBases.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

// Each tuple but the first is preceded by a comma. The count must be at least 1, since zero would
// leave VALUES with nothing after it, and the table name is quoted but not escaped.
QString rows(const char* table, int count, const std::function<QString(int)>& values)
{
    QString sql = QStringLiteral("INSERT INTO \"%1\" VALUES ").arg(QString::fromLatin1(table));
    for (int i = 0; i < count; ++i)
        sql += (i ? "," : "") + values(i);
    return sql + ';';
}

// A board of 200 feeders, each with a breaker and an RCD.
void ShowRecordInGridOfA200FiderBoard(benchmark::State& state)
{
    CatalogueBases bases;
    ProjectBS = new TProjectBS;
    bases.Norm(QStringLiteral("INSERT INTO \"ElBox\" (\"id\", \"Name\", \"Voltage\", \"Inom\") VALUES (1, 'ЩР-200', 380, 250);"));
    // rows() writes no column list, so its "INSERT INTO" prefix is cut off by length and the rest,
    // from VALUES on, is joined to the list given here. The prefix measured must match the one
    // rows() writes to the character.
    bases.Norm(QStringLiteral("INSERT INTO \"ElFider\" (\"id\", \"Name\", \"FiderType\", \"PoleCount\", \"SafeAutomat\", "
                              "\"Uzo\", \"BoxParent\", \"BoxParent_index\") ") +
               rows("ElFider", 200, [](int i) {
                   // %1 fills both the id and the name: i = 0 gives (1, 'Группа 1', 1, 3, 1, 1, 1,
                   // 0), the only row of FiderType 1, and i = 199 gives id 200 with index 199.
                   return QStringLiteral("(%1, 'Группа %1', %2, 3, 1, 1, 1, %3)").arg(i + 1).arg(i == 0 ? 1 : 2).arg(i);
               }).mid(QStringLiteral("INSERT INTO \"ElFider\" ").size()));
    TcxVerticalGrid grid;
    FormBase->OpenTableIndexed(MainData->Table1, QStringLiteral("ElBox"), 0, -1);
    MainData->Table1->FindKey({1});
    for (auto _ : state) {
        // Clearing is timed with the filling; without it the rows of earlier iterations could add
        // to the 200 checked below.
        grid.ClearRows();
        FormBase->ShowRecordInGrid(TFormBase::NormativeTables(), 1, &grid);
    }
    if (grid.RowByCaption(QStringLiteral("Устройство"))->Count() != 200)
        state.SkipWithError("the feeder rows are missing");
    // SkipWithError does not return, so this runs after a failed check too. The form is deleted
    // while bases still exists, and the global is reset so that it does not dangle.
    delete ProjectBS;
    ProjectBS = nullptr;
}
BENCHMARK(ShowRecordInGridOfA200FiderBoard)->Unit(benchmark::kMillisecond);

// A switchgear of 20 panels of 12 feeders in a project of 5 000 rows.
void FillFreeFiderTreeOfA20PanelSwitchgear(benchmark::State& state)
{
    CatalogueBases bases;
    Equipment = new TEquipment;
    constexpr int kPanels = 20, kFiders = 12;
    bases.Project(QStringLiteral("INSERT INTO \"EKpy\" (\"id\", \"Name\", \"CountShields\") VALUES (1, 'КРУ-20', 20);"));
    QString sql = QStringLiteral("INSERT INTO \"ElBox\" (\"id\", \"Name\") VALUES ");
    QString shields = QStringLiteral("INSERT INTO \"EShields\" (\"id\", \"ShieldName\", \"Parent_Kpy\", \"IndexShield\", "
                                     "\"idShield\", \"TableNameShield\") VALUES ");
    QString fiders = QStringLiteral("INSERT INTO \"ElFider\" (\"id\", \"Name\", \"FiderType\", \"PoleCount\", "
                                    "\"BoxParent\", \"BoxParent_index\") VALUES ");
    for (int p = 0; p < kPanels; ++p) {
        sql += QStringLiteral("%1(%2, 'Панель %2')").arg(p ? "," : "").arg(p + 1);
        shields += QStringLiteral("%1(%2, 'Панель %2', 1, %3, %2, 'ElBox')").arg(p ? "," : "").arg(p + 1).arg(p);
        // Ids run on across panels, 1 to 240: p = 1, f = 0 gives id 13, board 2, index 0.
        for (int f = 0; f < kFiders; ++f)
            fiders += QStringLiteral("%1(%2, 'Ф%2', 2, 3, %3, %4)")
                          .arg(p || f ? "," : "")
                          .arg(p * kFiders + f + 1)
                          .arg(p + 1)
                          .arg(f);
    }
    bases.Project(sql + ';');
    bases.Project(shields + ';');
    bases.Project(fiders + ';');
    TClientDataSet* rows = FormBase->BDEClient;
    for (int r = 0; r < 5000; ++r) {
        rows->Append();
        const bool ours = r < kPanels * kFiders;
        rows->FieldByName("Type")->SetAsInteger(2);
        // The first 240 rows point at the panel feeders by id; the others start at 100240, beyond
        // every id inserted above.
        rows->FieldByName("idFiderTable")->SetAsInteger(ours ? r + 1 : 100000 + r);
        // Other rows get parents 8 to 307, never 7, the value passed to FillFreeFiderTree.
        rows->FieldByName("Parent")->SetAsInteger(ours ? 7 : 8 + r % 300);
        // Even rows among the first 240 are marked, which splits the panel feeders into 120 and
        // 120.
        rows->FieldByName("isConnectionFider")->SetAsBoolean(ours && r % 2 == 0);
        rows->Post();
    }
    TTreeView tree;
    TcxVerticalGrid grid;
    for (auto _ : state) {
        ShieldsForm->ChosenId = 1;
        ShieldsForm->ChosenTableName = QStringLiteral("EKpy");
        ShieldsForm->FillFreeFiderTree(&tree, &grid, 7);
    }
    // 2 + 20 * 12 / 2 = 122 nodes, so half the panel feeders must be left out. The tree is not
    // cleared between iterations here, so the count holds only if each call replaces the earlier
    // nodes.
    if (tree.Count() != 2 + kPanels * kFiders / 2)
        state.SkipWithError("the free feeders are missing");
    delete Equipment;
    Equipment = nullptr;
}
BENCHMARK(FillFreeFiderTreeOfA20PanelSwitchgear)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv);
}
