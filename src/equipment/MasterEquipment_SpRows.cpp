// The SP 31-110 option rows of a technological or socket group in the
// equipment wizard: choosing whether the group's demand factor comes from a
// table or is typed, and which table. A choice made stays until the rows are
// built again, so the grid never holds both a category row and a factor row.
#include "equipment/MasterEquipment.h"
#include "widgets/GridRows.h"

#include "editing/EquipmentForm.h"
#include "data/ProjectDatasets.h"
#include "normbase/RecDataFider.h"
#include "model/GroupCatalog.h"
#include "platform/Table.h"
#include "scheme/RecDataProject.h"

#include "loads/SpParameter.h"
#include "equipment/MasterEquipment_Captions.h"
#include "equipment/MasterEquipment_GroupRows.h"
#include "model/AEquipment_Groups.h"
#include "model/NetworkModel.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"
#include "scheme/ProjectBase.h"

using namespace MasterCaptions;

namespace {

// Keeps the choice just made: the combo offers no other until the rows are rebuilt.
void Freeze(const TcxEditSender& sender, TcxVerticalGrid* grid)
{
    if (sender.Properties != nullptr)
        sender.Properties->ReadOnly = true;
    grid->setFocus();
}

// The technological group waiting on the feeder; none for another consumer.
TETechno* TechnoGroupOf(TLEquipment* pending) { return dynamic_cast<TETechno*>(pending); }

void RemoveRow(TcxVerticalGrid* grid, const QString& caption)
{
    if (TcxCustomRow* row = grid->RowByCaption(caption))
        grid->RemoveRow(row);
}

}  // namespace

void TAMasterEquipment::TreeView1GetImageIndex(TTreeNode* node) { TTreeView::ImageByChildren(node); }

void TAMasterEquipment::TreeView1GetSelectedIndex(TTreeNode* node) { TTreeView::SelectedAsImage(node); }

TcxEditorRow* TAMasterEquipment::AddTechnoCategoryRow(TcxCustomRow* parent)
{
    TcxEditorRow* row = AddComboRow(cxVerticalGrid1, parent, TechnoSpTables, QString(),
                                               TSpParameterForm::PowerEquipmentCategories(), false);
    // A text that is none of the categories stores the empty table file.
    row->EditProperties()->OnChange = [this](const TcxEditSender& s, int i) { TechnoSpCategoryChange(s, i); };
    return row;
}

void TAMasterEquipment::TechnoSpTablesChange(const TcxEditSender& sender, int index)
{
    TETechno* group = TechnoGroupOf(PendingGroup());
    if (group == nullptr)
        return;
    Freeze(sender, cxVerticalGrid1);
    if (index == 1) {
        RemoveRow(cxVerticalGrid1, TechnoSpTables);
        TcxEditorRow* useTables = EditorRow(UseTechnoSpTables);
        if (useTables == nullptr)
            return;
        isValueChanged = true;
        AddTextRow(cxVerticalGrid1, useTables, TechnoKc, QStringLiteral("1"), false);
        group->SpTableName = QStringLiteral("None");
        group->UseSpTable = false;
        return;
    }
    group->SpTableName = GetPowerTableFile(0);
    group->UseSpTable = true;
    RemoveRow(cxVerticalGrid1, TechnoKc);
    TcxEditorRow* useTables = EditorRow(UseTechnoSpTables);
    if (useTables == nullptr)
        return;
    AddTechnoCategoryRow(useTables)->SetValue(TSpParameterForm::PowerEquipmentCategories().value(0));
}

void TAMasterEquipment::TechnoSpCategoryChange(const TcxEditSender& sender, int index)
{
    TETechno* group = TechnoGroupOf(PendingGroup());
    if (group == nullptr)
        return;
    Freeze(sender, cxVerticalGrid1);
    group->SpTableName = GetPowerTableFile(index);
}

void TAMasterEquipment::SocketSpTablesChange(const TcxEditSender& sender, int index)
{
    Freeze(sender, cxVerticalGrid1);
    if (index == 1) {
        if (TcxEditorRow* useTables = EditorRow(UseSocketSpTables))
            AddTextRow(cxVerticalGrid1, useTables, SocketKo, QStringLiteral("1"), false);
        return;
    }
    RemoveRow(cxVerticalGrid1, SocketKo);
}

void TEquipment::FillGroupRows(TTreeView* tree)
{
    const TTreeNode* groupNode = ProjectBS ? ProjectBS->TreeView1->Selected() : nullptr;
    const auto* group = groupNode ? groupNode->Data<RecDataProject>() : nullptr;
    const TTreeNode* fiderNode = tree ? tree->Selected() : nullptr;
    const auto* fider = fiderNode ? fiderNode->Data<RecDataFider>() : nullptr;
    if (group == nullptr || fider == nullptr || AMasterEquipment == nullptr)
        return;
    const bool sockets = group->Type == ElementType::SocketGroup;
    if (!sockets && group->Type != ElementType::LightingGroup)
        return;
    TcxVerticalGrid* grid = AMasterEquipment->cxVerticalGrid1;
    TcxCustomRow* general = grid->RowByCaption(General);
    if (general == nullptr)
        return;
    TTable* record = ProjectBaseRecord(QStringLiteral("ElFider"), fider->idFiderTable);
    const int phaseCode = record ? record->FieldByName(QStringLiteral("ConnectionToPhase"))->AsInteger() : 0;
    AddMasterGroupRows(sockets ? QStringList{SocketsA, SocketsB, SocketsC} : QStringList{LampsA, LampsB, LampsC},
                       PhasesOfCode(phaseCode));
    if (!sockets)
        return;
    TcxEditorRow* useTables = AddComboRow(grid, general, UseSocketSpTables, Yes, {Yes, No}, false);
    // Only "Нет" asks for the factor row: any other text takes the table.
    useTables->EditProperties()->OnChange = [](const TcxEditSender& sender, int index) {
        AMasterEquipment->SocketSpTablesChange(sender, index);
    };
}
