/*
 * Carries a change of a line's cable to the bill of materials by two paths. Given a model object,
 * its conductor kind picks the add or subtract routine; given a table and record id, the record is
 * looked up first and the quantity is counted from the project row.
 */
#include "calc/LineCableWriter_Bill.h"

#include "calc/BillOfMaterials.h"
#include "calc/CableBillOfMaterials.h"
#include "data/ProjectDatasets.h"
#include "model/AEquipment_Network.h"
#include "model/FiderWires.h"
#include "model/ModelRows.h"
#include "platform/Table.h"

namespace LineCableBill {

using FiderWires::TConductor;

void AddToBill(TECustomWire* object, int lineRowId)
{
    if (TELWire* cable = FiderWires::AsCable(object))
        AddEWireToSpecification(cable, lineRowId);
    else if (TEPWire* wire = FiderWires::AsWire(object))
        AddPWireToSpecification(wire, lineRowId);
}

void TakeOff(TECustomWire* object, int countCable, int idWireTable, double length)
{
    // Bus ducts and busbars are subtracted by length alone, so countCable has no effect on them.
    switch (FiderWires::KindOf(object)) {
    case TConductor::Cable:
        SubtractEWireFromSpecification(FiderWires::AsCable(object), countCable, idWireTable, length);
        break;
    case TConductor::Wire:
        SubtractPWireFromSpecification(FiderWires::AsWire(object), countCable, idWireTable, length);
        break;
    case TConductor::BusDuct: SubtractBusWireFromSpecification(idWireTable, length); break;
    case TConductor::Busbar: SubtractBusFromSpecification(FiderWires::AsBusbar(object), idWireTable, length); break;
    case TConductor::None: break;
    }
}

void TakeOffOccurrence(int lineRow, const QString& table, int wireId)
{
    if (TTable* old = BillOfMaterials::PositionedCable(table, wireId)) {
        const QString name = ModelRows::textOf(old, "Name");
        // OccurrenceQuantity receives only the cable's table, so the line's row has to be current
        // before it counts.
        ModelRows::locateRow(lineRow);
        SubtractNamedFromSpecification(name, BillOfMaterials::OccurrenceQuantity(old));
    }
}

// PutByHand calls this before it edits the line's row.
void AddOccurrence(int lineRow, const QString& table, int wireId)
{
    if (TTable* cable = BillOfMaterials::PositionedCable(table, wireId)) {
        ModelRows::locateRow(lineRow);
        BillOfMaterials::AddToSpecification(cable, ModelRows::textOf(cable, "Name"), SpecificationGroup::Cables);
    }
}

void TakeOffRun(int memberRow, const QString& runTable, int runWireId, const QString& previousTrunkName,
                double length, qint64 previousRuns)
{
    // Id 0 means no record to look up: with previousRuns 2, two lengths come off under the trunk
    // cable's name.
    if (runWireId == 0) {
        SubtractNamedFromSpecification(previousTrunkName, LineMetres(length, previousRuns));
        return;
    }
    TakeOffOccurrence(memberRow, runTable, runWireId);
}

}  // namespace LineCableBill
