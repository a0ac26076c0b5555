// The device buttons of a feeder page and the appliers the device chooser
// calls back: which pole counts the chooser may offer, and what a chosen
// breaker, RCD, knife switch or fuse changes on the selected feeder (phase
// count, bill of materials, names, the feeder set, tree, grid, scheme label
// and, for a pair whose first device changed the phase count, the chooser
// refilled with the partner). Also the setting-current change.
#include "setup/dbConsumer.h"
#include "widgets/GridRows.h"

#include <QScopeGuard>

#include "boards/Fider.h"
#include "boards/Shields.h"
#include "boards/Switch.h"
#include "calc/LineCableWriter.h"
#include "calc/LineNeeds.h"
#include "editing/EquipmentForm.h"
#include "editing/ResultsGate.h"
#include "data/ApplicationBases.h"
#include "data/ProjectDatasets.h"
#include "model/ModelRows.h"
#include "calc/CableBillOfMaterials.h"
#include "model/AEquipment_Lookups.h"
#include "model/AEquipment_Records.h"
#include "model/ModelHost.h"
#include "model/NetworkModel.h"
#include "platform/ClientDataSet.h"
#include "platform/Table.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"
#include "scheme/ProjectBase.h"
#include "scheme/drawingSh.h"
#include "model/SwitchRelease.h"
#include "setup/dbConsumer_DeviceParts.h"
#include "setup/dbConsumer_Rows.h"

#include <algorithm>

namespace Caption = AdjustmentCaption;
using namespace ModelRows;
using DeviceParts::Family;

namespace {

const QString kAutomatCaption = QStringLiteral("Автоматические выключатели");
const QString kUzoCaption = QStringLiteral("УЗО");
const QString kKnifeSwitchCaption = QStringLiteral("Рубильники");
const QString kFuzeCaption = QStringLiteral("Предохранители");

// What one device kind of the wizard reads and writes.
struct ChoiceKind {
    Family Kind;
    QString Table;                         // the catalogue table
    TTable* TApplicationData::*DeviceTable;
    QString Column;                        // its column of the feeder set (ElFider)
    const QString& Head;                   // its head row
    const QString& Nominal;
    const QString* Setting;                // the setting row refilled, if any
    const QString* Zeroed;                 // the row set to 0, if any
    bool TAdjustmentParameter::*Choose;
};

const ChoiceKind kAutomat{DeviceParts::Automat, QStringLiteral("ElAutomat"), &TApplicationData::AutomatTable,
                          QStringLiteral("SafeAutomat"), Caption::Automat, Caption::AutomatNominal,
                          &Caption::AutomatSetting, &Caption::AutomatRelease, &TAdjustmentParameter::ChooseAutomat};
const ChoiceKind kUzo{DeviceParts::Uzo, QStringLiteral("ElUzo"), &TApplicationData::UzoTable, QStringLiteral("Uzo"),
                      Caption::Uzo, Caption::UzoNominal, &Caption::UzoSetting, &Caption::UzoRelease,
                      &TAdjustmentParameter::ChooseUzo};
const ChoiceKind kKnifeSwitch{DeviceParts::KnifeSwitch, QStringLiteral("ElKnifeSwitch"),
                              &TApplicationData::KnifeSwitchTable, QStringLiteral("KnifeSwitch"), Caption::KnifeSwitch,
                              Caption::KnifeSwitchNominal, nullptr, nullptr, &TAdjustmentParameter::ChooseKnifeSwitch};
const ChoiceKind kFuze{DeviceParts::Fuze, QStringLiteral("ElFuze"), &TApplicationData::FuzeTable,
                       QStringLiteral("SafeFuse"), Caption::Fuze, Caption::FuzeNominal, &Caption::FuzeSetting,
                       &Caption::FuzeSetting, &TAdjustmentParameter::ChooseFuze};

TEFider* selectedFider(const TAdjustmentParameter* wizard)
{
    TEEShield* element = wizard->SelectedElement();
    return element != nullptr && element->NodeKind != 1 ? dynamic_cast<TEFider*>(element) : nullptr;
}

// The pole counts a chooser of one phase count offers, first root first.
TSwitchChooserPoles fixedPoles(int phases, bool uzo)
{
    TSwitchChooserPoles poles;
    if (phases == 1) {
        poles.Opens = true;
        poles.First = uzo ? 2 : 1;
        poles.Second = uzo ? 0 : 2;
    } else if (phases == 3) {
        poles.Opens = true;
        poles.First = uzo ? 4 : 3;
        poles.Second = uzo ? 0 : 4;
    }
    return poles;
}

// The breaker list of a pair's partner for the new phase count.
void refillBreakers(int phases)
{
    const TSwitchChooserPoles poles = fixedPoles(phases, false);
    if (PFider != nullptr)
        PFider->FillSwitchDeviceTree(kAutomatCaption, kAutomat.Table, poles.First, poles.Second);
}

}  // namespace

