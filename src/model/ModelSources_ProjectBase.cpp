#include "model/ModelSources.h"

#include "data/ApplicationBases.h"
#include "data/dbBase.h"
#include "platform/DataSource.h"
#include "platform/Table.h"

// The catalogue records of the project base, read through ApplicationData's
// tables. Without the data module (tools, tests) every record is missing.
namespace {

// Positions a table on the record with that id (index "id"), opening it when closed.
bool locate(TTable* table, int id)
{
    if (table == nullptr)
        return false;
    table->OpenIfClosed();
    table->SetIndexFieldNames(QStringLiteral("id"));
    return table->FindKey({id});
}

// A field the table may lack reads as 0.
int optionalInt(TTable* table, const QString& name)
{
    TField* field = table->FindField(name);
    return field != nullptr ? field->AsInteger() : 0;
}

class TProjectBaseCatalog : public TModelCatalog {
public:
    std::optional<TFiderSwitchIds> FiderSwitches(int idFiderTable) override
    {
        TTable* t = ApplicationData != nullptr ? ApplicationData->ElFiderTable : nullptr;
        if (!locate(t, idFiderTable))
            return std::nullopt;
        TFiderSwitchIds ids;
        ids.SafeAutomat = t->FieldByName(QStringLiteral("SafeAutomat"))->AsInteger();
        ids.Uzo = t->FieldByName(QStringLiteral("Uzo"))->AsInteger();
        ids.KnifeSwitch = t->FieldByName(QStringLiteral("KnifeSwitch"))->AsInteger();
        ids.SafeFuse = t->FieldByName(QStringLiteral("SafeFuse"))->AsInteger();
        return ids;
    }

    std::optional<int> FiderConnectionToPhase(int idFiderTable) override
    {
        TTable* t = ApplicationData != nullptr ? ApplicationData->ElFiderTable : nullptr;
        if (!locate(t, idFiderTable))
            return std::nullopt;
        return t->FieldByName(QStringLiteral("ConnectionToPhase"))->AsInteger();
    }

    std::optional<TWireCatalogRecord> WireRecord(const QString& tableName, int id) override
    {
        if (ApplicationData == nullptr)
            return std::nullopt;
        TTable* t = nullptr;
        if (tableName == QLatin1String("ElWire"))
            t = ApplicationData->EWireTable;
        else if (tableName == QLatin1String("PWire"))
            t = ApplicationData->PWireTable;
        if (!locate(t, id))
            return std::nullopt;
        TWireCatalogRecord r;
        r.AmountVeins = t->FieldByName(QStringLiteral("AmountVeins"))->AsInteger();
        r.AmountVeinsPEN = optionalInt(t, QStringLiteral("AmountVeinsPEN"));
        r.PossibleLongCurrent = t->FieldByName(QStringLiteral("PossibleLongCurrent"))->AsFloat();
        r.Name = t->FieldByName(QStringLiteral("Name"))->AsString();
        r.CountAndSection = t->FieldByName(QStringLiteral("CountAndSection"))->AsString();
        r.wireMark = t->FieldByName(QStringLiteral("wireMark"))->AsInteger();
        return r;
    }

    std::optional<TWireMarkRecord> WireMark(int id) override
    {
        TTable* t = ApplicationData != nullptr ? ApplicationData->ElWireMarkTable : nullptr;
        if (!locate(t, id))
            return std::nullopt;
        TWireMarkRecord r;
        r.markName = t->FieldByName(QStringLiteral("markName"))->AsString();
        r.Voltage = t->FieldByName(QStringLiteral("Voltage"))->AsFloat();
        return r;
    }

    int KpyShieldCount(int idShieldTable) override
    {
        if (ApplicationData == nullptr || FormBase == nullptr)
            return 0;
        TTable* t = ApplicationData->Table1;
        if (t == nullptr || !FormBase->OpenTableIndexed(t, QStringLiteral("EKpy"), 0, -1))
            return 0;
        if (!t->FindKey({idShieldTable}))
            return 0;
        return t->FieldByName(QStringLiteral("CountShields"))->AsInteger();
    }
};
}  // namespace

TModelCatalog& ProjectBaseCatalog()
{
    static TProjectBaseCatalog catalog;
    return catalog;
}

TTable* ProjectBaseTable(const QString& tableName)
{
    if (ApplicationData == nullptr || tableName.isEmpty())
        return nullptr;
    for (TTable* t : ApplicationData->ProjectTables())
        if (t->TableName() == tableName)
            return t;
    return nullptr;
}
