#pragma once
// The one writer of a line's cable: the line's rows at both ends, its model
// objects, the bill of materials (calc/LineCableWriter_Bill.h) and the cable
// journal; the board the line feeds takes its copies by their rule
// (BoardCableCopies). A handful of operations, each taking the line and the
// cable as values, locating its own rows and answering what it changed: no
// caller relies on where the project rows' cursor stands before or after.
// The labels on the scheme are the caller's, which knows where the line
// stands (a run's place comes back from PutOnRun).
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
// base. Object is the model's object the automatic choice filled (its name,
// conductors, count and route, by which its journal row and bill quantity
// are written); none for a hand choice or a chain's cable, which are
// written from the record.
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
// By the automatic choice (Choice, Rechoice; the object in the feeder's slot
// of its kind): the feeder's copies of the id and table (objects of the
// other kinds go), its row's, the row at the other end (a feeder or a
// transformer takes the id and the table, a switchboard the id, a consumer
// group the id and the table), the bill (the line's quantity added), the
// journal row, the fed input an object of its own and the fed board's copies.
// By hand: the bill by one occurrence of the old record off and the new one
// on, the feeder's row and object, both ends marked chosen by hand, the
// journal row written and its far end named, the row at the other end (an
// input's: off a trunk the id, a feeding feeder the table and the id and an
// object of its own; an outgoing line's: the fed input the table and an
// object of its own, every far row the id) and the fed board's copies;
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
    // feed's phase count changed): the feeder's row and object, the head's
    // and every member's row below it to a repeat or a member that is no
    // switchboard (no cable, one cable, no marking, no resistances; a board's
    // row keeps its table, its object's count 1) and their first inputs'
    // rows and objects. Put false, nothing cleared, for a feeder that feeds
    // no trunk head.
    TrunkCables,
};
TLinePut TakeOff(const TLine& line, TTakeOff what, const QString& keptTable = QString());

// A run of a trunk: the member switchboard it runs into, the switchboard
// above it (where its journal row begins), the member's model object where
// the caller holds one (else found by the row), and the trunk's previous
// cable where the run's cable replaces it (its name and conductors for the
// automatic choice, its table and record for the bill).
struct TRun {
    int Member = 0;
    int Above = 0;
    TEEShield* Shield = nullptr;
    TCable Previous{};
    QString PreviousName{};
    int PreviousVeins = 0;
};

// What of a run takes the trunk's cable.
enum class TRunPutBy {
    // The automatic choice (the cable's object filled): what the run held
    // read first from its rows (its own cable, the lengths one single-core
    // previous cable took), then the member's row and object, the journal's
    // trunk row, the bill (the replaced cable off as it was counted, the new
    // one added where it changes), the input's row and an object of its own.
    Choice,
    // The chain's step: the member's row the id, its first input's row the
    // id and the table and an object of its own.
    Chain,
    // A switchboard placed as a trunk member (Id 0 for a trunk without a
    // cable): its row and its first input the count of cables of the member
    // above and the record (the input the table too); with a cable, the bill
    // its line's quantity on the member's row and the journal its row from
    // the member above.
    PlacedMember,
    // The run's journal row from Above, of the run's cable (RunCable).
    JournalRow,
    // The run's cable (RunCable) added to the bill by one occurrence.
    Bill,
    // The run's present cable (RunCable of the previous chain cable) off the
    // bill by one occurrence and the new chain cable on.
    BillReplacing,
};

// Where the run's labels stand (its first input, else the member's row, and
// the connection point), and what the run held before (Choice): its own
// cable (none: Id 0) and the lengths one cable of the previous trunk cable
// took.
struct TRunPut {
    int Row = 0;
    int X = 0;
    int Y = 0;
    TCable Before;
    int PreviousRuns = 1;
};
TRunPut PutOnRun(const TRun& run, const TCable& cable, TRunPutBy by);

// The cable of the run into a trunk member: the one its first input holds
// (the set-up wizard's choice, which the calculation uses), the chain's
// where the input holds none.
TCable RunCable(int member, const TCable& chain);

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

// A trunk's count of parallel cables going from Old to New.
struct TRunCount {
    int Old = 1;
    int New = 1;
};

// The trunk's count changed on the run into member
// (LineEdits::SetRunCableCount); where the journal has rows and the project
// base the chain's cable, the run's journal row (CableJournalLine::Recount)
// and its metres on the bill, the old count off and the new one on, as the
// bill counts a line. Answers the counts the members below go on with: a
// bus duct or busbar is one line whatever the count (1 and 1).
TRunCount SetRunCount(int member, const TCable& chain, TRunCount count);

// The trunk's cable handed on to every run that holds none, as a project
// saved by an earlier version may keep it (those versions drew a trunk's
// cable on such runs at each redraw without writing it anywhere else): for
// each trunk head whose feed has a cable, every switchboard member below
// it, to a repeat or a member that is no switchboard, whose first input
// names no record takes it as the chain's step puts it (the input's object
// with the impedances the short-circuit walk reads), then the member's
// copies, the run's journal row and its occurrence on the bill. The open
// runs it before its documents are rebuilt. Answers the members that took
// it.
QList<int> HandOverTrunkCables();

}  // namespace LineCableWriter
