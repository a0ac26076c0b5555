// The switchboard chooser "База данных ( щиты)" as a window: its layout, the
// record of the selected node shown in the grid, and edits of that record
// stored into the normative base with the rename or series move carried
// into FormBase's tree.
#include "boards/Shields.h"
#include "data/BaseData.h"

#include "boards/Switch.h"
#include "data/BoardStructure.h"
#include "data/MainBaseData.h"
#include "normbase/RecData.h"
#include "normbase/dbBase.h"
#include "equipment/Wire.h"
#include "widgets/Dialogs.h"
#include "platform/Table.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"

#include <QPushButton>
#include <QResizeEvent>
#include <QToolBar>

#include <algorithm>

// Decides which records the chooser deals with: selection, stored edits and placement all ask it,
// and a record of another table is neither shown nor written.
bool TShieldsForm::IsChooserTable(const QString& tableName)
{
    return tableName == QStringLiteral("EKpy") || BoardStructure::BoardTables().contains(tableName);
}

void TShieldsForm::RefuseBoard(const QString& reason)
{
    Dialogs::MessageBox(reason, QString(), Dialogs::mbOK, Dialogs::mtWarning);
}

// Works only on the widgets passed in, so it keeps no state. The cancel button may be null, and
// the other button is then centred alone.
void TShieldsForm::LayOutChooser(QWidget* form, QWidget* toolBar, QWidget* tree, TcxVerticalGrid* grid,
                                 QWidget* button, QWidget* cancel)
{
    // For a form of 580 by 430, a tool bar 30 high and a button 24 high, side is 290 - 8 = 282 and
    // tall is 430 - 30 - 96 = 304. A very small form gives 0, not a negative size.
    const int side = std::max(0, form->width() / 2 - button->height() / 3);
    const int tall = std::max(0, form->height() - toolBar->height() - 4 * button->height());
    const int top = toolBar->height();
    toolBar->setGeometry(0, 0, form->width(), toolBar->sizeHint().height());
    tree->setGeometry(2, top, side, tall);
    grid->setGeometry(form->width() / 2 + 2, top, side, tall);
    const int gap = 8;
    // The buttons are centred as one block: two of width 75 make 158 with the gap, so on a form
    // 580 wide they start at 211 and 294.
    const int pair = button->width() + (cancel != nullptr ? gap + cancel->width() : 0);
    const int left = form->width() / 2 - pair / 2;
    button->move(left, tall + 2 * button->height());
    if (cancel != nullptr)
        cancel->move(left + button->width() + gap, tall + 2 * button->height());
    grid->SetHeaderWidth(side / 2);
    form->update();
}

void TShieldsForm::FormCreate()
{
    SetClientSize(580, 430);
    // Lays the form out at once, without waiting for a resize event.
    FormResize();
}

void TShieldsForm::FormResize()
{
    Panel1->setGeometry(rect());
    LayOutChooser(this, ToolBar1, TreeView1, cxVerticalGrid1, Button1, CancelButton);
}

void TShieldsForm::resizeEvent(QResizeEvent* event)
{
    TForm::resizeEvent(event);
    FormResize();
}

void TShieldsForm::TreeView1GetImageIndex(TTreeNode* node)
{
    TTreeView::ImageByChildren(node);
}

void TShieldsForm::TreeView1GetSelectedIndex(TTreeNode* node)
{
    TTreeView::SelectedAsImage(node);
}

// Selecting a node makes its record BaseData's current one and fills the grid. A group node, a
// record of another table or one no longer in the base leaves the grid empty.
void TShieldsForm::TreeView1Change(TTreeNode* node)
{
    // The lock is held while cxVerticalGrid1Edited moves a node, which deletes and selects nodes
    // of this tree.
    if (TreeChangeLocked || !node)
        return;
    const RecData* record = node->Data<RecData>();
    if (record && IsChooserTable(record->TableName)) {
        BaseData->CurrentId = record->Id;
        BaseData->CurrentTableName = record->TableName;
        if (BaseData->OpenTableIndexed(MainData->Table1, record->TableName, 0, -1)
            && MainData->Table1->FindKey({record->Id})) {
            cxVerticalGrid1->ClearRows();
            FormBase->ShowRecordInGrid(TFormBase::NormativeTables(), record->Id, cxVerticalGrid1);
            return;
        }
    }
    cxVerticalGrid1->ClearRows();
}

// Keeps what the edit is about to overwrite. The old series is needed later to find the group the
// item leaves, and the name to build its new node. Editing another row leaves the noted series as
// it was.
void TShieldsForm::NoteEditStart(TcxVerticalGrid* grid, TcxEditorRow* row, QString& oldSeries, QString& itemName)
{
    if (row && row->Caption() == QStringLiteral("Серия"))
        oldSeries = row->Value();
    if (auto* name = dynamic_cast<TcxEditorRow*>(grid->RowByCaption(QStringLiteral("Название"))); name && name->HasValue())
        itemName = name->Value();
}

