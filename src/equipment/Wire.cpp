/*
 * Keeps the conductor tree in order and carries renamed records into the places that repeat their
 * names. Records lie under a section, a mark group and a core-count group; groups are nodes
 * without data, found by their text, made when first needed and deleted once empty. CanHoldWire
 * and AddWireItemNode share one search for the section, so the first foretells whether the second
 * can insert. Renaming also rewrites the switchgear panel rows in the database.
 */
#include "equipment/Wire.h"
#include "data/BaseData.h"

#include "data/MainBaseData.h"
#include "normbase/RecData.h"
#include "normbase/dbBase.h"
#include "boards/Shields.h"
#include "platform/Table.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"

TWireForm* WireForm = nullptr;

TWireForm::TWireForm(QWidget* owner)
    : TChooserFrame(owner, {.objectName = "WireForm",
                            .caption = QStringLiteral("База данных (проводники)"),
                            .tables = {QStringLiteral("ElWire"), QStringLiteral("PWire"), QStringLiteral("EBusWire"),
                                       QStringLiteral("EBus")},
                            .designHeight = 452,
                            .buildsTree = false,
                            .sized = false,
                            .compact = true})
{
    cxVerticalGrid1->OnEditValueChanged = [this](TcxEditorRow* row) { cxVerticalGrid1EditValueChanged(row); };
}

void TWireForm::SetBaseGridValue(const QString& caption, const QString& value)
{
    if (!FormBase || !FormBase->cxVerticalG)
        return;
    if (auto* row = dynamic_cast<TcxEditorRow*>(FormBase->cxVerticalG->RowByCaption(caption)))
        row->SetValue(value);
}

void TWireForm::RenameCatalogueItem(TTreeView* tree, int id, const QString& newName, const QString& tableName)
{
    // The id is compared together with the table name, because the tree can hold records of
    // several tables. Only the first matching node is renamed.
    if (tree && tree->Selected())
        for (TTreeNode* node = tree->GetFirstNode(); node; node = node->GetNext())
            if (const RecData* record = node->Data<RecData>();
                record && record->Id == id && record->TableName == tableName) {
                node->SetText(newName);
                break;
            }
    // A board may stand in several switchgears: every panel row naming it is renamed.
    TTable* panels = MainData ? MainData->EShieldsTable : nullptr;
    if (!panels)
        return;
    panels->OpenIfClosed();
    // The search needs the two-field index, which also puts all rows of one board next to each
    // other, so the loop can stop at the first different key. ShieldName is not part of that
    // index, so posting it does not move the row and Next reaches the following one.
    const QString oldIndex = panels->IndexFieldNames();
    panels->SetIndexFieldNames(QStringLiteral("idShield;TableNameShield"));
    if (panels->FindKey({id, tableName}))
        for (; !panels->Eof() && panels->FieldByName(QStringLiteral("idShield"))->AsInteger() == id &&
               panels->FieldByName(QStringLiteral("TableNameShield"))->AsString() == tableName;
             panels->Next()) {
            panels->Edit();
            panels->FieldByName(QStringLiteral("ShieldName"))->SetAsString(newName);
            panels->Post();
        }
    // Gives the table's other users back the order they had.
    panels->SetIndexFieldNames(oldIndex);
}

void TWireForm::OpenAtPresent(const QString& tableName, const QString& name)
{
    // An empty name matches nothing, and the first match ends the search. With no match the
    // selection and the grid are left empty.
    TTreeNode* present = nullptr;
    for (TTreeNode* node = TreeView1->GetFirstNode(); node && !present && !name.isEmpty(); node = node->GetNext())
        if (const RecData* record = node->Data<RecData>(); record && record->TableName == tableName && node->Text() == name)
            present = node;
    // The tree is kept between openings: the node is selected afresh, so the
    // grid shows it even when it was the current one.
    TreeView1->SetSelected(nullptr);
    cxVerticalGrid1->ClearRows();
    if (present) {
        TreeView1->SetSelected(present);
        TreeView1->scrollToItem(present);
    }
}

QString TWireForm::CoreCountText(int count) { return TBaseData::CoreCountCaption(count); }

std::unique_ptr<RecData> TWireForm::NewWireNodeData(int id, int cores, const QString& mark, const QString& name,
                                                    const QString& tableName)
{
    auto record = std::make_unique<RecData>();
    record->Id = id;
    record->TableName = tableName;
    record->Name = name;
    record->SeriesGrouped = false;
    // RemoveWireItemNode reads this flag to know that the node's parents are groups it may delete.
    record->CableGrouped = true;
    record->Mark = mark;
    record->Cores = CoreCountText(cores);
    return record;
}

