// The structure editor's feeder tree: adding a feeder, leaving a feeder
// node (a pending new feeder is discarded there), deleting a feeder,
// closing gaps in the positions, the record steps of a copy, and the mirror
// rows "Фидер  " + position that the record grids of FormBase, the
// switchboard chooser and the switchgear editor show under "Устройство".
#include "boards/Fider.h"
#include "data/BaseData.h"

#include "boards/RecordEdits.h"
#include "boards/Shields.h"
#include "boards/ShieldsUnit.h"
#include "data/MainBaseData.h"
#include "normbase/RecDataFider.h"
#include "normbase/dbBase.h"
#include "platform/Database.h"
#include "widgets/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/Table.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"

#include <QToolButton>

#include <memory>

namespace {

const QString kDeviceRow = QStringLiteral("Устройство");
// The two trailing spaces are part of the caption. Mirror rows are found by comparing whole
// captions, and SaveSelectedFider builds the same text, so all of them must change together.
const QString kFiderRow = QStringLiteral("Фидер  ");

// These three give nullptr while their form does not exist; the row helpers below skip a null
// grid.
TcxVerticalGrid* baseGrid() { return FormBase ? FormBase->cxVerticalG : nullptr; }
TcxVerticalGrid* chooserGrid() { return ShieldsForm ? ShieldsForm->cxVerticalGrid1 : nullptr; }
TcxVerticalGrid* unitGrid() { return AShieldsUnitForm ? AShieldsUnitForm->cxVerticalGrid : nullptr; }

TcxCustomRow* deviceRow(TcxVerticalGrid* grid)
{
    return grid ? grid->RowByCaption(kDeviceRow) : nullptr;
}

// Removes the first row with this caption and stops there, as the removal shifts the rows that the
// loop index counts.
void removeMirrorRow(TcxVerticalGrid* grid, const QString& caption)
{
    TcxCustomRow* device = deviceRow(grid);
    if (!device)
        return;
    for (int i = 0; i < device->Count(); ++i) {
        if (device->Rows(i)->Caption() == caption) {
            grid->RemoveRow(device->Rows(i));
            return;
        }
    }
}

}  // namespace

void TPFider::TreeViewFiderGetImageIndex(TTreeNode* node)
{
    // Image 1 is for the root and for nodes with children, image 0 for a feeder, which is a leaf
    // below the root.
    const bool onlyRoot = TreeViewFider->Count() == 1;
    node->ImageIndex = (node->Level() == 0 || node->HasChildren() || onlyRoot) ? 1 : 0;
}

void TPFider::TreeViewFiderGetSelectedIndex(TTreeNode* node)
{
    TTreeView::SelectedAsImage(node);
}

void TPFider::TreeViewFiderChanging(TTreeNode* node)
{
    try {
        // `node` is the node being entered. A refused write is reported here and does not escape
        // from the tree's event; the change of node is not stopped.
        LeaveFiderNode(node, TreeViewFider, unitGrid(), chooserGrid(), baseGrid());
    } catch (const Exception& e) {
        ReportWriteFailure(e);
    }
}

void TPFider::Button3Click()
{
    TTreeNode* root = TreeViewFider->GetFirstNode();
    if (!root)
        return;
    int boardId = 0;
    QString boardTable;
    // With only the root in the tree there is no feeder to ask for its board, so the current
    // record of BaseData names it. Otherwise the selected feeder's data does, and a selected node
    // without such data adds nothing.
    if (TreeViewFider->Count() == 1) {
        boardId = BaseData->CurrentId;
        boardTable = BaseData->CurrentTableName;
    } else {
        TTreeNode* selected = TreeViewFider->Selected();
        const RecDataFider* data = selected ? selected->Data<RecDataFider>() : nullptr;
        if (!data)
            return;
        boardId = data->idShieldTable;
        boardTable = data->TableNameShield;
    }
    // A feeder belongs to one of the seven board tables; any other name has
    // no owner column and gets no row.
    if (TBaseData::FiderParentField(boardTable).isEmpty())
        return;
    try {
        AddNewFider(TreeViewFider, baseGrid(), boardId, boardTable, unitGrid(), chooserGrid());
    } catch (const Exception& e) {
        // AddNewFider raises this flag before it writes the row, so a refused write has to take it
        // back; otherwise the next change of node would try to discard a feeder that was not
        // added.
        NewFiderPending = false;
        ReportWriteFailure(e);
    }
}