void TShieldsForm::cxVerticalGrid1Editing(TcxEditorRow* row, bool&)
{
    NoteEditStart(cxVerticalGrid1, row, OldSeries, EditedItemName);
}

// Compares addresses only and never reads through the pointer, so a deleted node may be asked
// about. A new node at the same address would match, however. A null node gives false.
bool TShieldsForm::TreeHasNode(TTreeView* tree, const TTreeNode* node)
{
    for (TTreeNode* n = tree->GetFirstNode(); n && node; n = n->GetNext())
        if (n == node)
            return true;
    return false;
}

// A move is a deletion under the old series and an insertion under the new one, so the item passed
// in is invalid afterwards. The new node is returned, or null if none was added.
TTreeNode* TShieldsForm::MoveItemNode(TTreeNode* item, const QString& oldSeries, const QString& newSeries,
                                      const QString& itemName)
{
    const RecData* record = item->Data<RecData>();
    TTreeView* tree = item->TreeView();
    // Copied before the deletion, which destroys the record along with its node.
    const int id = record->Id;
    const QString table = record->TableName;
    TSwitchForm::DeleteItemNode(item, oldSeries);
    TTreeNode* added = TSwitchForm::AddItemNode(tree, TSwitchForm::NewItemNodeData(id, table, itemName, newSeries),
                                                newSeries, itemName, table);
    if (added)
        added->Select();
    return added;
}

// Finds the record by id and table together, since ids are unique only within one table.
void TShieldsForm::MoveBaseTreeItem(int id, const QString& tableName, const QString& oldSeries,
                                    const QString& newSeries, const QString& itemName, TTreeNode* reselect)
{
    TTreeView* tree = FormBase->TreeView1;
    TTreeNode* found = nullptr;
    for (TTreeNode* n = tree->GetFirstNode(); n && !found; n = n->GetNext())
        if (const RecData* r = n->Data<RecData>(); r && r->Id == id && r->TableName == tableName)
            found = n;
    if (!found)
        return;  // FormBase's tree does not list the record: only the editor's tree changes
    found->Select();
    MoveItemNode(found, oldSeries, newSeries, itemName);
    // The move has deleted nodes, so the earlier selection is looked up in the tree before it is
    // used.
    if (reselect && TreeHasNode(tree, reselect))
        reselect->Select();
}

void TShieldsForm::StoreEditedRecordRow(TcxEditorRow* row, int id, const QString& tableName)
{
    if (!IsChooserTable(tableName))
        return;
    ApplyEquipmentRowEdit(nullptr, row, id, tableName);
    const RecData* base = FormBase->TreeView1->Selected() ? FormBase->TreeView1->Selected()->Data<RecData>() : nullptr;
    // FormBase's grid gets the new value only while the same record is selected there; otherwise
    // it is showing something else.
    if (base && base->Id == id && base->TableName == tableName)
        WireForm->SetBaseGridValue(row->Caption(), row->Value());
}

// The value is stored first, then the trees follow: a new name relabels the item in both, a new
// series moves it in both, and any other caption needs no change in either.
void TShieldsForm::cxVerticalGrid1Edited(TcxEditorRow* row)
{
    TTreeNode* baseNode = FormBase->TreeView1->Selected();
    // A node without a record is not selected again after a series move.
    if (baseNode && !baseNode->HasData())
        baseNode = nullptr;
    TTreeNode* node = TreeView1->Selected();
    const RecData* record = node ? node->Data<RecData>() : nullptr;
    if (!row || !row->HasValue() || !record || !IsChooserTable(record->TableName))
        return;
    // Copied because MoveItemNode deletes the node that owns the record.
    const int id = record->Id;
    const QString table = record->TableName;
    StoreEditedRecordRow(row, id, table);
    const QString caption = row->Caption();
    if (caption == QStringLiteral("Название")) {
        WireForm->RenameCatalogueItem(TreeView1, id, row->Value(), table);
        WireForm->RenameCatalogueItem(FormBase->TreeView1, id, row->Value(), table);
    } else if (caption == QStringLiteral("Серия")) {
        const QString newSeries = row->Value();
        // The move deletes the record's own node in FormBase's tree: a
        // pointer to it must not be compared afterwards (its address may
        // already hold a new node), and the moved node stays selected.
        if (const RecData* shown = baseNode ? baseNode->Data<RecData>() : nullptr;
            shown && shown->Id == id && shown->TableName == table)
            baseNode = nullptr;
        // Without the lock the selection of the moved node would reach TreeView1Change, which
        // clears the grid while one of its rows is still in its edit event.
        TreeChangeLocked = true;
        MoveItemNode(node, OldSeries, newSeries, EditedItemName);
        TreeChangeLocked = false;
        MoveBaseTreeItem(id, table, OldSeries, newSeries, EditedItemName, baseNode);
    }
}
