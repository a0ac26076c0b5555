// The record a tree's selected node stands for, and what acts on it: the
// structure editors opened from the record grid's button rows. The tree's
// change and the record commands are dbBase_Editing.cpp.
#include "normbase/dbBase.h"

#include "boards/Fider.h"
#include "boards/Shields.h"
#include "boards/ShieldsUnit.h"
#include "data/MainBaseData.h"
#include "normbase/RecData.h"
#include "normbase/RecDataFider.h"
#include "normbase/ImportForm.h"
#include "widgets/Dialogs.h"
#include "platform/Table.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"

#include <QPushButton>
#include <QToolButton>

namespace {

// A null window counts as not showing, so a form pointer can be tested here without a check of its
// own.
bool showing(const QWidget* window)
{
    return window && window->isVisible();
}

// Null comes back for no tree, no selection, or a node without a record, such as a section or
// group heading. The node owns the data, so the pointer must not be used after its tree is
// cleared.
RecData* selectedRecord(TTreeView* tree)
{
    TTreeNode* node = tree ? tree->Selected() : nullptr;
    return node ? node->Data<RecData>() : nullptr;
}

}  // namespace

// On false, id and tableName keep what the caller had in them, so the result has to be checked
// before either is read.
bool TFormBase::SelectedRecord(TTreeView* tree, int& id, QString& tableName)
{
    const RecData* data = selectedRecord(tree);
    if (!data)
        return false;
    id = data->Id;
    tableName = data->TableName;
    return true;
}


void TFormBase::OnKpyStructureClick()
{
    // A new record gets its id only when it is stored, so until then there is no key to look its
    // panels up by.
    if (showing(ImportBaseForm) || isNewRecord)
        return;
    // The chooser's selection counts only while that window is active; otherwise this window's own
    // tree is used if visible, and with neither there is no record.
    const RecData* kpy = showing(ShieldsForm) && ShieldsForm->isActiveWindow() ? selectedRecord(ShieldsForm->TreeView1)
                         : showing(this)                                       ? selectedRecord(TreeView1)
                                                                               : nullptr;
    if (!kpy)
        return;  // the buttons act on a selected record only
    AShieldsUnitForm->TreeView->Clear();
    AShieldsUnitForm->cxVerticalGrid->ClearRows();
    const int kpyId = kpy->Id;
    TTable* table = MainData->Table1;
    // Table1 is shared with the record store, so it is closed and pointed at this record's table
    // before the lookup, and stays there afterwards.
    table->Close();
    table->SetTableName(kpy->TableName);
    table->Open();
    table->SetIndexFieldNames(QStringLiteral("id"));
    if (!table->FindKey({kpyId}))
        return;
    TTreeNode* root = AShieldsUnitForm->TreeView->AddChild(nullptr, table->FieldByName(QStringLiteral("Name"))->AsString());
    // The count below is given no id, so the current record is set first.
    CurrentId = kpyId;
    const int count = CurrentKpyShieldCount();
    TTable* panels = MainData->EShieldsTable;
    panels->OpenIfClosed();
    panels->SetIndexFieldNames(QStringLiteral("Parent_Kpy;IndexShield"));
    // Panels are fetched by position, which also gives the tree its order: a count of 3 tries
    // (kpyId, 0), (kpyId, 1) and (kpyId, 2), and a position without a row is passed over.
    for (int i = 0; i < count; ++i) {
        if (!panels->FindKey({kpyId, i}))
            continue;
        // Id and TableName are those of the switchboard itself, not of the panel row, so
        // LoadShieldFiders can open a node of this tree like one of the other trees.
        auto data = std::make_unique<RecData>();
        data->ParentId = kpyId;
        data->Id = panels->FieldByName(QStringLiteral("idShield"))->AsInteger();
        data->TableName = panels->FieldByName(QStringLiteral("TableNameShield"))->AsString();
        data->Name = panels->FieldByName(QStringLiteral("ShieldName"))->AsString();
        AShieldsUnitForm->TreeView->AddChild(root, data->Name)->SetData(std::move(data));
    }
    AShieldsUnitForm->TreeView->FullExpand();
    AShieldsUnitForm->ShowModal();
}

