/*
 * Works out, for one feeder at a time, the voltage loss left for its line, whether its motor can
 * be started directly, and whether its supply path has cables. The numeric methods read project
 * rows through ModelRows and leave the electrical formulas to TEquipmentElectrics and Equipment.
 * They share one row cursor, which lookups move, so fields are read before a lookup or the row is
 * located again after it. The cable check walks the board objects instead, reading just
 * idWireTable from the rows. FiderChecks at the end holds plain comparisons that touch no rows.
 */
#include "setup/AdjustmentCalculations.h"

#include "editing/EquipmentForm.h"
#include "calc/BranchLookups.h"
#include "calc/EquipmentElectrics.h"
#include "calc/MotorStart.h"
#include "model/AEquipment_Records.h"
#include "model/ModelRows.h"
#include "model/NetworkModel.h"
#include "platform/Table.h"

#include <QSet>

#include <cmath>

bool TAdjustmentCalculations::LocateMainShieldInFider(int k) { return BranchLookups::LocateMainShieldInFider(k); }

bool TAdjustmentCalculations::LocateTransformer(int j) { return BranchLookups::LocateTransformer(j); }

std::optional<double> TAdjustmentCalculations::CalcTransformerLossVoltage(int shieldId, int k)
{
    // The result is passed on as it comes, so callers here test both for a missing value and for a
    // non-finite one.
    return BranchLookups::BoardTransformerLossVoltage(shieldId, k);
}

std::optional<double> TAdjustmentCalculations::DisposableLossNow(int fiderId)
{
    using namespace ModelRows;
    // Only a row whose TypeFider is 2 has a disposable loss; a missing row ends here as well.
    if (!locateRow(fiderId) || intOf("TypeFider") != 2)
        return std::nullopt;
    // A row without a result is a new feeder's, whose loss is known now, or
    // a line the run refused and left without one: the run shows none then.
    if (field("DisposableLossVoltage")->IsNull() && RunRefuses(fiderId))
        return std::nullopt;
    // The refusal test above may have walked other rows, so the feeder is located again before its
    // fields are read.
    locateRow(fiderId);
    // Read ahead of the transformer lookup, which can leave the cursor on another row.
    const double planned = floatOf("PlannedLossVoltage");
    const std::optional<double> transformer = CalcTransformerLossVoltage(intOf("Parent"), intOf("IndexOutFider"));
    if (!transformer.has_value() || !std::isfinite(*transformer))
        return std::nullopt;
    return RoundTo2(TEquipmentElectrics::DisposableLossVoltage(380.0, *transformer, planned));
}

std::optional<double> TAdjustmentCalculations::StoreDisposableLoss(int fiderId)
{
    // Nothing is written without a number, so a failed calculation cannot wipe the value already
    // in the row.
    const std::optional<double> disposable = DisposableLossNow(fiderId);
    if (disposable)
        ModelRows::editRowById(fiderId, {{"DisposableLossVoltage", *disposable}});
    return disposable;
}

// --- Direct start of a motor ---

bool TAdjustmentCalculations::CheckFiderDirectStart(int fiderId) { return DirectStartNow(fiderId).value_or(false); }

bool TAdjustmentCalculations::RunRefuses(int fiderId)
{
    // The loss is not worked out when the fault sums already fail. Either walk can move the
    // cursor, so the verdict is held until the feeder row is located again for the caller.
    const bool refused = !TEquipmentElectrics::HeatedFaultSums(fiderId) || !TEquipmentElectrics::LossVoltageAt(fiderId);
    ModelRows::locateRow(fiderId);
    return refused;
}

bool TAdjustmentCalculations::LineCalculated(int fiderId)
{
    using namespace ModelRows;
    // Both fields must be filled; locateRow comes first because the field tests read whatever row
    // is current.
    return locateRow(fiderId) && !field("LossVoltage")->IsNull() && !field("RDirect")->IsNull();
}

