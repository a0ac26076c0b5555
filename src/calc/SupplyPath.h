#pragma once
// The walk from a feeder up its supply path towards the transformer: from
// the feeder's switchboard through every supplying feeder and trunk run to
// the main switchboard's input. The short-circuit sums and the voltage loss
// walk the same path and differ only in what they add at each step; this is
// the one place that knows how a switchboard is fed.
#include "model/NetworkModel.h"
#include "model/RunSeal.h"

#include <QString>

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

// Walks from `start`, a feeder of switchboard `board`, up to the main
// switchboard's input: an outgoing feeder's path takes the input of its
// section there, an input of the main switchboard is itself the end. The
// start feeder's own line is the caller's. Answers the reason the walk
// stopped (a step's, or no feed, no main input, a loop), none when it
// reached the input.
SupplyPathStop WalkSupplyPath(TEEShield* board, TEFider* start, TSupplyPathSteps& steps);

class TSupplyPathKeptStore;

// A whole-project run: while one lives (the outermost counts), each board's
// feed is found through one index of the model's links (TFeedIndexRun), and
// what a step reads of an element on the path (a feed's section, a line's
// impedance or loss, a feeder's devices) is read once and kept for every
// later walk that passes it (TSupplyPathKept). A walk of every feeder passes
// each board's feed again for every feeder below it: read at every pass,
// the run's cost is the network's size times its depth. The kept answers
// hold while the rows and the catalogue do (RunSeal::Now): the run writes
// its results only (RunSeal::TResultWrite); any other write drops them.
// Walks outside a run read everything afresh.
class TSupplyPathRun {
public:
    TSupplyPathRun();
    ~TSupplyPathRun();
    TSupplyPathRun(const TSupplyPathRun&) = delete;
    TSupplyPathRun& operator=(const TSupplyPathRun&) = delete;

    static bool Running();
    // A store that kept an answer for the running run: emptied when it ends.
    static void Hold(TSupplyPathKeptStore* store);

private:
    TFeedIndexRun feeds_;
    bool owner_ = false;
};

class TSupplyPathKeptStore {
public:
    virtual void Forget() = 0;

protected:
    ~TSupplyPathKeptStore() = default;
};

// What a step read of one element, under the element's key (its row id),
// kept for the running TSupplyPathRun; read anew at every ask while none
// runs. An answer whose reading moved the seal (it wrote) is not kept.
template <class Value>
class TSupplyPathKept final : public TSupplyPathKeptStore {
public:
    template <class Read>
    Value Of(int key, const Read& read)
    {
        if (!TSupplyPathRun::Running() || key == 0)
            return read();
        const RunSeal::TState now = RunSeal::Now();
        if (!held_) {
            TSupplyPathRun::Hold(this);
            held_ = true;
        }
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

    void Forget() override
    {
        kept_.clear();
        seal_ = {};
        held_ = false;
    }

private:
    std::unordered_map<int, Value> kept_;
    RunSeal::TState seal_;
    bool held_ = false;
};
