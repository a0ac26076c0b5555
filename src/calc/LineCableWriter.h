#pragma once
// The one writer of a cable the automatic choice chose for a line: the line's
// rows at both ends, its model objects, the bill of materials and the
// cable journal; the board the line feeds takes its copies by their rule
// (BoardCableCopies). The labels on the scheme are the caller's, which
// knows where the line stands.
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

}  // namespace LineCableWriter
