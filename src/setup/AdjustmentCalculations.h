#pragma once
#include <optional>

class TEFider;

// What the network set-up wizard computes for the other subsystems without
// its window: the locators of the main switchboard's input of a branch and
// of the transformer behind it, and the voltage loss in that transformer.
// The wizard (TAdjustmentParameter) inherits them. They move BDEClient's
// index and cursor and leave them where their last lookup put them. The two
// locators are the calculation layer's (calc/BranchLookups).
class TAdjustmentCalculations {
public:
    // BDEClient on the main switchboard's input row that feeds its outgoing
    // feeder k (its section's input); false when any of the rows is missing.
    static bool LocateMainShieldInFider(int k);
    // BDEClient on the row with IndexTransformer j and the ElTransformer
    // table on that row's record; false when either is missing.
    static bool LocateTransformer(int j);
    // The loss in percent in the transformer that supplies the switchboard's
    // branch (the given outgoing feeder of the main switchboard, else the
    // switchboard's IndexFiderMainShield); 0 when a row or record is
    // missing, no number when the transformer's data give none.
    static std::optional<double> CalcTransformerLossVoltage(int shieldId, int k);
    // The disposable loss of an outgoing feeder row from its planned loss
    // and its branch transformer's loss as they are now, rounded to 0,01 %;
    // none for another row, when the transformer's loss gives no number or
    // for a line the run refuses (RunRefuses, asked of a row holding no
    // value). Written nowhere: a new feeder's page so shows it before the first
    // calculation.
    static std::optional<double> DisposableLossNow(int fiderId);
    // The same stored in the row (DisposableLossVoltage), as an edit of the
    // planned loss does; without a number the row keeps its value.
    static std::optional<double> StoreDisposableLoss(int fiderId);

    // Whether the motor behind the outgoing feeder row can be started
    // directly: its own loss must not exceed the 5 % planned less the
    // supplying transformer's loss, then the motor's start torque decides
    // (TEquipment::CheckEngineSelfStart). False for a missing row, a
    // transformer loss that gives no number, a path without impedance or a
    // line the calculation refused (its loss or sums null).
    // Leaves BDEClient indexed by "id" on the feeder's row.
    static bool CheckFiderDirectStart(int fiderId);
    // The same, none where the answer rests on what is not calculated: a
    // line the run refused or never calculated, or a transformer loss that
    // gives no number. The page shows «—» then.
    static std::optional<bool> DirectStartNow(int fiderId);
    // Whether the line of the feeder row holds the run's results (its
    // short-circuit sums and its loss): false for a line the run refused,
    // whose results it left null, and for one never calculated.
    static bool LineCalculated(int fiderId);
    // Whether a run would refuse the line: its fault path or its loss cannot
    // be worked out (walked now, nothing written).
    static bool RunRefuses(int fiderId);

    // Whether the cables on the way from the feeder up to the main
    // switchboard are all present (a feeder has one when its idWireTable
    // is not 0); true when the feeder's switchboard is not in the model.
    static bool IsCableChainComplete(TEFider* fider);
};

// The comparisons behind the wizard's check rows, free of the grid: each
// takes the numbers the rows show (0 for a row that is not there).
namespace FiderChecks {
// "Да" when x >= y and x is not 0 (the captions say ">", equality passes).
bool AtLeast(double x, double y);
// "Да" when x < y and x is not 0.
bool StrictlyBelow(double x, double y);
// "Да" when x > y.
bool StrictlyAbove(double x, double y);
// The release current against the minimum single-phase arc current (kA);
// without a short-circuit current the check does not pass.
bool ReleaseBelowShortCircuit(double release, std::optional<double> shortCircuitKA);
// The reliability factor a start check counts with: the given one, or the
// default of its device when it is below 1 (a catalogue K_Pic of 0 among them).
double ReliabilityFactor(double k, double fallback);
inline constexpr double DefaultAutomatK = 1.25;
inline constexpr double DefaultUzoK = 1.25;
inline constexpr double DefaultFuzeK = 3.0;
}  // namespace FiderChecks
