#pragma once
#include "model/AEquipment_Network.h"

#include <QList>

// The network model's root, its build from BDEClient, lookups and upkeep.
//
// NetworkRoot holds every switchboard of the open project in ascending row
// id (the project file's switchboard blocks are matched to this order by
// position) and the panels of the complete switchgear. It is null while no
// model exists. NetworkRoot owns the whole model; ClearNetworkModel frees it.
//
// The build and the lookups move BDEClient's cursor and index; callers that
// walk BDEClient locate their row again afterwards. A row that is missing or
// of the wrong kind makes its step produce nothing; the build raises no
// error of its own (errors of the data-set layer pass through).

extern TEShields* NetworkRoot;

class TDataSet;

// Frees a model root with everything it owns.
struct TNetworkModelDeleter {
    void operator()(TEShields* root) const;
};
using TNetworkModelPtr = std::unique_ptr<TEShields, TNetworkModelDeleter>;

// --- Build ---

// Builds NetworkRoot from BDEClient; a model left from before is cleared first.
void BuildNetworkModel();
// Builds a model from `rows` beside the model in place (NetworkRoot and the
// installed sources are left as they were), with a catalogue that answers
// nothing: a project's element table is checked this way before the open
// project is let go. Every row must carry an integer id and no id may
// repeat (the build finds rows by id); EDatabaseError says which row fails.
TNetworkModelPtr BuildCheckedNetworkModel(TDataSet* rows);
// The same with the catalogue given (the base of the project being checked,
// read through its own connection): the model the open keeps.
class TModelCatalog;
TNetworkModelPtr BuildCheckedNetworkModel(TDataSet* rows, TModelCatalog& catalog);
// Loads one switchboard (just appended to BDEClient) into the existing model;
// its feeders are numbered from 1, and no links are made. A row that is no
// switchboard, or one already in the model, changes nothing.
void AddShieldToModel(int rowId);

// The cable object named by the feeder's TableName ("ElWire", "PWire",
// "EBusWire", "EBus"), filled from its catalogue record idWireTable; any
// other name gives none; a single-core one counts the conductors of the
// feeder's line (LineNeeds::RowConductors).
void LoadFiderCable(TEInFider* fider);
void LoadFiderCable(TEOutFider* fider);

// --- Lookups ---

// The switchboard of Shields with that row id (panels are not searched).
TEEShield* FindShield(int rowId);
// The feeder at that position; an index outside the list gives the last one,
// an empty list nullptr.
TEInFider* InFiderAt(TEEShield* shield, int index);
TEOutFider* OutFiderAt(TEEShield* shield, int index);
// The outgoing feeder whose DownInFider / DownShield is that object (the
// first in the model's order).
TEOutFider* FindOutFiderToInFider(const TEFider* fider);
TEOutFider* FindOutFiderToShield(const TEEShield* shield);
// While one lives (the outermost one counts), those two answer from an
// index of every outgoing feeder's DownInFider and DownShield, made at
// their first ask for the model in place: a run that walks every feeder's
// supply path finds each board's feed without a pass over the model at
// every step. Nothing may link a feeder anew while one lives; a model
// built again, cleared or with a switchboard removed is indexed again.
class TFeedIndexRun {
public:
    TFeedIndexRun();
    ~TFeedIndexRun();
    TFeedIndexRun(const TFeedIndexRun&) = delete;
    TFeedIndexRun& operator=(const TFeedIndexRun&) = delete;

private:
    bool owner_ = false;
};
// The incoming or outgoing feeder with that row id in any switchboard of Shields.
TEFider* FindFiderInModel(int rowId);
// The incoming, outgoing or panel outgoing feeder of one switchboard with that row id.
TEFider* FindFider(TEEShield* shield, int rowId);

// --- The set-up wizard's network tree (NetworkModel_Tree.cpp) ---

// One node of the wizard's network tree: its text, the model object it shows
// (a switchboard or panel, NodeKind 1, or a feeder) and its child nodes.
struct TNetworkTreeNode {
    QString Text;
    TEEShield* Data = nullptr;
    QList<TNetworkTreeNode> Children;
};

// The network tree of the model: a node per switchboard with its caption,
// under it its inputs and outgoing feeders with their route texts; a
// complete switchgear shows its panels instead, each with its inputs and as
// many of the switchgear's outgoing feeders, in list order, as the panel has
// outgoing rows. Empty when there is no model.
QList<TNetworkTreeNode> NetworkTreeNodes();

// --- Upkeep ---

// Removes a switchboard with everything it owns (and, for the complete
// switchgear, its panels). Call it before the row leaves BDEClient. Links
// that other objects hold to the removed ones are cleared.
void RemoveShieldFromModel(int rowId);
// The same with the kind told by the caller, for a row that has already
// left BDEClient (a delete that changes the datasets first).
void RemoveShieldFromModel(int rowId, bool isKpy);
// Frees the whole model and empties the set-up wizard's tree and grid.
void ClearNetworkModel();
// The feeds between switchboards were linked anew: a running run indexes
// them again (TFeedIndexRun).
void NetworkModelLinksChanged();

// --- The model follows its rows (NetworkModel_Build.cpp) ---

// The one writer of what the model keeps of the element rows. The rows are
// the project (what a save writes and an open reads); the objects keep
// copies of some of their fields for the calculations' walks. After an
// edit of rows this reads every copy again by the build's own readers, so
// the model in place is the model a fresh open builds from the same rows:
// each switchboard's place on the scheme, trunk flags, line cable id and
// count of parallel cables (which a trunk's runs are divided by) and its
// parent; each feeder's cable count, route length, cable table and id and
// connection point, its cable object (made again where the build's would
// differ, kept where it agrees), an input's transformer and its board's
// alias, an outgoing feeder's consumer marker where the connected row's
// kind changed, and the feeds between switchboards (DownShield,
// DownInFider). A switchboard whose row is gone leaves the model
// (RemoveShieldFromModel). A board's feeder objects are made with the
// board (the build, AddShieldToModel); no edit adds feeder rows to a placed
// board, and this makes none. BDEClient's current row is kept.
// What it reads is what moved since the model was read last (built or read
// again, whole or in part), as the element table's change log tells it:
// nothing when nothing the model copies moved; the edited rows alone when
// rows were only edited, each in columns its own objects copy (a board's
// place, flags, line and alias; a feeder's line, devices, cable and
// phases); for the catalogue records the project base tells written (its
// write log, TDatabase::WritesSince), the devices of every feeder naming a
// written feeder set (the record read once: boards placed from one board
// record share their sets) and the lines a written cable record makes; the
// whole model when a row was added or removed, a save point returned to,
// the catalogue changed in a way its base does not tell record by record
// (another connection, a rollback, a reopened base) or in a cable mark or
// a switchgear record, the model changed otherwise, a row
// moved in the structure (its id, kind, place, parent, connection, counts
// of feeders) or in a column a feeder connected to it copies (a
// technological group's names and machine, a transformer's record), or
// more than a quarter of the rows were edited. Each way ends where the
// whole reading ends.
enum class TModelReread { Nothing, EditedRows, Whole };
TModelReread RereadNetworkModel();
// The same for the objects of one row only (a switchboard's own fields, or
// one feeder with its board's feeds), for a step that writes a few rows of
// a walk whose end reads the whole model again.
void RereadModelRow(int rowId);