std::optional<bool> TAdjustmentCalculations::DirectStartNow(int fiderId)
{
    using namespace ModelRows;
    if (!locateRow(fiderId))
        return std::nullopt;
    // Everything needed from the feeder row is copied here, before the transformer, input and
    // consumer lookups below move the cursor.
    const double r = floatOf("RDirect");
    const double x = floatOf("XDirect");
    const double k = floatOf("KEngineMechanism");
    const int consumerId = intOf("idConnectionToFider");
    const int section = intOf("ParentInFiderIndex");
    const int shieldId = intOf("Parent");
    const int index = intOf("IndexOutFider");
    // The losses are held in single precision, as the rows keep them.
    const std::optional<double> transformer = CalcTransformerLossVoltage(shieldId, index);
    // The 0 put into ut for an unformed loss is never used for a verdict, as the method returns
    // without an answer further down when formed is false.
    const bool formed = transformer.has_value() && std::isfinite(*transformer);
    const float ut = formed ? float(*transformer) : 0.0f;
    // The loss at the board's bus, where the motor's line starts: the loss
    // to the end of the board's input line, worked now (a stored one may be
    // of an older calculation).
    const int inputId = locate("Parent;IndexInFider", {shieldId, section}) ? intOf("id") : 0;
    // A board with no input row for this section counts as having no bus loss, while an input
    // whose loss cannot be worked out leaves busLoss empty and so gives no answer.
    const std::optional<double> busLoss =
        inputId != 0 ? TEquipmentElectrics::LossVoltageAt(inputId) : std::optional<double>(0.0);
    const float ui = busLoss ? float(*busLoss) : 0.0f;
    // The start check gets the loss up to the board's bus: 1.5 in the transformer and 0.75 in the
    // input line make 2.25. The motor line's own loss is not in it.
    const float total = ut + ui;
    // The consumer row is visited just for idConsumerTable; the feeder must be current again
    // before its LossVoltage and RDirect are tested.
    const bool consumer = locateRow(consumerId);
    const int technoId = consumer ? intOf("idConsumerTable") : 0;
    locateRow(fiderId);
    // A line the calculation refused (its loss or sums null) is no answer:
    // its nulls read as 0 would let any motor start.
    if (!formed || !busLoss || field("LossVoltage")->IsNull() || field("RDirect")->IsNull())
        return std::nullopt;
    // Tested after the uncalculated cases, so a feeder without a consumer gets a plain no only
    // when its line has results.
    if (!consumer)
        return false;
    const double own = floatOf("LossVoltage");
    const double disposable = TEquipmentElectrics::DisposableLossVoltage(MotorStart::BaseVoltage, ut,
                                                                        MotorStart::PlannedLoss);
    // A loss equal to the disposable one still goes on to the torque check. Equipment must exist
    // for that check, and without it the answer is no.
    if (own > disposable || Equipment == nullptr)
        return false;
    const bool starts = Equipment->CheckEngineSelfStart(technoId, k, x, r, total);
    // The torque check may move the cursor, and callers rely on finding it on the feeder's row.
    locateRow(fiderId);
    return starts;
}

// --- Cables up to the main switchboard ---

namespace {
bool hasCable(TEFider* fider)
{
    // No feeder counts as no cable, so callers for whom a missing input is acceptable test for
    // null first.
    return fider != nullptr && ModelRows::intOfRow(fider->GetRowId(), "idWireTable", 0) != 0;
}
}  // namespace

bool TAdjustmentCalculations::IsCableChainComplete(TEFider* fider)
{
    if (fider == nullptr)
        return true;
    TEEShield* shield = FindShield(fider->GetShieldId());
    if (shield == nullptr)
        return true;
    // The exact class decides which cables are asked for; a feeder of neither class on the main
    // switchboard passes without a test.
    const bool outgoing = IsExactClass(fider, QStringLiteral("TEOutFider"));
    if (shield->IsMainShield()) {
        if (IsExactClass(fider, QStringLiteral("TEInFider")))
            return hasCable(fider);
        if (!outgoing)
            return true;
        if (!hasCable(fider))
            return false;
        // An outgoing feeder of the main switchboard also depends on the input of its own section.
        // A section without an input has nothing to lack.
        TEInFider* input = InFiderAt(shield, GetParentInFiderIndex(fider));
        return input == nullptr || hasCable(input);
    }
    if (outgoing && !hasCable(fider))
        return false;
    // The walk starts at the board the feeder supplies, if there is one, so that board's input
    // cable is tested too; otherwise it starts at the feeder's own board.
    TEEShield* current = shield;
    if (outgoing && static_cast<TEOutFider*>(fider)->DownShield != nullptr)
        current = static_cast<TEOutFider*>(fider)->DownShield;
    // Taken from the starting board before climbing, because it tells which outgoing feeder of the
    // main switchboard, and through it which section input, this path uses.
    const int branch = current->GetIndexFiderMainShield();
    QSet<TEEShield*> passed;
    // The set of passed boards ends the walk if the ParentShield links form a loop.
    while (current != nullptr && !passed.contains(current)) {
        passed.insert(current);
        if (current->IsMainShield()) {
            if (TEOutFider* feed = OutFiderAt(current, branch)) {
                TEInFider* input = InFiderAt(current, GetParentInFiderIndex(feed));
                if (input != nullptr && !hasCable(input))
                    return false;
            }
            break;
        }
        // Below the main switchboard only input 0 is followed, since the climb goes by
        // ParentShield, a single parent for each board.
        TEInFider* input = InFiderAt(current, 0);
        if (input != nullptr && !hasCable(input))
            return false;
        current = current->ParentShield;
    }
    return true;
}

// --- Check rules ---

bool FiderChecks::AtLeast(double x, double y) { return x >= y && x != 0.0; }
// A 0 stands for an absent row and would otherwise be below any positive y, so it must fail.
bool FiderChecks::StrictlyBelow(double x, double y) { return x < y && x != 0.0; }
bool FiderChecks::StrictlyAbove(double x, double y) { return x > y; }

bool FiderChecks::ReleaseBelowShortCircuit(double release, std::optional<double> shortCircuitKA)
{
    // The current comes in kA and the release is compared in amperes: at 0.5 kA the limit is 500,
    // so 400 passes and 500 does not.
    return shortCircuitKA.has_value() && StrictlyBelow(release, 1000.0 * *shortCircuitKA);
}

double FiderChecks::ReliabilityFactor(double k, double fallback)
{
    // A factor of exactly 1 is kept, 0.8 gives the fallback, and so does NaN or infinity.
    return std::isfinite(k) && k >= 1.0 ? k : fallback;
}
