#pragma once
// The rows behind a branch of the main switchboard: the input of the main
// switchboard's section that feeds the branch and the transformer behind it.
// The voltage-loss calculation and the set-up wizard (TAdjustmentCalculations,
// whose statics of the same names forward here) read the transformer through
// them. They move BDEClient's index and cursor and leave them where their
// last lookup put them.

#include <optional>

namespace BranchLookups {

// BDEClient on the main switchboard's input row that feeds its outgoing
// feeder k (its section's input); false when any of the rows is missing.
bool LocateMainShieldInFider(int k);
// BDEClient on the row with IndexTransformer j; false when the row is
// missing, names no catalogue record (id 0) or there is no ElTransformer table.
bool LocateTransformer(int j);
// The loss in percent in the transformer that supplies the switchboard's
// branch (the given outgoing feeder k of the main switchboard, else the
// switchboard's IndexFiderMainShield); 0 when a row or record is missing,
// no number when the transformer's data give none. The set-up wizard's
// TAdjustmentCalculations::CalcTransformerLossVoltage forwards here.
std::optional<double> BoardTransformerLossVoltage(int shieldId, int k);

}  // namespace BranchLookups
