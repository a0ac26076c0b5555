// In-place edits of the picked catalogue record in the chooser's grid: each
// change is stored in the normative base at once and mirrored into the
// normative-base window when that shows the same record; a new series moves
// the item's node in both trees, a new name renames it, and a breaker's
// choice of how its release current is given rebuilds the row after it.
#include "boards/Switch.h"
#include "data/BaseData.h"

#include "boards/Shields.h"
#include "normbase/RecData.h"
#include "normbase/dbBase.h"
#include "equipment/Wire.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"

namespace {

const QString kSeries = QStringLiteral("Серия");
const QString kName = QStringLiteral("Название");
const QString kReleaseChoice = QStringLiteral("Выбор тока эл. магнитного расцепителя");

// The node of FormBase's tree standing for the record, or none.
TTreeNode* baseNodeOf(int id, const QString& tableName)
{
    for (TTreeNode* node = FormBase->TreeView1->GetFirstNode(); node; node = node->GetNext())
        if (const RecData* r = node->Data<RecData>(); r && r->Id == id && r->TableName == tableName)
            return node;
    return nullptr;
}

// Whether FormBase's tree has the record's node selected (its grid shows it).
bool baseShows(int id, const QString& tableName)
{
    const TTreeNode* node = FormBase->TreeView1->Selected();
    const RecData* r = node ? node->Data<RecData>() : nullptr;
    return r && r->Id == id && r->TableName == tableName;
}

}  // namespace

void TSwitchForm::cxVerticalGridSwitchEditing(TcxEditorRow* row, bool&)
{
    if (row && row->Caption() == kSeries)
        OldSeries = row->Value();
    auto* name = dynamic_cast<TcxEditorRow*>(cxVerticalGridSwitch->RowByCaption(kName));
    if (name && name->HasValue())
        ItemName = name->Value();
}

void TSwitchForm::cxVerticalGridSwitchEdited(TcxEditorRow* row)
{
    TTreeNode* item = TreeViewSwitch->Selected();
    const RecData* record = item ? item->Data<RecData>() : nullptr;
    if (!row || !row->HasValue() || !record || !IsDeviceTable(record->TableName)) {
        EditPending = false;
        return;
    }
    const int id = record->Id;
    const QString table = record->TableName;
    const QString caption = row->Caption();
    const QString value = row->Value();

    if (EditPending) {
        EditPending = false;
        if (table == QLatin1String("ElAutomat") && caption == kReleaseChoice) {
            const int choice = BaseData->ChoiceTypeOfCaption(value);
            FormBase->RebuildReleaseScaleRow(cxVerticalGridSwitch, row, choice);
            auto* baseChoice = dynamic_cast<TcxEditorRow*>(FormBase->cxVerticalG->RowByCaption(kReleaseChoice));
            if (baseChoice && baseShows(id, table))
                FormBase->RebuildReleaseScaleRow(FormBase->cxVerticalG, baseChoice, choice);
        }
    }
    ChosenId = id;

    TTreeNode* moved = nullptr;
    if (caption == kSeries && value != OldSeries) {
        // The item keeps its group node: the chooser's groups are pole groups.
        SuppressChange = true;
        TTreeNode* group = item->Parent() ? item->Parent()->Parent() : nullptr;
        DeleteItemNode(item, OldSeries);
        if (group)
            moved = AddItemUnder(TreeViewSwitch, group, NewItemNodeData(id, table, ItemName, value), value, ItemName);
        if (moved)
            moved->Select();
        SuppressChange = false;
        if (TTreeNode* node = baseNodeOf(id, table)) {
            // FormBase's selection changes only when it showed the record:
            // the structure editor under the chooser counts on its record.
            const bool selected = node->Selected();
            FormBase->TreeChangeLocked = true;
            DeleteItemNode(node, OldSeries);
            FormBase->TreeChangeLocked = false;
            TTreeNode* added = AddItemNode(FormBase->TreeView1, NewItemNodeData(id, table, ItemName, value), value,
                                           ItemName, table);
            if (added && selected)
                added->Select();
        }
        OldSeries = value;
    }

    ShieldsForm->ApplyEquipmentRowEdit(TreeViewSwitch, row, id, table);
    if (baseShows(id, table))
        WireForm->SetBaseGridValue(caption, row->Value());
    if (caption == kName) {
        WireForm->RenameCatalogueItem(FormBase->TreeView1, id, row->Value(), table);
        WireForm->RenameCatalogueItem(TreeViewSwitch, id, row->Value(), table);
        ItemName = row->Value();
    }
    if (moved && !moved->Selected()) {
        SuppressChange = true;
        moved->Select();
        SuppressChange = false;
    }
}
