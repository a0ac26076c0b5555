// The motor start rows of a feeder page: the reliability factor K of the
// instantaneous release of a breaker, an RCD or a fuse (kept in the device's
// catalogue record, so every feeder with that device reads it), the ratio of
// the mechanism's resisting torque and the self-start switch.
#include "setup/dbConsumer.h"
#include "widgets/GridRows.h"

#include "editing/EquipmentForm.h"
#include "data/ApplicationBases.h"
#include "data/ProjectDatasets.h"
#include "equipment/TechnologicalEquipment.h"
#include "model/AEquipment_Lookups.h"
#include "model/AEquipment_Network.h"
#include "model/AEquipment_Records.h"
#include "model/ModelRows.h"
#include "platform/Table.h"
#include "widgets/VerticalGrid.h"
#include "scheme/ProjectBase.h"
#include "setup/dbConsumer_DeviceParts.h"
#include "setup/dbConsumer_Rows.h"

namespace Caption = AdjustmentCaption;
using namespace ModelRows;

namespace {

// One member of the K family: where its K lives and what it is checked on.
struct FactorKind {
    double DefaultK;
    TTable* TApplicationData::*Table;
    const QString& Current;  // the release row, or the fuse's setting row
    const QString& Check;
    bool Divides;            // the fuse compares with the start current over K
};

// The part of the feeder's device the K row means, by its class.
TEFider* partFor(TECustomSwitch* device, const QString& caption)
{
    const DeviceParts::Family family = caption == Caption::AutomatK ? DeviceParts::Automat
                                       : caption == Caption::UzoK   ? DeviceParts::Uzo
                                                                    : DeviceParts::Fuze;
    return DeviceParts::PartOf(device, family);
}

}  // namespace

void TAdjustmentParameter::EditReliabilityFactor(TcxEditorRow* row, TEEShield* element)
{
    static const FactorKind automat{FiderChecks::DefaultAutomatK, &TApplicationData::AutomatTable,
                                    Caption::AutomatRelease, Caption::CheckAutomatStart, false};
    static const FactorKind uzo{FiderChecks::DefaultUzoK, &TApplicationData::UzoTable, Caption::UzoRelease,
                                Caption::CheckUzoStart, false};
    static const FactorKind fuze{FiderChecks::DefaultFuzeK, &TApplicationData::FuzeTable, Caption::FuzeSetting,
                                 Caption::CheckFuzeStart, true};
    auto* fider = dynamic_cast<TEFider*>(element);
    if (fider == nullptr || !locateRow(fider->GetRowId()))
        return;
    const QString caption = row->Caption();
    const FactorKind& kind = caption == Caption::AutomatK ? automat : caption == Caption::UzoK ? uzo : fuze;
    // A typed text that is no number is told before the default takes its
    // place; an emptied cell and a factor below 1 take it without a word.
    const QString text = row->HasValue() ? row->Value().trimmed() : QString();
    double k = text.isEmpty() ? 0.0 : ParseTypedReal(text).value_or(0.0);
    if (k < 1.0) {
        k = kind.DefaultK;
        row->SetValue(AdjustmentRows::Text(k));
    }
    const double start = GetFiderTechnoData(fider);
    const double limit = kind.Divides ? start / k : start * k;
    if (TEFider* part = partFor(GetFiderSwitchDevice(fider), caption); part != nullptr && ApplicationData != nullptr) {
        if (TTable* table = ApplicationData->*kind.Table) {
            table->OpenIfClosed();
            table->SetIndexFieldNames(QStringLiteral("id"));
            if (table->FindKey({part->GetRowId()})) {
                table->Edit();
                table->FieldByName(QStringLiteral("K_Pic"))->SetAsFloat(k);
                table->Post();
            }
        }
    }
    AdjustmentRows::SetValue(cxVerticalGrid1, kind.Check,
                             AdjustmentRows::YesNo(FiderChecks::StrictlyAbove(
                                 AdjustmentRows::Number(cxVerticalGrid1, kind.Current), limit)));
}

void TAdjustmentParameter::EditMechanismTorque(TcxEditorRow* row, TEEShield* element)
{
    auto* fider = dynamic_cast<TEFider*>(element);
    if (fider == nullptr)
        return;
    ATechnologicalEquipment->ValidatePositiveFloat(row->HasValue() ? row->Value() : QString(), row);
    const double ratio = ParseReal(row->Value());
    const int rowId = fider->GetRowId();
    if (!locateRow(rowId))
        return;
    const int connected = intOf("idConnectionToFider");
    editRow({{"KEngineMechanism", ratio}});
    if (GetConnectedObjectType(rowId) == ElementType::TechnoGroup) {
        if (locateRow(connected) && ApplicationData != nullptr && ApplicationData->TechnoTable != nullptr) {
            TTable* techno = ApplicationData->TechnoTable;
            techno->OpenIfClosed();
            techno->SetIndexFieldNames(QStringLiteral("id"));
            if (techno->FindKey({intOf("idConsumerTable")})
                && techno->FieldByName(QStringLiteral("TypeEquipment"))->AsInteger() == 1) {
                techno->Edit();
                techno->FieldByName(QStringLiteral("KEngineMechanism"))->SetAsFloat(ratio);
                techno->Post();
            }
        }
        AdjustmentRows::SetValue(cxVerticalGrid1, Caption::CheckDirectStart,
                                 AdjustmentRows::YesNo(CheckFiderDirectStart(rowId)));
        if (Equipment != nullptr)
            Equipment->CalcEngineStart();
        if (locateRow(rowId))
            AdjustmentRows::SetValue(cxVerticalGrid1, Caption::CheckSelfStart,
                                     AdjustmentRows::YesNo(boolOf("PossibilityStartItseftEngine")));
    }
    editRowById(connected, {{"KEngineMechanism", ratio}});
}

void TAdjustmentParameter::EditSelfStart(TcxEditorRow* row, TEEShield* element)
{
    auto* fider = dynamic_cast<TEFider*>(element);
    if (fider == nullptr)
        return;
    const int rowId = fider->GetRowId();
    if (!locateRow(rowId))
        return;
    const bool selfStart = row->HasValue() && row->Value() == Caption::Yes;
    const bool before = boolOf("StartItseftEngine");
    editRow({{"StartItseftEngine", selfStart}});
    const int connected = intOf("idConnectionToFider");
    if (!locateRow(connected) || intOf("Type") != ElementType::TechnoGroup)
        return;
    const double current = floatOf("I_StartEngine");
    // The start current moves only when the answer changes: choosing the
    // stored answer again must not count the motor twice.
    if (selfStart != before && Equipment != nullptr)
        Equipment->AddStartCurrentToWholeChain(rowId, !selfStart, float(selfStart ? current : -current));
    if (Equipment != nullptr)
        Equipment->CalcEngineStart();
    if (!locateRow(rowId))
        return;
    const QString possible = AdjustmentRows::YesNo(boolOf("PossibilityStartItseftEngine"));
    TcxEditorRow* check = AdjustmentRows::Find(cxVerticalGrid1, Caption::CheckSelfStart);
    TcxCustomRow* checks = cxVerticalGrid1->RowByCaption(Caption::Checks);
    if (selfStart && check == nullptr && checks != nullptr && ProjectBS != nullptr)
        check = AddTextRow(cxVerticalGrid1, checks, Caption::CheckSelfStart, possible, true);
    if (!selfStart && check != nullptr) {
        cxVerticalGrid1->RemoveRow(check);
        check = nullptr;
    }
    if (check != nullptr)
        check->SetValue(possible);
}
