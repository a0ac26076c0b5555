#pragma once
// The edits of a line that the windows ask for: each writes the line's own
// rows (both ends of the line) and lets the board's copies follow by their
// one rule (BoardCableCopies), the model objects reading their counts back
// from the rows. The documents (journal, bill of materials) are moved by
// their own writers around the call.
#include <QString>

namespace LineEdits {

// The key of the journal row of the line the row holds, the one rule of
// every writer that rewrites a line's row: a line that feeds a switchboard
// other than the main one is keyed by that board, any other by its feeder
// (a consumer line by its outgoing feeder, a main board's input by the
// input). From a switchboard's row its feeding line: the board itself, or
// a main board's input boardInput (1: the second section's). 0 for a row
// that holds no line. The table's cursor stays where it was.
int JournalKey(int rowId, int boardInput = 0);

// The row at the other end of the line the feeder row holds: an input's
// supplying outgoing feeder (the one it is connected to, else for a first
// input the one that feeds its board; none for an input fed by a
// transformer or along a trunk), an outgoing feeder's input at the board it
// feeds (a second input's feeder names no child: the input connected to
// it); 0 for none.
int OtherEnd(int rowId);

// The count of parallel cables of the line the feeder row holds, written
// into both ends' rows, the copies of the board the line feeds
// (BoardCableCopies::RefreshOfLine: its row and first input, a trunk
// head's members); the caller has the model read them (RereadNetworkModel)
// once its documents are written. The table stays on its index "id".
void SetLineCableCount(int rowId, int count);

// The count of parallel cables of a trunk's run into member (a switchboard
// on the trunk): the member's row and its first input's, and their model
// objects. The chain's step walks the members; the journal and the bill of
// materials follow by the cable writer.
void SetRunCableCount(int member, int count);
// The trunk cable's id on a switchboard connected into a trunk: its row and
// its first input's (their tables as they were).
void SetRunCableId(int member, int wireId);

// The line a feeder row held is gone (the board it fed removed): the row
// feeds nothing (idChild) and keeps no cable (table, id), marking, route or
// line resistances. The
// caller resets the rest of the feeder; the journal and the bill lost the
// line with the board.
void ClearLine(int rowId);

// The marking of the line the row holds, written into the line's two ends
// (OtherEnd) and the board's row where the line is the board's own: an
// outgoing feeder and the input it feeds (and the board it names); an
// input and its supplying feeder (and its board for a first input); from a
// switchboard's row its input boardInput's line (1: the second section's),
// a board without inputs its own row and the feeder that feeds it; then the
// copies of the board the line feeds. A second input's line leaves input
// 1's line and the board's row as they were. Answers the key of the line's
// journal row (JournalKey), which the caller's journal writer takes; 0 for
// a row that holds no line, and for a second input's line of a board fed
// by another (its one journal row copies input 1's line).
int SetLineMarking(int rowId, const QString& marking, int boardInput);

}  // namespace LineEdits