void TPFider::AddNewFider(TTreeView* tree, TcxVerticalGrid* baseGrid, int boardId, const QString& boardTable,
                          TcxVerticalGrid* unitGrid, TcxVerticalGrid* chooserGrid)
{
    TTreeNode* root = tree->GetFirstNode();
    if (!root)
        return;
    FiderDeleted = false;
    NewFiderPending = true;
    // The row is committed before the tree gets its node, so a refused write leaves no node
    // without a record.
    const int newId = AppendNewFiderRecord(baseGrid, chooserGrid, boardId, boardTable, unitGrid);
    pendingFiderId_ = newId;
    auto data = std::make_unique<RecDataFider>();
    data->idFiderTable = newId;
    data->idShieldTable = boardId;
    data->TableNameShield = boardTable;
    TTreeNode* node = tree->AddChild(root, QString());
    node->SetData(std::move(data));
    // Has to be set, with the data attached, before Select: LeaveFiderNode runs on that selection
    // and discards the pending feeder when the entered node's index differs from NewFiderIndex.
    NewFiderIndex = node->Index();
    node->Select();
    // One pending feeder at a time: the button comes back when the feeder is saved, left or
    // deleted.
    Button3->setEnabled(false);
    MainData->ElFiderTable->Close();
    if (TTreeNode* selected = tree->Selected())
        SelectedFiderIndex = selected->Index();
}

// Adds an empty feeder row at the end of the board, then its mirror rows, and returns the new id.
// Purpose and pole count start at -1, "not chosen", and the device flags at false.
int TPFider::AppendNewFiderRecord(TcxVerticalGrid* baseGrid, TcxVerticalGrid* chooserGrid, int boardId,
                                  const QString& boardTable, TcxVerticalGrid* unitGrid)
{
    const QString owner = TBaseData::FiderParentField(boardTable);
    const QString position = TBaseData::FiderParentIndexField(boardTable);
    TTable* fiders = MainData->ElFiderTable;
    int newId = 1;
    {
        TTransaction transaction(MainData->Database1);
        // Counted before the append, so the count is the new row's position: positions start at 0,
        // and a board with feeders 0, 1 and 2 gets 3. It also precedes the index change below, as
        // counting may move the table.
        const int count = owner.isEmpty() ? 0 : BaseData->CountFidersOf(fiders, boardTable, boardId);
        fiders->OpenIfClosed();
        fiders->SetIndexFieldNames(QStringLiteral("id"));
        // In id order the last row holds the highest id: after 41 comes 42, and an empty table
        // starts at 1.
        fiders->Last();
        if (fiders->RecordCount() > 0)
            newId = fiders->FieldByName(QStringLiteral("id"))->AsInteger() + 1;
        fiders->Append();
        fiders->FieldByName(QStringLiteral("id"))->SetAsInteger(newId);
        fiders->FieldByName(QStringLiteral("Name"))->SetAsString(QString());
        fiders->FieldByName(QStringLiteral("FiderType"))->SetAsInteger(-1);
        fiders->FieldByName(QStringLiteral("PoleCount"))->SetAsInteger(-1);
        if (!owner.isEmpty()) {
            fiders->FieldByName(owner)->SetAsInteger(boardId);
            fiders->FieldByName(position)->SetAsInteger(count);
        }
        fiders->FieldByName(QStringLiteral("SafeAutomat"))->SetAsInteger(0);
        fiders->FieldByName(QStringLiteral("ConnectionToPhase"))->SetAsInteger(0);
        for (const char* flag : {"IsSafeAutomat", "IsSafeFuse", "IsKnifeSwitch", "IsStarter", "IsUzo",
                                 "IsFrequenceTransformer"})
            fiders->FieldByName(QString::fromLatin1(flag))->SetAsBoolean(false);
        try {
            fiders->Post();
        } catch (...) {
            // Takes the table out of its unfinished append before the error goes on to the caller;
            // the commit and the mirror rows below are then not reached.
            fiders->Cancel();
            throw;
        }
        transaction.Commit();
    }
    AddFiderRowToShieldGrids(baseGrid, chooserGrid, QString(), unitGrid);
    return newId;
}

