#pragma once
// A trunk (riser, bus duct) summed once, from its far end: what its runs add
// to the supply path of each of its switchboards, the voltage loss and the
// fault impedance, read by every feeder of the trunk as its board's share.
// Without it every feeder walked and summed the chain above its board again,
// and a trunk of M boards cost M² steps.
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace TrunkChain {

// What the runs add between a trunk switchboard's bus and the trunk's feed,
// over one cable (the caller divides by the trunk's parallel cables).
struct TShare {
    // The walk up from the board meets a row twice (a damaged project).
    bool Loops = false;
    // A conductor record of the runs leaves a value the sums need empty:
    // its refusal (TCatalogRecord::Needed); the sums and the loss are then
    // not to be used.
    QString Missing;
    // The member runs from the board up to below the head, each run with its
    // own conductor record of its own table (its first input's), mΩ: the phase and zero
    // sequence at 20 °C, their resistances heated by the fault
    // (the minimum currents'), and the terminations' contacts.
    double R = 0.0, R0 = 0.0, X = 0.0, X0 = 0.0, ContactR = 0.0;
    double RHeated = 0.0, R0Heated = 0.0;
    // The loss of every run from the board up to the head's own (which
    // stands for the trunk's feed line), each at the load it carries, on its
    // own conductor record (the head's run on the feed's), %, on each phase
    // A, B, C (summed phase by phase); none when a run's load gives none
    // (its cos).
    std::optional<std::array<double, 3>> Loss = std::array<double, 3>{0.0, 0.0, 0.0};
    // The row of the feeder that feeds the trunk, 0 when none.
    int FeedRow = 0;
};

// The share of the trunk switchboard `shieldId` (a head or a member); none
// for a switchboard that is neither. With `withLoss` (and always within a
// TTrunkChainRun) the loss too, for which it sums the trunk's loads afresh
// (TEquipmentCalculations::SumMagistralLoad, kept by no model object);
// without, Loss is not worked out. BDEClient moves.
std::optional<TShare> ShareOf(int shieldId, bool withLoss);

// The switchboards of the trunk of `shieldId` (a head or a member), from
// its far end up to its head; empty for a switchboard on no trunk, and for
// a trunk whose links loop. BDEClient moves.
std::vector<int> BoardsOf(int shieldId);

// The row of the feeder that feeds the trunk of switchboard `shieldId`, 0
// when none (TEquipmentCalculations::GetMagistralFeedFiderId); within a
// TTrunkChainRun from the trunk's sum. BDEClient moves.
int FeedRowOf(int shieldId);

}  // namespace TrunkChain

// While one lives (the outermost counts), each trunk is summed once and
// every switchboard of it reads its share from that sum, as long as the
// rows the sums read (the boards' and inputs' loads, lengths, links and
// conductors) and the catalogue are unchanged (RunSeal::Now): a
// whole-project short-circuit and loss run writes only its results
// (RunSeal::TResultWrite), which keep the sums; any other write drops them.
class TTrunkChainRun {
public:
    TTrunkChainRun();
    ~TTrunkChainRun();
    TTrunkChainRun(const TTrunkChainRun&) = delete;
    TTrunkChainRun& operator=(const TTrunkChainRun&) = delete;

private:
    bool owner_ = false;
};
