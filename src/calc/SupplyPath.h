#pragma once
// The walk from a feeder up its supply path towards the transformer: from
// the feeder's switchboard through every supplying feeder and trunk run to
// the main switchboard's input. The short-circuit sums and the voltage loss
// walk the same path and differ only in what they add at each step; this is
// the one place that knows how a switchboard is fed.
#include "model/NetworkModel.h"
#include "model/RunSeal.h"

#include <QHash>
#include <QString>

#include <array>
#include <optional>
#include <unordered_map>

class TEEShield;
class TEFider;
class TEInFider;
class TEOutFider;

// What one step answers: a reason stops the walk (the run names it), none
// goes on.
using SupplyPathStop = std::optional<QString>;

// What a walk adds at each step; BDEClient stands wherever the step left it.
class TSupplyPathSteps {
public:
    virtual ~TSupplyPathSteps() = default;
    // A trunk switchboard on the path, before the feeder that feeds its
    // trunk is looked up.
    virtual SupplyPathStop Trunk(TEEShield* trunk) = 0;
    // The feeder `feed` (row `feedRow`) that feeds that trunk.
    virtual SupplyPathStop TrunkFeed(TEEShield* trunk, TEOutFider* feed, int feedRow) = 0;
    // The feeder that feeds an ordinary switchboard on the path.
    virtual SupplyPathStop BoardFeed(TEOutFider* feed) = 0;
    // The main switchboard's input the path ends at; the walk ends after it.
    virtual SupplyPathStop MainInput(TEInFider* input) = 0;
};

class TSupplyPathRun;

// Walks from `start`, a feeder of switchboard `board`, up to the main
// switchboard's input: an outgoing feeder's path takes the input of its
// section there, an input of the main switchboard is itself the end. The
// start feeder's own line is the caller's. Answers the reason the walk
// stopped (a step's, or no feed, no main input, a loop), none when it
// reached the input. Within a whole-project run (`run`, else none) what
// the walk reads of an element is kept in the run's state.
SupplyPathStop WalkSupplyPath(TEEShield* board, TEFider* start, TSupplyPathSteps& steps, TSupplyPathRun* run);

// What a step read of one element, under the element's key (its row id),
// kept for one run: an answer holds while the rows and the catalogue do
// (RunSeal::Now), and one whose reading moved the seal (it wrote) is not
// kept.
template <class Value>
class TSupplyPathKept {
public:
    template <class Read>
    Value Of(int key, const Read& read)
    {
        if (key == 0)
            return read();
        const RunSeal::TState now = RunSeal::Now();
        if (now != seal_) {
            kept_.clear();
            seal_ = now;
        }
        if (const auto it = kept_.find(key); it != kept_.end())
            return it->second;
        Value value = read();
        if (RunSeal::Now() == now)
            kept_.emplace(key, value);
        return value;
    }

private:
    std::unordered_map<int, Value> kept_;
    RunSeal::TState seal_;
};

// What the fault walk reads of a line: its impedance as its conductor
// record gives it over the line's length, one cable of it (the phase's and
// the zero sequence's, the termination's contact, the factor of the
// fault's heating); none when the line names no conductor table
// (`noTable`) or its record leaves a value empty (`missing`).
struct TLineImpedance {
    bool noTable = false;
    QString missing;
    double r = 0.0, r0 = 0.0, x = 0.0, x0 = 0.0, rk = 0.0, k = 1.0;
};

// What the fault walk reads of a feeder's switching devices: their contact
// impedance; `missing` names a needed value a device's record leaves empty.
struct TDeviceImpedance {
    double r = 0.0, x = 0.0;
    QString missing;
};

// What the loss walk reads of a line: each phase's loss (A, B, C) over its
// parallel cables, or why there is none.
struct TLineLoss {
    std::optional<std::array<double, 3>> loss;
    QString missing;
};

// A whole-project run of the walks, which owns what they keep and is passed
// to each of them: each board's feed is found through one index of the
// model's links (TFeedIndexRun), and what a step reads of an element on the
// path (a feed's section, whether a board is the main one, a line's
// impedance or loss, a feeder's devices) is read once and kept for every
// later walk of the run that passes it. A walk of every feeder passes each
// board's feed again for every feeder below it: read at every pass, the
// run's cost is the network's size times its depth. The kept answers hold
// while the rows and the catalogue do (RunSeal::Now): the run writes its
// results only (RunSeal::TResultWrite); any other write drops them. They go
// with the run; a walk given no run reads everything afresh.
class TSupplyPathRun {
public:
    TSupplyPathRun() = default;
    TSupplyPathRun(const TSupplyPathRun&) = delete;
    TSupplyPathRun& operator=(const TSupplyPathRun&) = delete;

    TSupplyPathKept<int> Sections;  // a feed's section of the main switchboard (its ParentInFiderIndex)
    TSupplyPathKept<bool> MainBoards;  // whether a board on the path is the main switchboard
    TSupplyPathKept<TLineImpedance> LineImpedances;
    TSupplyPathKept<TDeviceImpedance> DeviceImpedances;
    TSupplyPathKept<TLineLoss> LineLosses;
    // The refusals of the inputs more than one feeder names, under each of
    // those feeders' rows (InputFeeds): read once, at the first ask, by a
    // pass over the project's rows. A run over one branch sets
    // `SharedInputsPerFeeder`: its walks are few, and each feeder's own
    // input is asked by a few searches (as one walk alone asks), kept in
    // `SharedInputOf`, so the run costs what the branch holds.
    std::optional<QHash<int, QString>> SharedInputs;
    bool SharedInputsPerFeeder = false;
    TSupplyPathKept<SupplyPathStop> SharedInputOf;

private:
    TFeedIndexRun feeds_;
};

// The refusal of an outgoing feeder whose line ends at an input that
// another feeder names too (InputFeeds::Refusal, naming each of them);
// none for a feeder that alone feeds its input.
SupplyPathStop SharedInputStop(int fiderRow, TSupplyPathRun* run);

// What a step reads of an element: kept in the store of the run given,
// read afresh without one.
template <class Value, class Read>
Value ReadOnPath(TSupplyPathRun* run, TSupplyPathKept<Value> TSupplyPathRun::*store, int key, const Read& read)
{
    return run != nullptr ? (run->*store).Of(key, read) : read();
}
