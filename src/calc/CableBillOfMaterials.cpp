#include "calc/CableBillOfMaterials.h"

#include "calc/BillOfMaterials.h"
#include "data/BaseData.h"
#include "data/ProjectDatasets.h"
#include "model/AEquipment_Network.h"
#include "model/ModelRows.h"
#include "platform/ClientDataSet.h"
#include "platform/Table.h"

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
    qint64 quantity = BillOfMaterialsMetres(length) * countCable;
    if (wire->AmountVeins == 1)
        quantity *= wire->ConductorCount;
    SubtractQuantity(tableName, idWireTable, quantity);
}

template <class W>
void AddWire(W* wire, const QString& tableName, int lineRowId)
{
    if (!wire || !ModelRows::locateRow(lineRowId))
        return;
    if (TTable* table = BillOfMaterials::PositionedCable(tableName, wire->idWireTable))
        BillOfMaterials::AddToSpecification(table, table->FieldByName(QStringLiteral("Name"))->AsString(),
                                            SpecificationGroup::Cables);
}

}  // namespace

qint64 BillOfMaterialsMetres(double length) { return qint64(std::nearbyint(length)); }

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
    SubtractQuantity(QStringLiteral("EBusWire"), idWireTable, BillOfMaterialsMetres(length));
}
void SubtractBusFromSpecification(TEBus* bus, int idWireTable, double length)
{
    if (bus)
        SubtractQuantity(QStringLiteral("EBus"), idWireTable, BillOfMaterialsMetres(length) * bus->ConductorCount);
}
void AddEWireToSpecification(TELWire* wire, int lineRowId) { AddWire(wire, QStringLiteral("ElWire"), lineRowId); }
void AddPWireToSpecification(TEPWire* wire, int lineRowId) { AddWire(wire, QStringLiteral("PWire"), lineRowId); }
