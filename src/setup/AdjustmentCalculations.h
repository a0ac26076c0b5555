#pragma once
#include <optional>

// What the network set-up wizard computes for the other subsystems without
// its window: the locators of the main switchboard's input of a branch and
// of the transformer behind it, and the voltage loss in that transformer.
// The wizard (TAdjustmentParameter) inherits them. They move BDEClient's
// index and cursor and leave them where their last lookup put them.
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
};
