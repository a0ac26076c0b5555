#include "calc/SupplyPath.h"

#include "calc/EquipmentElectrics.h"
#include "calc/TrunkChain.h"
#include "model/AEquipment_Records.h"
#include "model/ModelRows.h"
#include "model/NetworkModel.h"

#include <unordered_set>
#include <vector>

namespace {
int runDepth = 0;
std::vector<TSupplyPathKeptStore*> heldStores;

// The section of the main switchboard a feeder's path ends at (its
// ParentInFiderIndex), kept for the run.
int sectionOf(TEFider* feed)
{
    static TSupplyPathKept<int> kept;
    return kept.Of(feed->GetRowId(), [feed] { return GetParentInFiderIndex(feed); });
}

// Whether a board on the path is the main switchboard (its row's
// MainShield), kept for the run: every step asks it.
bool isMainShield(TEEShield* board)
{
    static TSupplyPathKept<bool> kept;
    return kept.Of(board->id, [board] { return board->IsMainShield(); });
}
}  // namespace

TSupplyPathRun::TSupplyPathRun() : owner_(runDepth++ == 0) {}

TSupplyPathRun::~TSupplyPathRun()
{
    --runDepth;
    if (!owner_)
        return;
    for (TSupplyPathKeptStore* store : heldStores)
        store->Forget();
    heldStores.clear();
}

bool TSupplyPathRun::Running() { return runDepth > 0; }

void TSupplyPathRun::Hold(TSupplyPathKeptStore* store) { heldStores.push_back(store); }

SupplyPathStop WalkSupplyPath(TEEShield* board, TEFider* start, TSupplyPathSteps& steps)
{
    // The section of the main switchboard the path ends at (its input's
    // index), known once an outgoing feeder on the way names it; an input
    // of the main switchboard is the end itself.
    int section = -1;
    TEInFider* input = nullptr;
    if (IsExactClass(start, QStringLiteral("TEInFider")))
        input = static_cast<TEInFider*>(start);
    else if (IsExactClass(start, QStringLiteral("TEOutFider")))
        section = sectionOf(start);

    std::unordered_set<const TEEShield*> passed;
    TEEShield* g = board;
    while (true) {
        if (g == nullptr || !passed.insert(g).second)
            return WalkStop::Loop(board->id);
        if (g->isMagistral || g->isMainMagistral) {
            if (SupplyPathStop stop = steps.Trunk(g))
                return stop;
            const int feedRow = TrunkChain::FeedRowOf(g->id);
            TEOutFider* feed = TEquipmentElectrics::OutFiderOfRow(feedRow);
            if (feed == nullptr)
                return WalkStop::TrunkUnfed(g->id);
            if (SupplyPathStop stop = steps.TrunkFeed(g, feed, feedRow))
                return stop;
            section = sectionOf(feed);
            g = feed->Shield;
        } else if (isMainShield(g)) {
            if (section != -1)
                input = InFiderAt(g, section);
            if (input == nullptr)
                return WalkStop::NoMainInput(g->id);
            return steps.MainInput(input);
        } else {
            // A board's input is fed by the feeder connected to it (a board
            // of two inputs has one for each); above it, the board's feed.
            TEOutFider* feed = g == board && input != nullptr ? FindOutFiderToInFider(input) : nullptr;
            if (feed == nullptr)
                feed = FindOutFiderToShield(g);
            if (feed == nullptr)
                return WalkStop::Unfed(g->id);
            section = sectionOf(feed);
            if (SupplyPathStop stop = steps.BoardFeed(feed))
                return stop;
            g = feed->Shield;
        }
    }
}
