/*
 * Applies a chosen luminaire to the wizard's pending group instead of a technological item. "OK"
 * finds the group, copies the record into the project base, sets the group's type and electrical
 * values, then updates the wizard's grid and marks the kind as ready to install.
 */
#include "equipment/Lighting.h"

#include "boards/Shields.h"
#include "data/ApplicationBases.h"
#include "equipment/MasterEquipment.h"
#include "equipment/MasterEquipment_Captions.h"
#include "equipment/MasterEquipment_GroupRows.h"
#include "model/AEquipment_Groups.h"
#include "platform/Table.h"

TLightingForm* LightingForm = nullptr;

TLightingForm::TLightingForm(QWidget* owner)
    : TChooserFrame(owner, {.objectName = "LightingForm",
                            .caption = QStringLiteral("База данных (светильники)"),
                            .tables = {QStringLiteral("MdbLighting")},
                            .sized = false})
{
}

void TLightingForm::Button1Click()
{
    TLEquipment* pending = nullptr;
    const PendingGroup state = WizardGroup(pending);
    if (state == PendingGroup::NoShield)
        return;  // the window stays open and nothing changes
    // Null for a missing feeder, an empty feeder or a group of another class; "OK" then just
    // closes the window.
    auto* group = dynamic_cast<TELamp*>(pending);
    int id = 0;
    QString tableName;
    // Without the wizard's lighting group there is nothing to give the type to.
    if (group && SelectedRecord(id, tableName)) {
        const int newId = ShieldsForm->CopyItemToProjectBase(TreeView1, nullptr);
        ShieldsForm->ChosenId = newId;
        if (newId != 0) {
            ShieldsForm->ChosenTableName = tableName;
            group->idConsumerTable = newId;
            // There is no seek here: both values come from the record Table1 stands on after the
            // copy, so nothing may move it in between.
            TTable* copy = ApplicationData->Table1;
            group->UnitPower = copy->FieldByName(QStringLiteral("NominalPower"))->AsFloat();
            group->CosMain = copy->FieldByName(QStringLiteral("PowerCoef"))->AsFloat();
            if (ShowWizardChoice(MasterCaptions::LampChoice, group->GetTypeName(), MasterCaptions::LampConnection,
                                 group->GetFiderName())) {
                FillMasterGrid(*group, group->GetConnectionToPhase());
                // Kind 5 stands for TELamp in the wizard's ClassOfKind, and its "OK" installs a
                // pending object only when the two match. It is set last, once the rows are shown.
                AMasterEquipment->PendingKind = 5;
            }
        }
    }
    CloseModal(mrOk);
}
