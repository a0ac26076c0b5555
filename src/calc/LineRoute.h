#pragma once
// A line's route length set from either of its rows, and the bill of
// materials' counting of a line's cable that every edit of a line moves by.
#include <QString>
#include <QtGlobal>

class TTable;

namespace LineRoute {

// The catalogue record of the line's cable, only from the four conductor
// tables (cables, wires, bus ducts, busbars); nullptr for any other.
TTable* LineCable(const QString& tableName, int wireId);
// What the bill of materials counts for the line of that row.
qint64 CountedQuantity(TTable* cable, int lineRowId);
// Moves the cable's row of the bill of materials by the difference; a row at
// 0 or below goes, a missing row is added as the line counts it now.
void MoveSpecificationQuantity(TTable* cable, int lineRowId, qint64 before, qint64 after);

// The cable of the trunk the current row belongs to: the feeding line of its
// head (TEquipmentCalculations::FindMagistralHead); 0 when there is none.
int TrunkWire(QString& tableName);

// A new route length of the line of board w that row f holds (an input, an
// outgoing feeder, the board itself), carried to every row that holds it:
// the line's feeder, the row at its other end, the switchboard it feeds and
// that board's input, the model objects; then the journal row and the bill
// of materials, which takes off what it counted for the old length and adds
// what it counts for the new one, and the board's copies (BoardCableCopies).
// A trunk's runs are of the trunk's cable.
void SetLineRoute(int w, int f, double length);

}  // namespace LineRoute
