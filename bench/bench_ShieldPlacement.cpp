// Placing and connecting the 300th switchboard of a project of 300
// switchboards and about 5 000 rows, the arrangement of the rows included
// (target under 50 ms): the new board hangs on the main board's last
// feeder, so every branch to its left moves down.
#include "BenchProgram.h"
#include "GlobalObjects.h"
#include "boards/Shields.h"
#include "editing/EquipmentForm.h"
#include "data/ApplicationBases.h"
#include "data/ProjectDatasets.h"
#include "normbase/dbBase.h"
#include "platform/ClientDataSet.h"
#include "widgets/TreeView.h"
#include "scheme/ProjectBase.h"
#include "support/BdeClientRows.h"
#include "support/ProjectBaseFile.h"
#include "support/TestRuntime.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

TClientDataSet* bde() { return FormBase->BDEClient; }

constexpr int kMainFiders = 30;
constexpr int kBoardFiders = 15;

// The main board (ElBox 1): one input and 30 outgoing feeders; the other
// boards (ElBox 2): one input and 15 outgoing feeders.
QByteArray Catalogue()
{
    QByteArray sql = R"(
        INSERT INTO "ElAutomat" ("id", "Name") VALUES (1, 'ВА47-29');
        INSERT INTO "ElBox" ("id", "Name") VALUES (1, 'ГРЩ'), (2, 'ЩР');
    )";
    int id = 1;
    auto fider = [&](int board, int position, int type) {
        sql += QStringLiteral("INSERT INTO \"ElFider\" (\"id\", \"Name\", \"FiderType\", \"PoleCount\", "
                              "\"ConnectionToPhase\", \"IsSafeAutomat\", \"SafeAutomat\", \"BoxParent\", "
                              "\"BoxParent_index\") VALUES (%1, 'Ф', %2, 3, 123, 1, 1, %3, %4);\n")
                   .arg(id++)
                   .arg(type)
                   .arg(board)
                   .arg(position)
                   .toUtf8();
    };
    for (int board : {1, 2}) {
        fider(board, 0, 1);
        const int count = board == 1 ? kMainFiders : kBoardFiders;
        for (int p = 1; p <= count; ++p)
            fider(board, p, 2);
    }
    return sql;
}

TTreeNode* NodeOf(int shieldId)
{
    for (TTreeNode* n = ProjectBS->TreeView1->GetFirstNode(); n; n = n->GetNext())
        if (const RecDataProject* r = n->Data<RecDataProject>(); r && r->idShield == shieldId)
            return n;
    return nullptr;
}

int Place(int boardId, TTreeNode* under)
{
    ShieldsForm->ChosenTableName = QStringLiteral("ElBox");
    ShieldsForm->ChosenId = boardId;
    ProjectBS->CurrentNode = under;
    ProjectBS->TreeView1->SetSelected(under);
    Equipment->AddShield(100, 20);
    return Equipment->CurrentShieldId;
}

// The feeder set (ElFider id) of outgoing position k of a board.
int FeederSet(int boardId, int k) { return (boardId == 1 ? 2 : 2 + kMainFiders + 1) + k; }

void Connect(int shieldId, int boardId, int k)
{
    ProjectBS->TreeView1->SetSelected(NodeOf(shieldId));
    Equipment->Tag = 4;
    Equipment->ChosenFiderId = FeederSet(boardId, k);
    Equipment->ChosenFiderName = QStringLiteral("Ф");
    Equipment->ConnectShieldInput(100, 0);
}

int gMain = 0;

// 299 switchboards: 29 on the main board's feeders 0..28, the rest on the
// feeders of those, in turn.
void BuildProject()
{
    BdeClientRows::CreateEmptyDatasets();
    ProjectBS->BuildNewProjectTree(QStringLiteral("Проект"));
    gMain = Place(1, ProjectBS->TreeView1->Item(TProjectBS::NetworkIndex));
    QList<int> boards;
    for (int k = 0; k < kMainFiders - 1; ++k) {
        boards.append(Place(2, NodeOf(gMain)));
        Connect(boards.last(), 1, k);
    }
    for (int i = 0; boards.size() < 299; ++i) {
        const int parent = boards[i / kBoardFiders];
        boards.append(Place(2, NodeOf(parent)));
        Connect(boards.last(), 2, i % kBoardFiders);
    }
}

void BM_PlaceAndConnectShield(benchmark::State& state)
{
    BuildProject();
    state.counters["rows"] = bde()->RecordCount();
    for (auto _ : state) {
        const int rowsMark = bde()->SavePoint();
        const int billMark = FormBase->SpecificationClient->SavePoint();
        const int counter = ProjectBS->ShieldCounter;
        const int s = Place(2, NodeOf(gMain));
        Connect(s, 1, kMainFiders - 1);
        state.PauseTiming();
        NodeOf(s)->Delete();
        ProjectBS->ShieldCounter = counter;
        bde()->SetSavePoint(rowsMark);
        FormBase->SpecificationClient->SetSavePoint(billMark);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PlaceAndConnectShield)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunProgramBenchmarks(argc, argv, [](const TestRuntime& runtime) {
        const QString base = CopyNewProjectBase(runtime, QStringLiteral("bench.mdb"));
        ExecuteOnBase(base, Catalogue().constData());
        BindProjectBase(base, QStringLiteral("BenchBase"));
    });
}
