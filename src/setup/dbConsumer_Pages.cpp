// The pages of the set-up wizard: a switchboard's and a feeder's rows, the
// cable rows, and the small conversions of texts to codes.
#include "setup/dbConsumer.h"
#include "widgets/GridRows.h"

#include "calc/EquipmentElectrics.h"
#include "data/ProjectDatasets.h"
#include "calc/FiderShortCircuit.h"
#include "model/AEquipment_Lookups.h"
#include "model/AEquipment_Records.h"
#include "model/LineConductors.h"
#include "model/ModelRows.h"
#include "model/NetworkModel.h"
#include "widgets/TreeView.h"
#include "setup/dbConsumer_Rows.h"

namespace Caption = AdjustmentCaption;
using AdjustmentRows::Text;

namespace {

TcxEditorRow* textRow(TcxVerticalGrid* grid, TcxCustomRow* parent, const QString& caption, const QString& value,
                      bool readOnly)
{
    return AddTextRow(grid, parent, caption, value, readOnly);
}

TcxEditorRow* comboRow(TcxVerticalGrid* grid, TcxCustomRow* parent, const QString& caption, const QString& value,
                       const QStringList& items)
{
    return AddComboRow(grid, parent, caption, value, items, true);
}

// Turns a text row into a button row whose click runs the callback.
void makeButton(TcxEditorRow* row, std::function<void()> click)
{
    // The flag is read before the editor kind changes, because the row is then worked through the
    // properties object that SetEditorKind returns. Putting it back keeps a read-only text
    // read-only while its button still runs the callback.
    const bool readOnly = row->EditProperties()->ReadOnly;
    TcxEditProperties* button = row->SetEditorKind(TcxEditorKind::Button);
    button->ReadOnly = readOnly;
    // The callback is moved into the handler, so it lives as long as the button's properties do;
    // the sender and the index of the click are dropped.
    button->OnButtonClick = [click = std::move(click)](const TcxEditSender&, int) { click(); };
}

TcxCategoryRow* category(TcxVerticalGrid* grid, const QString& caption)
{
    TcxCategoryRow* row = grid->AddCategory();
    row->SetCaption(caption);
    return row;
}

// A feeder on a trunk switchboard chooses its cable only when it is outgoing.
bool cableButtonAllowed(TEFider* fider)
{
    // The purpose is looked at for feeders of the two trunk kinds alone; for others the button is
    // allowed whatever their purpose.
    if (!IsMagistralFider(fider) && !IsMainMagistralFider(fider))
        return true;
    return GetFiderType(fider->GetRowId()) == FiderPurpose::Outgoing;
}

}  // namespace

// --- Switchboard page ---

void TAdjustmentParameter::ShowShieldParameters(TTreeView* tree, TcxVerticalGrid* grid)
{
    // The rows go to the grid passed in, not to cxVerticalGrid1: ShowPageFiguresAgain also calls
    // this with a grid built aside, to compare it with the page on screen.
    if (tree != TreeView1 || grid == nullptr)
        return;
    TEEShield* shield = SelectedElement();
    // NodeKind 1 parts the two page builders. ShowPageFiguresAgain calls both in turn on one grid,
    // so the one that does not fit the selection must leave before ClearRows, or it would wipe the
    // rows of the other.
    if (shield == nullptr || shield->NodeKind != 1)
        return;
    // Nothing may return between here and EndUpdate, or the grid would be left in its update
    // state; the tests that can leave early stand above.
    grid->BeginUpdate();
    grid->ClearRows();
    TcxCategoryRow* top = grid->AddCategory();
    textRow(grid, top, Caption::ShieldAlias, shield->GetAlias(), false);
    textRow(grid, top, Caption::ShieldName, shield->GetName(), true);
    // PropagateRouteLength makes the same test and tells the two inputs apart by the caption with
    // its section suffix: Section1 leads to the row with IndexInFider 0, Section2 to the one with
    // 1. The captions built here must stay equal to those it compares.
    const bool sectioned = shield->IsSection() && shield->IsMainShield();
    if (sectioned) {
        textRow(grid, top, Caption::LengthRoute + Caption::Section1, Text(shield->GetInput1LengthRoute()), false);
        textRow(grid, top, Caption::MarkingCable + Caption::Section1, shield->GetInput1MarkingCable(), false);
        textRow(grid, top, Caption::LengthRoute + Caption::Section2, Text(shield->GetInput2LengthRoute()), false);
        textRow(grid, top, Caption::MarkingCable + Caption::Section2, shield->GetInput2MarkingCable(), false);
    } else if (!shield->IsKpySubShield) {
        // Without a suffix the edited length goes to the board's row with IndexInFider 0, or to
        // the board's own row when there is no such input.
        textRow(grid, top, Caption::LengthRoute, Text(shield->GetInput1LengthRoute()), false);
        textRow(grid, top, Caption::MarkingCable, shield->GetInput1MarkingCable(), false);
    }
    grid->EndUpdate();
}

