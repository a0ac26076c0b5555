#pragma once
#include "model/FiderWires.h"

#include <QString>

// A switchboard's row and its first input row keep copies of the cable of
// the line that feeds the board (CountCable, LengthRoute, MarkingCable,
// idWireTable; the input also TableName), which the journal, the bill of
// materials, the scheme and the calculations read from the board's side.
// One rule writes them, the same at an open and after every change of the
// line, so a project reads the same before and after it is saved and opened
// again:
// - a board fed by another board's outgoing feeder: its row and its first
//   input take that feeder's cable;
// - a board fed by no feeder (from a transformer, or a trunk member fed
//   along the trunk): its row takes its first input's cable;
// - a trunk head hands its cable count down the trunk's members and their
//   first inputs (RunCount: a bus duct or busbar trunk 1, one line
//   whatever the count of the head's own line, as the chain's step writes
//   a count typed for it).
// The table's cursor stays on its row (under the index "id"), as
// ModelRows::KeepPosition leaves it.
namespace BoardCableCopies {

// The copies of board boardId; nothing for a row that is no switchboard.
void Refresh(int boardId);

// The copies of the board whose line the row rowId holds: an outgoing
// feeder's child board, an input's own board, a board itself; nothing for
// any other row.
void RefreshOfLine(int rowId);

// The copies of every switchboard of the project (the pass of an open).
void RefreshAll();

// Whether a line laid with the conductor of that table may be laid in
// parallel: a cable or a wire may, a bus duct or a busbar is one conductor
// whatever the count (the one rule RunCount and OneConductorOf ask).
bool MayLayInParallel(const QString& table);

// The count of parallel cables a trunk's runs take from a head whose line
// is of that table and count: a bus duct's or a busbar's 1, any other the
// count.
int RunCount(const QString& trunkTable, int count);

// What keeps the line whose count is written on the feeder row rowId to one
// conductor, so that its count may only be 1: the line's own conductor
// when it is a bus duct or a busbar; for a line that feeds a trunk head
// (the feeder whose child the head is, or the head's first input), whose
// count every run of the trunk takes, also a run laid with a bus duct or a
// busbar of its own (Member: the board the run feeds). None when the
// count may be any. The table's cursor stays on its row.
struct TOneConductor {
    FiderWires::TConductor Kind = FiderWires::TConductor::None;
    int Member = 0;  // 0: the line's own conductor
};
TOneConductor OneConductorOf(int rowId);

}  // namespace BoardCableCopies
