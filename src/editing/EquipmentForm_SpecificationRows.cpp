// Specification upkeep and the cables of trunk chains: the bill of materials
// follows every cable, device and consumer that is placed, and the cable of a
// trunk reaches the journal and the bill of materials once per switchboard
// (the run's rows written by the cable writer; the walks here keep the order).
#include "editing/EquipmentForm.h"

#include "calc/BillOfMaterials.h"
#include "calc/CableBillOfMaterials.h"
#include "calc/LineCableWriter.h"
#include "calc/LineRoute.h"
#include "data/ApplicationBases.h"
#include "data/ProjectDatasets.h"
#include "model/ModelRows.h"
#include "normbase/dbBase.h"
#include "platform/ClientDataSet.h"
#include "platform/Table.h"

#include <QSet>

#include <cmath>

namespace {

using ModelRows::table;
using ModelRows::boolOf;
using ModelRows::intOf;
using ModelRows::locate;
using ModelRows::locateRow;

// The first trunk member below a switchboard (its ParentShield is the
// switchboard and its isMagistral is set); BDEClient stands on it when found.
bool findMemberBelow(int shieldId)
{
    table()->SetIndexFieldNames(QStringLiteral("ParentShield;isMagistral"));
    return table()->FindKey({shieldId, true});
}

// The trunk head the feeder supplies, or 0: the entry of the feeder-keyed
// chain operations.
int headFedBy(int fiderId)
{
    table()->OpenIfClosed();
    if (!locateRow(fiderId))
        return 0;
    const int child = intOf("idChild");
    if (!locateRow(child) || !boolOf("isMainMagistral"))
        return 0;
    return child;
}

}  // namespace

TEquipment::TRunCable TEquipment::RunCableInto(int member, const QString& chainTable, int chainWireId)
{
    return LineCableWriter::RunCable(member, {chainTable, chainWireId});
}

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

int TEquipment::GetMagistralWire(QString& tableName) { return LineRoute::TrunkWire(tableName); }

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
        if (!locateRow(x) || !findMemberBelow(x))
            return;
        const int m = intOf("id");
        if (intOf("Type") == ElementType::Shield)
            LineCableWriter::WriteRunJournalRow(x, m, {tableName, wireId});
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
        const int m = intOf("id");
        if (intOf("Type") == ElementType::Shield)
            LineCableWriter::AddRunToBill(m, {tableName, wireId});
        x = m;
    }
}

void TEquipment::RemoveFromSpecification(TTable* table, int id) { BillOfMaterials::RemoveFromSpecification(table, id); }

void TEquipment::RemoveFiderDevicesFromSpecification(int kind, int fiderTypeId)
{
    BillOfMaterials::RemoveFiderDevicesFromSpecification(kind, fiderTypeId);
}

void TEquipment::AddFiderDevicesToSpecification(int kind, int fiderTypeId)
{
    BillOfMaterials::AddFiderDevicesToSpecification(kind, fiderTypeId);
}

void TEquipment::GetFiderDeviceCurrents(int kind, int fiderTypeId, float& firstNominal, float& firstSetting,
                                        float& secondNominal, float& secondSetting)
{
    BillOfMaterials::GetFiderDeviceCurrents(kind, fiderTypeId, firstNominal, firstSetting, secondNominal,
                                            secondSetting);
}
