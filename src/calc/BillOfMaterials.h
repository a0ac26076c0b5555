#pragma once
// The bill of materials as placing keeps it: one row per item Name, its
// Count the sum of the occurrences placed. An occurrence's quantity is read
// from BDEClient's current row (the element that places it) and from the
// catalogue record it stands on. The Equipment object's members of the same
// names forward here; the cable choice calls these directly.
#include <QString>
#include <QtGlobal>

class TTable;

namespace BillOfMaterials {

// The project-base table of a catalogue name (ElWire, ElFuze, ...), or
// nullptr for any other name.
TTable* TableByName(const QString& tableName);
// The cable table of that name opened and standing on the cable wireId;
// nullptr when the name is unknown or the table does not hold the cable.
TTable* PositionedCable(const QString& tableName, int wireId);
// The quantity one occurrence of the record the table stands on counts from
// BDEClient's current row (cables by whole metres of route).
qint64 OccurrenceQuantity(TTable* table);
// Counts one occurrence of the record the table stands on, its quantity read
// from BDEClient's current row, into the bill of materials row of that name
// (a new row goes next to the rows of its group).
void AddToSpecification(TTable* table, const QString& itemName, int group);

}  // namespace BillOfMaterials