namespace {

// The first group node (no record) of that text among the node's descendants.
TTreeNode* GroupBelow(TTreeNode* parent, const QString& text)
{
    // GetNext walks the tree in display order through all depths, so the first node no deeper than
    // the parent ends its subtree. Below a parent at level 1, nodes at levels 2 and 3 are examined
    // and the next one at level 1 stops the walk.
    const int level = parent->Level();
    for (TTreeNode* node = parent->GetNext(); node && node->Level() > level; node = node->GetNext())
        if (!node->HasData() && node->Text() == text)
            return node;
    return nullptr;
}

// "Кабели" holds ElWire, "Провода" PWire: under the root of this window's
// tree, under "Кабельная продукция" of the normative-base window's.
TTreeNode* WireSection(TTreeView* tree, bool ownTree, const QString& tableName)
{
    const bool wires = tableName == QLatin1String("PWire");
    // In this window's tree the section is taken by position: the root's first child for cables,
    // the one after it for wires.
    if (ownTree) {
        TTreeNode* root = tree->GetFirstNode();
        TTreeNode* cables = root ? root->GetFirstChild() : nullptr;
        return wires && cables ? cables->GetNextSibling() : cables;
    }
    TTreeNode* products = TShieldsForm::FindNodeByText(tree, QStringLiteral("Кабельная продукция"));
    TTreeNode* section = products ? products->GetFirstChild() : nullptr;
    // Here wires are looked for by text among the siblings, while cables take the first child.
    if (wires)
        while (section && section->Text() != QStringLiteral("Провода"))
            section = section->GetNextSibling();
    return section;
}

}  // namespace

bool TWireForm::CanHoldWire(TTreeView* tree, bool ownTree, const QString& tableName, const QString& mark)
{
    TTreeNode* section = WireSection(tree, ownTree, tableName);
    if (!section)
        return false;
    const QString sectionText = tableName == QLatin1String("PWire") ? QStringLiteral("Провода") : QStringLiteral("Кабели");
    // A mark group already present is proof enough; otherwise the section must carry the expected
    // text, so a new mark is not added under a section that merely stands in that position.
    return GroupBelow(section, mark) != nullptr || section->Text() == sectionText;
}

TTreeNode* TWireForm::AddWireItemNode(TTreeView* tree, std::unique_ptr<RecData> data, int cores, bool ownTree,
                                      const QString& tableName, const QString& name, const QString& mark)
{
    // On refusal the record is destroyed with its unique_ptr, so the caller cannot use it again.
    if (!CanHoldWire(tree, ownTree, tableName, mark))
        return nullptr;
    TTreeNode* section = WireSection(tree, ownTree, tableName);
    TTreeNode* markGroup = GroupBelow(section, mark);
    if (!markGroup)
        markGroup = tree->AddChild(section, mark);
    const QString coreText = CoreCountText(cores);
    // Searched below the mark group, not the section, because the same core-count text can occur
    // under other marks.
    TTreeNode* coreGroup = GroupBelow(markGroup, coreText);
    if (!coreGroup)
        coreGroup = tree->AddChild(markGroup, coreText);
    TTreeNode* node = tree->AddChild(coreGroup, name);
    node->SetData(std::move(data));
    return node;
}

void TWireForm::RemoveWireItemNode(TTreeNode* node, const QString&, const QString&)
{
    // The groups are the node's own parents: their texts may already differ
    // from what the record now holds (a core count stored before the move).
    const RecData* record = node->Data<RecData>();
    // The parents are read before the node is deleted. For a record that is not grouped both stay
    // null, so only its own node goes.
    TTreeNode* coreGroup = record && record->CableGrouped ? node->Parent() : nullptr;
    TTreeNode* markGroup = coreGroup ? coreGroup->Parent() : nullptr;
    node->Delete();
    // The mark group is tested after the core-count group is gone, since until then it still has a
    // child. The HasData tests keep a node that holds a record from being deleted as an empty
    // group.
    if (coreGroup && !coreGroup->HasData() && !coreGroup->HasChildren()) {
        coreGroup->Delete();
        if (markGroup && !markGroup->HasData() && !markGroup->HasChildren())
            markGroup->Delete();
    }
}
