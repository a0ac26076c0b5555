#pragma once
// The edits of a line that the windows ask for: each writes the line's own
// rows (both ends of the line) and lets the board's copies follow by their
// one rule (BoardCableCopies), the model objects reading their counts back
// from the rows. The documents (journal, bill of materials) are moved by
// their own writers around the call.
namespace LineEdits {

// The row at the other end of the line the feeder row holds: an input's
// supplying outgoing feeder (the one it is connected to, else the one that
// feeds its board; none for an input fed by a transformer or along a
// trunk), an outgoing feeder's input at the board it feeds; 0 for none.
int OtherEnd(int rowId);

// The count of parallel cables of the line the feeder row holds, written
// into both ends' rows, the copies of the board the line feeds
// (BoardCableCopies::RefreshOfLine: its row and first input, a trunk
// head's members) and the model objects of those rows. The table stays on
// its index "id".
void SetLineCableCount(int rowId, int count);

}  // namespace LineEdits
