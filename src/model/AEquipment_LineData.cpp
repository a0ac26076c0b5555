// What a feeder's line reads from its row and its conductor's catalogue
// record: the cos of the project's calculation method and the conductor's
// resistances per kilometre.
#include "model/AEquipment_Network.h"

#include "model/CatalogRecords.h"
#include "model/ModelHost.h"
#include "model/ModelRows.h"

namespace {

double lineCos(int rowId)
{
    if (!ModelRows::locateRow(rowId))
        return 1.0;
    double cos = 1.0;
    const std::optional<TCalcMethodSwitches> method = ModelHost().CalcMethod();
    if (method && method->Sp)
        cos = ModelRows::floatOf("SpCos");
    if (method && method->Rtm)
        cos = ModelRows::floatOf("RtmCos");
    return cos;
}

double wireField(const QString& tableName, int wireId, const char* field)
{
    const std::optional<TCatalogRecord> cable = CatalogRecords::Record(CatalogRecords::LineTable(tableName), wireId);
    return cable ? cable->Float(field) : 0.0;
}

}  // namespace

double TEInFider::GetLineCos() { return lineCos(RowId); }
double TEOutFider::GetLineCos() { return lineCos(RowId); }
double TEInFider::GetWireActiveResistance() { return wireField(TableName, idWireTable, "ActiveResistanceMain"); }
double TEOutFider::GetWireActiveResistance() { return wireField(TableName, idWireTable, "ActiveResistanceMain"); }
double TEInFider::GetWireReactiveResistance() { return wireField(TableName, idWireTable, "ReactiveResistanceMain"); }
double TEOutFider::GetWireReactiveResistance() { return wireField(TableName, idWireTable, "ReactiveResistanceMain"); }
