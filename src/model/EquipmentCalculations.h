#pragma once
#include <QHash>
#include <QString>

// The calculations of the Equipment object that need no window: trunk-chain
// queries, trunk load sums and the load formulas. TEquipment inherits them,
// so callers reach them as Equipment->FindMagistralEnd() or
// TEquipment::FindMagistralEnd(); the network model calls them without a
// window. They read the project element table the model mirrors
// (ModelBDEClient) and never write it.
//
// A trunk (magistral) is told by row flags and links only: the head has
// isMainMagistral, every further member isMagistral and its ParentShield
// names the previous switchboard; the next link of a switchboard is the
// idChild of its first input row ("Parent;IndexInFider" = (id, 0)), or of its
// own row when it has no input; the feed feeder is the outgoing feeder row
// found under "idChild;TypeFider" with (head id, 2).
//
// Cursor: the queries that take "the current row" read the switchboard row
// the table stands on; all move the cursor and the index. Every walk keeps
// the rows it has passed and ends on a repeat, so a damaged project whose
// links loop gets its answer in bounded time.
class TEquipmentCalculations {
public:
    // --- Trunk chains (EquipmentCalculations_Magistral.cpp) ---

    // Id of the last switchboard down the chain from the current row; its own
    // id when no member follows; 0 when it is neither head nor member.
    static int FindMagistralEnd();
    // Id of the first switchboard below the current row with a non-zero Pp,
    // else as FindMagistralEnd.
    static int FindLoadedMagistralShield();
    // Whether a switchboard with a non-zero Pp is met walking up from start
    // (tested first) by ParentShield, up to but not including stop.
    static bool ChainHasLoadAbove(int stopId, int startId);
    // Id of the feed feeder row of the current row's chain, 0 when none.
    static int GetMagistralFeedFiderId();
    // CountPhase of the current row's feed feeder, 0 when none. Only when a
    // member's walk reaches a proper head, phaseCode receives the feed
    // feeder's ConnectionToPhase; otherwise it keeps the caller's value.
    static int GetMagistralPhaseCount(int& phaseCode);
    // Whether at least one outgoing feeder of the switchboard is free (a
    // missing feeder row counts as free); the table is left on the switchboard.
    static bool HasFreeOutFider(int shieldId);
    // Position of the first connected outgoing feeder at or after `first`,
    // -1 when none; the count is CountOutFider of the current row. The table
    // is left on the switchboard.
    static int FindConnectedOutFider(int shieldId, int first);
    // The nearest ancestor by ParentShield that is a head or a member: its id
    // and its next link. Runs only for a row with isConnectionMagistral that
    // does not carry both trunk flags; the outs are unchanged otherwise, and
    // when the walk meets a missing or repeated row.
    static void FindMagistralFeed(int& nextLink, int& shieldId);

    // Head of the chain the current row belongs to, by the walk of
    // GetMagistralWire: the row itself when it heads a chain, else up by
    // ParentShield to the first head (a row with both flags counts as the
    // head). 0 when there is none. viaHeadLookup tells that the head was
    // found as a proper head (not itself a member) above a member.
    static int FindMagistralHead(bool* viaHeadLookup = nullptr);

    // --- Phase questions along trunks (EquipmentCalculations_PhaseChecks.cpp) ---
    // A feeder's trunk is the one headed by the row its idChild names; the
    // member below X is the row under "ParentShield;isMagistral" = (X, true),
    // and a member that is no switchboard row ends every walk.

    // CountPhase of the switchboard's input 0, 0 without one; the table is
    // left on the switchboard's row, index "id".
    static int GetInputPhaseCount(int shieldId);
    // Whether one of the switchboard's outgoing feeders (0 .. CountOutFider-1)
    // is three-phase; false for a missing switchboard.
    static bool TestOutFiderPhases(int shieldId);
    // Whether the head or a member has an input phase count above 1.
    static bool CheckChainPhaseCount(int fiderId);
    static void CheckChainPhaseCountFrom(int shieldId, bool& found);
    // Whether the head or a member has a three-phase outgoing feeder.
    static bool CheckChainThreePhase(int fiderId);
    static void CheckChainThreePhaseFrom(int shieldId, bool& found);
    // Whether neither the head nor a member is three-phase; true when the
    // child is no head, false when a row is missing.
    static bool ChainAllowsPhaseChange(int fiderId);
    static bool ChainMembersAllowPhaseChange(int shieldId);
    // Whether neither the head nor a member has an input phase count above 0.
    static bool CheckChainInputPhase(int fiderId);
    static void CheckChainInputPhaseFrom(int shieldId, bool& ok);
    // Whether the feeder's child row heads a trunk.
    static bool IsChildMainMagistral(int fiderId);

    // --- Trunk load sums (EquipmentCalculations_Loads.cpp) ---

    // The load a trunk switchboard's run carries: its own and that of every
    // switchboard below it.
    struct TMagistralLoad {
        double Pp = 0.0;
        double Qp = 0.0;
        double Cos = 0.0;
    };
    using TMagistralLoads = QHash<int, TMagistralLoad>;
    // The loads of the current row's trunk, from its far end up to the head,
    // by switchboard: a value the caller keeps for its own run, worked out
    // from zero each time (nothing is kept on the model objects). A board
    // whose run carries no active power has none (it reads all 0). The
    // table is left on shieldId's row.
    static TMagistralLoads SumMagistralLoad(int shieldId);
    // A load indicator of a trunk (callers test it against 0): shieldId's Pp
    // plus the Pp of the members from the current row's first loaded one up;
    // every switchboard counted once. The table is left on shieldId's row.
    static double GetMagistralPp(int shieldId);

    // --- Load formulas (the consumer groups' own, LoadFormulas.h) ---

    static float CalcCurrent(int phaseCount, float U, float P, float cos, float efficiency);
    static long double CalcReactivePower(float P, float cos);
    static long double CalcFullPower(float P, float Q);
    static double CalcPhaseCurrent(int phaseCount, float P, float U);
};