void TPFider::AddFiderRowToShieldGrids(TcxVerticalGrid* baseGrid, TcxVerticalGrid* chooserGrid, const QString& value,
                                       TcxVerticalGrid* unitGrid)
{
    for (TcxVerticalGrid* grid : {baseGrid, chooserGrid, unitGrid}) {
        TcxCustomRow* device = deviceRow(grid);
        if (!device)
            continue;
        TcxEditorRow* row = grid->AddEditor(device);
        // The row is already added when it is counted, so the number starts at 0: with three
        // feeder rows present, Count is 4 and the caption ends in 3, matching the stored position.
        row->SetCaption(kFiderRow + QString::number(device->Count() - 1));
        if (!value.isEmpty())
            row->SetValue(value);
    }
}

// Called with the node being entered. It first undoes an unsaved edit of the feeder left behind,
// then discards a pending new feeder, and last notes the entered node as the one shown. The order
// matters, since the first two steps still need the old SelectedFiderIndex and SavedFiderName.
void TPFider::LeaveFiderNode(TTreeNode* node, TTreeView* tree, TcxVerticalGrid* unitGrid,
                             TcxVerticalGrid* chooserGrid, TcxVerticalGrid* baseGrid)
{
    if (!node || !tree)
        return;
    TTreeNode* root = tree->GetFirstNode();
    // Indices count among siblings, so the root's can equal that of the feeder being edited; the
    // test for children tells that move apart from staying on the same feeder.
    if (FiderEdited && (node->Index() != SelectedFiderIndex || node->HasChildren())) {
        // The index was noted earlier and the tree may have shrunk since, hence the range test.
        if (root && SelectedFiderIndex >= 0 && SelectedFiderIndex < root->Count())
            root->Item(SelectedFiderIndex)->SetText(SavedFiderName);
        DropHeldDemotion();
        FiderEdited = false;
        CheckKpySections();
    }
    if (node->Index() != NewFiderIndex && NewFiderPending && !FiderDeleted) {
        // Lowered before the discard, which deletes a tree node: a change of selection raised by
        // that must not start a second discard.
        NewFiderPending = false;
        NewFiderIndex = -1;
        if (root && root->HasChildren()) {
            // The ids were chosen for the feeder being thrown away; left in place, they could be
            // saved into another one.
            AutomatId = UzoId = KnifeSwitchId = FuzeId = 0;
            DiscardPendingFider(node, unitGrid, chooserGrid, baseGrid);
        }
        // Only now, because DiscardPendingFider finds both the row and the node by this id.
        pendingFiderId_ = 0;
        Button3->setEnabled(true);
    }
    if (node->HasChildren() || tree->Count() == 1) {
        cxVerticalGridFider->ClearRows();
    } else {
        // Remembered so that an edit left unsaved can be undone in the tree when the next node is
        // entered.
        SavedFiderName = node->Text();
        SelectedFiderIndex = node->Index();
        ShownAutomat.clear();
        ShownUzo.clear();
        ShownKnifeSwitch.clear();
        ShownFuze.clear();
    }
}

void TPFider::DiscardPendingFider(TTreeNode* keep, TcxVerticalGrid* unitGrid, TcxVerticalGrid* chooserGrid,
                                  TcxVerticalGrid* baseGrid)
{
    // The pending feeder goes by its own id, whatever rows were added since;
    // its mirror rows by its position.
    TTable* fiders = MainData->ElFiderTable;
    QString caption;
    {
        TTransaction transaction(MainData->Database1);
        fiders->OpenIfClosed();
        fiders->SetIndexFieldNames(QStringLiteral("id"));
        // When the row is already gone the caption stays empty and the grids are left alone, but
        // the tree is still searched for the node.
        if (fiders->FindKey({pendingFiderId_})) {
            TTreeNode* root = TreeViewFider->GetFirstNode();
            // Any feeder node would do for the table name, as the tree shows one board; the first
            // is taken.
            const RecDataFider* data = root && root->HasChildren() ? root->Item(0)->Data<RecDataFider>() : nullptr;
            const QString position = data ? TBaseData::FiderParentIndexField(data->TableNameShield) : QString();
            if (!position.isEmpty())
                caption = kFiderRow + fiders->FieldByName(position)->AsString();
            // The caption above is read first, because the position is lost with the row.
            fiders->Delete();
        }
        transaction.Commit();
    }
    if (!caption.isEmpty())
        for (TcxVerticalGrid* grid : {unitGrid, chooserGrid, baseGrid})
            removeMirrorRow(grid, caption);
    TTreeNode* root = TreeViewFider->GetFirstNode();
    for (int i = root ? root->Count() - 1 : -1; i >= 0; --i) {
        const RecDataFider* data = root->Item(i)->Data<RecDataFider>();
        // The node being entered is spared even if it carries the pending id, since the change of
        // selection in progress is still using it.
        if (data && data->idFiderTable == pendingFiderId_ && root->Item(i) != keep) {
            root->Item(i)->Delete();
            break;
        }
    }
}

