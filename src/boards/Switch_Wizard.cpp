// The device chooser for the set-up wizard's feeder: OK copies the pick into
// the project base, refuses a pick of another kind than the wizard asked
// for, runs the wizard's applier and leads a device pair (breaker with RCD,
// knife switch with breaker) through its two steps; "Отмена" puts back the
// half of a pair already applied.
#include "boards/Switch.h"

#include "boards/Shields.h"
#include "data/ApplicationBases.h"
#include "normbase/RecData.h"
#include "data/BaseData.h"
#include "editing/ResultsGate.h"
#include "model/AEquipment_Lookups.h"
#include "model/NetworkModel.h"
#include "platform/ClientDataSet.h"
#include "widgets/Dialogs.h"
#include "platform/Table.h"
#include "widgets/TreeView.h"
#include "setup/dbConsumer.h"

namespace {

const QString kAutomatUzo = QStringLiteral("Автомат+УЗО");
const QString kKnifeSwitchAutomat = QStringLiteral("Рубильник+Автомат");

// The catalogue ids of a pair's parts (0 for a missing part or device).
struct PairIds {
    int first = 0;
    int second = 0;
};

PairIds pairIds(TECustomSwitch* device)
{
    if (auto* pair = dynamic_cast<TEAutomatUzo*>(device))
        return {pair->Automat ? pair->Automat->GetRowId() : 0, pair->Uzo ? pair->Uzo->GetRowId() : 0};
    if (auto* pair = dynamic_cast<TEKnifeSwitchAutomat*>(device))
        return {pair->KnifeSwitch ? pair->KnifeSwitch->GetRowId() : 0,
                pair->Automat ? pair->Automat->GetRowId() : 0};
    return {};
}

// The wizard's request flags in order with the table each asks for, the
// refusal and the applier.
struct Request {
    bool TAdjustmentParameter::*flag;
    const char* table;
    const char* refusal;
    void (TAdjustmentParameter::*apply)();
};

const Request kRequests[] = {
    {&TAdjustmentParameter::ChooseAutomat, "ElAutomat", "Из базы данных проекта выберите автомат",
     &TAdjustmentParameter::ApplyAutomatChoice},
    {&TAdjustmentParameter::ChooseUzo, "ElUzo", "Из базы данных проекта выберите УЗО",
     &TAdjustmentParameter::ApplyUzoChoice},
    {&TAdjustmentParameter::ChooseKnifeSwitch, "ElKnifeSwitch", "Из базы данных проекта выберите рубильник",
     &TAdjustmentParameter::ApplyKnifeSwitchChoice},
    {&TAdjustmentParameter::ChooseFuze, "ElFuze", "Из базы данных проекта выберите предохранитель",
     &TAdjustmentParameter::ApplyFuzeChoice},
};

}  // namespace

TEFider* TSwitchForm::WizardFider()
{
    if (!AdjustmentParameter || !AdjustmentParameter->isVisible())
        return nullptr;
    TEEShield* element = AdjustmentParameter->SelectedElement();
    auto* fider = dynamic_cast<TEFider*>(element);
    return fider && element->NodeKind != 1 ? fider : nullptr;
}

bool TSwitchForm::WizardOk(TEFider* fider)
{
    TAdjustmentParameter* wizard = AdjustmentParameter;
    const QString commutation = fider->GetCommutationText();
    TECustomSwitch* device = GetFiderSwitchDevice(fider);
    wizard->PhaseCountChanged = false;

    // A pick of another kind than the one asked for is refused before
    // anything is copied: the project base gets no record nobody uses.
    const TTreeNode* node = TreeViewSwitch->Selected();
    const RecData* record = node ? node->Data<RecData>() : nullptr;
    if (record) {
        for (const Request& request : kRequests)
            if (wizard->*request.flag && record->TableName != QLatin1String(request.table)) {
                Dialogs::MessageBox(QString::fromUtf8(request.refusal), QString(), Dialogs::mbOK, Dialogs::mtNone);
                return false;
            }
    }

    // Before the record's copy moves the project base: a device the line's
    // own run covers is the gate's run (ResultsGate::TLineEdit; the applier
    // tells which).
    const ResultsGate::TLineEdit lineEdit;
    ShieldsForm->ChosenId = record ? ShieldsForm->CopyItemToProjectBase(TreeViewSwitch, nullptr) : 0;
    const bool chosen = ShieldsForm->ChosenId != 0;
    if (chosen) {
        const PairIds parts = pairIds(device);
        const int single = device ? device->GetRowId() : 0;
        if (commutation == QStringLiteral("Автомат"))
            wizard->SavedAutomatId = single;
        else if (commutation == QStringLiteral("УЗО"))
            wizard->SavedUzoId = single;
        else if (commutation == QStringLiteral("Рубильник"))
            wizard->SavedKnifeSwitchId = single;
        else if (commutation == kAutomatUzo) {
            wizard->SavedAutomatId = parts.first;
            wizard->SavedUzoId = parts.second;
        } else if (commutation == kKnifeSwitchAutomat) {
            wizard->SavedKnifeSwitchId = parts.first;
            wizard->SavedAutomatId = parts.second;
        }
        wizard->FiderPhaseCount = fider->GetCountPhaseText().toInt();
        ShieldsForm->ChosenTableName = record->TableName;
        for (const Request& request : kRequests)
            if (wizard->*request.flag) {
                wizard->NoteOpeningDevice(QString::fromLatin1(request.table));
                (wizard->*request.apply)();
            }
    }

    // The pairs: the second half is asked for in the same showing when the
    // first changed the feeder's phase count; otherwise the pair is done.
    auto pairStep = [&](bool& otherDone, bool& chooseOther, bool exclusive) {
        bool& automatDone = wizard->AutomatFirst;
        if (chosen) {
            if (!(otherDone && automatDone)) {
                if (!otherDone) {
                    chooseOther = true;
                    if (exclusive)
                        wizard->ChooseAutomat = false;
                } else {
                    wizard->ChooseAutomat = true;
                    if (exclusive)
                        chooseOther = false;
                }
            }
            if (!wizard->PhaseCountChanged || (otherDone && automatDone)) {
                MayClose = true;
                otherDone = automatDone = false;
                wizard->ResetMagistralCable(fider->GetRowId());
            }
        } else {
            WizardPutBack(otherDone);
        }
    };
    if (commutation == kAutomatUzo)
        pairStep(wizard->UzoFirst, wizard->ChooseUzo, false);
    else if (commutation == kKnifeSwitchAutomat)
        pairStep(wizard->KnifeSwitchFirst, wizard->ChooseKnifeSwitch, true);

    wizard->ShowFiderParameters(wizard->TreeView1, wizard->cxVerticalGrid1);
    ShieldsForm->ChosenId = 0;
    return true;
}

