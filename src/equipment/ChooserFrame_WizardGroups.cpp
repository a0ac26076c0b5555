// The luminaire and socket choosers apply their choice to the group the
// equipment wizard prepared on its selected free feeder.
#include "equipment/ChooserFrame.h"
#include "widgets/GridRows.h"

#include "normbase/RecDataFider.h"
#include "equipment/MasterEquipment.h"
#include "model/AEquipment_Network.h"
#include "model/NetworkModel.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"

// Resolved from the wizard's selected node: its ids find the switchboard, then the row in it. The
// group is cleared first, so the two early returns leave it null.
TChooserFrame::PendingGroup TChooserFrame::WizardGroup(TLEquipment*& group)
{
    group = nullptr;
    TTreeNode* node = AMasterEquipment ? AMasterEquipment->TreeView1->Selected() : nullptr;
    const RecDataFider* feeder = node ? node->Data<RecDataFider>() : nullptr;
    if (!feeder)
        return PendingGroup::NoFeeder;
    TEEShield* shield = FindShield(feeder->idProjectShield);
    if (!shield)
        return PendingGroup::NoShield;
    // Found also covers a row that is no TEOutFider or has nothing pending. The group is then
    // null, so a caller tests the pointer as well as the state.
    if (dynamic_cast<TEOutFider*>(FindFider(shield, feeder->idProjectRow)) != nullptr)
        group = AMasterEquipment->PendingGroup();
    return PendingGroup::Found;
}

bool TChooserFrame::ShowWizardChoice(const QString& choice, const QString& typeName, const QString& connection,
                                     const QString& feederName)
{
    TcxVerticalGrid* grid = AMasterEquipment->cxVerticalGrid1;
    TcxCustomRow* found = grid->RowByCaption(choice);
    // The static_cast is unchecked, so a category row has to be ruled out before it.
    auto* row = found && !found->IsCategory() ? static_cast<TcxEditorRow*>(found) : nullptr;
    if (!row)
        return false;
    row->SetValue(typeName);
    // The type name is already in the choice row here; a false from this point does not take it
    // back.
    TcxEditorRow* child = AddTextRow(grid, row, connection, QString(), true);
    if (!child)
        return false;
    child->SetValue(feederName);
    return true;
}
