// Free feeders of a project switchboard: its outgoing feeders that nothing
// hangs on yet, listed as a tree to pick one from, and the question whether
// one of a given pole count exists.
#include "boards/Shields.h"

#include "editing/EquipmentForm.h"
#include "data/ApplicationBases.h"
#include "normbase/RecDataFider.h"
#include "data/BaseData.h"
#include "platform/ClientDataSet.h"
#include "platform/Table.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"

// Visits the free outgoing feeders of the switchboard of BDEClient row R in
// the order of its panels and positions (poleCount -1: any pole count). For
// a switchgear of two or more panels the chosen board is left on the last
// panel found.
void TShieldsForm::ForEachFreeFider(int shieldRowId, int poleCount, const std::function<void(const FreeFider&)>& visit)
{
    const bool kpy = ChosenTableName == QStringLiteral("EKpy");
    const int panels = kpy ? KpyShieldCount() : 1;
    const int kpyId = ChosenId;
    TClientDataSet* rows = BaseData->BDEClient;
    TTable* fiders = ApplicationData->ElFiderTable;
    // The switchgear's record is looked up once; its panels one by one.
    bool kpyFound = false;
    if (panels >= 2) {
        TTable* general = ApplicationData->Table1;
        kpyFound = BaseData->OpenTableIndexed(general, QStringLiteral("EKpy"), 0, -1) && general->FindKey({kpyId});
    }
    for (int i = 0; i < panels; ++i) {
        if (panels >= 2) {
            if (kpyFound) {
                TTable* shields = ApplicationData->EShieldsTable;
                shields->OpenIfClosed();
                shields->SetIndexFieldNames(QStringLiteral("Parent_Kpy;IndexShield"));
                if (shields->FindKey({kpyId, i})) {
                    ChosenId = shields->FieldByName(QStringLiteral("idShield"))->AsInteger();
                    ChosenTableName = shields->FieldByName(QStringLiteral("TableNameShield"))->AsString();
                }
            }
        }
        const QString owner = FiderParentField();
        if (owner.isEmpty())
            continue;  // no board table: no feeders to list
        const int count = CountShieldFiders();
        fiders->OpenIfClosed();
        fiders->SetIndexFieldNames(owner + ';' + FiderParentIndexField());
        rows->OpenIfClosed();
        rows->SetIndexFieldNames(QStringLiteral("idFiderTable;Parent"));
        for (int j = 0; j < count; ++j) {
            if (!fiders->FindKey({ChosenId, j}) || fiders->FieldByName(QStringLiteral("FiderType"))->AsInteger() != 2)
                continue;
            if (poleCount >= 0 && fiders->FieldByName(QStringLiteral("PoleCount"))->AsInteger() != poleCount)
                continue;
            const int fiderId = fiders->FieldByName(QStringLiteral("id"))->AsInteger();
            if (!rows->FindKey({fiderId, shieldRowId}) || rows->FieldByName(QStringLiteral("isConnectionFider"))->AsBoolean())
                continue;
            visit({fiderId, rows->FieldByName(QStringLiteral("id"))->AsInteger(),
                   fiders->FieldByName(QStringLiteral("Name"))->AsString(), j + 1, panels >= 2 ? i + 1 : 0});
        }
    }
}

QString TShieldsForm::FreeFiderText(const FreeFider& fider)
{
    const QString place = fider.panel > 0
                              ? QStringLiteral("РУ %1, фидер %2").arg(fider.panel).arg(fider.position)
                              : QStringLiteral("Фидер %1").arg(fider.position);
    return place + QStringLiteral(": ") + fider.name;
}

TTreeNode* TShieldsForm::FillFreeFiders(TTreeView* tree, TcxVerticalGrid* grid, int shieldRowId, int poleCount)
{
    tree->BeginUpdate();
    tree->Clear();
    TTreeNode* root = tree->AddChild(nullptr, QStringLiteral("База оборудования"));
    TTreeNode* board = tree->AddChild(root, ChosenItemName());
    ForEachFreeFider(shieldRowId, poleCount, [&](const FreeFider& fider) {
        auto data = std::make_unique<RecDataFider>();
        data->idFiderTable = fider.fiderId;
        data->idShieldTable = ChosenId;
        data->idProjectShield = shieldRowId;
        data->idProjectRow = fider.rowId;
        data->TableNameShield = ChosenTableName;
        tree->AddChild(board, FreeFiderText(fider))->SetData(std::move(data));
    });
    tree->FullExpand();
    tree->EndUpdate();
    grid->ClearRows();
    return board;
}

void TShieldsForm::FillFreeFiderTree(TTreeView* tree, TcxVerticalGrid* grid, int shieldRowId)
{
    TTreeNode* board = FillFreeFiders(tree, grid, shieldRowId, -1);
    if (board->HasChildren())
        board->GetFirstChild()->Select();
}

void TShieldsForm::FillFreeFiderTreeByPoles(int shieldRowId, int poleCount)
{
    FillFreeFiders(Equipment->TreeView1, Equipment->cxEquipment, shieldRowId, poleCount);
}

bool TShieldsForm::HasFreeOutFider(int shieldRowId, int phaseCount)
{
    // The same feeders the tree by poles lists, so that a yes always finds
    // a feeder to connect to.
    const int savedId = ChosenId;
    const QString savedTable = ChosenTableName;
    bool found = false;
    ForEachFreeFider(shieldRowId, phaseCount, [&](const FreeFider&) { found = true; });
    ChosenId = savedId;
    ChosenTableName = savedTable;
    TClientDataSet* rows = BaseData->BDEClient;
    rows->SetIndexFieldNames(QStringLiteral("id"));
    rows->FindKey({shieldRowId});
    return found;
}
