// What a feeder's line reads from its row and its conductor's catalogue
// record: the cos of the project's calculation method and the conductor's
// resistances per kilometre.
#include "model/AEquipment_Network.h"

#include "model/CatalogRecords.h"
#include "model/ModelHost.h"
#include "model/ModelRows.h"

// Answers 1.0 when the row is not found or neither method is on. The table stays on the row it
// located, so a caller that was reading another row must locate that one again.
double MethodLineCos(int rowId)
{
    if (!ModelRows::locateRow(rowId))
        return 1.0;
    double cos = 1.0;
    const std::optional<TCalcMethodSwitches> method = ModelHost().CalcMethod();
    if (method && method->Sp)
        cos = ModelRows::floatOf("SpCos");
    // Tested after SP so that RTM overwrites it when both switches are on.
    if (method && method->Rtm)
        cos = ModelRows::floatOf("RtmCos");
    return cos;
}

double SectionDesignCos(int inputRowId)
{
    if (!ModelRows::locateRow(inputRowId))
        return 1.0;
    const double stored = ModelRows::floatOf("CosMain");
    const std::optional<TCalcMethodSwitches> method = ModelHost().CalcMethod();
    if (!method || !(method->Sp || method->Rtm))
        return stored;
    const double design = MethodLineCos(inputRowId);
    // A method's cos outside (0, 1] gives way to the stored one: with CosMain 0.92, a method cos
    // of 0 answers 0.92, while 0.85 is taken as it is. The stored value itself is not
    // range-checked.
    return design > 0.0 && design <= 1.0 ? design : stored;
}

namespace {

// Without a catalogue record the answer is a present 0.0, not an empty optional, so a caller
// cannot tell that case by testing has_value().
std::optional<double> wireField(const QString& tableName, int wireId, const char* field, QString& missing)
{
    const std::optional<TCatalogRecord> cable = CatalogRecords::NeededRecord(CatalogRecords::LineTable(tableName), wireId);
    return cable ? cable->Needed(field, missing) : 0.0;
}

}  // namespace

double TEInFider::GetLineCos() { return MethodLineCos(RowId); }
double TEOutFider::GetLineCos() { return MethodLineCos(RowId); }
std::optional<double> TEInFider::GetWireActiveResistance(QString& missing)
{
    return wireField(TableName, idWireTable, "ActiveResistanceMain", missing);
}
std::optional<double> TEOutFider::GetWireActiveResistance(QString& missing)
{
    return wireField(TableName, idWireTable, "ActiveResistanceMain", missing);
}
std::optional<double> TEInFider::GetWireReactiveResistance(QString& missing)
{
    return wireField(TableName, idWireTable, "ReactiveResistanceMain", missing);
}
std::optional<double> TEOutFider::GetWireReactiveResistance(QString& missing)
{
    return wireField(TableName, idWireTable, "ReactiveResistanceMain", missing);
}
