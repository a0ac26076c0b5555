#pragma once
// A line's cable on the bill of materials, counted as the bill counts a
// line (route × cables × runs, rounded up to the metre, on the line's row):
// the object's whole quantity added or taken off, one occurrence of a
// project-base record added or taken off, a trunk run's replaced cable
// taken off. The cable writer and the automatic choice ask it; the bill's
// rows themselves are calc/BillOfMaterials' and calc/CableBillOfMaterials'.
#include <QString>

class TECustomWire;

namespace LineCableBill {

// The line's quantity of a cable or wire object added to the bill (counted
// on the line's row); nothing for a bus duct or busbar.
void AddToBill(TECustomWire* object, int lineRowId);
// The object's quantity taken off as it was counted: the count of cables,
// the project-base id and the route the line had when it was added; every
// conductor kind (a replaced bus duct or busbar too).
void TakeOff(TECustomWire* object, int countCable, int idWireTable, double length);

// One occurrence of a project-base record on the bill, counted on the
// line's row as every addition counts it (route × cables × runs): taken off
// (a row brought to 0 or below goes) or added; nothing for a table or record
// the project base does not hold.
void TakeOffOccurrence(int lineRow, const QString& table, int wireId);
void AddOccurrence(int lineRow, const QString& table, int wireId);

// A trunk run's replaced cable taken off the bill as it was counted on the
// member's row: the run's own cable (runTable, runWireId) by one occurrence
// of its record; where the run held none, the previous trunk cable by name
// over the member's route × its cables × the runs one cable took.
void TakeOffRun(int memberRow, const QString& runTable, int runWireId, const QString& previousTrunkName,
                double length, qint64 previousRuns);

}  // namespace LineCableBill