// --- Buttons ---

TSwitchChooserPoles TAdjustmentParameter::SwitchChooserPoles(bool uzoRule) const
{
    TEFider* fider = selectedFider(this);
    if (fider == nullptr)
        return {};
    const int R = fider->GetRowId();
    const int S = fider->GetShieldId();
    const int phases = fider->GetCountPhaseText().toInt();
    const bool trunk = IsMainMagistralFider(fider) || IsMagistralFider(fider);
    const bool outgoingThree = TEquipmentCalculations::TestOutFiderPhases(S);
    const bool chainInput = TEquipmentCalculations::CheckChainInputPhase(R);
    const bool chainThree = TEquipmentCalculations::CheckChainThreePhase(R);
    const bool chainCount = TEquipmentCalculations::CheckChainPhaseCount(R);
    const bool childHead = TEquipmentCalculations::IsChildMainMagistral(R);
    const bool chainAllows = TEquipmentCalculations::ChainAllowsPhaseChange(R);

    int typeFider = 0;
    bool connectionFider = false;
    bool consumer = false;
    int fed = 0;
    if (locateRow(R)) {
        typeFider = intOf("TypeFider");
        connectionFider = boolOf("isConnectionFider");
        if (locateRow(intOf("idConnectionToFider"))) {
            consumer = ElementType::IsConsumerGroup(intOf("Type"));
            // The switchboard the line feeds: the board of an input, or the
            // connected row itself when it is a board.
            const bool board = intOf("TypeFider") != 1 || locateRow(intOf("Parent"));
            if (board && intOf("Type") == ElementType::Shield)
                fed = intOf("id");
        }
    }
    const int fedInputPhases = fed != 0 ? TEquipmentCalculations::GetInputPhaseCount(fed) : -1;
    const bool fedOutgoingThree = fed != 0 ? TEquipmentCalculations::TestOutFiderPhases(fed) : true;
    int boardPhases = 0;
    int trunkPhases = 0;
    if (locateRow(S)) {
        boardPhases = intOf("CountPhase");
        if (trunk) {
            int code = 0;
            trunkPhases = TEquipmentCalculations::GetMagistralPhaseCount(code);
        }
    }
    table()->SetIndexFieldNames(QStringLiteral("id"));

    const bool every = (childHead && chainAllows)
                       || (trunk && !outgoingThree && typeFider == 1 && trunkPhases == 3)
                       || (boardPhases == 3 && typeFider == 2 && !consumer && !connectionFider)
                       || (boardPhases == 3 && typeFider == 2 && !consumer && fedInputPhases == 0 && !fedOutgoingThree)
                       || (chainInput && !chainThree) || (!trunk && chainInput && !chainCount);
    if (every) {
        TSwitchChooserPoles poles;
        poles.Opens = true;
        poles.AllPoles = true;
        return poles;
    }
    return fixedPoles(phases, uzoRule);
}

void TAdjustmentParameter::OpenSwitchChooser(const QString& caption, const QString& tableName, bool uzoRule)
{
    const TSwitchChooserPoles poles = SwitchChooserPoles(uzoRule);
    LastChooserPoles = poles;
    if (!poles.Opens || PFider == nullptr)
        return;
    if (poles.AllPoles)
        PFider->FillSwitchDeviceTreeByPoles(caption, tableName);
    else
        PFider->FillSwitchDeviceTree(caption, tableName, poles.First, poles.Second);
}

