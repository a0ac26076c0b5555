// The device blocks of a feeder page and the checks of each device kind.
#include "setup/dbConsumer.h"
#include "widgets/GridRows.h"

#include "calc/FiderShortCircuit.h"
#include "model/AEquipment_Lookups.h"
#include "setup/dbConsumer_Rows.h"

namespace Caption = AdjustmentCaption;
using AdjustmentRows::Number;
using AdjustmentRows::Text;

namespace {

// The captions of one device kind and how its start check compares.
struct DeviceKind {
    const QString& Head;
    const QString& Nominal;
    // A null Setting ends the block after the rated-current row, so such a kind gets no scale,
    // release or coefficient rows, whatever the later fields hold.
    const QString* Setting;
    // Null here does two jobs: addBlock leaves the release row out, and startHolds divides the
    // starting current by K instead of multiplying it.
    const QString* Release;
    const QString* Coefficient;
    // Goes to ReliabilityFactor together with the coefficient, both when the row is first filled
    // and when the start check reads it back, so the two agree on the fallback.
    double DefaultK;
    // The check captions: rated, setting, short circuit, start (nullptr: none).
    const QString& CheckNominal;
    // A check caption may be set only where the fields its comparison reads are set too:
    // CheckSetting needs Setting, CheckShortCircuit needs Release, and CheckStart needs
    // Coefficient plus Release or Setting. The comparisons dereference those pointers without
    // testing them.
    const QString* CheckSetting;
    const QString* CheckShortCircuit;
    const QString* CheckStart;
};

const DeviceKind kAutomat{Caption::Automat,           Caption::AutomatNominal,          &Caption::AutomatSetting,
                          &Caption::AutomatRelease,   &Caption::AutomatK,               FiderChecks::DefaultAutomatK,
                          Caption::CheckAutomatNominal, &Caption::CheckAutomatSetting, &Caption::CheckAutomatShortCircuit,
                          &Caption::CheckAutomatStart};
const DeviceKind kUzo{Caption::Uzo,           Caption::UzoNominal,          &Caption::UzoSetting,
                      &Caption::UzoRelease,   &Caption::UzoK,               FiderChecks::DefaultUzoK,
                      Caption::CheckUzoNominal, &Caption::CheckUzoSetting, &Caption::CheckUzoShortCircuit,
                      &Caption::CheckUzoStart};
// With no release there is nothing to compare with the short-circuit current, so that check is
// null as well, and the start check falls back on the setting.
const DeviceKind kFuze{Caption::Fuze,           Caption::FuzeNominal, &Caption::FuzeSetting,
                       nullptr,                 &Caption::FuzeK,      FiderChecks::DefaultFuzeK,
                       Caption::CheckFuzeNominal, &Caption::CheckFuzeSetting, nullptr,
                       &Caption::CheckFuzeStart};
// The 0.0 is never used as a factor: addBlock returns before the coefficient row, and without a
// CheckStart caption startHolds is not called for this kind.
const DeviceKind kKnifeSwitch{Caption::KnifeSwitch, Caption::KnifeSwitchNominal, nullptr, nullptr, nullptr, 0.0,
                              Caption::CheckKnifeSwitchNominal, nullptr, nullptr, nullptr};

TcxEditorRow* textRow(TcxVerticalGrid* grid, TcxCustomRow* parent, const QString& caption, const QString& value,
                      bool readOnly)
{
    return AddTextRow(grid, parent, caption, value, readOnly);
}

// The motor or complex load behind the feeder has a starting current.
bool startsMotor(TEFider* fider)
{
    // Only these two type codes give a device block its coefficient row, and through that row the
    // start check.
    const int type = GetFiderTechnoType(fider);
    return type == 1 || type == 3;
}

// --- The comparisons, each from the rows the page shows ---

bool nominalHolds(TcxVerticalGrid* grid, const DeviceKind& kind)
{
    // Both numbers are looked up in the grid by caption, so the device block and the
    // design-current row have to be on the page before the check is worked out. The device's own
    // figure goes first, the current it must carry second.
    return FiderChecks::AtLeast(Number(grid, kind.Nominal), Number(grid, Caption::DesignCurrent));
}

bool settingHolds(TcxVerticalGrid* grid, const DeviceKind& kind)
{
    return FiderChecks::AtLeast(Number(grid, *kind.Setting), Number(grid, Caption::DesignCurrent));
}

using TShownCurrent = TAdjustmentParameter::TShownCurrent;

// A page without the short-circuit row compares a zero: the check does not
// pass. A row without a value (a line the run refused, or none ran yet) is
// no answer. The current the page shows is compared as calculated, not as
// rounded for the row.
std::optional<bool> shortCircuitHolds(TcxVerticalGrid* grid, const DeviceKind& kind,
                                      const std::optional<TShownCurrent>& shown)
{
    TcxEditorRow* current = AdjustmentRows::Find(grid, Caption::ShortCircuit1);
    if (current == nullptr)
        return false;
    // The missing row was answered above with false; this case leaves the verdict open, so an
    // uncalculated line is not reported as a failed one.
    if (!current->HasValue())
        return std::nullopt;
    // The stored current counts only while its text is still the text in the row. If the row shows
    // 0.35 for a calculated 0.3467, then 0.3467 is compared; once the row holds another text, the
    // stored value no longer belongs to it and the row's own number is taken.
    const double i1 = shown && shown->Text == current->Value() ? shown->Value : Number(grid, Caption::ShortCircuit1);
    return FiderChecks::ReleaseBelowShortCircuit(Number(grid, *kind.Release), i1);
}

// The breaker's and the RCD's release against K times the starting current;
// the fuse's setting against the starting current over K.
bool startHolds(TcxVerticalGrid* grid, const DeviceKind& kind, TEFider* fider)
{
    const double k = FiderChecks::ReliabilityFactor(Number(grid, *kind.Coefficient), kind.DefaultK);
    const double start = GetFiderTechnoData(fider);
    // With a starting current of 100 and K at 2.5 the fuse's setting must be above 40, and exactly
    // 40 does not pass. A breaker with K at 1.2 needs a release above 120 for the same motor.
    if (kind.Release == nullptr)
        return FiderChecks::StrictlyAbove(Number(grid, *kind.Setting), start / k);
    return FiderChecks::StrictlyAbove(Number(grid, *kind.Release), start * k);
}

void addCheck(TcxVerticalGrid* grid, TcxCustomRow* parent, const QString& caption, std::optional<bool> holds)
{
    textRow(grid, parent, caption, AdjustmentRows::YesNo(holds), true);
}

void refreshCheck(TcxVerticalGrid* grid, const QString& caption, std::optional<bool> holds)
{
    AdjustmentRows::SetValue(grid, caption, AdjustmentRows::YesNo(holds));
}

// Works from the rows already in the grid, not from the device object, so the kind's block must
// have been added first. The order of the tests here is the order of the check rows on the page.
void addChecks(TcxVerticalGrid* grid, TcxCustomRow* parent, TEFider* fider, const DeviceKind& kind,
               const std::optional<TShownCurrent>& shown)
{
    addCheck(grid, parent, kind.CheckNominal, nominalHolds(grid, kind));
    if (kind.CheckSetting != nullptr)
        addCheck(grid, parent, *kind.CheckSetting, settingHolds(grid, kind));
    // The class is matched exactly, so for a feeder of this one class the short-circuit row is
    // left out, while other classes, derived ones included, keep it.
    if (kind.CheckShortCircuit != nullptr && !IsExactClass(fider, QStringLiteral("TEInFiderShieldKpy")))
        addCheck(grid, parent, *kind.CheckShortCircuit, shortCircuitHolds(grid, kind, shown));
    // The coefficient row serves as the sign that the load has a starting current: addBlock adds
    // it only when startsMotor holds, so the feeder's type need not be asked again.
    if (kind.CheckStart != nullptr && AdjustmentRows::Find(grid, *kind.Coefficient) != nullptr)
        addCheck(grid, parent, *kind.CheckStart, startHolds(grid, kind, fider));
}

// Rewrites the verdicts in place after a figure on the page has changed. The start check, which
// needs the feeder for its starting current, is not touched here.
void refreshChecks(TcxVerticalGrid* grid, const DeviceKind& kind, const std::optional<TShownCurrent>& shown)
{
    refreshCheck(grid, kind.CheckNominal, nominalHolds(grid, kind));
    if (kind.CheckSetting != nullptr)
        refreshCheck(grid, *kind.CheckSetting, settingHolds(grid, kind));
    if (kind.CheckShortCircuit != nullptr)
        refreshCheck(grid, *kind.CheckShortCircuit, shortCircuitHolds(grid, kind, shown));
}

}  // namespace