void TPFider::ReportWriteFailure(const Exception& e)
{
    Dialogs::MessageBox(e.Message(), QStringLiteral("Ошибка"), Dialogs::mbOK, Dialogs::mtError);
}

// The row is chosen by `fiderId`, but the board and the tree node come from the selection, so the
// two must mean the same feeder. The table name passed in is not used.
void TPFider::DeleteSelectedFider(TTreeView* tree, TcxVerticalGrid* baseGrid, int fiderId, const QString&,
                                  TcxVerticalGrid* unitGrid, TcxVerticalGrid* chooserGrid)
{
    TTreeNode* node = tree ? tree->Selected() : nullptr;
    const RecDataFider* data = node ? node->Data<RecDataFider>() : nullptr;
    if (!data)
        return;
    const int boardId = data->idShieldTable;
    const QString boardTable = data->TableNameShield;
    TTable* fiders = MainData->ElFiderTable;
    fiders->OpenIfClosed();
    fiders->SetIndexFieldNames(QStringLiteral("id"));
    if (!fiders->FindKey({fiderId}))
        return;
    {
        // The row, the closed gap and the board's flags go together.
        TTransaction transaction(MainData->Database1);
        fiders->Delete();
        // The gap is closed before the check because the board rules look at the last position, n
        // - 1: with four feeders left, they ask whether the sectional switch stands at 3, which
        // needs positions without holes.
        CloseFiderGaps(boardId, boardTable);
        CheckFiderErrors(boardId, boardTable);
        transaction.Commit();
    }
    // Raised before the node goes: if the deletion moves the selection, LeaveFiderNode sees the
    // flag and does not discard a pending feeder.
    FiderDeleted = true;
    // The index has to be taken while the node is still in the tree; it names the mirror row by
    // position.
    const QString caption = kFiderRow + QString::number(node->Index());
    for (TcxVerticalGrid* grid : {baseGrid, unitGrid, chooserGrid})
        removeMirrorRow(grid, caption);
    if (NewFiderPending) {
        Button3->setEnabled(true);
        NewFiderPending = false;
    }
    // `data` belongs to the node, so it is read before node->Delete() below.
    if (data->idFiderTable == pendingFiderId_)
        pendingFiderId_ = 0;
    // The deleted feeder's unsaved edit goes with it; no other node takes
    // its saved name.
    FiderEdited = false;
    node->Delete();
    ReselectHostTrees();
}

void TPFider::RenumberFiderPositions()
{
    {
        TTransaction transaction(MainData->Database1);
        CloseFiderGaps(BaseData->CurrentId, BaseData->CurrentTableName);
        transaction.Commit();
    }
    // After the commit, so that whatever the trees load on selection sees the new positions.
    ReselectHostTrees();
}

// Gives the board's feeders the positions 0 to n - 1 in their present order. It opens no
// transaction of its own; DeleteSelectedFider and RenumberFiderPositions call it inside theirs.
void TPFider::CloseFiderGaps(int boardId, const QString& boardTable)
{
    const QString owner = TBaseData::FiderParentField(boardTable);
    const QString position = TBaseData::FiderParentIndexField(boardTable);
    if (owner.isEmpty())
        return;
    TTable* fiders = MainData->ElFiderTable;
    fiders->OpenIfClosed();
    fiders->SetIndexFieldNames(owner + QLatin1Char(';') + position);
    // The board's rows in position order, then each given its place.
    QList<QPair<int, int>> rows;  // id, position
    // The rows are collected before any is written: the active index contains the position, so
    // changing it during the walk would move rows under the cursor.
    if (fiders->FindKey({boardId})) {
        // The index runs on into the next board's rows, so the walk ends at the first row with
        // another owner or none.
        for (; !fiders->Eof() && !fiders->FieldByName(owner)->IsNull()
               && fiders->FieldByName(owner)->AsInteger() == boardId;
             fiders->Next())
            rows.append({fiders->FieldByName(QStringLiteral("id"))->AsInteger(),
                         fiders->FieldByName(position)->IsNull() ? -1 : fiders->FieldByName(position)->AsInteger()});
    }
    fiders->SetIndexFieldNames(QStringLiteral("id"));
    for (int i = 0; i < rows.size(); ++i) {
        // Positions 0, 2, 3 become 0, 1, 2 with two writes, as the first already fits. A row
        // without a position was read as -1, which matches no place, so it is always numbered.
        if (rows[i].second == i || !fiders->FindKey({rows[i].first}))
            continue;
        RecordEdits::Write(fiders, [&] { fiders->FieldByName(position)->SetAsInteger(i); });
    }
}

