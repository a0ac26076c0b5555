// The order of a switchgear's panels: positions 0 … n-1 without gaps, the
// input panel standing first numbered 0, moves of one place, and the
// closing of gaps after panels went, for one switchgear or all of them.
#include "boards/ShieldsUnit.h"

#include "boards/KpyPanels.h"
#include "boards/RecordEdits.h"
#include "boards/Shields.h"
#include "data/MainBaseData.h"
#include "normbase/RecData.h"
#include "data/BaseData.h"
#include "platform/Database.h"
#include "platform/Exceptions.h"
#include "platform/Table.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"

namespace {

using RecordEdits::IntegerOf;

void setPosition(TTable* panels, int position)
{
    RecordEdits::Write(panels, [&] { panels->FieldByName(QStringLiteral("IndexShield"))->SetAsInteger(position); });
}

}  // namespace

int TAShieldsUnitForm::CountKpyPanels(int kpyId)
{
    TTable* panels = MainData->EShieldsTable;
    panels->OpenIfClosed();
    panels->SetIndexFieldNames(QStringLiteral("id"));
    int count = 0;
    for (panels->First(); !panels->Eof(); panels->Next())
        if (IntegerOf(panels, "Parent_Kpy") == kpyId)
            ++count;
    return count;
}

void TAShieldsUnitForm::OrderInputPanels(int kpyId)
{
    TTable* panels = MainData->EShieldsTable;
    panels->OpenIfClosed();
    panels->SetIndexFieldNames(QStringLiteral("Parent_Kpy;IndexInShield"));
    if (!panels->FindKey({kpyId, 0}))
        return;
    const int first = IntegerOf(panels, "id");
    const int firstPosition = IntegerOf(panels, "IndexShield");
    if (!panels->FindKey({kpyId, 1}))
        return;
    const int second = IntegerOf(panels, "id");
    if (firstPosition <= IntegerOf(panels, "IndexShield"))
        return;
    panels->SetIndexFieldNames(QStringLiteral("id"));
    for (const auto& [id, number] : {std::pair{first, 1}, std::pair{second, 0}}) {
        panels->FindKey({id});
        const int place = number;  // clang before 16 refuses a lambda capturing a structured binding
        RecordEdits::Write(panels, [&] { panels->FieldByName(QStringLiteral("IndexInShield"))->SetAsInteger(place); });
    }
}

void TAShieldsUnitForm::ToolButton7Click()
{
    MovePanelDown();
    CurrentFromBaseTree();
}

void TAShieldsUnitForm::ToolButton9Click()
{
    MovePanelUp();
    CurrentFromBaseTree();
}

void TAShieldsUnitForm::MovePanelDown()
{
    MovePanel(true);
}

void TAShieldsUnitForm::MovePanelUp()
{
    MovePanel(false);
}

void TAShieldsUnitForm::MovePanel(bool down)
{
    TTreeNode* node = TreeView->Selected();
    const RecData* record = node ? node->Data<RecData>() : nullptr;
    if (!record || node->HasChildren())
        return;
    TTreeNode* other = down ? node->GetNextSibling() : node->GetPrevSibling();
    if (!other)
        return;  // the last panel down, the first up
    const int kpyId = record->ParentId;
    const int from = node->Index();
    const int to = other->Index();
    TTable* panels = MainData->EShieldsTable;
    try {
        TTransaction transaction(MainData->Database1);
        panels->OpenIfClosed();
        panels->SetIndexFieldNames(QStringLiteral("Parent_Kpy;IndexShield"));
        if (!panels->FindKey({kpyId, to}))
            return;
        const int passed = IntegerOf(panels, "id");
        if (!panels->FindKey({kpyId, from}))
            return;
        setPosition(panels, to);
        panels->SetIndexFieldNames(QStringLiteral("id"));
        panels->FindKey({passed});
        setPosition(panels, from);
        OrderInputPanels(kpyId);
        transaction.Commit();
    } catch (const Exception& e) {
        ReportWriteFailure(e);
        return;
    }
    // The neighbour changes place, so the selected node keeps its selection.
    TTreeNode* root = node->Parent();
    root->takeChild(to);
    root->insertChild(from, other);
    ReselectOtherTrees();
}

void TAShieldsUnitForm::RenumberKpyPanels(TcxVerticalGrid* grid, int kpyId)
{
    const int savedId = BaseData->CurrentId;
    const QString savedTable = BaseData->CurrentTableName;
    BaseData->CurrentId = kpyId;
    BaseData->CurrentTableName = QStringLiteral("EKpy");
    const int count = BaseData->CurrentKpyShieldCount();
    TTable* panels = MainData->EShieldsTable;
    panels->Close();
    panels->Open();
    // The search above a gap ends at the switchgear's highest position.
    int highest = -1;
    panels->SetIndexFieldNames(QStringLiteral("id"));
    for (panels->First(); !panels->Eof(); panels->Next())
        if (IntegerOf(panels, "Parent_Kpy") == kpyId)
            highest = std::max(highest, IntegerOf(panels, "IndexShield"));
    panels->SetIndexFieldNames(QStringLiteral("Parent_Kpy;IndexShield"));
    for (int i = 0; i < count; ++i) {
        if (panels->FindKey({kpyId, i}))
            continue;
        for (int j = i + 1; j <= highest; ++j)
            if (panels->FindKey({kpyId, j})) {
                setPosition(panels, i);
                break;
            }
    }
    BaseData->CurrentId = savedId;
    BaseData->CurrentTableName = savedTable;
    if (grid)
        SyncPanelRows(grid, kpyId);
}

void TAShieldsUnitForm::SyncPanelRows(TcxVerticalGrid* grid, int kpyId)
{
    TcxCustomRow* device = grid->RowByCaption(QStringLiteral("Устройство КРУ"));
    if (!device)
        return;
    TTable* panels = MainData->EShieldsTable;
    panels->OpenIfClosed();
    panels->SetIndexFieldNames(QStringLiteral("Parent_Kpy;IndexShield"));
    for (int i = 0; i < device->Count(); ++i) {
        auto* row = dynamic_cast<TcxEditorRow*>(device->Rows(i));
        if (!row || !panels->FindKey({kpyId, i}))
            continue;
        row->SetCaption(QStringLiteral("РУ  ") + QString::number(i));
        row->SetValue(panels->FieldByName(QStringLiteral("ShieldName"))->AsString());
    }
}

void TAShieldsUnitForm::RenumberAllDevices()
{
    QList<int> ids;
    KpyPanels::ForEachKpy([&](TTable*, int kpyId) { ids << kpyId; });
    if (ids.isEmpty())
        return;
    TTransaction transaction(MainData->Database1);
    for (int kpyId : ids)
        RenumberKpyPanels(nullptr, kpyId);
    transaction.Commit();
}
