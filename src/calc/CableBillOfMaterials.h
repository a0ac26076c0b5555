#pragma once
// The cable rows of the bill of materials (group 6, one row per Name) as the
// automatic cable choice keeps them: a line's quantity is taken off the row of
// the cable it loses and added to the row of the cable it gets. Subtraction
// takes off exactly what BillOfMaterials::AddToSpecification counted for the line,
// so choosing and re-choosing never drifts; a row at 0 or below goes.
#include <QString>
#include <QtGlobal>

class TELWire;
class TEPWire;
class TEBus;

// Cable as the bill of materials counts it: the whole metres that cover the
// length, rounded up, so that the bill never lists less than the routes
// need. A line's length is its route times its runs (parallel cables, and
// the conductors of a single-core line), rounded up once.
qint64 BillOfMaterialsMetres(double length);
qint64 LineMetres(double route, qint64 runs);
// Lowers the Count of the row of that Name by the quantity; a row at 0 or
// below goes; nothing without such a row.
void SubtractNamedFromSpecification(const QString& name, qint64 quantity);

void SubtractEWireFromSpecification(TELWire* wire, int countCable, int idWireTable, double length);
void SubtractPWireFromSpecification(TEPWire* wire, int countCable, int idWireTable, double length);
void SubtractBusWireFromSpecification(int idWireTable, double length);
void SubtractBusFromSpecification(TEBus* bus, int idWireTable, double length);
// Adds the line of that BDEClient row (a feeder, or a trunk member's
// switchboard) to the row of the cable the object names.
void AddEWireToSpecification(TELWire* wire, int lineRowId);
void AddPWireToSpecification(TEPWire* wire, int lineRowId);