void TPFider::ReselectHostTrees()
{
    const QList<TTreeView*> trees = {FormBase ? FormBase->TreeView1 : nullptr,
                                     ShieldsForm ? ShieldsForm->TreeView1 : nullptr,
                                     AShieldsUnitForm ? AShieldsUnitForm->TreeView : nullptr};
    for (TTreeView* tree : trees) {
        TTreeNode* selected = tree ? tree->Selected() : nullptr;
        if (!selected)
            continue;
        tree->SetSelected(nullptr);
        tree->SetSelected(selected);
    }
}

// Appends the values of the row in field order and returns true, but only for an outgoing feeder;
// otherwise `list` is left as it was. Pass an empty list, because AppendFiderCopy matches entry i
// to field i.
bool TPFider::ReadOutgoingFiderFields(TTable* table, QStringList& list, int fiderId)
{
    table->OpenIfClosed();
    table->SetIndexFieldNames(QStringLiteral("id"));
    if (!table->FindKey({fiderId}))
        return false;
    TField* type = table->FieldByName(QStringLiteral("FiderType"));
    if (type->IsNull() || type->AsInteger() != 2)
        return false;
    for (int i = 0; i < table->FieldCount(); ++i) {
        TField* field = table->Fields(i);
        // A null field goes in as a null string, which AppendFiderCopy turns back into a cleared
        // field.
        list << (field->IsNull() ? QString() : field->AsString());
    }
    return true;
}

void TPFider::AppendFiderCopy(TTable* table, const QStringList& list, int boardId, const QString& boardTable)
{
    const QString position = TBaseData::FiderParentIndexField(boardTable);
    // A copy nobody owns would be lost in the base: an unknown board table
    // gets none.
    if (position.isEmpty())
        return;
    TTransaction transaction(MainData->Database1);
    table->OpenIfClosed();
    // Taken before the append, so that the copy itself is not counted: on a board with five
    // feeders it gets position 5.
    const int count = BaseData->CountFidersOf(table, boardTable, boardId);
    table->SetIndexFieldNames(QStringLiteral("id"));
    table->Last();
    const int newId = table->RecordCount() > 0 ? table->FieldByName(QStringLiteral("id"))->AsInteger() + 1 : 1;
    table->Append();
    try {
        table->FieldByName(QStringLiteral("id"))->SetAsInteger(newId);
        // Starts at 1 to keep the new id, the first field being taken as the id column. A list
        // shorter or longer than the table is copied only as far as both reach.
        for (int i = 1; i < list.size() && i < table->FieldCount(); ++i) {
            if (list[i].isNull())
                table->Fields(i)->Clear();
            else
                table->Fields(i)->SetAsString(list[i]);
        }
        // Must follow the loop, which has just copied the position the source had on its board.
        table->FieldByName(position)->SetAsInteger(count);
        table->Post();
    } catch (...) {
        table->Cancel();
        throw;
    }
    transaction.Commit();
}

void TPFider::AddFiderNode(const QString& boardTable, int boardId)
{
    TTreeNode* root = TreeViewFider->GetFirstNode();
    if (!root)
        return;
    FiderDeleted = false;
    TTable* fiders = MainData->ElFiderTable;
    auto data = std::make_unique<RecDataFider>();
    // The table has to stand on the feeder being shown: id and name are read from its current
    // record, with no lookup here.
    data->idFiderTable = fiders->FieldByName(QStringLiteral("id"))->AsInteger();
    data->idShieldTable = boardId;
    data->TableNameShield = boardTable;
    TTreeNode* node = TreeViewFider->AddChild(root, fiders->FieldByName(QStringLiteral("Name"))->AsString());
    node->SetData(std::move(data));
    // Set before Select, as in AddNewFider, but NewFiderPending is not raised here: this row is
    // already complete and is not discarded when its node is left.
    NewFiderIndex = node->Index();
    TreeViewFider->SetSelected(nullptr);
    node->Select();
    // Closed only after the last read from the record; the methods here that use the table later
    // call OpenIfClosed first.
    fiders->Close();
}
