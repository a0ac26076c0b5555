// Adding and deleting panels of the switchgear open in the editor: the
// checks of a new panel's board, its EShields row at the next position and
// the switchgear's counts, each command in one transaction of the normative
// base; the tree and the record grid follow only what was written.
#include "boards/ShieldsUnit.h"
#include "data/BaseData.h"
#include "widgets/GridRows.h"

#include "boards/KpyPanels.h"
#include "boards/RecordEdits.h"
#include "boards/Shields.h"
#include "data/BoardStructure.h"
#include "data/MainBaseData.h"
#include "normbase/RecData.h"
#include "normbase/dbBase.h"
#include "platform/Database.h"
#include "platform/Exceptions.h"
#include "platform/Table.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"

namespace {

using RecordEdits::IntegerOf;

// The panel rows of the grid hang under the row with this caption. Where the grid has no such row,
// the base and the tree are still changed and only the grid rows are skipped.
const QString kKpyRow = QStringLiteral("Устройство КРУ");

bool showing(const QWidget* window)
{
    return window && window->isVisible();
}

// Reads the current record of the table, so the caller must position it first. A null flag counts
// as not set, and a starter alone does not count as a device here.
bool anyDevice(TTable* fiders)
{
    for (const char* flag : {"IsSafeAutomat", "IsUzo", "IsKnifeSwitch", "IsSafeFuse"}) {
        TField* f = fiders->FieldByName(QString::fromLatin1(flag));
        if (!f->IsNull() && f->AsBoolean())
            return true;
    }
    return false;
}

}  // namespace

void TAShieldsUnitForm::Button3Click()
{
    if (showing(ShieldsForm))
        return;
    // Tag 2 makes the chooser's OK hand the selected board to AddChosenPanel instead of placing it
    // in a project, so it must be set before the modal loop starts.
    ShieldsForm->Tag = 2;
    FormBase->BuildShieldPickerTree(ShieldsForm->TreeView1);
    if (TTreeNode* boards = TShieldsForm::FindNodeByText(ShieldsForm->TreeView1, QStringLiteral("Щиты"))) {
        boards->Select();
        boards->Expand(false);
    }
    ShieldsForm->ShowModal();
}

// A returned text is a refusal: the chooser shows it and stays open. An empty text closes the
// chooser, and stands both for success and for a stop without a refusal, such as a record not
// found or a write failure already reported here. CurrentId and CurrentTableName are left changed;
// the chooser's OK handler puts them back.
QString TAShieldsUnitForm::AddChosenPanel(int boardId, const QString& boardTable)
{
    const int kpyId = KpyId;
    const QString owner = TBaseData::FiderParentField(boardTable);
    TTreeNode* root = TreeView->GetFirstNode();
    if (owner.isEmpty() || !root)
        return {};
    // The questions to BaseData take no arguments and go by its current record: first the
    // switchgear for the section check, then the board for its feeders.
    BaseData->CurrentId = kpyId;
    const bool sectioned = BaseData->CurrentKpyIsSection();
    TTable* board = MainData->Table1;
    if (!BaseData->OpenTableIndexed(board, boardTable, 0, -1) || !board->FindKey({boardId}))
        return {};
    const QString name = board->FieldByName(QStringLiteral("Name"))->AsString();
    BaseData->CurrentId = boardId;
    BaseData->CurrentTableName = boardTable;
    const int n = BaseData->CountFidersOfCurrentShield();
    if (n == 0)
        return QStringLiteral("Не возможно добавить распределительное устройство!\n Нет защитных устройств.");
    bool unmarked = false;
    // The flag is set anew at each position, so the callback returns false at the first feeder
    // without a device to keep a later one from overwriting it. A position with no feeder does not
    // count against the board.
    BoardStructure::WalkPositions(MainData->ElFiderTable, owner, boardId, n, [&](bool found) {
        unmarked = found && !anyDevice(MainData->ElFiderTable);
        return !unmarked;
    });
    if (unmarked)
        return QStringLiteral(
            "Не возможно добавить распределительное устройство!\n Не определена марка защитного устройства.");
    const bool boardSectional = BaseData->CurrentShieldHasFiderType3();
    // A switchgear holds at most one sectional panel. An ordinary board still passes when one is
    // present, and a sectional board passes when none is.
    if (sectioned && boardSectional)
        return QStringLiteral("Может быть установлено не более одной панели с секционным выключателем");

    auto data = std::make_unique<RecData>();
    data->ParentId = kpyId;
    data->Id = boardId;
    data->TableName = boardTable;
    data->Name = name;
    // The node goes in and is selected before anything is written, because AddPanelToKpy takes the
    // board and the switchgear from the selected node's record. The handler below deletes it if
    // the write fails.
    TTreeNode* node = TreeView->AddChild(root, name);
    node->SetData(std::move(data));
    node->Select();
    TcxVerticalGrid* grid = FormBase->cxVerticalG;
    TcxCustomRow* device = grid->RowByCaption(kKpyRow);
    // Tells the handler whether the failure came before or after the grid row was added: with 3
    // rows before and 4 now, row 3 is removed; with 3 and 3 nothing is.
    const int rowsBefore = device ? device->Count() : 0;
    try {
        TTransaction transaction(MainData->Database1);
        AddPanelToKpy(grid);
        TTable* kpy = MainData->EKpy;
        kpy->OpenIfClosed();
        kpy->SetIndexFieldNames(QStringLiteral("id"));
        if (kpy->FindKey({kpyId}))
            RecordEdits::Write(kpy, [&] {
                kpy->FieldByName(QStringLiteral("CountShields"))->SetAsInteger(IntegerOf(kpy, "CountShields") + 1);
                // The flag is only ever raised here: adding an ordinary board must not clear what
                // an earlier sectional panel set.
                if (!kpy->FieldByName(QStringLiteral("isSection"))->AsBoolean())
                    kpy->FieldByName(QStringLiteral("isSection"))->SetAsBoolean(boardSectional);
            });
        transaction.Commit();
    } catch (const Exception& e) {
        if (device && device->Attached() && device->Count() > rowsBefore)
            grid->RemoveRow(device->Rows(device->Count() - 1));
        node->Delete();
        ReportWriteFailure(e);
        return {};
    }
    // The node has been selected since before the write. Clearing the selection first makes the
    // second Select a real change, now that the panel's row exists in the base.
    TreeView->SetSelected(nullptr);
    node->Select();
    return {};
}