// --- Device blocks ---

namespace {
// Builds the head row with the device's name and hangs the figures under it. The rows are later
// found by caption alone, so two blocks of the same kind in one grid could not be told apart.
void addBlock(TAdjustmentParameter* wizard, TcxVerticalGrid* grid, TcxCustomRow* parent, TECustomSwitch* device,
              TEFider* fider, const DeviceKind& kind, std::function<void()> choose)
{
    // A pair may hand over an empty part; it then gets no rows at all, not even a head.
    if (device == nullptr)
        return;
    TcxEditorRow* head = textRow(grid, parent, kind.Head, device->GetNameText(), true);
    TcxEditProperties* button = head->SetEditorKind(TcxEditorKind::Button);
    // The name can't be typed over; the device is changed only through the button, which runs the
    // chooser passed in by the caller.
    button->ReadOnly = true;
    button->OnButtonClick = [choose = std::move(choose)](const TcxEditSender&, int) { choose(); };
    textRow(grid, head, kind.Nominal, Text(device->GetNominalCurrent()), true);
    if (kind.Setting == nullptr)
        return;
    QStringList scale;
    device->FillCurrentScale(scale);
    TcxEditorRow* setting =
        AddComboRow(grid, head, *kind.Setting, Text(device->GetCurrentChoice()), scale, true);
    // The handler keeps a bare pointer to the wizard, so the wizard has to outlive the row.
    setting->EditProperties()->OnChange = [wizard](const TcxEditSender& s, int) { wizard->SettingCurrentChanged(s); };
    if (kind.Release != nullptr)
        textRow(grid, head, *kind.Release, Text(device->GetReleaseCurrent()), true);
    // The one row of the block open to free typing. It shows the factor after ReliabilityFactor
    // has applied the default, and an edit of it is handled in cxVerticalGrid1Edited, where values
    // below 1 are refused.
    if (startsMotor(fider))
        textRow(grid, head, *kind.Coefficient, Text(FiderChecks::ReliabilityFactor(device->GetKPic(), kind.DefaultK)),
                false);
}
}  // namespace

