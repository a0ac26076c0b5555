#include "model/FiderWires.h"

#include "model/AEquipment_Lookups.h"
#include "model/AEquipment_Network.h"
#include "model/GroupCatalog.h"
#include "model/LineConductors.h"
#include "model/ModelRows.h"
#include "model/NetworkModel.h"
#include "platform/Table.h"

namespace {

template <class F>
std::unique_ptr<TECustomWire> takeOf(F* fider, const QString& tableName)
{
    if (fider == nullptr)
        return nullptr;
    if (tableName == QLatin1String("ElWire"))
        return std::move(fider->ElWire);
    if (tableName == QLatin1String("PWire"))
        return std::move(fider->PWire);
    if (tableName == QLatin1String("EBusWire"))
        return std::move(fider->EBusWire);
    if (tableName == QLatin1String("EBus"))
        return std::move(fider->EBus);
    return nullptr;
}

template <class F>
void putBackOf(F* fider, std::unique_ptr<TECustomWire> object)
{
    TECustomWire* raw = object.release();
    if (auto* c = dynamic_cast<TELWire*>(raw))
        fider->ElWire.reset(c);
    else if (auto* p = dynamic_cast<TEPWire*>(raw))
        fider->PWire.reset(p);
    else if (auto* d = dynamic_cast<TEEBusWire*>(raw))
        fider->EBusWire.reset(d);
    else if (auto* b = dynamic_cast<TEBus*>(raw))
        fider->EBus.reset(b);
    else
        delete raw;
}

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

template <class F>
TECustomWire* rebuildOf(F* fider)
{
    if (fider->idWireTable == 0)
        return nullptr;
    const int countPhase = ModelRows::intOfRow(fider->RowId, "CountPhase", 0);
    LoadFiderCable(fider);
    fillBusLine(fider, countPhase);
    return GetFiderWire(fider);
}

template <class F>
void giveOf(F* fider, int idWireTable, const QString& tableName)
{
    if (fider == nullptr)
        return;
    fider->idWireTable = idWireTable;
    fider->TableName = tableName;
    fider->ElWire.reset();
    fider->PWire.reset();
    fider->EBusWire.reset();
    fider->EBus.reset();
    rebuildOf(fider);
}

}  // namespace

namespace FiderWires {

bool IsLineTable(const QString& tableName)
{
    return tableName == QLatin1String("ElWire") || tableName == QLatin1String("PWire")
           || tableName == QLatin1String("EBusWire") || tableName == QLatin1String("EBus");
}

std::unique_ptr<TECustomWire> Take(TEInFider* fider, const QString& tableName) { return takeOf(fider, tableName); }
std::unique_ptr<TECustomWire> Take(TEOutFider* fider, const QString& tableName) { return takeOf(fider, tableName); }
void PutBack(TEInFider* fider, std::unique_ptr<TECustomWire> object) { putBackOf(fider, std::move(object)); }
void PutBack(TEOutFider* fider, std::unique_ptr<TECustomWire> object) { putBackOf(fider, std::move(object)); }

QString Name(TECustomWire* object)
{
    if (auto* c = dynamic_cast<TELWire*>(object))
        return c->Name;
    if (auto* p = dynamic_cast<TEPWire*>(object))
        return p->Name;
    if (auto* d = dynamic_cast<TEEBusWire*>(object))
        return d->Name;
    if (auto* b = dynamic_cast<TEBus*>(object))
        return b->Name;
    return QString();
}

TECustomWire* Rebuild(TEFider* fider)
{
    if (IsExactClass(fider, QStringLiteral("TEOutFider")))
        return rebuildOf(static_cast<TEOutFider*>(fider));
    if (IsExactClass(fider, QStringLiteral("TEInFider")))
        return rebuildOf(static_cast<TEInFider*>(fider));
    return nullptr;
}

void Give(TEInFider* fider, int idWireTable, const QString& tableName) { giveOf(fider, idWireTable, tableName); }
void Give(TEOutFider* fider, int idWireTable, const QString& tableName) { giveOf(fider, idWireTable, tableName); }

}  // namespace FiderWires