// Writes the EShields row of the selected panel node, then its grid row. It opens no transaction
// of its own: the caller's covers this row together with the switchgear's counts, and a failure is
// passed on to it.
void TAShieldsUnitForm::AddPanelToKpy(TcxVerticalGrid* grid)
{
    TTreeNode* node = TreeView->Selected();
    const RecData* record = node ? node->Data<RecData>() : nullptr;
    if (!record || TBaseData::FiderParentField(record->TableName).isEmpty())
        return;
    BaseData->CurrentId = record->Id;
    BaseData->CurrentTableName = record->TableName;
    const bool boardSectional = BaseData->CurrentShieldHasFiderType3();
    // Counted before the append. Positions run from 0 without gaps, so with panels at 0 and 1 the
    // new one gets 2.
    const int position = CountKpyPanels(record->ParentId);
    TTable* board = MainData->Table1;
    if (!BaseData->OpenTableIndexed(board, record->TableName, 0, -1) || !board->FindKey({record->Id}))
        return;
    const QString name = board->FieldByName(QStringLiteral("Name"))->AsString();

    TTable* panels = MainData->EShieldsTable;
    panels->OpenIfClosed();
    panels->SetIndexFieldNames(QStringLiteral("id"));
    panels->Last();
    // In id order the last row has the highest id, so 17 gives 18. Being at both ends at once
    // means an empty table, where ids start at 1.
    const int id = panels->Eof() && panels->Bof() ? 1 : IntegerOf(panels, "id") + 1;
    panels->Append();
    try {
        panels->FieldByName(QStringLiteral("id"))->SetAsInteger(id);
        panels->FieldByName(QStringLiteral("idShield"))->SetAsInteger(record->Id);
        panels->FieldByName(QStringLiteral("ShieldName"))->SetAsString(name);
        panels->FieldByName(QStringLiteral("TableNameShield"))->SetAsString(record->TableName);
        panels->FieldByName(QStringLiteral("IndexShield"))->SetAsInteger(position);
        panels->FieldByName(QStringLiteral("Parent_Kpy"))->SetAsInteger(record->ParentId);
        // A sectional board gets 2 and any other 0; the value 1 is the one DeletePanel treats as
        // an input panel.
        panels->FieldByName(QStringLiteral("PurposeShield"))->SetAsInteger(boardSectional ? 2 : 0);
        panels->FieldByName(QStringLiteral("IndexInShield"))->SetAsInteger(-1);
        panels->FieldByName(QStringLiteral("isSectionShield"))->SetAsBoolean(boardSectional);
        panels->Post();
    } catch (...) {
        // Takes the shared table out of its unfinished append before the error goes on to the
        // caller, which then leaves its transaction without a commit.
        panels->Cancel();
        throw;
    }
    if (TcxCustomRow* device = grid ? grid->RowByCaption(kKpyRow) : nullptr)
        AddTextRow(grid, device, QStringLiteral("РУ  ") + QString::number(device->Count()), name, true);
}