void TAdjustmentParameter::AddAutomatRows(TcxVerticalGrid* grid, TcxCustomRow* parent, TECustomSwitch* device,
                                          TEFider* fider)
{
    addBlock(this, grid, parent, device, fider, kAutomat, [this] { AutomatButtonClick(); });
}

void TAdjustmentParameter::AddUzoRows(TcxVerticalGrid* grid, TcxCustomRow* parent, TECustomSwitch* device,
                                      TEFider* fider)
{
    addBlock(this, grid, parent, device, fider, kUzo, [this] { UzoButtonClick(); });
}

void TAdjustmentParameter::AddKnifeSwitchRows(TcxVerticalGrid* grid, TcxCustomRow* parent, TECustomSwitch* device,
                                              TEFider* fider)
{
    addBlock(this, grid, parent, device, fider, kKnifeSwitch, [this] { KnifeSwitchButtonClick(); });
}

void TAdjustmentParameter::AddFuzeRows(TcxVerticalGrid* grid, TcxCustomRow* parent, TECustomSwitch* device,
                                       TEFider* fider)
{
    addBlock(this, grid, parent, device, fider, kFuze, [this] { FuzeButtonClick(); });
}

void TAdjustmentParameter::AddAutomatUzoRows(TcxVerticalGrid* grid, TcxCustomRow* parent, TECustomSwitch* device,
                                             TEFider* fider)
{
    // A device of another class adds nothing. The pair keeps its parts; the blocks get plain
    // pointers and use them only while the rows are being built.
    if (auto* pair = dynamic_cast<TEAutomatUzo*>(device)) {
        AddAutomatRows(grid, parent, pair->Automat.get(), fider);
        AddUzoRows(grid, parent, pair->Uzo.get(), fider);
    }
}

void TAdjustmentParameter::AddKnifeSwitchAutomatRows(TcxVerticalGrid* grid, TcxCustomRow* parent,
                                                     TECustomSwitch* device, TEFider* fider)
{
    if (auto* pair = dynamic_cast<TEKnifeSwitchAutomat*>(device)) {
        AddKnifeSwitchRows(grid, parent, pair->KnifeSwitch.get(), fider);
        AddAutomatRows(grid, parent, pair->Automat.get(), fider);
    }
}

void TAdjustmentParameter::AddKnifeSwitchFuseRows(TcxVerticalGrid* grid, TcxCustomRow* parent,
                                                  TECustomSwitch* device, TEFider* fider)
{
    if (auto* pair = dynamic_cast<TEKnifeSwitchFuse*>(device)) {
        AddKnifeSwitchRows(grid, parent, pair->KnifeSwitch.get(), fider);
        AddFuzeRows(grid, parent, pair->Fuze.get(), fider);
    }
}

