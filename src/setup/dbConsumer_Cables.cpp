// The cable object of a feeder, made again from the cable its object names.
#include "setup/dbConsumer.h"

#include "model/AEquipment_Lookups.h"
#include "model/ModelRows.h"
#include "model/GroupCatalog.h"
#include "model/LineConductors.h"
#include "model/NetworkModel.h"
#include "platform/Table.h"

namespace {
// The catalogue name of a bus line's record in the project base (empty when missing).
QString busName(const QString& tableName, int id)
{
    TTable* record = ProjectBaseRecord(tableName, id);
    return record ? record->FieldByName(QStringLiteral("Name"))->AsString() : QString();
}

// The line of an outgoing feeder names its bus duct or busbar, and a busbar
// counts the phase bars and the PEN bar; an input's bus keeps its id only.
void fillBusLine(TEOutFider* fider, int countPhase)
{
    if (fider->EBusWire)
        fider->EBusWire->Name = busName(QStringLiteral("EBusWire"), fider->idWireTable);
    if (fider->EBus) {
        fider->EBus->ConductorCount = LineNeeds::BusbarBars(countPhase);
        fider->EBus->Name = busName(QStringLiteral("EBus"), fider->idWireTable);
    }
}
void fillBusLine(TEInFider*, int) {}

template <class Fider>
TECustomWire* rebuild(Fider* fider)
{
    if (fider->idWireTable == 0)
        return nullptr;
    const int countPhase = ModelRows::intOfRow(fider->RowId, "CountPhase", 0);
    LoadFiderCable(fider);
    fillBusLine(fider, countPhase);
    return GetFiderWire(fider);
}
}  // namespace

TECustomWire* TAdjustmentParameter::RebuildFiderCable(TEFider* fider)
{
    if (IsExactClass(fider, QStringLiteral("TEOutFider")))
        return rebuild(static_cast<TEOutFider*>(fider));
    if (IsExactClass(fider, QStringLiteral("TEInFider")))
        return rebuild(static_cast<TEInFider*>(fider));
    return nullptr;
}
