// Specification upkeep and the cables of trunk chains: the bill of materials
// follows every cable, device and consumer that is placed, and the cable of a
// trunk reaches the journal and the bill of materials once per switchboard.
#include "editing/EquipmentForm.h"

#include "calc/BdeRows.h"
#include "calc/BillOfMaterials.h"
#include "calc/CableBillOfMaterials.h"
#include "data/ApplicationBases.h"
#include "data/ProjectDatasets.h"
#include "normbase/dbBase.h"
#include "platform/ClientDataSet.h"
#include "platform/Table.h"
#include "setup/dbConsumer.h"

#include <QSet>

#include <cmath>

namespace {

using BdeRows::bde;
using BdeRows::boolOf;
using BdeRows::intOf;
using BdeRows::locateRow;
using BdeRows::textOf;

// The first trunk member below a switchboard (its ParentShield is the
// switchboard and its isMagistral is set); BDEClient stands on it when found.
bool findMemberBelow(int shieldId)
{
    bde()->SetIndexFieldNames(QStringLiteral("ParentShield;isMagistral"));
    return bde()->FindKey({shieldId, true});
}

// The trunk head the feeder supplies, or 0: the entry of the feeder-keyed
// chain operations.
int headFedBy(int fiderId)
{
    bde()->OpenIfClosed();
    if (!locateRow(fiderId))
        return 0;
    const int child = intOf(bde(), "idChild");
    if (!locateRow(child) || !boolOf(bde(), "isMainMagistral"))
        return 0;
    return child;
}

}  // namespace

TTable* TEquipment::TableByName(const QString& tableName) { return BillOfMaterials::TableByName(tableName); }

TTable* TEquipment::PositionedCable(const QString& tableName, int wireId)
{
    return BillOfMaterials::PositionedCable(tableName, wireId);
}

qint64 TEquipment::OccurrenceQuantity(TTable* table) { return BillOfMaterials::OccurrenceQuantity(table); }

void TEquipment::AddToSpecification(TTable* table, const QString& itemName, int group)
{
    BillOfMaterials::AddToSpecification(table, itemName, group);
}

int TEquipment::GetMagistralWire(QString& tableName)
{
    const int head = FindMagistralHead();
    if (head == 0)
        return 0;
    TClientDataSet* b = bde();
    b->SetIndexFieldNames(QStringLiteral("idChild;TypeFider"));
    if (!b->FindKey({head, FiderPurpose::Outgoing}))
        return 0;
    tableName = textOf(b, "TableName");
    return intOf(b, "idWireTable");
}

void TEquipment::WriteChainJournalRows(int fiderId, int wireId, const QString& tableName)
{
    if (const int head = headFedBy(fiderId))
        WriteChainJournalRowsFrom(head, wireId, tableName);
}

void TEquipment::WriteChainJournalRowsFrom(int shieldId, int wireId, const QString& tableName)
{
    // Walked as a loop, with the switchboards passed kept, so that a chain
    // that comes back on itself ends instead of running forever.
    QSet<int> passed;
    int x = shieldId;
    while (!passed.contains(x)) {
        passed.insert(x);
        if (!locateRow(x))
            return;
        const QString xAlias = textOf(bde(), "Alias");
        if (!findMemberBelow(x))
            return;
        const int m = intOf(bde(), "id");
        const QString mAlias = textOf(bde(), "Alias");
        if (intOf(bde(), "Type") == ElementType::Shield) {
            if (TTable* table = PositionedCable(tableName, wireId))
                AdjustmentParameter->WriteCableJournalRecord(table, x, m, m, xAlias, mAlias);
        }
        x = m;
    }
}

void TEquipment::AddChainCableToSpecification(int fiderId, int wireId, const QString& tableName)
{
    if (const int head = headFedBy(fiderId))
        AddChainCableFrom(head, wireId, tableName);
}

void TEquipment::AddChainCableFrom(int shieldId, int wireId, const QString& tableName)
{
    QSet<int> passed;
    int x = shieldId;
    while (!passed.contains(x)) {
        passed.insert(x);
        if (!locateRow(x) || !findMemberBelow(x))
            return;
        const int m = intOf(bde(), "id");
        if (intOf(bde(), "Type") == ElementType::Shield) {
            if (TTable* table = PositionedCable(tableName, wireId)) {
                // The quantity is the member's: BDEClient stands on it.
                locateRow(m);
                AddToSpecification(table, textOf(table, "Name"), SpecificationGroup::Cables);
            }
        }
        x = m;
    }
}