void TFormBase::OnShieldStructureClick()
{
    if (showing(ImportBaseForm))
        return;
    // LoadShieldFiders makes the selected board the current record. It stays so while the modal
    // dialog runs, and the saved pair is put back after it closes.
    const int savedId = CurrentId;
    const QString savedTable = CurrentTableName;
    if (isNewRecord) {
        Dialogs::MessageBox(QStringLiteral("Перед установкой аппаратуры управления необходимо сохранить щит."),
                            QString(), Dialogs::mbOK, Dialogs::mtNone);
        return;
    }
    if (!selectedRecord(BoardSourceTree()))
        return;  // the buttons act on a selected record only
    PFider->NewFiderPending = false;
    PFider->FiderEdited = false;
    PFider->Button3->setEnabled(true);
    PFider->Button3->setToolTip(QStringLiteral("Добавить новое устройство"));
    LoadShieldFiders();
    PFider->ShownAutomat.clear();
    PFider->ShownUzo.clear();
    PFider->ShownKnifeSwitch.clear();
    PFider->ShownFuze.clear();
    PFider->ShowModal();
    CurrentId = savedId;
    CurrentTableName = savedTable;
}

// The mode and the window's visibility must agree: HostMode 1 with the panel editor hidden falls
// through to this window's tree.
TTreeView* TFormBase::BoardSourceTree()
{
    if (showing(ShieldsForm) && PFider->HostMode == 0)
        return ShieldsForm->TreeView1;
    if (showing(AShieldsUnitForm) && PFider->HostMode == 1)
        return AShieldsUnitForm->TreeView;
    return TreeView1;
}

void TFormBase::LoadShieldFiders()
{
    const RecData* board = selectedRecord(BoardSourceTree());
    // Cleared before the board is checked, so with no selection the editor holds no rows of an
    // earlier board.
    PFider->TreeViewFider->Clear();
    PFider->cxVerticalGridFider->ClearRows();
    if (!board)
        return;
    CurrentId = board->Id;
    CurrentTableName = board->TableName;
    TTreeNode* root = PFider->TreeViewFider->AddChild(nullptr, board->Name);
    TTable* fiders = MainData->ElFiderTable;
    // The parent and position columns depend on the board's table; a table without a parent column
    // leaves just the root node.
    const QString owner = FiderParentField(CurrentTableName);
    const QString position = FiderParentIndexField(CurrentTableName);
    if (owner.isEmpty())
        return;
    const int count = CountFidersOf(fiders, CurrentTableName, CurrentId);
    fiders->OpenIfClosed();
    // The index order must match the key below: owner id first, then position.
    fiders->SetIndexFieldNames(owner + ';' + position);
    for (int p = 0; p < count; ++p) {
        if (!fiders->FindKey({CurrentId, p}))
            continue;
        auto data = std::make_unique<RecDataFider>();
        data->idFiderTable = fiders->Fields(0)->AsInteger();
        data->idShieldTable = CurrentId;
        data->TableNameShield = CurrentTableName;
        data->SafeAutomat = fiders->FieldByName(QStringLiteral("SafeAutomat"))->AsInteger();
        data->Uzo = fiders->FieldByName(QStringLiteral("Uzo"))->AsInteger();
        data->KnifeSwitch = fiders->FieldByName(QStringLiteral("KnifeSwitch"))->AsInteger();
        data->SafeFuse = fiders->FieldByName(QStringLiteral("SafeFuse"))->AsInteger();
        PFider->TreeViewFider->AddChild(root, fiders->FieldByName(QStringLiteral("Name"))->AsString())
            ->SetData(std::move(data));
    }
    PFider->TreeViewFider->FullExpand();
}
