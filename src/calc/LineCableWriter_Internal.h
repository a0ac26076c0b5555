#pragma once
// What the cable writer's units share and no one else calls: the hand
// choice's writing (calc/LineCableWriter_Hand.cpp), which Put and TakeOff
// (calc/LineCableWriter.cpp) run.
#include "calc/LineCableWriter.h"

namespace LineCableWriter::Detail {

// The user's choice put on the line of feeder row rowId of switchboard
// shieldId (TPutBy::Hand), and taken off again (TTakeOff::HandChoice).
TLinePut PutByHand(int rowId, int shieldId, const QString& table, int id);
TLinePut TakeOffByHand(int rowId, int shieldId, const QString& keptTable);
// The trunk's cables cleared from the feeder that feeds its head down
// (TTakeOff::TrunkCables); false for a feeder that feeds no trunk head.
bool ClearTrunkCables(int fiderId);

// The model's copies of a line whose rows were just written, read from
// them by the build's reader (RereadModelRow): the feeder row's own, the
// row at its other end, the board the line feeds (an outgoing feeder's
// child, an input's own board) and that board's first input, as
// BoardCableCopies::RefreshOfLine writes that board's rows.
void RereadLine(int rowId);

}  // namespace LineCableWriter::Detail
