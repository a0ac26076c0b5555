#pragma once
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

// The count of parallel cables a trunk's runs take from a head whose line
// is of that table and count: a bus duct's or a busbar's 1, any other the
// count.
int RunCount(const QString& trunkTable, int count);

}  // namespace BoardCableCopies