void TSwitchForm::WizardCancel(TEFider* fider)
{
    if (ShieldsForm->ChosenId != 0)
        return;
    const QString commutation = fider->GetCommutationText();
    if (commutation == kAutomatUzo)
        WizardPutBack(AdjustmentParameter->UzoFirst);
    else if (commutation == kKnifeSwitchAutomat)
        WizardPutBack(AdjustmentParameter->KnifeSwitchFirst);
}

void TSwitchForm::WizardPutBack(bool& otherDone)
{
    TAdjustmentParameter* wizard = AdjustmentParameter;
    const int phases = wizard->FiderPhaseCount;
    bool& automatDone = wizard->AutomatFirst;
    const bool uzoPair = &otherDone == &wizard->UzoFirst;
    if (automatDone && !otherDone)
        ApplyDeviceToFider(wizard->SavedAutomatId, phases, QStringLiteral("ElAutomat"), QStringLiteral("SafeAutomat"),
                           0);
    else if (otherDone && !automatDone && uzoPair)
        ApplyDeviceToFider(wizard->SavedUzoId, phases, QStringLiteral("ElUzo"), QStringLiteral("Uzo"), 1);
    else if (otherDone && !automatDone)
        ApplyDeviceToFider(wizard->SavedKnifeSwitchId, phases, QStringLiteral("ElKnifeSwitch"),
                           QStringLiteral("KnifeSwitch"), 2);
    else
        return;
    automatDone = otherDone = false;
}

void TSwitchForm::ApplyDeviceToFider(int deviceId, int phaseCount, const QString& tableName,
                                     const QString& idFieldName, int kind)
{
    static const QStringList idFields{QStringLiteral("SafeAutomat"), QStringLiteral("Uzo"),
                                      QStringLiteral("KnifeSwitch")};
    TEFider* fider = WizardFider();
    if (!fider || !IsDeviceTable(tableName) || !idFields.contains(idFieldName) || kind < 0 || kind > 2)
        return;
    ShieldsForm->ChosenId = deviceId;
    ShieldsForm->ChosenTableName = tableName;
    TTable* device = ApplicationData->Table1;
    if (!BaseData->OpenTableIndexed(device, tableName, 0, -1) || !device->FindKey({deviceId}))
        return;
    TClientDataSet* rows = BaseData->BDEClient;
    rows->SetIndexFieldNames(QStringLiteral("id"));
    if (!rows->FindKey({fider->GetRowId()}))
        return;
    TTable* fiders = ApplicationData->ElFiderTable;
    fiders->OpenIfClosed();
    fiders->SetIndexFieldNames(QStringLiteral("id"));
    if (!fiders->FindKey({rows->FieldByName(QStringLiteral("idFiderTable"))->AsInteger()}))
        return;
    // The set's device id is left to the applier below, which writes it and
    // has the model read it: until then the model still names the half being
    // put back, which the applier takes off the bill of materials.
    fiders->Edit();
    fiders->FieldByName(QStringLiteral("PoleCount"))->SetAsInteger(phaseCount);
    fiders->Post();
    switch (kind) {
    case 0: AdjustmentParameter->ApplyAutomatChoice(); break;
    case 1: AdjustmentParameter->ApplyUzoChoice(); break;
    default: AdjustmentParameter->ApplyKnifeSwitchChoice(); break;
    }
    MayClose = true;
}
