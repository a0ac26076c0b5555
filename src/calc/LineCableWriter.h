#pragma once
// The one writer of a cable the automatic choice chose for a line: the line's
// rows at both ends, its model objects, the bill of materials and the
// cable journal; the board the line feeds takes its copies by their rule
// (BoardCableCopies). The labels on the scheme are the caller's, which
// knows where the line stands.
#include <QList>
#include <QString>

class TECustomWire;
class TEEShield;
class TEFider;
class TELWire;
class TEPWire;
class TEInFider;
class TEOutFider;

namespace LineCableWriter {

// Puts the chosen object (already in the feeder's slot of its kind, its
// idWireTable the project-base copy) on the feeder's line: the feeder's
// copies of the id and table (objects of the other kinds go), its row's, the row at the other end (a
// feeder or a transformer takes the id and the table, a switchboard the id,
// a consumer group the id and the table), the bill of materials (the line's
// quantity added), the journal row (rewritten when the line had a cable,
// else added), the input at the other end its own object, and the fed
// board's copies. Answers the row at the other end.
int Put(TELWire* wire, TEOutFider* fider, bool hadCable);
int Put(TEPWire* wire, TEOutFider* fider, bool hadCable);
int Put(TELWire* wire, TEInFider* fider, bool hadCable);
int Put(TEPWire* wire, TEInFider* fider, bool hadCable);

// What a hand choice found and did on the feeder's line: whether the feeder
// is connected, whether the cable went on (a connected feeder, one of the
// four line tables and a record of the project base there), the feeder's
// kind (1 an input, 2 an outgoing feeder), the row at the other end, the
// cable it replaced, and whether the line feeds a trunk head (whose runs
// the trunk's chain step moves).
struct THandPut {
    bool Connected = false;
    bool Put = false;
    int TypeFider = 0;
    int Far = 0;
    QString OldTable;
    int OldId = 0;
    bool FeedsTrunkHead = false;
};

// Puts the cable the user chose (table, the record's id in the project
// base) on the feeder's line: the bill by one occurrence of the old record
// off and the new one on, the feeder's row and object, both ends marked
// chosen by hand, the journal row written and its far end named, the row at
// the other end (an input's: off a trunk the id, a feeding feeder the table
// and the id and an object of its own; an outgoing line's: the fed input
// the table and an object of its own, every far row the id), and the fed
// board's copies. Nothing for a feeder not connected or a choice the
// project base does not hold.
THandPut PutByHand(TEFider* fider, const QString& table, int id);

// The inverse of PutByHand for a line that had no cable before it: the
// cable the line holds taken off the same rows (the feeder's row and
// object, the far end's that took it, with no record and `table` where they
// took the table), the bill by one occurrence of its record, the hand marks
// at both ends, the line's journal row and the fed board's copies; for a
// line that feeds a trunk head, every run below the head that the chain
// step carried the cable to (its rows and input's object without it, its
// journal row, its occurrence on the bill). Put tells the cable came off;
// nothing for a line without one.
THandPut TakeOffByHand(TEFider* fider, const QString& table);

// A feeder that feeds a trunk head gives up the trunk's cable (the feed's
// phase count changed, the user chooses again): the feeder's row and
// object, the head's and every member's row below it to a repeat or a
// member that is no switchboard (no cable, one cable, no marking, no
// resistances; a board's row keeps its table, its object's count 1) and
// their first inputs' rows and objects. False, nothing cleared, for a
// feeder that feeds no trunk head.
bool ClearTrunkCables(int fiderId);

// What a trunk member's run held before the trunk cable is put on it, read
// from its rows before they change: its own cable (none: RunWireId 0), the
// previous trunk cable's name and the lengths one cable of it took.
struct TRunBefore {
    QString RunTable;
    int RunWireId = 0;
    QString TrunkName;
    int Runs = 1;
};

// The cable of the run into a trunk member: the one its first input holds
// (the set-up wizard's choice, which the calculation uses), the chain's
// table and id where the input holds none. BDEClient stands on the member
// afterwards.
struct TRunCable {
    QString Table;
    int WireId = 0;
};
TRunCable RunCableInto(int member, const QString& chainTable, int chainWireId);

// What member's run holds before the trunk cable is put on it, read before
// its input takes the new one (the bill counted the run with it, as every
// open's rebuild does): its own cable, the previous trunk cable's name and,
// for a single-core previous cable (previousVeins 1), the lengths one cable
// of it took by the record the member's input still names (else by the
// member's conductors); 1 for any other. BDEClient stands on the member.
TRunBefore RunBefore(int member, const QString& previousTrunkName, int previousVeins);

// A hand choice the automatic choice replaced: neither end's row holds it
// any more.
void ForgetHandChoice(int rowId, int farRowId);

// Where a run's labels stand: the member's input row (else the member's own
// row) and its connection point.
struct TRunPlace {
    int Row = 0;
    int X = 0;
    int Y = 0;
};

// Puts the trunk's chosen cable on member's run: the member's row and
// object, the journal's trunk row, the bill (the run's replaced cable taken
// off as it was counted, the new one added where it changes), the input's
// row and an object of its own. Answers where the labels stand.
TRunPlace PutOnRun(TELWire* wire, TEEShield* member, const TRunBefore& before);
TRunPlace PutOnRun(TEPWire* wire, TEEShield* member, const TRunBefore& before);

// A switchboard placed as a trunk member takes the trunk's cable (table,
// wireId; 0 for a trunk without one): its row and its first input the count
// of cables of the member above and the record (the input the table too);
// with a cable, the bill of materials its line's quantity on the member's
// row and the journal its row from the member above.
void PutOnPlacedMember(int shieldId, const QString& table, int wireId);

// The trunk's cable carried down its chain by the chain's step (the set-up
// wizard's choice for the trunk's feed): the member's row (the trunk head's
// too) the id, its first input's row the id and the table and an object of
// its own. Answers where the labels stand: the input, else the member (whose
// connection point the caller takes). BDEClient moves.
TRunPlace PutChainCable(int member, int wireId, const QString& tableName);

// The trunk's cable handed on to every run that holds none, as a project
// saved by an earlier version may keep it (those versions drew a trunk's
// cable on such runs at each redraw without writing it anywhere else): for
// each trunk head whose feed has a cable, every switchboard member below
// it, to a repeat or a member that is no switchboard, whose first input
// names no record takes it by PutChainCable (the input's object with the
// impedances the short-circuit walk reads), then the member's copies, the
// run's journal row and its occurrence on the bill. The open runs it before
// its documents are rebuilt. Answers the members that took it.
QList<int> HandOverTrunkCables();

// The trunk's count of parallel cables changed on the run into member
// (LineEdits::SetRunCableCount); where the journal has rows and the project
// base the cable, the run's journal row (CableJournalLine::Recount) and its
// metres on the bill of materials, the old count off and the new one on, as
// the bill counts a line. A bus duct or busbar is one line whatever the
// count: both counts come back as 1 for the members below.
void SetRunCount(int member, int& oldCount, int& newCount, int wireId, const QString& tableName);

// What a count typed for a line changed: the count it had and, for a line
// that feeds a trunk head, the trunk's cable (table, id) whose runs the
// caller's chain step carries the count down.
struct TLineCount {
    int OldCount = 1;
    bool FeedsTrunkHead = false;
    QString TrunkTable;
    int TrunkWireId = 0;
};

// The count of parallel cables of the line the feeder row holds: both ends'
// rows, the fed board's copies and the model objects
// (LineEdits::SetLineCableCount), the line's journal row (keyed by
// LineEdits::JournalKey; a cable's or wire's, a bus line's does not depend
// on the count) and its quantity on the bill of materials, the old count off
// and the new one on; a trunk's runs are counted by its chain step instead.
TLineCount SetLineCount(int rowId, int count);

// The journal row of the run into member from the switchboard above it,
// of the run's cable (RunCableInto: its input's own, else the chain's).
void WriteRunJournalRow(int above, int member, const QString& chainTable, int chainWireId);
// The run's cable (RunCableInto) added to the bill by one occurrence, or
// replaced: the run's present cable (the old chain cable where its input
// holds none) off and the new chain cable on.
void AddRunToBill(int member, const QString& chainTable, int chainWireId);
void ReplaceRunOnBill(int member, const QString& oldTable, int oldWireId, const QString& newTable, int newWireId);

// A consumer group's line goes with the group: the feeder's row keeps no
// cable id (no value), the line's journal row goes and its cable leaves the
// bill of materials as counted on the feeder's row.
void TakeOffGroupLine(int fiderId);

// The line's quantity of a cable object added to the bill of materials
// (counted on the line's row), or taken off as it was counted: the count of
// cables, the project-base id and the route the line had when it was added.
// TakeOff serves every conductor kind (a replaced bus duct or busbar too).
void AddToBill(TELWire* wire, int lineRowId);
void AddToBill(TEPWire* wire, int lineRowId);
void TakeOff(TECustomWire* object, int countCable, int idWireTable, double length);
// One occurrence of a project-base record on the bill, counted on the
// line's row as every addition counts it (route × cables × runs): taken off
// (a row brought to 0 or below goes) or added; nothing for a table or record
// the project base does not hold.
void TakeOffOccurrence(int lineRow, const QString& table, int wireId);
void AddOccurrence(int lineRow, const QString& table, int wireId);
// A trunk run's replaced cable taken off the bill as it was counted on the
// member's row: the run's own cable (runTable, runWireId) by one occurrence
// of its record; where the run held none, the previous trunk cable by name
// over the member's route × its cables × the runs one cable took.
void TakeOffRun(int memberRow, const QString& runTable, int runWireId, const QString& previousTrunkName,
                double length, qint64 previousRuns);

}  // namespace LineCableWriter
