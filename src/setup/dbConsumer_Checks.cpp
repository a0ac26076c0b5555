// The check groups of a feeder page, the short-circuit rows and the refresh
// after a route length was edited.
#include "setup/dbConsumer.h"
#include "widgets/GridRows.h"

#include "calc/LineNeeds.h"
#include "editing/EquipmentForm.h"
#include "data/ProjectDatasets.h"
#include "calc/FiderShortCircuit.h"
#include "model/AEquipment_Lookups.h"
#include "model/AEquipment_Records.h"
#include "model/ModelRows.h"
#include "model/NetworkModel.h"
#include "setup/dbConsumer_Rows.h"

namespace Caption = AdjustmentCaption;
using AdjustmentRows::Number;
using AdjustmentRows::YesNo;

namespace {

TcxCategoryRow* checksCategory(TcxVerticalGrid* grid)
{
    TcxCategoryRow* row = grid->AddCategory();
    row->SetCaption(Caption::Checks);
    return row;
}

void addCheck(TcxVerticalGrid* grid, TcxCustomRow* parent, const QString& caption, std::optional<bool> holds)
{
    AddTextRow(grid, parent, caption, YesNo(holds), true);
}

bool transformerPowerHolds(TcxVerticalGrid* grid)
{
    return FiderChecks::AtLeast(Number(grid, Caption::TransformerPower), Number(grid, Caption::FullDesignPower));
}

// «—» while the disposable loss or the line's loss is unknown (its row
// empty: a refused line): no answer is better than a «Нет» for a line that
// fits or a «Да» for one not calculated.
QString lossCheckText(TcxVerticalGrid* grid)
{
    const TcxEditorRow* disposable = AdjustmentRows::Find(grid, Caption::DisposableLoss);
    const TcxEditorRow* total = AdjustmentRows::Find(grid, Caption::TotalLoss);
    if (disposable == nullptr || !disposable->HasValue() || total == nullptr || !total->HasValue())
        return Caption::Unknown;
    return YesNo(
        FiderChecks::StrictlyBelow(Number(grid, Caption::TotalLoss), Number(grid, Caption::DisposableLoss)));
}

// The self-start the motor-start calculation stored, none for a line the
// run refused (no current calculated for it).
std::optional<bool> selfStartNow(TEFider* fider)
{
    if (!TAdjustmentCalculations::LineCalculated(fider->GetRowId()))
        return std::nullopt;
    return GetFiderPossibilityStartItself(fider);
}

}  // namespace

void TAdjustmentParameter::AddInFiderChecks(TcxVerticalGrid* grid, TcxCustomRow*, TEFider* fider)
{
    TcxCategoryRow* checks = checksCategory(grid);
    if (fider->HasConsumers()) {
        if (AdjustmentRows::Find(grid, Caption::TransformerPower) != nullptr)
            addCheck(grid, checks, Caption::CheckTransformerPower, transformerPowerHolds(grid));
        if (!IsExactClass(fider, QStringLiteral("TEInFiderShieldKpy")))
            addCheck(grid, checks, Caption::CheckCableCurrent, LineNeeds::LineCableMeetsNeed(fider));
    }
    AddDeviceChecks(grid, checks, fider);
}

void TAdjustmentParameter::AddOutFiderChecks(TcxVerticalGrid* grid, TcxCustomRow*, TEFider* fider)
{
    TcxCategoryRow* checks = checksCategory(grid);
    addCheck(grid, checks, Caption::CheckCableCurrent, LineNeeds::LineCableMeetsNeed(fider));
    AddDeviceChecks(grid, checks, fider);
    if (!fider->HasConsumers())
        return;
    AddTextRow(grid, checks, Caption::CheckLoss, lossCheckText(grid), true);
    const int rowId = fider->GetRowId();
    if (GetConnectedObjectType(rowId) != ElementType::TechnoGroup || !IsFiderEngineConsumer(fider))
        return;
    addCheck(grid, checks, Caption::CheckDirectStart, DirectStartNow(rowId));
    if (GetFiderStartItself(fider))
        addCheck(grid, checks, Caption::CheckSelfStart, selfStartNow(fider));
}

