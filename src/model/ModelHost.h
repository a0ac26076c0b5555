#pragma once
#include "data/OpenProject.h"  // TCalcMethodSwitches

#include <QString>

#include <functional>
#include <optional>

class TECustomWire;
class TEEShield;
class TEInFider;
class TEOutFider;
class TTable;

// What the model asks of the windows above it, each at the moment it needs
// the answer: the project's calculation method and load calculation (the
// Equipment object), the steps around a group's addition (the equipment
// wizard, the project settings' automatic cable choice, the bill of
// materials, the project tree) and the set-up wizard's network tree. The
// shell installs one host (shell/ModelHost.cpp) when the program's objects
// are created; it answers from the windows that exist at the call. Without a
// host every answer is the one of a program without windows: no method
// switch, nothing run, shown or counted.

// The project-tree node of a consumer group just added.
struct TGroupTreeNode {
    int CatalogueId = 0;
    int FiderRowId = 0;
    int PoleCount = 0;
    QString TableName;
    int Type = 0;
    int RowId = 0;
};

class TModelHost {
public:
    virtual ~TModelHost();

    // The open project's switches; none while there is no Equipment object.
    virtual std::optional<TCalcMethodSwitches> CalcMethod() { return std::nullopt; }
    // The project-wide load calculation of the project's method (RTM first, then SP).
    virtual void RunLoadCalculation() {}

    // An addition is starting: the equipment wizard's pending kind is dropped.
    virtual void AdditionStarting() {}
    // The automatic choice of the cable of a group's feeder, when the project
    // settings ask for it.
    virtual void ChooseGroupCable(int /*shieldId*/, int /*fiderRowId*/) {}
    // Whether a bill of materials keeper exists, and an item counted into it.
    virtual bool KeepsSpecification() { return false; }
    virtual void AddToSpecification(TTable* /*catalogue*/, const QString& /*name*/, int /*kind*/) {}
    // Adds the group's node under the project tree's current node; an empty
    // text takes the default, which the group keeps. Nothing without the tree.
    virtual void AddGroupNode(const TGroupTreeNode& /*node*/, QString& /*text*/, const QString& /*defaultText*/) {}

    // The set-up wizard's network tree: the nodes of the objects that go, and
    // all of them when the model is cleared.
    // The labels of a line on the scheme picture after its cable was chosen
    // (the cable's mark and cores-and-section text; previousName the cable the
    // line had before): an outgoing feeder's line, an input's line. The cable
    // is a TELWire or a TEPWire.
    virtual void DrawOutFiderLabels(TEOutFider* /*fider*/, TECustomWire* /*wire*/, const QString& /*previousName*/) {}
    virtual void DrawInFiderLabels(TEInFider* /*fider*/, TECustomWire* /*wire*/, const QString& /*previousName*/) {}

    virtual void ShieldObjectsRemoved(const std::function<bool(const TEEShield*)>& /*goes*/) {}
    virtual void NetworkModelCleared() {}
};

// The installed host, else one without windows.
TModelHost& ModelHost();
// Installs a host (nullptr: none). Not owned.
void SetModelHost(TModelHost* host);

// The project-wide load calculation of the project's method (RTM first,
// then SP); nothing while there is no Equipment object.
void RunProjectLoadCalculation();

// A run is about to read the network model: the load calculation, and the
// loss run before it reads the model again itself. An edit has written its
// rows and had the model read them by then, so the model a run starts from
// is the one a fresh open builds; a check installed here (a test's guard,
// which compares the model with a fresh build of the rows) sees an edit
// that left the model behind even where the loss run's own reading would
// hide it. The run is named ("load calculation", "loss run").
using TModelBeforeRunCheck = std::function<void(const char* run)>;
// Installs the check (an empty one: none). One at a time.
void SetModelBeforeRunCheck(TModelBeforeRunCheck check);
void CheckModelBeforeRun(const char* run);
