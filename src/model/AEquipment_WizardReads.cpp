// What the equipment wizard reads of a group: the names of its catalogue
// feeder and type, and the demand-factor choice of the switchboard's first
// technological group, which a new one takes as its preset.
#include "data/ProjectDatasets.h"
#include "model/AEquipment_Groups.h"
#include "model/ModelRows.h"
#include "model/GroupCatalog.h"
#include "platform/Table.h"

#include <algorithm>

namespace {

QString recordName(const char* table, int id)
{
    TTable* t = ProjectBaseRecord(QLatin1String(table), id);
    return t != nullptr ? t->FieldByName(QStringLiteral("Name"))->AsString() : QString();
}

// Leaves the element table on the index and row it had.
class KeepIndexAndRow {
public:
    KeepIndexAndRow() : index_(ModelRows::table()->IndexFieldNames()), rowId_(ModelRows::currentRowId()) {}
    ~KeepIndexAndRow()
    {
        if (rowId_ != 0)
            ModelRows::locateRow(rowId_);
        ModelRows::table()->SetIndexFieldNames(index_);
    }
    KeepIndexAndRow(const KeepIndexAndRow&) = delete;
    KeepIndexAndRow& operator=(const KeepIndexAndRow&) = delete;

private:
    QString index_;
    int rowId_;
};

// Positions the element table on the first technological group connected to
// an outgoing feeder of the switchboard, feeders taken once each in position
// order; false when there is none. A board cannot have more feeders than the
// table has rows, so a damaged CountOutFider cannot make the walk spin.
bool locateFirstTechnoGroup(int shieldId)
{
    using namespace ModelRows;
    if (!locateRow(shieldId))
        return false;
    const qint64 count = std::min<qint64>(intOf("CountOutFider"), table()->RecordCount());
    for (int i = 0; i < count; ++i) {
        if (!locate("Parent;IndexOutFider", {shieldId, i}) || !boolOf("isConnectionFider"))
            continue;
        if (locateRow(intOf("idConnectionToFider")) && intOf("Type") == ElementType::TechnoGroup)
            return true;
    }
    return false;
}

}  // namespace

QString TERozetka::GetFiderName() { return recordName("ElFider", idFiderTable); }
QString TELamp::GetFiderName() { return recordName("ElFider", idFiderTable); }
QString TETechno::GetFiderName() { return recordName("ElFider", idFiderTable); }

QString TERozetka::GetTypeName()
{
    Name = recordName("TWallPlug", idConsumerTable);
    return Name;
}

QString TELamp::GetTypeName()
{
    Name = recordName("MdbLighting", idConsumerTable);
    return Name;
}

QString TETechno::FindShieldTechnoSpTable()
{
    KeepIndexAndRow keep;
    return locateFirstTechnoGroup(ShieldId) ? ModelRows::textOf("SpTableName") : QString();
}

double TETechno::FindShieldTechnoKc()
{
    KeepIndexAndRow keep;
    return locateFirstTechnoGroup(ShieldId) ? ModelRows::floatOf("Kc") : 1.0;
}

