// "Ok" of the technological-equipment editor: from the equipment wizard it
// copies the selected item into the project base and ties the wizard's
// pending technological group to the copy; from the menu it only closes.
#include "equipment/TechnologicalEquipment.h"
#include "widgets/GridRows.h"
#include "equipment/TechnologicalEquipment_Captions.h"

#include "data/OpenProject.h"
#include "editing/EquipmentForm.h"
#include "normbase/RecDataFider.h"
#include "equipment/MasterEquipment.h"
#include "equipment/MasterEquipment_Captions.h"
#include "equipment/MasterEquipment_GroupRows.h"
#include "model/AEquipment_Groups.h"
#include "model/ModelSources.h"
#include "model/NetworkModel.h"
#include "platform/ClientDataSet.h"
#include "widgets/Dialogs.h"
#include "platform/Exceptions.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"

using namespace TechnoCaptions;

namespace {

// The technological group waiting on the wizard's selected feeder; null
// when the node carries no feeder or the model lacks it.
TETechno* PendingTechnoGroup()
{
    return dynamic_cast<TETechno*>(AMasterEquipment->PendingGroup());
}

}  // namespace

void TATechnologicalEquipment::Button1Click()
{
    const int itemId = SelectedItemId();
    if (itemId == 0 || AMasterEquipment == nullptr || !AMasterEquipment->isVisible()) {
        close();
        return;
    }
    TETechno* group = PendingTechnoGroup();
    if (group == nullptr)
        return;
    group->TechnoRecordId = itemId;
    if (group->GetPoleCount() != GetCountPhase(*group)) {
        Dialogs::MessageBox(NoMatchingDevice, QString(), Dialogs::mbOK, Dialogs::mtNone);
        return;
    }
    if (!LocateSelectedItem())
        return;
    TTable* copies = ProjectBaseTable(QStringLiteral("TechnoEquipment"));
    if (copies == nullptr || Equipment == nullptr)
        return;
    int copyId = 0;
    try {
        copyId = Equipment->AppendTechnoRecord(TechnologicalClient, copies);
    } catch (const Exception& e) {
        Dialogs::MessageBox(e.Message(), QString(), Dialogs::mbOK, Dialogs::mtError);
        return;
    }
    if (copyId == 0) {
        close();
        return;
    }
    openingMark_.MarkOwnChange();
    group->idConsumerTable = copyId;
    TcxVerticalGrid* grid = AMasterEquipment->cxVerticalGrid1;
    auto* choice = dynamic_cast<TcxEditorRow*>(grid->RowByCaption(MasterCaptions::TechnoChoice));
    if (choice == nullptr) {
        close();
        return;
    }
    const bool again = choice->HasValue() && !choice->Value().isEmpty();
    choice->SetValue(group->GetDisplayName());
    if (!again) {
        AddTextRow(grid, choice, MasterCaptions::TechnoConnection, group->GetFiderName(), true);
        FillMasterGrid(*group);
        AMasterEquipment->PendingKind = 4;
    }
    close();
}