// --- Feeder page ---

void TAdjustmentParameter::ShowFiderParameters(TTreeView* tree, TcxVerticalGrid* grid)
{
    if (tree != TreeView1 || grid == nullptr)
        return;
    TEEShield* element = SelectedElement();
    auto* fider = dynamic_cast<TEFider*>(element);
    // An empty selection is caught here too: the cast of a null element gives null, and the first
    // half of the test ends it before NodeKind is read.
    if (fider == nullptr || element->NodeKind == 1)
        return;
    const int rowId = fider->GetRowId();
    // This can be null, so the cable text and the cable rows below each test it first.
    TECustomWire* wire = GetFiderWire(fider);
    const int connected = GetConnectedObjectType(rowId);
    grid->BeginUpdate();
    grid->ClearRows();
    TcxCategoryRow* p = category(grid, Caption::Parameters);
    textRow(grid, p, Caption::Purpose, fider->GetNameText(), true);
    textRow(grid, p, Caption::CountPhase, fider->GetCountPhaseText(), true);
    // The phase of a feeder is chosen in its structure, and its loads are
    // placed on the phases in the equipment window: a pick here would store
    // nothing, so the row only shows it.
    textRow(grid, p, Caption::Phase, fider->GetPhaseText(), true);
    TcxEditorRow* connection = textRow(grid, p, Caption::Connection, fider->GetConnectionText(), true);
    TcxEditorRow* equipment = textRow(grid, connection, Caption::Equipment, fider->GetEquipmentText(), true);
    if (connected == ElementType::Transformer) {
        makeButton(equipment, [this] { TransformerButtonClick(); });
        // The transformer object is owned by this condition and freed right after the power row is
        // added; the system power rows below are shown even when there is none.
        if (std::unique_ptr<TETransformer> transformer = GetFiderTransformer(fider))
            textRow(grid, equipment, Caption::TransformerPower, Text(transformer->GetPower()), true);
        TcxEditorRow* system = textRow(grid, equipment, Caption::SystemPower, QString(), true);
        textRow(grid, system, Caption::SkzMax, Text(ReadMainShieldSkzMax()), false);
        textRow(grid, system, Caption::SkzMin, Text(ReadMainShieldSkzMin()), false);
    }
    if (connected == ElementType::TechnoGroup || connected == ElementType::LightingGroup
        || connected == ElementType::SocketGroup)
        textRow(grid, equipment, Caption::GroupAlias, GetFiderAlias(fider), false);
    if (connected == ElementType::PowerShield)
        textRow(grid, equipment, Caption::PlanShieldAlias, GetFiderAlias(fider), false);
    if (connected == ElementType::TechnoGroup && IsFiderEngineConsumer(fider)) {
        const int mode = GetFiderStateWorkingEngine(fider);
        // Mode 1 reads as long, mode 2 as short-time, and other codes leave the text blank. The
        // self-start choice is offered for mode 1 alone, while the torque ratio is shown whatever
        // the mode.
        textRow(grid, equipment, Caption::WorkingMode,
                mode == 1 ? Caption::ModeLong : mode == 2 ? Caption::ModeShortTime : QString(), true);
        if (mode == 1) {
            TcxEditorRow* start = comboRow(grid, equipment, Caption::SelfStart,
                                           AdjustmentRows::YesNo(GetFiderStartItself(fider)),
                                           {Caption::No, Caption::Yes});
            // Any answer but "Да" is stored as "Нет".
            start->EditProperties()->OnChange = [this](const TcxEditSender& s, int) { ComboChanged(s); };
        }
        textRow(grid, equipment, Caption::KEngineMechanism, Text(GetFiderKEngineMechanism(fider)), false);
    }
    if (HasFiderConnection(fider)) {
        // With no wire the row still appears with an empty text, so its button stays within reach;
        // only the cable rows beneath it are left out.
        TcxEditorRow* line = textRow(grid, p, Caption::Fider, wire ? FiderCableText(wire, fider) : QString(), true);
        if (cableButtonAllowed(fider))
            makeButton(line, [this] { FiderCableButtonClick(); });
        if (wire != nullptr)
            AddCableRows(grid, line, wire, fider);
    }
    if (TECustomSwitch* device = GetFiderSwitchDevice(fider)) {
        TcxEditorRow* devices = textRow(grid, p, Caption::Commutation, fider->GetCommutationText(), true);
        AddDeviceRows(grid, devices, device, fider);
    }
    // The class name is compared exactly, where a cast would also take derived classes. A feeder
    // class not named here gets no load, short-circuit or check rows.
    const QString kind = fider->ClassName();
    if (kind == QLatin1String("TEInFider")) {
        AddInFiderRows(grid, p, fider);
    } else if (kind == QLatin1String("TEOutFider") || kind == QLatin1String("TEOutFiderShieldKpy")) {
        AddOutFiderRows(grid, p, fider);
    } else if (kind == QLatin1String("TEInFiderShieldKpy") && fider->HasConsumers()) {
        // Unlike addLoadRows, these two rows are shown even when the figure is 0.
        textRow(grid, p, Caption::DesignPower, Text(fider->GetPp()), true);
        textRow(grid, p, Caption::DesignCurrent, Text(fider->GetIp()), true);
        AddInFiderChecks(grid, p, fider);
    }
    grid->EndUpdate();
}