namespace {
void chooseKind(TAdjustmentParameter* wizard, bool TAdjustmentParameter::*kind)
{
    for (bool TAdjustmentParameter::*flag : {&TAdjustmentParameter::ChooseAutomat, &TAdjustmentParameter::ChooseUzo,
                                             &TAdjustmentParameter::ChooseKnifeSwitch, &TAdjustmentParameter::ChooseFuze})
        wizard->*flag = flag == kind;
}

// The chooser opens at the device of that kind the feeder has now.
void offerPresent(TEFider* fider, Family family)
{
    TECustomSwitch* part = DeviceParts::PartOf(GetFiderSwitchDevice(fider), family);
    if (SwitchForm != nullptr)
        SwitchForm->PresentName = part != nullptr ? part->GetNameText() : QString();
}

// A breaker, RCD or knife-switch button: the table chosen from and the kind
// flag first, then the chooser when a feeder is selected.
void pressDeviceButton(TAdjustmentParameter* wizard, const ChoiceKind& kind, const QString& caption, bool uzoRule)
{
    if (ShieldsForm != nullptr)
        ShieldsForm->ChosenTableName = kind.Table;
    chooseKind(wizard, kind.Choose);
    if (TEFider* fider = selectedFider(wizard)) {
        offerPresent(fider, kind.Kind);
        wizard->OpenSwitchChooser(caption, kind.Table, uzoRule);
    }
}
}  // namespace

void TAdjustmentParameter::AutomatButtonClick() { pressDeviceButton(this, kAutomat, kAutomatCaption, false); }
void TAdjustmentParameter::UzoButtonClick() { pressDeviceButton(this, kUzo, kUzoCaption, true); }
void TAdjustmentParameter::KnifeSwitchButtonClick()
{
    pressDeviceButton(this, kKnifeSwitch, kKnifeSwitchCaption, false);
}

void TAdjustmentParameter::FuzeButtonClick()
{
    TEFider* fider = selectedFider(this);
    if (fider == nullptr)
        return;
    chooseKind(this, &TAdjustmentParameter::ChooseFuze);
    // The fuse list ignores pole counts; the chain rules do not apply.
    const TSwitchChooserPoles poles = fixedPoles(fider->GetCountPhaseText().toInt(), false);
    LastChooserPoles = poles;
    if (poles.Opens && PFider != nullptr) {
        offerPresent(fider, kFuze.Kind);
        PFider->FillSwitchDeviceTree(kFuzeCaption, kFuze.Table, poles.First, poles.Second);
    }
}

// --- Appliers ---

namespace {

// The feeder's name: "(" type "-" phases "Ф)" and the device names in brackets.
QString fiderName(int typeFider, int phases, const QString& first, const QString& second)
{
    QString name = u'(' + TAdjustmentParameter::FiderTypeText(typeFider) + u'-' + QString::number(phases)
                   + QStringLiteral("Ф)(") + first;
    if (!second.isEmpty())
        name += u'+' + second;
    return name + u')';
}

// Takes the old device out of the bill of materials: `count` occurrences of
// the record's name; a row brought to 0 or below goes.
void removeOldDevice(TTable* table, int id, int count)
{
    if (table == nullptr || id == 0)
        return;
    table->OpenIfClosed();
    table->SetIndexFieldNames(QStringLiteral("id"));
    if (table->FindKey({id}))
        SubtractNamedFromSpecification(textOf(table, "Name"), count);
}

// Whether the line's row is the only row naming that feeder set: a device
// of a set other rows name moves their lines as well, in any branch. Left
// on the line's row.
bool setOfTheLineOnly(int idFiderTable, int rowId)
{
    bool only = idFiderTable > 0 && locate("idFiderTable", {idFiderTable});
    for (TDataSet* rows = table(); only && !rows->Eof() && intOf("idFiderTable") == idFiderTable; rows->Next())
        only = intOf("id") == rowId;
    locateRow(rowId);
    return only;
}

void setFiderSet(int idFiderTable, const QVariantMap& values)
{
    TTable* sets = ApplicationData != nullptr ? ApplicationData->ElFiderTable : nullptr;
    if (sets == nullptr)
        return;
    sets->OpenIfClosed();
    sets->SetIndexFieldNames(QStringLiteral("id"));
    if (!sets->FindKey({idFiderTable}))
        return;
    sets->Edit();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        sets->FieldByName(it.key())->SetValue(it.value());
    sets->Post();
}

}  // namespace