void TAShieldsUnitForm::ToolButton6Click()
{
    if (showing(ShieldsForm) || !SelectedPanel())
        return;
    DeletePanel(TreeView, FormBase->cxVerticalG);
    CurrentFromBaseTree();
}

// The node's place among its siblings serves as IndexShield, so the tree must keep the panels in
// the order of the base. Tree and grid are touched only after the commit.
void TAShieldsUnitForm::DeletePanel(TTreeView* tree, TcxVerticalGrid* grid)
{
    TTreeNode* node = tree->Selected();
    const RecData* record = node ? node->Data<RecData>() : nullptr;
    if (!record || node->HasChildren())
        return;
    const int savedId = BaseData->CurrentId;
    const QString savedTable = BaseData->CurrentTableName;
    // Switchgear id and index are copied out because the record belongs to the node and goes with
    // it, while both are still needed afterwards.
    const int kpyId = record->ParentId;
    const int index = node->Index();
    TTable* panels = MainData->EShieldsTable;
    try {
        TTransaction transaction(MainData->Database1);
        panels->OpenIfClosed();
        panels->SetIndexFieldNames(QStringLiteral("Parent_Kpy;IndexShield"));
        if (!panels->FindKey({kpyId, index}))
            return;
        const bool wasInput = IntegerOf(panels, "PurposeShield") == 1;
        const QString boardTable = panels->FieldByName(QStringLiteral("TableNameShield"))->AsString();
        BaseData->CurrentId = IntegerOf(panels, "idShield");
        BaseData->CurrentTableName = boardTable;
        const bool boardSectional =
            !TBaseData::FiderParentField(boardTable).isEmpty() && BaseData->CurrentShieldHasFiderType3();
        // Index and key are set again so that Delete does not depend on where the board's check
        // left the shared table.
        panels->SetIndexFieldNames(QStringLiteral("Parent_Kpy;IndexShield"));
        panels->FindKey({kpyId, index});
        panels->Delete();
        // Positions must stay gapless: after panel 1 of 0, 1, 2 goes, the old 2 becomes 1. No grid
        // is passed, as its rows are brought in line after the commit.
        RenumberKpyPanels(nullptr, kpyId);
        TTable* kpy = MainData->EKpy;
        kpy->OpenIfClosed();
        kpy->SetIndexFieldNames(QStringLiteral("id"));
        if (kpy->FindKey({kpyId})) {
            int countIn = IntegerOf(kpy, "CountInShield");
            if (wasInput && countIn > 0)
                --countIn;
            RecordEdits::Write(kpy, [&] {
                kpy->FieldByName(QStringLiteral("CountShields"))->SetAsInteger(IntegerOf(kpy, "CountShields") - 1);
                kpy->FieldByName(QStringLiteral("CountInShield"))->SetAsInteger(countIn);
                // Clearing the flag relies on AddChosenPanel admitting only one sectional panel.
                if (boardSectional)
                    kpy->FieldByName(QStringLiteral("isSection"))->SetAsBoolean(false);
            });
            // The input panel left standing carries input number 0.
            if (wasInput && countIn == 1)
                KpyPanels::InputOneToZero(kpyId);
        }
        transaction.Commit();
    } catch (const Exception& e) {
        BaseData->CurrentId = savedId;
        BaseData->CurrentTableName = savedTable;
        ReportWriteFailure(e);
        return;
    }
    if (TcxCustomRow* device = grid ? grid->RowByCaption(kKpyRow) : nullptr)
        for (int i = 0; i < device->Count(); ++i)
            if (device->Rows(i)->Caption() == QStringLiteral("РУ  ") + QString::number(index)) {
                // The loop must end after the removal, since the rows behind the removed one
                // shift.
                grid->RemoveRow(device->Rows(i));
                break;
            }
    node->Delete();
    if (grid)
        SyncPanelRows(grid, kpyId);
    BaseData->CurrentId = savedId;
    BaseData->CurrentTableName = savedTable;
}
