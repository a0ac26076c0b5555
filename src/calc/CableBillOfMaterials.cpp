/*
 * Turns line lengths into whole metres and moves those quantities off and onto the rows of the
 * bill of materials. Taking off works from the count, cable id and length the caller passes, finds
 * the cable's Name in the project table and lowers the row of that Name. Adding instead puts
 * BDEClient on the line's row and lets BillOfMaterials read the quantity there. Both sides must
 * reach the same metres for a line, or the counts drift.
 */
#include "calc/CableBillOfMaterials.h"

#include "calc/BillOfMaterials.h"
#include "data/BaseData.h"
#include "data/ProjectDatasets.h"
#include "model/AEquipment_Network.h"
#include "model/ModelRows.h"
#include "platform/ClientDataSet.h"
#include "platform/Table.h"

#include <algorithm>
#include <cmath>

namespace {

// Lowers the Count of the bill-of-materials row named by the cable row of that
// id in the project table; the row goes when nothing positive is left.
void SubtractQuantity(const QString& tableName, int idWireTable, qint64 quantity)
{
    if (TTable* table = BillOfMaterials::PositionedCable(tableName, idWireTable))
        SubtractNamedFromSpecification(table->FieldByName(QStringLiteral("Name"))->AsString(), quantity);
}

template <class W>
void SubtractWire(W* wire, const QString& tableName, int countCable, int idWireTable, double length)
{
    if (!wire)
        return;
    // A single-core cable needs one length per conductor: 2 cables with ConductorCount 4 make 8
    // runs, while a multi-core cable makes 2. Widening first keeps the product out of int
    // overflow.
    const qint64 runs = qint64(countCable) * (wire->AmountVeins == 1 ? wire->ConductorCount : 1);
    SubtractQuantity(tableName, idWireTable, LineMetres(length, runs));
}

template <class W>
void AddWire(W* wire, const QString& tableName, int lineRowId)
{
    // Moves BDEClient to the line, because AddToSpecification takes the quantity from its current
    // row; the cursor stays there afterwards.
    if (!wire || !ModelRows::locateRow(lineRowId))
        return;
    if (TTable* table = BillOfMaterials::PositionedCable(tableName, wire->idWireTable))
        BillOfMaterials::AddToSpecification(table, table->FieldByName(QStringLiteral("Name"))->AsString(),
                                            SpecificationGroup::Cables);
}

}  // namespace

qint64 BillOfMaterialsMetres(double length)
{
    // Lengths are held to the centimetre; a product such as 1,1 × 10 comes
    // out a hair above 11 m, which is no twelfth metre.
    constexpr double kLongest = 1e12;
    // NaN would pass through the clamp below, and converting it to an integer is undefined.
    if (!std::isfinite(length))
        return 0;
    const double slack = 1e-9 * std::max(1.0, std::fabs(length));
    // The clamp comes before the cast, since a double outside qint64's range has no defined
    // conversion.
    return qint64(std::ceil(std::clamp(length - slack, -kLongest, kLongest)));
}

// Multiplies before rounding: 3 runs of 12.34 m give 37.02, so 38 metres, where rounding each run
// would give 39.
qint64 LineMetres(double route, qint64 runs) { return BillOfMaterialsMetres(route * double(runs)); }

void SubtractNamedFromSpecification(const QString& name, qint64 quantity)
{
    if (BillOfMaterials::LocateRow(name))
        BillOfMaterials::SubtractFromCurrentRow(quantity);
}

void SubtractEWireFromSpecification(TELWire* wire, int countCable, int idWireTable, double length)
{
    SubtractWire(wire, QStringLiteral("ElWire"), countCable, idWireTable, length);
}
void SubtractPWireFromSpecification(TEPWire* wire, int countCable, int idWireTable, double length)
{
    SubtractWire(wire, QStringLiteral("PWire"), countCable, idWireTable, length);
}
void SubtractBusWireFromSpecification(int idWireTable, double length)
{
    // A bus wire always counts as one run, so no object is needed.
    SubtractQuantity(QStringLiteral("EBusWire"), idWireTable, LineMetres(length, 1));
}
void SubtractBusFromSpecification(TEBus* bus, int idWireTable, double length)
{
    if (bus)
        SubtractQuantity(QStringLiteral("EBus"), idWireTable, LineMetres(length, bus->ConductorCount));
}
void AddEWireToSpecification(TELWire* wire, int lineRowId) { AddWire(wire, QStringLiteral("ElWire"), lineRowId); }
void AddPWireToSpecification(TEPWire* wire, int lineRowId) { AddWire(wire, QStringLiteral("PWire"), lineRowId); }
