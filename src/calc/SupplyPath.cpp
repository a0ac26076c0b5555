#include "calc/SupplyPath.h"

#include "calc/EquipmentElectrics.h"
#include "calc/TrunkChain.h"
#include "model/AEquipment_Records.h"
#include "model/InputFeeds.h"
#include "model/ModelRows.h"
#include "model/NetworkModel.h"

#include <unordered_set>

namespace {

// The section of the main switchboard a feeder's path ends at (its
// ParentInFiderIndex).
int sectionOf(TEFider* feed, TSupplyPathRun* run)
{
    return ReadOnPath(run, &TSupplyPathRun::Sections, feed->GetRowId(), [feed] { return GetParentInFiderIndex(feed); });
}

// Whether a board on the path is the main switchboard (its row's
// MainShield): every step asks it.
bool isMainShield(TEEShield* board, TSupplyPathRun* run)
{
    return ReadOnPath(run, &TSupplyPathRun::MainBoards, board->id, [board] { return board->IsMainShield(); });
}

QHash<int, QString> sharedInputRefusals()
{
    QHash<int, QString> refusals;
    for (const InputFeeds::TShared& shared : InputFeeds::Shared()) {
        const QString refusal = InputFeeds::Refusal(shared);
        for (int f : shared.Fiders)
            refusals.insert(f, refusal);
    }
    return refusals;
}

// The refusal of the feeder's own input when another feeder names it too,
// asked of that input alone: a few searches, no pass over the project.
SupplyPathStop ownInputRefusal(int fiderRow)
{
    const InputFeeds::TInputEnd end = InputFeeds::EndOf(fiderRow);
    if (end.Board == 0)
        return std::nullopt;
    const QList<int> fiders = InputFeeds::FidersInto(end.Board, end.Input);
    return fiders.size() > 1 ? SupplyPathStop(InputFeeds::Refusal({end, fiders})) : std::nullopt;
}

}  // namespace

SupplyPathStop SharedInputStop(int fiderRow, TSupplyPathRun* run)
{
    if (run == nullptr)
        return ownInputRefusal(fiderRow);
    if (run->SharedInputsPerFeeder)
        return run->SharedInputOf.Of(fiderRow, [fiderRow] { return ownInputRefusal(fiderRow); });
    if (!run->SharedInputs)
        run->SharedInputs = sharedInputRefusals();
    const auto it = run->SharedInputs->constFind(fiderRow);
    return it != run->SharedInputs->constEnd() ? SupplyPathStop(*it) : std::nullopt;
}

SupplyPathStop WalkSupplyPath(TEEShield* board, TEFider* start, TSupplyPathSteps& steps, TSupplyPathRun* run)
{
    // The section of the main switchboard the path ends at (its input's
    // index), known once an outgoing feeder on the way names it; an input
    // of the main switchboard is the end itself.
    int section = -1;
    TEInFider* input = nullptr;
    if (IsExactClass(start, QStringLiteral("TEInFider"))) {
        input = static_cast<TEInFider*>(start);
    } else if (IsExactClass(start, QStringLiteral("TEOutFider"))) {
        // A line into an input another feeder names too is no line to sum.
        if (SupplyPathStop stop = SharedInputStop(start->GetRowId(), run))
            return stop;
        section = sectionOf(start, run);
    }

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
            section = sectionOf(feed, run);
            g = feed->Shield;
        } else if (isMainShield(g, run)) {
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
            // Neither of two feeders naming the board's input is its feed.
            if (SupplyPathStop stop = SharedInputStop(feed->GetRowId(), run))
                return stop;
            section = sectionOf(feed, run);
            if (SupplyPathStop stop = steps.BoardFeed(feed))
                return stop;
            g = feed->Shield;
        }
    }
}