// The wire parameter is unnamed because the figures are read through the feeder's line; the caller
// uses the wire just to decide whether these rows are due.
void TAdjustmentParameter::AddCableRows(TcxVerticalGrid* grid, TcxCustomRow* parent, TECustomWire*, TEFider* fider)
{
    const int count = GetLineCableCount(fider);
    textRow(grid, parent, Caption::LengthRoute, Text(GetFiderLengthRoute(fider)), false);
    // The current shown is that of the whole line: two parallel cables permitting 100 each give
    // 200.
    textRow(grid, parent, Caption::PermissibleCurrent, Text(GetLineWirePermissibleCurrent(fider) * count), true);
    textRow(grid, parent, Caption::MainSection, Text(GetLineWireSection(fider)), true);
    textRow(grid, parent, Caption::NullSection, Text(GetLineWirePenSection(fider)), true);
    // CountRefusal recognises this row by its caption, and EditCableCount carries an accepted
    // count to the rest of the line.
    textRow(grid, parent, Caption::CableCount, QString::number(count), false);
    textRow(grid, parent, Caption::MarkingCable, GetLineMarkingCable(fider), false);
}

// The design power and current rows show only what is not 0.
namespace {
void addLoadRows(TcxVerticalGrid* grid, TcxCustomRow* parent, TEFider* fider)
{
    // A figure that becomes 0 or stops being 0 changes the number of rows, which makes
    // ShowPageFiguresAgain rebuild the page instead of updating values in place.
    if (const double pp = fider->GetPp(); pp != 0.0)
        textRow(grid, parent, Caption::DesignPower, Text(pp), true);
    if (const double ip = fider->GetIp(); ip != 0.0)
        textRow(grid, parent, Caption::DesignCurrent, Text(ip), true);
}

void addEarthingRow(TAdjustmentParameter* wizard, TcxVerticalGrid* grid, TcxCustomRow* parent, TEFider* fider)
{
    QStringList items;
    // The loop relies on the codes from TN_C to IT being consecutive. EarthSystemCode walks the
    // same range with the same texts, so an item picked here can be turned back into its code.
    for (int code = SystemEarth::TN_C; code <= SystemEarth::IT; ++code)
        items << SystemEarthText(code);
    TcxEditorRow* row = comboRow(grid, parent, Caption::SystemEarth, GetFiderSystemEarthText(fider), items);
    // A text that names no system is stored as code 0.
    row->EditProperties()->OnChange = [wizard](const TcxEditSender& s, int) { wizard->ComboChanged(s); };
}
}  // namespace

void TAdjustmentParameter::AddShortCircuitRows(TcxVerticalGrid* grid, TcxCustomRow* parent, TEFider* fider,
                                               bool threePhase)
{
    // This row and the board row under it are added empty; ShowShortCircuit1 is handed the grid
    // after both are in place, so the order matters.
    TcxEditorRow* current = textRow(grid, parent, Caption::ShortCircuit1, QString(), true);
    if (ZoneRunsPastItsLine(fider))
        textRow(grid, current, Caption::ShortCircuit1Board, QString(), true);
    ShowShortCircuit1(grid, fider);
    // Outgoing feeders always pass false and stop here; an input feeder goes on to the metallic
    // and arc groups when its row counts three phases.
    if (!threePhase)
        return;
    TcxEditorRow* metallic = textRow(grid, parent, Caption::Metallic3, QString(), true);
    textRow(grid, metallic, Caption::Ikz3Max, Text(CalcShortCircuitCurrent3Max(fider)), true);
    textRow(grid, metallic, Caption::Ikz3Min, Text(CalcShortCircuitCurrent3Min(fider)), true);
    textRow(grid, parent, Caption::Peak3, Text(CalcShortCircuitPeakFactor3(fider)), true);
    TcxEditorRow* arc = textRow(grid, parent, Caption::Arc3, QString(), true);
    textRow(grid, arc, Caption::ArcInitial3, Text(CalcShortCircuitArcInitial3(fider)), true);
    textRow(grid, arc, Caption::ArcSteady3, Text(CalcShortCircuitArcSteady3(fider)), true);
    textRow(grid, parent, Caption::PeakArc3, Text(CalcShortCircuitPeakArc3(fider)), true);
}

