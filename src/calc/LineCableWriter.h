#pragma once
// The one writer of a line's cable: the line's rows at both ends, the bill
// of materials (calc/LineCableWriter_Bill.h) and the cable journal; the
// board the line feeds takes its copies by their rule (BoardCableCopies).
// The model's objects are never written here: each operation reads the
// rows it wrote into the model by the build's reader (RereadModelRow). A handful of operations, each taking the line and the
// cable as values, locating its own rows and answering what it changed: no
// caller relies on where the project rows' cursor stands before or after.
// The labels on the scheme are the caller's, which knows where the line
// stands (a run's place comes back from PutChoiceOnRun and PutChainOnRun).
#include <QList>
#include <QString>

class TECustomWire;
class TEEShield;
class TEFider;

namespace LineCableWriter {

// A line: the feeder row that holds it (an input's or an outgoing
// feeder's); Fider the model's feeder of that row where the caller holds
// one, else the model's own is found by the row.
struct TLine {
    int Row = 0;
    TEFider* Fider = nullptr;
};

// A cable as the rows name it: its table and its record in the project
// base. Object, for a trunk's run only, is the model's object of the line
// that feeds the trunk (read, never written: its name and conductors, by
// which the run's journal row and bill quantity are written); none for
// every other line, whose journal row and bill quantity are written by the
// object the rows make.
struct TCable {
    QString Table{};
    int Id = 0;
    TECustomWire* Object = nullptr;
};

// How a cable comes to its line.
enum class TPutBy {
    Choice,    // the automatic choice, on a line without a cable: its journal row added
    Rechoice,  // the automatic choice, on a line that had one: its journal row rewritten where it has one
    Hand,      // the user's choice in the set-up wizard
};

// What putting or taking off a line's cable found and did: whether the
// feeder is connected, whether anything was written, the feeder's purpose
// (FiderPurpose::Input or Outgoing), the row at the other end, the cable the
// line held before, and (a hand choice put or taken off) whether the line
// feeds a trunk head, whose runs the trunk's chain step moves.
struct TLinePut {
    bool Connected = false;
    bool Put = false;
    int TypeFider = 0;
    int Far = 0;
    QString OldTable;
    int OldId = 0;
    bool FeedsTrunkHead = false;
};

// Puts the cable on the line.
// By the automatic choice (Choice, Rechoice; a record of the ElWire or
// PWire table): the feeder's row, the row at the other end (a feeder or a
// transformer takes the id and the table, a switchboard the id, a consumer
// group the id and the table) and the fed board's copies, then the model's
// copies of those rows read from them, then the bill (the line's quantity
// added) and the journal row by the feeder's object so made.
// By hand: the bill by one occurrence of the old record off and the new one
// on, the feeder's row, both ends marked chosen by hand, the journal row
// written and its far end named, the row at the other end (an input's: off
// a trunk the id, a feeding feeder the table and the id; an outgoing
// line's: the fed input the table, every far row the id) and the fed
// board's copies, then the model's copies of those rows read from them;
// nothing for a feeder not connected or a choice the project base does not
// hold.
TLinePut Put(const TLine& line, const TCable& cable, TPutBy by);

// What of a line is taken off.
enum class TTakeOff {
    // The inverse of a hand Put on a line that had no cable: the cable the
    // line holds off the same rows (the far end's with no record and
    // keptTable where they took the table), the bill by one occurrence, the
    // hand marks, the journal row and the fed board's copies; for a line that
    // feeds a trunk head, every run the chain step carried the cable to.
    // Put tells the cable came off; nothing for a line without one.
    HandChoice,
    // A hand choice the automatic choice replaced: neither end's row holds
    // it any more.
    HandMark,
    // A consumer group's line goes with the group: the feeder's row keeps no
    // cable id (no value), the journal row goes and the cable leaves the
    // bill as counted on the feeder's row.
    GroupLine,
    // A feeder that feeds a trunk head gives up the trunk's cable (the
    // feed's phase count changed, or a device pair was chosen for it): the
    // feeder's row, the head's and every member's row below it to a repeat
    // or a member that is no switchboard (no cable, one cable, no marking,
    // no resistances; a board's row keeps its table) and their first
    // inputs' rows, each row's model copies read from it as it is cleared
    // (after a pair nothing reads the model again). Put false, nothing
    // cleared, for a feeder that feeds no trunk head.
    TrunkCables,
};
TLinePut TakeOff(const TLine& line, TTakeOff what, const QString& keptTable = QString());

// A run of a trunk: the line into a member switchboard from the
// switchboard above it. Its cable is the one its first input holds (a cable
// of its own: the set-up wizard's choice, which the calculations use), else
// the chain's. Each operation below takes the member and the chain's cable
// and looks the run's cable up once, where it reads one, before it writes.
TCable RunCable(int member, const TCable& chain);

// Where a run's labels stand: its first input, else the member's row, and
// the connection point.
struct TRunPlace {
    int Row = 0;
    int X = 0;
    int Y = 0;
};

// The trunk's cable the automatic choice replaces: its name and its
// conductors (1 for single-core cable).
struct TPreviousTrunkCable {
    QString Name{};
    int Veins = 0;
};

// What the automatic choice's cable put on a run found: where the run's
// labels stand, the cable the run held of its own (none: Id 0) and the
// lengths one cable of the previous trunk cable took.
struct TRunChoice : TRunPlace {
    TCable Before{};
    int PreviousRuns = 1;
};

// The automatic choice's cable (Object the trunk feed's) on the run into
// member (the model's switchboard): what the run held read first from its
// rows (its own cable, the lengths one single-core previous cable took),
// then the member's row and the input's row, their model copies read from
// them, the journal's trunk row and the bill (the replaced cable off as it
// was counted: the run's own by its record, else the previous trunk cable
// by name; the new one added where it changes).
TRunChoice PutChoiceOnRun(TEEShield* member, const TCable& cable, const TPreviousTrunkCable& previous);

// The chain's step: the chain's cable on the run into member, the member's
// row (the trunk head's too) the id, its first input's row the id and the
// table, each row's model copies read from it.
TRunPlace PutChainOnRun(int member, const TCable& chain);

// A switchboard placed as a trunk member (chain Id 0 for a trunk without a
// cable): its row and its first input the count of cables of the member
// above and the record (the input the table too); with a cable, the bill
// its line's quantity on the member's row and the journal its row from the
// member above.
void PutOnPlacedMember(int member, const TCable& chain);

// The run's journal row from the switchboard above, of the run's cable.
void WriteRunJournalRow(int above, int member, const TCable& chain);

// The run's cable added to the bill by one occurrence.
void AddRunToBill(int member, const TCable& chain);

// The chain's cable replaced: the run's cable as it was (its own, else
// previousChain) off the bill by one occurrence and nextChain on.
void ReplaceRunOnBill(int member, const TCable& previousChain, const TCable& nextChain);

// What a count typed for a line changed: the count it had and, for a line
// that feeds a trunk head, the trunk's cable (table, id) whose runs the
// caller's chain step carries the count down.
struct TLineCount {
    int OldCount = 1;
    // The outgoing feeder of the line (the row itself, or the feeder at the
    // other end of an input's line); 0 for a line fed by none.
    int Feed = 0;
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

// The row whose count a count typed on the feeder row rowId is: for the
// input of a trunk member fed along the trunk, the feeder that feeds the
// trunk's head (a run's count is the trunk's; its runs take
// BoardCableCopies::RunCount of it, whatever cable a run holds itself); for
// any other row the row itself. Moves the table's cursor.
int CountedRow(int rowId);

// A trunk's count of parallel cables going from Old to New.
struct TRunCount {
    int Old = 1;
    int New = 1;
};

// The trunk's count changed on the run into member
// (LineEdits::SetRunCableCount); where the journal has rows and the project
// base the run's cable, the run's journal row (CableJournalLine::Recount)
// and its metres on the bill, the old count off and the new one on, as the
// bill counts a line (a bus duct's or busbar's stay: one line whatever the
// count). Answers the counts the members below go on with: under a bus duct
// or busbar chain 1 and 1.
TRunCount SetRunCount(int member, const TCable& chain, TRunCount count);

// The run into member (a switchboard on a trunk) counted again from its
// rows as they now stand, after what its length depends on other than its
// count changed (its phases: a busbar's bars, a single-core cable's
// lengths): its journal row (CableJournalLine::Recount) and its metres on
// the bill, taken off at what its journal row counted and put on as the
// bill counts the line (BillOfMaterials::OccurrenceQuantity), the rules
// the rebuild after an open writes the run by. Nothing without the run's
// journal row or cable.
void RecountRun(int member);

// The trunk's cable handed on to every run that holds none, as a project
// saved by an earlier version may keep it (those versions drew a trunk's
// cable on such runs at each redraw without writing it anywhere else): for
// each trunk head whose feed has a cable, every switchboard member below
// it, to a repeat or a member that is no switchboard, whose first input
// names no record takes it on the rows the chain's step writes, then the
// member's copies, the run's journal row and its occurrence on the bill.
// It writes rows only: the caller reads the model again once, after all of
// them (the open does after its passes; a step of its own per member read
// the catalogue's feeder records whole for each input). The open runs it
// before its documents are rebuilt. Answers the members that took it.
QList<int> HandOverTrunkCables();

}  // namespace LineCableWriter
