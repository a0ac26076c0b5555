#pragma once
// The walk from a feeder up its supply path towards the transformer: from
// the feeder's switchboard through every supplying feeder and trunk run to
// the main switchboard's input. The short-circuit sums and the voltage loss
// walk the same path and differ only in what they add at each step; this is
// the one place that knows how a switchboard is fed.
#include <QString>

#include <optional>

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