void TAdjustmentParameter::AddDeviceRows(TcxVerticalGrid* grid, TcxCustomRow* parent, TECustomSwitch* device,
                                         TEFider* fider)
{
    // The feeder's switching text picks the blocks, not the class of the device. A single device
    // is passed on as it is, a pair is taken apart by its own method, and a text that matches none
    // of the captions leaves the page without device rows.
    const QString text = fider->GetCommutationText();
    if (text == Caption::Automat)
        AddAutomatRows(grid, parent, device, fider);
    else if (text == Caption::Uzo)
        AddUzoRows(grid, parent, device, fider);
    else if (text == Caption::KnifeSwitch)
        AddKnifeSwitchRows(grid, parent, device, fider);
    else if (text == Caption::Fuze)
        AddFuzeRows(grid, parent, device, fider);
    else if (text == Caption::AutomatUzo)
        AddAutomatUzoRows(grid, parent, device, fider);
    else if (text == Caption::KnifeSwitchAutomat)
        AddKnifeSwitchAutomatRows(grid, parent, device, fider);
    else if (text == Caption::KnifeSwitchFuse)
        AddKnifeSwitchFuseRows(grid, parent, device, fider);
}

// --- Device checks ---

void TAdjustmentParameter::AddAutomatChecks(TcxVerticalGrid* grid, TcxCustomRow* parent, TEFider* fider)
{
    addChecks(grid, parent, fider, kAutomat, ShortCircuit1Shown);
}

void TAdjustmentParameter::AddUzoChecks(TcxVerticalGrid* grid, TcxCustomRow* parent, TEFider* fider)
{
    addChecks(grid, parent, fider, kUzo, ShortCircuit1Shown);
}

void TAdjustmentParameter::AddFuzeChecks(TcxVerticalGrid* grid, TcxCustomRow* parent, TEFider* fider)
{
    addChecks(grid, parent, fider, kFuze, ShortCircuit1Shown);
}

void TAdjustmentParameter::AddKnifeSwitchChecks(TcxVerticalGrid* grid, TcxCustomRow* parent)
{
    // Takes no feeder, since the rated current is the only figure checked and neither the feeder's
    // class nor its load matters to it.
    addCheck(grid, parent, kKnifeSwitch.CheckNominal, nominalHolds(grid, kKnifeSwitch));
}

void TAdjustmentParameter::RefreshAutomatChecks(TcxVerticalGrid* grid) { refreshChecks(grid, kAutomat, ShortCircuit1Shown); }
void TAdjustmentParameter::RefreshUzoChecks(TcxVerticalGrid* grid) { refreshChecks(grid, kUzo, ShortCircuit1Shown); }
void TAdjustmentParameter::RefreshFuzeChecks(TcxVerticalGrid* grid) { refreshChecks(grid, kFuze, ShortCircuit1Shown); }
void TAdjustmentParameter::RefreshKnifeSwitchChecks(TcxVerticalGrid* grid)
{
    // The shared refresh comes down to the rated-current check here: the other captions of this
    // kind are null, and the short-circuit value passed along is not read.
    refreshChecks(grid, kKnifeSwitch, ShortCircuit1Shown);
}

void TAdjustmentParameter::AddDeviceChecks(TcxVerticalGrid* grid, TcxCustomRow* parent, TEFider* fider)
{
    // Must run after AddDeviceRows on the same grid, because the checks read the rows that it
    // adds. Both go by the same text, which keeps the checks in step with the blocks.
    const QString text = fider->GetCommutationText();
    const bool automat = text == Caption::Automat || text == Caption::AutomatUzo || text == Caption::KnifeSwitchAutomat;
    const bool uzo = text == Caption::Uzo || text == Caption::AutomatUzo;
    const bool knifeSwitch = text == Caption::KnifeSwitch || text == Caption::KnifeSwitchAutomat
                             || text == Caption::KnifeSwitchFuse;
    // A pair raises two flags: a knife switch with a fuse sets knifeSwitch and fuze, giving the
    // knife switch's rated check first, then the fuse's checks.
    const bool fuze = text == Caption::Fuze || text == Caption::KnifeSwitchFuse;
    // A pair's checks follow its blocks: the knife switch leads its pairs.
    if (knifeSwitch)
        AddKnifeSwitchChecks(grid, parent);
    if (automat)
        AddAutomatChecks(grid, parent, fider);
    if (uzo)
        AddUzoChecks(grid, parent, fider);
    if (fuze)
        AddFuzeChecks(grid, parent, fider);
}