// A page shows what the calculation stored and writes nothing: a line the
// run refused shows no loss and no currents, as the run's message says,
// and opening a page leaves every row as it was.
void TAdjustmentParameter::AddInFiderRows(TcxVerticalGrid* grid, TcxCustomRow* p, TEFider* fider)
{
    const bool consumers = fider->HasConsumers();
    if (consumers) {
        if (IsMainShieldInputFider(fider))
            textRow(grid, p, Caption::FullDesignPower, Text(GetFiderSp(fider)), true);
        addLoadRows(grid, p, fider);
    }
    // With an incomplete cable chain the page ends at the load rows: short-circuit currents, loss,
    // earthing and checks are all left out.
    if (!IsCableChainComplete(fider))
        return;
    AddShortCircuitRows(grid, p, fider, GetRowCountPhase(fider) == 3);
    if (consumers)
        textRow(grid, p, Caption::TotalLoss, Text(GetFiderLossVoltage(fider)), true);
    addEarthingRow(this, grid, p, fider);
    AddInFiderChecks(grid, p, fider);
}

void TAdjustmentParameter::AddOutFiderRows(TcxVerticalGrid* grid, TcxCustomRow* p, TEFider* fider)
{
    const int rowId = fider->GetRowId();
    const bool consumers = fider->HasConsumers();
    if (consumers)
        addLoadRows(grid, p, fider);
    if (!IsCableChainComplete(fider))
        return;
    AddShortCircuitRows(grid, p, fider, false);
    if (consumers) {
        textRow(grid, p, Caption::PlannedLoss, Text(GetFiderPlannedLossVoltage(fider)), false);
        // As the calculation will find it, not the 0 a new feeder holds;
        // worked out for the page, stored by the calculation only.
        const std::optional<double> disposable = DisposableLossNow(rowId);
        // A loss that cannot be worked out shows as a blank cell, which keeps it apart from a real
        // 0.
        textRow(grid, p, Caption::DisposableLoss, disposable ? Text(*disposable) : QString(), true);
        textRow(grid, p, Caption::TotalLoss, Text(GetFiderLossVoltage(fider)), true);
    }
    addEarthingRow(this, grid, p, fider);
    AddOutFiderChecks(grid, p, fider);
}

// --- Conversions ---

QString TAdjustmentParameter::FiderTypeText(int code) { return FiderPurposeText(code); }

int TAdjustmentParameter::PhaseCode(const QString& text)
{
    // The code is the phases' numbers written side by side, A as 1, B as 2 and C as 3, so "AC"
    // gives 13. The match is exact: "CA", lower case or an empty text gives 0.
    static const QHash<QString, int> codes{{"A", 1},   {"B", 2},   {"C", 3},    {"AB", 12},
                                           {"AC", 13}, {"BC", 23}, {"ABC", 123}};
    return codes.value(text, 0);
}

int TAdjustmentParameter::EarthSystemCode(const QString& text)
{
    for (int code = SystemEarth::TN_C; code <= SystemEarth::IT; ++code)
        if (text == SystemEarthText(code))
            return code;
    // Reached when the text equals none of the system names, an empty text from a cleared cell
    // included unless a name is itself empty.
    return 0;
}

// The "Фидер" row's text: mark, two spaces, the cable count and the size
// text; a single-core cable or wire also gives the count of conductors the
// line is laid with.
QString TAdjustmentParameter::FiderCableText(TECustomWire* wire, TEFider* fider)
{
    const QString mark = GetLineWireMarkName(fider);
    const QString count = QString::number(GetLineCableCount(fider));
    const QString size = GetLineWireSizeText(fider);
    // The wire is used without a test, so callers must pass one that is not null, as the feeder
    // page does.
    const QString kind = wire->GetWireClass();
    // Both conditions must hold. With mark M, two cables, size 1x50 and four conductors, a
    // single-core line reads "M  2 (4 (1x50))"; a multi-core one of size 4x50 reads "M  2 (4x50)".
    if ((kind == QLatin1String("ElWire") || kind == QLatin1String("PWire")) && GetLineWireVeins(fider) == 1) {
        const int conductors = LineNeeds::RowRunsPerCable(fider->GetRowId());
        return mark + "  " + count + " (" + QString::number(conductors) + " (" + size + "))";
    }
    return mark + "  " + count + " (" + size + ")";
}