namespace {

// The devices of a feeder type: the feeder type's field naming the device
// and the project-base table holding it.
struct TFiderDevice {
    const char* field;
    TTable* TApplicationData::*table;
};
const TFiderDevice breakerDevice{"SafeAutomat", &TApplicationData::AutomatTable};
const TFiderDevice rcdDevice{"Uzo", &TApplicationData::UzoTable};
const TFiderDevice knifeDevice{"KnifeSwitch", &TApplicationData::KnifeSwitchTable};
const TFiderDevice fuseDevice{"SafeFuse", &TApplicationData::FuzeTable};

// The devices of a device kind in their order; empty for 7 or anything else.
QList<TFiderDevice> devicesOfKind(int kind)
{
    switch (kind) {
    case 0: return {breakerDevice};
    case 1: return {rcdDevice};
    case 2: return {knifeDevice};
    case 3: return {fuseDevice};
    case 4: return {breakerDevice, rcdDevice};
    case 5: return {knifeDevice, breakerDevice};
    case 6: return {knifeDevice, fuseDevice};
    default: return {};
    }
}

// The table opened, indexed on "id" and standing on that record.
bool locateRecord(TTable* table, int id)
{
    if (table == nullptr)
        return false;
    table->OpenIfClosed();
    table->SetIndexFieldNames(QStringLiteral("id"));
    return table->FindKey({id});
}

// ElFiderTable standing on the feeder type, or nullptr.
TTable* feederType(int fiderTypeId)
{
    TTable* fiders = ApplicationData != nullptr ? ApplicationData->ElFiderTable : nullptr;
    return locateRecord(fiders, fiderTypeId) ? fiders : nullptr;
}

}  // namespace

void TEquipment::RemoveFromSpecification(TTable* table, int id)
{
    if (table == nullptr || !locateRecord(table, id))
        return;
    // Read with the table on the record: the single-core and busbar factors
    // take the record's cores.
    // A row counted down to nothing or below is no item of the bill any more.
    SubtractNamedFromSpecification(textOf(table, "Name"), BillOfMaterials::OccurrenceQuantity(table));
}

void TEquipment::RemoveFiderDevicesFromSpecification(int kind, int fiderTypeId)
{
    TTable* fiders = feederType(fiderTypeId);
    if (fiders == nullptr)
        return;
    for (const TFiderDevice& device : devicesOfKind(kind)) {
        const int deviceId = intOf(fiders, device.field);
        RemoveFromSpecification(ApplicationData->*device.table, deviceId);
    }
}

void TEquipment::AddFiderDevicesToSpecification(int kind, int fiderTypeId)
{
    for (const TFiderDevice& device : devicesOfKind(kind)) {
        TTable* fiders = feederType(fiderTypeId);
        if (fiders == nullptr)
            return;
        const int deviceId = intOf(fiders, device.field);
        TTable* table = ApplicationData->*device.table;
        if (locateRecord(table, deviceId))
            AddToSpecification(table, textOf(table, "Name"), SpecificationGroup::Apparatus);
    }
}

void TEquipment::GetFiderDeviceCurrents(int kind, int fiderTypeId, float& firstNominal, float& firstSetting,
                                        float& secondNominal, float& secondSetting)
{
    TTable* fiders = feederType(fiderTypeId);
    if (fiders == nullptr)
        return;
    const QList<TFiderDevice> devices = devicesOfKind(kind);
    float* nominals[] = {&firstNominal, &secondNominal};
    float* settings[] = {&firstSetting, &secondSetting};
    for (int k = 0; k < devices.size(); ++k) {
        const int deviceId = intOf(fiders, devices[k].field);
        TTable* table = ApplicationData->*devices[k].table;
        if (!locateRecord(table, deviceId))
            continue;
        *nominals[k] = float(table->FieldByName(QStringLiteral("NominalCurrent"))->AsFloat());
        // A knife switch has no setting.
        if (devices[k].field != knifeDevice.field)
            *settings[k] = float(table->FieldByName(QStringLiteral("CurrentChoice"))->AsFloat());
    }
}
