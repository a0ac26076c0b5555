/*
 * Confirms a choice in the socket catalogue: the selected type is copied into the project base and
 * the copy's id goes to the socket group pending in the equipment wizard. A phase check against
 * the feeder's poles comes before the copy, and the wizard's rows and grid are filled after it.
 */
#include "equipment/Rozetka.h"

#include "boards/Shields.h"
#include "data/MainBaseData.h"
#include "equipment/MasterEquipment.h"
#include "equipment/MasterEquipment_Captions.h"
#include "equipment/MasterEquipment_GroupRows.h"
#include "model/AEquipment_Groups.h"
#include "widgets/Dialogs.h"
#include "platform/Table.h"

TRozetkaForm* RozetkaForm = nullptr;

TRozetkaForm::TRozetkaForm(QWidget* owner)
    : TChooserFrame(owner, {.objectName = "RozetkaForm",
                            .caption = QStringLiteral("База данных (Розетки)"),
                            .tables = {QStringLiteral("TWallPlug")},
                            .designWidth = 577,
                            .designHeight = 430,
                            .guarded = false,
                            .remembers = false,
                            .regroupsSeries = false})
{
}

void TRozetkaForm::Button1Click()
{
    TLEquipment* pending = nullptr;
    const PendingGroup state = WizardGroup(pending);
    if (state == PendingGroup::NoShield)
        return;  // the window stays open and nothing changes
    // Null when the pending consumer is no socket group; the window then closes with mrOk and
    // copies nothing.
    auto* group = dynamic_cast<TERozetka*>(pending);
    int id = 0;
    QString tableName;
    if (group && SelectedRecord(id, tableName)) {
        TTable* types = MainData->Table1;
        types->Close();
        types->SetTableName(tableName);
        types->SetIndexFieldNames(QStringLiteral("id"));
        types->Open();
        // Three phases on a one-pole feeder are refused and the window stays open; one phase
        // passes with any pole count. A record the key does not find skips this check.
        if (types->FindKey({id}) &&
            !PhasesFitPoles(types->FieldByName(QStringLiteral("PhaseCount"))->AsInteger(), group->GetPoleCount())) {
            Dialogs::MessageBox(
                QStringLiteral("Невозможно подключить потребитель. Нет подходящего по количеству фаз защитного устройства."),
                QString(), Dialogs::mbOK, Dialogs::mtNone);
            return;
        }
        const int newId = ShieldsForm->CopyItemToProjectBase(TreeView1, nullptr);
        ShieldsForm->ChosenId = newId;
        // With 0 the group keeps its former type and the wizard is not refilled.
        if (newId != 0) {
            group->idConsumerTable = newId;
            if (ShowWizardChoice(MasterCaptions::SocketChoice, group->GetTypeName(), MasterCaptions::SocketConnection,
                                 group->GetFiderName())) {
                FillMasterGrid(*group, group->GetConnectionToPhase());
                AMasterEquipment->PendingKind = 7;
            }
        }
    }
    CloseModal(mrOk);
}