namespace {

// The "Фидер" row's text of a line (the wizard's own reading).
using CableTextOf = QString (*)(TECustomWire*, TEFider*);

// A feeder's device changed, and with it what the device asks of its line
// (ПУЭ 3.1.11): with automatic cables on, the line and those above it are
// chosen anew (a cable chosen by hand stays unless the device forces it
// out); the page's cable rows and check show the line as it now is.
void linesAfterDeviceChange(TAdjustmentParameter* wizard, TEFider* fider, CableTextOf cableText)
{
    const int rowId = fider->GetRowId();
    if (GetFiderType(rowId) == FiderPurpose::Outgoing && locateRow(rowId) && intOf("idConnectionToFider") != 0)
        ModelHost().ChooseGroupCable(fider->GetShieldId(), rowId);
    TcxVerticalGrid* grid = wizard->cxVerticalGrid1;
    if (TECustomWire* wire = GetFiderWire(fider); wire != nullptr && AdjustmentRows::Find(grid, Caption::Fider))
        AdjustmentRows::SetValue(grid, Caption::Fider, cableText(wire, fider));
    if (AdjustmentRows::Find(grid, Caption::PermissibleCurrent) != nullptr)
        AdjustmentRows::SetValue(grid, Caption::PermissibleCurrent,
                                 AdjustmentRows::Text(GetLineWirePermissibleCurrent(fider) * GetLineCableCount(fider)));
    if (AdjustmentRows::Find(grid, Caption::CheckCableCurrent) != nullptr)
        AdjustmentRows::SetValue(grid, Caption::CheckCableCurrent,
                                 AdjustmentRows::YesNo(LineNeeds::LineCableMeetsNeed(fider)));
    locateRow(rowId);
}

// The device's rows of the page: head, rating, setting list (its value
// back to 0), checks. After the page's figures, which show the setting
// stored.
void showChosenDevice(TAdjustmentParameter& w, const ChoiceKind& kind, const QString& chosenName,
                      double chosenNominal, int k)
{
    TcxVerticalGrid* grid = w.cxVerticalGrid1;
    QString label = chosenName;
    if (DrawingShield != nullptr)
        DrawingShield->FitLabel(label, TDrawingShield::DeviceLabelLength);
    AdjustmentRows::SetValue(grid, kind.Head, label);
    AdjustmentRows::SetValue(grid, kind.Nominal, AdjustmentRows::Text(chosenNominal));
    if (kind.Zeroed != nullptr)
        AdjustmentRows::SetValue(grid, *kind.Zeroed, QStringLiteral("0"));
    if (kind.Setting != nullptr && DrawingShield != nullptr) {
        QStringList first;
        QStringList second;
        DrawingShield->FillScaleLists(k, first, second);
        if (TcxEditorRow* setting = AdjustmentRows::Find(grid, *kind.Setting)) {
            if (ProjectBS != nullptr)
                SetComboItems(setting, DeviceParts::IsSecondOfPair(k, kind.Kind) ? second : first);
            setting->SetValue(QStringLiteral("0"));
        }
    }
    switch (kind.Kind) {
    case DeviceParts::Automat: w.RefreshAutomatChecks(grid); break;
    case DeviceParts::Uzo: w.RefreshUzoChecks(grid); break;
    case DeviceParts::KnifeSwitch: w.RefreshKnifeSwitchChecks(grid); break;
    case DeviceParts::Fuze: w.RefreshFuzeChecks(grid); break;
    }
}

void applyDeviceChoice(TAdjustmentParameter* wizard, const ChoiceKind& kind, CableTextOf cableText)
{
    TAdjustmentParameter& w = *wizard;
    TcxVerticalGrid* grid = w.cxVerticalGrid1;
    TEFider* fider = selectedFider(wizard);
    TTable* chosen = ApplicationData != nullptr ? ApplicationData->Table1 : nullptr;
    // The chooser leaves Table1 on a record of the kind it was asked for;
    // a record of another table is no device of this kind.
    if (fider == nullptr || chosen == nullptr || !chosen->Active() || chosen->TableName() != kind.Table
        || chosen->Eof())
        return;
    const int R = fider->GetRowId();
    table()->OpenIfClosed();
    if (!locateRow(R))
        return;
    const int idFiderTable = intOf("idFiderTable");
    const int typeFider = intOf("TypeFider");
    const int oldPhases = intOf("CountPhase");
    const int poles = intOf(chosen, "DbPoleCountEnum");
    const QString commutation = fider->GetCommutationText();
    const int k = fider->GetCommutationKind();
    const bool single = commutation == Caption::Automat || commutation == Caption::Uzo
                        || commutation == Caption::KnifeSwitch;
    const int chosenId = intOf(chosen, "id");
    const QString chosenName = textOf(chosen, "Name");
    const double chosenNominal = chosen->FieldByName(QStringLiteral("NominalCurrent"))->AsFloat();

    // 1 or 2 poles serve one phase, 3 or 4 three; a fuse changes no phase.
    int phases = oldPhases;
    if (kind.Kind != DeviceParts::Fuze && poles >= 1 && poles <= 4)
        phases = poles <= 2 ? 1 : 3;
    const bool phaseChange = phases != oldPhases;
    // A device of a set only this line names, its phase count kept, moves
    // nothing outside the line's branch, which the line run below works as
    // the whole run does: the gate takes that run as its own
    // (ResultsGate::TLineEdit, the chooser's own when it opened one before
    // copying the record).
    const bool ownDevices = !phaseChange && setOfTheLineOnly(idFiderTable, R);
    const ResultsGate::TLineEdit lineEdit;
    if (phaseChange) {
        if (single)
            w.ResetMagistralCable(R);
        w.PhaseCountChanged = true;
        if (kind.Kind == DeviceParts::Automat
            && (commutation == Caption::AutomatUzo || commutation == Caption::KnifeSwitchAutomat))
            w.AutomatFirst = true;
        else if (kind.Kind == DeviceParts::Uzo && commutation == Caption::AutomatUzo)
            w.UzoFirst = true;
        else if (kind.Kind == DeviceParts::KnifeSwitch && commutation == Caption::KnifeSwitchAutomat)
            w.KnifeSwitchFirst = true;
        editRowById(R, {{"CountPhase", phases}});
        if (Equipment != nullptr) {
            Equipment->SetPhaseCountFromFider(phases, R);
            Equipment->SetChildChainPhaseCount(phases, R);
        }
        if (typeFider == 1)
            editRowById(fider->GetShieldId(), {{"CountPhase", phases}});
        const QString phaseText = phases == 1 ? QStringLiteral("A") : QStringLiteral("ABC");
        AdjustmentRows::SetValue(grid, Caption::Phase, phaseText);
        if (phases == 1 && Equipment != nullptr)
            Equipment->ApplyFiderPhaseCount(phaseText);
        setFiderSet(idFiderTable, {{"ConnectionToPhase", phases == 1 ? 1 : 123}, {"PoleCount", phases}});
        AdjustmentRows::SetValue(grid, Caption::CountPhase, QString::number(phases));
    }

    // The bill of materials: the old device out, the new one in (a fuse
    // counts once per phase of a three-phase feeder).
    const int fuseCount = kind.Kind == DeviceParts::Fuze && phases == 3 ? 3 : 1;
    TTable* table = ApplicationData->*kind.DeviceTable;
    if (TECustomSwitch* part = DeviceParts::PartOf(GetFiderSwitchDevice(fider), kind.Kind))
        removeOldDevice(table, part->GetRowId(), fuseCount);
    if (!locateRow(R))
        return;
    if (Equipment != nullptr) {
        chosen->SetIndexFieldNames(QStringLiteral("id"));
        if (chosen->FindKey({chosenId}))
            Equipment->AddToSpecification(chosen, chosenName, SpecificationGroup::Apparatus);
    }

    // Names: the device's, the feeder's and the feeder set's.
    if (!locateRow(R))
        return;
    const char* nameField = DeviceParts::IsSecondOfPair(k, kind.Kind) ? "NameFider2" : "NameFider1";
    editRow({{nameField, chosenName}});
    const QString name = fiderName(typeFider, intOf("CountPhase"), textOf("NameFider1"),
                                   textOf("NameFider2"));
    editRow({{"Name", name}});
    setFiderSet(idFiderTable, {{"Name", name}, {kind.Column, QString::number(chosenId)}});
    // The feeders' device objects are made from their set's record: the
    // model reads what the choice wrote (the feeder's row, the devices of
    // every feeder naming the set) before the tree, the checks and the cable
    // choice below ask it.
    RereadNetworkModel();

    // The tree: the feeder's node and the node at the other end of its line.
    if (TTreeNode* node = w.TreeView1->Selected())
        node->SetText(fider->GetRouteText());
    // Only a feeder has a node (a group has none): a group line's walk of
    // every node found nothing.
    if (locateRow(R)) {
        const int connected = intOf("idConnectionToFider");
        const bool feederAtOtherEnd = locateRow(connected) && intOf("Type") == ElementType::Fider;
        for (TTreeNode* node = feederAtOtherEnd ? w.TreeView1->GetFirstNode() : nullptr; node != nullptr;
             node = node->GetNext()) {
            auto* other = dynamic_cast<TEFider*>(node->Object<TEEShield>());
            if (other != nullptr && other->ClassName() != QLatin1String("TEEShield") && other->GetRowId() == connected) {
                node->SetText(other->GetRouteText());
                break;
            }
        }
    }

    // A pair whose first device changed the phase count: the chooser stays
    // open and lists the partner of the new phase count.
    if (phaseChange) {
        const bool pairWaits = (kind.Kind == DeviceParts::Automat && commutation == Caption::AutomatUzo && !w.UzoFirst)
                               || (kind.Kind == DeviceParts::Automat && commutation == Caption::KnifeSwitchAutomat
                                   && !w.KnifeSwitchFirst)
                               || (kind.Kind == DeviceParts::Uzo && commutation == Caption::AutomatUzo && !w.AutomatFirst)
                               || (kind.Kind == DeviceParts::KnifeSwitch
                                   && commutation == Caption::KnifeSwitchAutomat && !w.AutomatFirst);
        if (pairWaits) {
            if (SwitchForm != nullptr)
                SwitchForm->MayClose = false;
            w.*kind.Choose = false;
            if (kind.Kind == DeviceParts::Automat && commutation == Caption::AutomatUzo) {
                if (ShieldsForm != nullptr)
                    ShieldsForm->ChosenTableName = kUzo.Table;
                const TSwitchChooserPoles uzo = fixedPoles(phases, true);
                if (PFider != nullptr)
                    PFider->FillSwitchDeviceTree(kUzoCaption, kUzo.Table, uzo.First, uzo.Second);
            } else if (kind.Kind == DeviceParts::Automat) {
                if (ShieldsForm != nullptr)
                    ShieldsForm->ChosenTableName = kKnifeSwitch.Table;
                const TSwitchChooserPoles knife = fixedPoles(phases, false);
                if (PFider != nullptr)
                    PFider->FillSwitchDeviceTree(kKnifeSwitchCaption, kKnifeSwitch.Table, knife.First, knife.Second);
            } else {
                if (ShieldsForm != nullptr)
                    ShieldsForm->ChosenTableName = kAutomat.Table;
                refillBreakers(phases);
            }
        }
    }
    // A changed phase count has reset the trunk's cables: the user chooses them again.
    if (!phaseChange)
        linesAfterDeviceChange(wizard, fider, cableText);
    // A trunk member's run is counted by the member's phases (a busbar's
    // phase bars and PEN, a single-core cable's lengths): its journal row
    // and bill follow, once the chosen record (Table1, which the journal's
    // mark reader moves) has been read.
    else if (typeFider == FiderPurpose::Input)
        LineCableWriter::RecountRun(fider->GetShieldId());
    // The device's contacts are on the line's path: the line's
    // calculations, then its page from what they stored (noted as shown, so
    // the rows' move after the choice asks no whole run of the page). A
    // changed phase count changes the loads as well, which only the whole
    // run works out: that page follows the rows through the gate.
    w.RecalculateLine(R, ownDevices ? LineScope::TChange::OwnDevices : LineScope::TChange::Devices);
    if (!phaseChange)
        w.ShowPageFiguresAgain();
    showChosenDevice(w, kind, chosenName, chosenNominal, k);
    ModelRows::table()->SetIndexFieldNames(QStringLiteral("id"));
    locateRow(R);
}

}  // namespace