void TAdjustmentParameter::RefreshLossVoltageCheck(TcxVerticalGrid* grid)
{
    AdjustmentRows::SetValue(grid, Caption::CheckLoss, lossCheckText(grid));
}

void TAdjustmentParameter::RefreshTransformerPowerCheck(TcxVerticalGrid* grid)
{
    AdjustmentRows::SetValue(grid, Caption::CheckTransformerPower, YesNo(transformerPowerHolds(grid)));
}

// --- Short-circuit rows ---

// The currents are the model's answers from the sums the calculation has
// just stored, so the page and every other reader show the same numbers; a
// current the sums give none of empties its row. The single-phase row shows
// the least current of the zone the feeder's device protects, which its
// release is checked against: on a trunk's feeder that of the whole trunk,
// past an input that clears no short circuit that of the board's bus, with
// the board it is at.
void TAdjustmentParameter::ShowShortCircuit1(TcxVerticalGrid* grid, TEFider* fider)
{
    ShortCircuit1Shown.reset();
    if (AdjustmentRows::Find(grid, Caption::ShortCircuit1) == nullptr)
        return;
    const std::optional<TZoneCurrent> zone = fider ? ProtectedZoneMinimumCurrent(fider) : std::nullopt;
    const QString text = AdjustmentRows::Text(zone ? std::optional<double>(RoundTo2(zone->Current)) : std::nullopt);
    AdjustmentRows::SetValue(grid, Caption::ShortCircuit1, text);
    if (zone && !text.isEmpty())
        ShortCircuit1Shown = TShownCurrent{text, zone->Current};
    TEEShield* board = zone ? FindShield(zone->ShieldId) : nullptr;
    if (AdjustmentRows::Find(grid, Caption::ShortCircuit1Board) != nullptr)
        AdjustmentRows::SetValue(grid, Caption::ShortCircuit1Board, board ? board->GetAlias() : QString());
}

void TAdjustmentParameter::RefreshShortCircuitRows(int rowId)
{
    if (!ModelRows::locateRow(rowId))
        return;
    TEquipmentElectrics::CalcShortCircuit(rowId);
    TEFider* fider = FindFiderInModel(rowId);
    auto set = [this, fider](const QString& caption, std::optional<double> (*current)(TEFider*)) {
        if (AdjustmentRows::Find(cxVerticalGrid1, caption) != nullptr)
            AdjustmentRows::SetValue(cxVerticalGrid1, caption,
                                     AdjustmentRows::Text(fider ? current(fider) : std::nullopt));
    };
    ShowShortCircuit1(cxVerticalGrid1, fider);
    set(Caption::Ikz3Max, &CalcShortCircuitCurrent3Max);
    set(Caption::Ikz3Min, &CalcShortCircuitCurrent3Min);
    set(Caption::Peak3, &CalcShortCircuitPeakFactor3);
    set(Caption::ArcInitial3, &CalcShortCircuitArcInitial3);
    set(Caption::ArcSteady3, &CalcShortCircuitArcSteady3);
    set(Caption::PeakArc3, &CalcShortCircuitPeakArc3);
    ModelRows::locateRow(rowId);
}

// --- Route length ---

namespace {
// The input of the switchboard that a route-length row of its page names.
int shieldInputOf(TEEShield* shield, const QString& caption)
{
    int index = -1;
    if (caption == Caption::LengthRoute || caption == Caption::LengthRoute + Caption::Section1)
        index = 0;
    else if (caption == Caption::LengthRoute + Caption::Section2)
        index = 1;
    if (index < 0 || !ModelRows::locate("Parent;IndexInFider", {shield->id, index}))
        return 0;
    return ModelRows::intOf("id");
}
}  // namespace

void TAdjustmentParameter::ApplyRouteLengthEdit(TcxEditorRow* row)
{
    TEEShield* element = SelectedElement();
    if (element == nullptr || row == nullptr)
        return;
    auto* fider = dynamic_cast<TEFider*>(element);
    // A board's page names its input's line: the board's branch is worked
    // as a feeder's is, every board below reads the new route.
    RecalculateLine(fider != nullptr ? fider->GetRowId() : shieldInputOf(element, row->Caption()),
                    LineScope::TChange::Line);
    ShowPageFiguresAgain(row);
}
