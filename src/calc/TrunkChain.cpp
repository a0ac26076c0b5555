// A trunk summed once from its far end; each switchboard reads its share.
#include "calc/TrunkChain.h"

#include "calc/EquipmentElectrics.h"
#include "model/EquipmentCalculations.h"
#include "model/ModelRows.h"
#include "model/NetworkModel.h"
#include "model/RunSeal.h"

#include <QHash>

#include <memory>
#include <unordered_set>
#include <vector>

namespace {

using E = TEquipmentElectrics;

// One switchboard on the walk up a trunk, as its runs read it.
struct ChainLink {
    int id = 0;
    bool member = false;      // a member run (the head's own stands for the feed line)
    double boardLength = 0.0;  // the board row's route: the run's length in the loss
    double runLength = 0.0;    // its input's route, else the board's: the run's length in the fault path
    int wireId = 0;            // the run's conductor record
    QString table;             // the run's conductor table, as its first input names it; empty: the feed's
    E::TPhaseLoads phases;  // how the load the run carries lies on the phases
};

// The feed of a trunk as its runs read it: the feed feeder's conductor
// table, its record and its phase count.
struct ChainFeed {
    int row = 0;
    TTable* table = nullptr;
    int wireId = 0;
    int phases = 0;
};

// The phases of the load a run into `shieldId` carries: its input row's
// (which the load calculation writes for the chain from that board down)
// when the input carries a load, else equal ones.
E::TPhaseLoads carriedPhases(int shieldId)
{
    if (!ModelRows::locate("Parent;IndexInFider", {shieldId, 0}) || ModelRows::floatOf("Pp") == 0.0)
        return {};
    return E::RowPhaseLoads().value_or(E::TPhaseLoads{});
}

// The walk up from `start` by ParentShield: its members, then the head when
// the walk reaches one; `loops` when it meets a row twice.
std::vector<ChainLink> trunkLinksUp(int start, bool& loops)
{
    std::vector<ChainLink> links;
    std::unordered_set<int> passed;
    loops = false;
    for (int b = start; b != 0;) {
        if (!passed.insert(b).second) {
            loops = true;
            break;
        }
        ChainLink link;
        link.id = b;
        if (ModelRows::locate("id;isMagistral", {b, true})) {
            link.member = true;
            link.boardLength = link.runLength = ModelRows::floatOf("LengthRoute");
            link.wireId = ModelRows::intOf("idWireTable");
            b = ModelRows::intOf("ParentShield");
            if (ModelRows::locate("Parent;IndexInFider", {link.id, 0})) {
                link.runLength = ModelRows::floatOf("LengthRoute");
                link.table = ModelRows::textOf("TableName");
            }
        } else if (ModelRows::locateRow(b) && ModelRows::boolOf("isMainMagistral")) {
            link.boardLength = ModelRows::floatOf("LengthRoute");
            b = 0;
        } else {
            break;
        }
        link.phases = carriedPhases(link.id);
        links.push_back(link);
    }
    return links;
}

// The feed feeder of the trunk the row `start` belongs to.
ChainFeed feedOf(int start)
{
    ChainFeed feed;
    if (!ModelRows::locateRow(start))
        return feed;
    const int row = TEquipmentCalculations::GetMagistralFeedFiderId();
    if (row == 0 || !ModelRows::locateRow(row))
        return feed;
    feed.row = row;
    feed.table = E::LineTable(ModelRows::textOf("TableName"));
    feed.wireId = ModelRows::intOf("idWireTable");
    feed.phases = ModelRows::intOf("CountPhase");
    return feed;
}

// What a run's loss reads of its conductor record, per metre: the phase's
// r and x and the neutral's (TEquipmentElectrics::LineNeutral).
struct RunConductor {
    double r = 0.0, x = 0.0;
    E::TNeutral neutral;
};

// The conductor of record `wireId` of the trunk's table; a value the record
// leaves empty is refused into `missing` (when still empty).
RunConductor runConductor(TTable* table, int wireId, QString& missing)
{
    RunConductor c;
    if (const std::optional<TCatalogRecord> cable = CatalogRecords::NeededRecord(table, wireId)) {
        c.r = cable->Needed("ActiveResistanceMain", missing).value_or(0.0);
        c.x = cable->Needed("ReactiveResistanceMain", missing).value_or(0.0);
        c.neutral = E::LineNeutral(*cable, c.r, c.x, missing).value_or(E::TNeutral{});
    }
    return c;
}

// The conductor table of a run: its own, as its first input names it (a
// riser may have a bus duct on one run, a duct riser a cable), the feed's
// where the input names none; none, the refusal into `missing` (when still
// empty), for a name that is no conductor table.
TTable* runTable(const ChainLink& link, const ChainFeed& feed, QString& missing)
{
    if (!link.member || link.table.isEmpty())
        return feed.table;
    TTable* own = E::LineTable(link.table);
    if (own == nullptr && missing.isEmpty())
        missing = QStringLiteral("у участка магистрали к щиту %1 нет таблицы проводника «%2»")
                      .arg(WalkStop::RowLabel(link.id), link.table);
    return own;
}

// Each phase's loss of one run into `link` on its own conductor, at the
// load the trunk's sums give it; a single-phase trunk's on every phase.
std::optional<E::TPhaseLosses> runLoss(const ChainLink& link, const ChainFeed& feed, const RunConductor& c,
                                       const TEquipmentCalculations::TMagistralLoads& loads)
{
    if (FindShield(link.id) == nullptr)
        return E::TPhaseLosses{0.0, 0.0, 0.0};
    const TEquipmentCalculations::TMagistralLoad carried = loads.value(link.id);
    if (feed.phases == 3)
        return E::ThreePhaseLineLosses(carried.Pp, link.phases, link.boardLength, carried.Cos, c.r, c.x, c.neutral);
    const std::optional<double> loss = E::LineLossVoltage(220.0, carried.Pp, link.boardLength, carried.Cos, c.r, c.x);
    return loss ? std::optional<E::TPhaseLosses>(E::TPhaseLosses{*loss, *loss, *loss}) : std::nullopt;
}

// The shares of every switchboard the walk up from `start` passes, in the
// walk's order: each the sum of its own run and of every run above it.
// Without `withLoss` the runs' losses are left out (`loads`, the trunk's
// load sums, are then not read).
std::vector<TrunkChain::TShare> chainShares(int start, bool withLoss, const TEquipmentCalculations::TMagistralLoads& loads,
                                            std::vector<ChainLink>& links)
{
    bool loops = false;
    links = trunkLinksUp(start, loops);
    std::vector<TrunkChain::TShare> shares(links.size());
    if (loops) {
        for (TrunkChain::TShare& s : shares)
            s.Loops = true;
        return shares;
    }
    const ChainFeed feed = feedOf(start);
    for (TrunkChain::TShare& s : shares)
        s.FeedRow = feed.row;
    if (feed.table == nullptr)
        return shares;  // no feed, or its line names no conductor table: the runs add nothing
    const bool lossCounts = withLoss && (feed.phases == 3 || feed.phases == 1);  // a trunk fed two-phase adds no loss
    TrunkChain::TShare above;
    above.FeedRow = feed.row;
    for (std::size_t i = links.size(); i-- > 0;) {
        const ChainLink& link = links[i];
        TrunkChain::TShare s = above;
        // Each run loses voltage on the conductor it is laid with, the one
        // its fault impedance is summed on below, read from its own table;
        // the head's run stands for the feed line and is of the feed's cable.
        TTable* table = runTable(link, feed, s.Missing);
        const RunConductor conductor = runConductor(table, link.member ? link.wireId : feed.wireId, s.Missing);
        if (lossCounts && s.Loss) {
            const std::optional<E::TPhaseLosses> own = runLoss(link, feed, conductor, loads);
            if (own)
                for (std::size_t k = 0; k < 3; ++k)
                    (*s.Loss)[k] += (*own)[k];
            else
                s.Loss = std::nullopt;
        }
        if (link.member) {
            double dr = 0, dr0 = 0, dx = 0, dx0 = 0, drk = 0;
            const QString own = E::ReadLineSequences(table, dr, dr0, dx, dx0, drk, link.runLength, link.wireId);
            if (s.Missing.isEmpty())
                s.Missing = own;
            const double k = E::HeatedResistanceFactor(E::ShortCircuitLimitTemperature(table, link.wireId));
            s.R += dr;
            s.R0 += dr0;
            s.X += dx;
            s.X0 += dx0;
            s.ContactR += drk;
            s.RHeated += dr * k;
            s.R0Heated += dr0 * k;
        }
        shares[i] = s;
        above = s;
    }
    return shares;
}

// The trunks summed in the running TTrunkChainRun, by switchboard, and the
// state of the rows and the catalogue they were summed from.
struct ChainRunCache {
    RunSeal::TState state;
    QHash<int, TrunkChain::TShare> shares;