void TAdjustmentParameter::ApplyAutomatChoice() { applyDeviceChoice(this, kAutomat, &FiderCableText); }
void TAdjustmentParameter::ApplyUzoChoice() { applyDeviceChoice(this, kUzo, &FiderCableText); }
void TAdjustmentParameter::ApplyKnifeSwitchChoice() { applyDeviceChoice(this, kKnifeSwitch, &FiderCableText); }
void TAdjustmentParameter::ApplyFuzeChoice() { applyDeviceChoice(this, kFuze, &FiderCableText); }

// --- Setting current ---

void TAdjustmentParameter::SettingCurrentChanged(const TcxEditSender& sender)
{
    if (sender.Properties != nullptr)
        sender.Properties->ReadOnly = true;
    cxVerticalGrid1->setFocus();
    cxVerticalGrid1->PostEdit();
    TEFider* fider = selectedFider(this);
    if (fider == nullptr || sender.Row == nullptr)
        return;
    // The release and what the device asks of its cable follow the
    // setting: the page's checks read them as a run's page would.
    const auto showAgain = qScopeGuard([this, row = sender.Row] { ShowPageFiguresAgain(row); });
    // A text that is no number stores nothing; the row shows the stored
    // value again, after the conversion message for a typed text.
    double setting = 0.0;
    const QString text = sender.Row->HasValue() ? sender.Row->Value().trimmed() : QString();
    bool number = false;
    if (const std::optional<double> typed = text.isEmpty() ? std::nullopt : ParseTypedReal(text)) {
        setting = *typed;
        number = setting >= 0;
    }

    struct SettingKind {
        const ChoiceKind& Kind;
        bool TAdjustmentParameter::*Editing;
        const QString* Release;
        const QString& Check;
        const QString& Coefficient;
        double DefaultK;
        bool Divides;
    };
    static const SettingKind kinds[] = {
        {kAutomat, &TAdjustmentParameter::EditingAutomatSetting, &Caption::AutomatRelease, Caption::CheckAutomatStart,
         Caption::AutomatK, FiderChecks::DefaultAutomatK, false},
        {kUzo, &TAdjustmentParameter::EditingUzoSetting, &Caption::UzoRelease, Caption::CheckUzoStart, Caption::UzoK,
         FiderChecks::DefaultUzoK, false},
        {kFuze, &TAdjustmentParameter::EditingFuzeSetting, nullptr, Caption::CheckFuzeStart, Caption::FuzeK,
         FiderChecks::DefaultFuzeK, true},
    };
    TECustomSwitch* device = GetFiderSwitchDevice(fider);
    const SettingKind* handled = nullptr;
    for (const SettingKind& s : kinds) {
        if (!(this->*s.Editing) || sender.Row->Caption() != *s.Kind.Setting)
            continue;
        TECustomSwitch* part = DeviceParts::PartOf(device, s.Kind.Kind);
        TTable* table = ApplicationData != nullptr ? ApplicationData->*s.Kind.DeviceTable : nullptr;
        if (part == nullptr || part->GetRowId() == 0 || table == nullptr)
            continue;
        handled = &s;
        table->OpenIfClosed();
        table->SetIndexFieldNames(QStringLiteral("id"));
        if (number && table->FindKey({part->GetRowId()})) {
            table->Edit();
            table->FieldByName(QStringLiteral("CurrentChoice"))->SetAsFloat(setting);
            table->Post();
            if (s.Release != nullptr)
                AdjustmentRows::SetValue(cxVerticalGrid1, *s.Release,
                                         AdjustmentRows::Text(ReleaseCurrentFromScale(table, setting)));
        } else if (!number) {
            AdjustmentRows::SetValue(cxVerticalGrid1, *s.Kind.Setting, AdjustmentRows::Text(part->GetCurrentChoice()));
        }
        switch (s.Kind.Kind) {
        case DeviceParts::Automat: RefreshAutomatChecks(cxVerticalGrid1); break;
        case DeviceParts::Uzo: RefreshUzoChecks(cxVerticalGrid1); break;
        default: RefreshFuzeChecks(cxVerticalGrid1); break;
        }
        break;
    }
    RefreshKnifeSwitchChecks(cxVerticalGrid1);
    if (handled == nullptr)
        return;
    // The setting is what the device asks of the line's cable.
    if (AdjustmentRows::Find(cxVerticalGrid1, Caption::CheckCableCurrent) != nullptr)
        AdjustmentRows::SetValue(cxVerticalGrid1, Caption::CheckCableCurrent,
                                 AdjustmentRows::YesNo(LineNeeds::LineCableMeetsNeed(fider)));
    if (AdjustmentRows::Find(cxVerticalGrid1, handled->Coefficient) == nullptr)
        return;
    const double start = GetFiderTechnoData(fider);
    const double kFactor =
        FiderChecks::ReliabilityFactor(AdjustmentRows::Number(cxVerticalGrid1, handled->Coefficient), handled->DefaultK);
    const double limit = handled->Divides ? start / kFactor : start * kFactor;
    const QString& current = handled->Release != nullptr ? *handled->Release : *handled->Kind.Setting;
    AdjustmentRows::SetValue(cxVerticalGrid1, handled->Check,
                             AdjustmentRows::YesNo(FiderChecks::StrictlyAbove(
                                 AdjustmentRows::Number(cxVerticalGrid1, current), limit)));
}