    // The shares kept, dropped first when the rows or the catalogue have
    // changed since they were summed (a run's own results do not count).
    const QHash<int, TrunkChain::TShare>& Holding(const RunSeal::TState& now)
    {
        if (!(state == now)) {
            shares.clear();
            state = now;
        }
        return shares;
    }
};
ChainRunCache* activeChainRun = nullptr;

}  // namespace

TTrunkChainRun::TTrunkChainRun()
{
    if (activeChainRun == nullptr) {
        activeChainRun = new ChainRunCache;
        owner_ = true;
    }
}

TTrunkChainRun::~TTrunkChainRun()
{
    if (owner_) {
        delete activeChainRun;
        activeChainRun = nullptr;
    }
}

std::optional<TrunkChain::TShare> TrunkChain::ShareOf(int shieldId, bool withLoss)
{
    const RunSeal::TState before = activeChainRun != nullptr ? RunSeal::Now() : RunSeal::TState{};
    if (activeChainRun != nullptr) {
        const QHash<int, TShare>& kept = activeChainRun->Holding(before);
        const auto known = kept.constFind(shieldId);
        if (known != kept.constEnd())
            return *known;
    }
    if (!ModelRows::locateRow(shieldId) || !(ModelRows::boolOf("isMagistral") || ModelRows::boolOf("isMainMagistral")))
        return std::nullopt;
    // Within a run the whole trunk is summed, losses too, from its far end,
    // and every switchboard on the way keeps its share; else the walk up
    // from this one.
    const bool run = activeChainRun != nullptr;
    withLoss = withLoss || run;
    // The load each run carries, summed from the trunk's far end for this
    // walk alone.
    const TEquipmentCalculations::TMagistralLoads loads =
        withLoss ? TEquipmentCalculations::SumMagistralLoad(shieldId) : TEquipmentCalculations::TMagistralLoads{};
    const int start = run && ModelRows::locateRow(shieldId) ? TEquipmentCalculations::FindMagistralEnd() : shieldId;
    std::vector<ChainLink> links;
    const std::vector<TShare> shares = chainShares(start, withLoss, loads, links);
    std::optional<TShare> answer;
    // Kept only when the sum read the rows the seal names (a lookup posts a
    // pending edit).
    const bool keep = run && !(shares.empty() || shares.front().Loops) && RunSeal::Now() == before;
    for (std::size_t i = 0; i < links.size(); ++i) {
        if (keep)
            activeChainRun->shares.insert(links[i].id, shares[i]);
        if (links[i].id == shieldId)
            answer = shares[i];
    }
    // A switchboard the walk from the far end does not pass (links that
    // disagree) is walked from itself.
    if (!answer && start != shieldId) {
        const std::vector<TShare> own = chainShares(shieldId, withLoss, loads, links);
        if (!own.empty())
            answer = own.front();
    }
    return answer ? answer : std::optional<TShare>(TShare{});
}

std::vector<int> TrunkChain::BoardsOf(int shieldId)
{
    std::vector<int> boards;
    if (!ModelRows::locateRow(shieldId))
        return boards;
    const int end = TEquipmentCalculations::FindMagistralEnd();
    if (end == 0)
        return boards;
    bool loops = false;
    const std::vector<ChainLink> links = trunkLinksUp(end, loops);
    if (loops)
        return boards;
    for (const ChainLink& link : links)
        boards.push_back(link.id);
    return boards;
}

int TrunkChain::FeedRowOf(int shieldId)
{
    if (activeChainRun != nullptr)
        if (const std::optional<TShare> share = ShareOf(shieldId, true))
            if (!share->Loops)
                return share->FeedRow;
    return ModelRows::locateRow(shieldId) ? TEquipmentCalculations::GetMagistralFeedFiderId() : 0;
}
