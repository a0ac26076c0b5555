#include "model/ModelSources.h"

#include "data/ApplicationBases.h"
#include "data/BaseData.h"
#include "platform/DataSource.h"
#include "platform/Database.h"
#include "platform/Table.h"

#include <QPointer>

#include <algorithm>
#include <map>
#include <memory>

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

// The catalogue reads over a set of tables of one base.
class TTablesCatalog : public TModelCatalog {
public:
    std::optional<TFiderSwitchIds> FiderSwitches(int idFiderTable) override
    {
        TTable* t = FiderTable();
        if (!locate(t, idFiderTable))
            return std::nullopt;
        TFiderSwitchIds ids;
        ids.SafeAutomat = t->FieldByName(QStringLiteral("SafeAutomat"))->AsInteger();
        ids.Uzo = t->FieldByName(QStringLiteral("Uzo"))->AsInteger();
        ids.KnifeSwitch = t->FieldByName(QStringLiteral("KnifeSwitch"))->AsInteger();
        ids.SafeFuse = t->FieldByName(QStringLiteral("SafeFuse"))->AsInteger();
        return ids;
    }

    bool AllFiderSwitches(std::unordered_map<int, TFiderSwitchIds>& into) override
    {
        TTable* t = FiderTable();
        if (t == nullptr)
            return false;
        t->OpenIfClosed();
        t->SetIndexFieldNames(QStringLiteral("id"));
        // Five fields of every record, not every field of each: the table
        // has a record per feeder of the project.
        enum { Id, Automat, Uzo, Knife, Fuse };
        const TColumnRows rows = t->ReadColumns({QStringLiteral("id"), QStringLiteral("SafeAutomat"),
                                                 QStringLiteral("Uzo"), QStringLiteral("KnifeSwitch"),
                                                 QStringLiteral("SafeFuse")});
        for (size_t r = 0; r < rows.Count(); ++r) {
            if (rows.IsNull(r, Id))
                continue;  // a search by id never finds such a record
            // In id order, so the first of records sharing an id wins, as a search finds it.
            into.emplace(rows.Integer(r, Id), TFiderSwitchIds{rows.Integer(r, Automat), rows.Integer(r, Uzo),
                                                              rows.Integer(r, Knife), rows.Integer(r, Fuse)});
        }
        return true;
    }

    std::optional<int> FiderConnectionToPhase(int idFiderTable) override
    {
        TTable* t = FiderTable();
        if (!locate(t, idFiderTable))
            return std::nullopt;
        return t->FieldByName(QStringLiteral("ConnectionToPhase"))->AsInteger();
    }

    std::optional<TWireCatalogRecord> WireRecord(const QString& tableName, int id) override
    {
        TTable* t = nullptr;
        if (tableName == QLatin1String("ElWire"))
            t = ElWireTable();
        else if (tableName == QLatin1String("PWire"))
            t = PWireTable();
        if (!locate(t, id))
            return std::nullopt;
        TWireCatalogRecord r;
        r.AmountVeins = t->FieldByName(QStringLiteral("AmountVeins"))->AsInteger();
        r.AmountVeinsPEN = optionalInt(t, QStringLiteral("AmountVeinsPEN"));
        r.PossibleLongCurrent = t->FieldByName(QStringLiteral("PossibleLongCurrent"))->AsFloat();
        r.Name = t->FieldByName(QStringLiteral("Name"))->AsString();
        r.CountAndSection = t->FieldByName(QStringLiteral("CountAndSection"))->AsString();
        r.wireMark = t->FieldByName(QStringLiteral("wireMark"))->AsInteger();
        if (TField* section = t->FindField(QStringLiteral("SectionVein")))
            r.SectionVein = section->AsFloat();
        return r;
    }

    std::optional<TWireMarkRecord> WireMark(int id) override
    {
        TTable* t = MarkTable();
        if (!locate(t, id))
            return std::nullopt;
        TWireMarkRecord r;
        r.markName = t->FieldByName(QStringLiteral("markName"))->AsString();
        r.Voltage = t->FieldByName(QStringLiteral("Voltage"))->AsFloat();
        r.Copper = optionalInt(t, QStringLiteral("materialId")) == 1;
        return r;
    }

    int KpyShieldCount(int idShieldTable) override
    {
        TTable* t = KpyTable();
        if (t == nullptr || !t->FindKey({idShieldTable}))
            return 0;
        return t->FieldByName(QStringLiteral("CountShields"))->AsInteger();
    }

    qint64 Generation() override
    {
        TTable* t = FiderTable();
        TDatabase* base = t != nullptr ? t->Database() : nullptr;
        return base != nullptr ? base->Generation() : 0;
    }

    std::optional<std::vector<TRecordWrite>> WritesSince(qint64 generation) override
    {
        TTable* fiders = FiderTable();
        TDatabase* base = fiders != nullptr ? fiders->Database() : nullptr;
        if (base == nullptr)
            return std::nullopt;
        // The tables read, each on the base whose generation the catalogue
        // gives; the switchgear's by its name (it is read through a table
        // pointed at it for the read).
        struct Read {
            TTable* Table;
            QString Name;
            TTableRead Kind;
        };
        std::vector<Read> read{{fiders, fiders->TableName(), TTableRead::Fider},
                               {nullptr, QStringLiteral("EKpy"), TTableRead::Kpy}};
        for (const auto& [table, kind] : {std::pair{ElWireTable(), TTableRead::ElWire},
                                          std::pair{PWireTable(), TTableRead::PWire},
                                          std::pair{MarkTable(), TTableRead::WireMark}}) {
            if (table == nullptr)
                continue;
            if (table->Database() != base)
                return std::nullopt;
            read.push_back({table, table->TableName(), kind});
        }
        const std::optional<std::vector<TDatabase::TRowWrite>> rows = base->WritesSince(generation);
        if (!rows)
            return std::nullopt;
        std::vector<TRecordWrite> records;
        for (const TDatabase::TRowWrite& row : *rows) {
            // SQLite names a table as it was made; a name is any case.
            const auto it = std::find_if(read.begin(), read.end(), [&row](const Read& r) {
                return row.Table.compare(r.Name, Qt::CaseInsensitive) == 0;
            });
            if (it == read.end())
                continue;
            // A rowid is a record's id only where "id" is the row key.
            if (it->Table != nullptr && !it->Table->IdIsRowKey())
                return std::nullopt;
            records.push_back({it->Kind, int(row.RowId)});
        }
        return records;
    }

protected:
    virtual TTable* FiderTable() = 0;
    virtual TTable* ElWireTable() = 0;
    virtual TTable* PWireTable() = 0;
    virtual TTable* MarkTable() = 0;
    // The switchgear table open and keyed on its first field; nullptr when it cannot be.
    virtual TTable* KpyTable() = 0;
};

class TProjectBaseCatalog : public TTablesCatalog {
protected:
    TTable* FiderTable() override { return ApplicationData != nullptr ? ApplicationData->ElFiderTable : nullptr; }
    TTable* ElWireTable() override { return ApplicationData != nullptr ? ApplicationData->EWireTable : nullptr; }
    TTable* PWireTable() override { return ApplicationData != nullptr ? ApplicationData->PWireTable : nullptr; }
    TTable* MarkTable() override { return ApplicationData != nullptr ? ApplicationData->ElWireMarkTable : nullptr; }
    TTable* KpyTable() override
    {
        if (ApplicationData == nullptr || BaseData == nullptr)
            return nullptr;
        TTable* t = ApplicationData->Table1;
        if (t == nullptr || !BaseData->OpenTableIndexed(t, QStringLiteral("EKpy"), 0, -1))
            return nullptr;
        return t;
    }
};

// The same reads over tables of its own on another connection.
class TBaseFileCatalog : public TTablesCatalog {
public:
    explicit TBaseFileCatalog(TDatabase* base) : tables_(base) {}

protected:
    TTable* FiderTable() override { return tables_.Table(QStringLiteral("ElFider")); }
    TTable* ElWireTable() override { return tables_.Table(QStringLiteral("ElWire")); }
    TTable* PWireTable() override { return tables_.Table(QStringLiteral("PWire")); }
    TTable* MarkTable() override { return tables_.Table(QStringLiteral("ElWireMark")); }
    TTable* KpyTable() override
    {
        try {
            TTable* t = tables_.Table(QStringLiteral("EKpy"));
            if (t == nullptr)
                return nullptr;
            t->OpenIfClosed();
            const QList<TFieldDef>& defs = t->FieldDefs();
            if (defs.isEmpty())
                return nullptr;
            t->SetIndexFieldNames(defs.first().Name);
            return t;
        } catch (const std::exception&) {
            return nullptr;  // as the project base's catalogue answers a switchgear table it cannot open
        }
    }

private:
    TBaseFileTables tables_;
};
}  // namespace

struct TBaseFileTables::Data {
    QPointer<TDatabase> base;
    std::map<QString, std::unique_ptr<TTable>> tables;
};

TBaseFileTables::TBaseFileTables(TDatabase* base) : data_(std::make_unique<Data>())
{
    data_->base = base;
}

TBaseFileTables::~TBaseFileTables() = default;

TTable* TBaseFileTables::Table(const QString& name)
{
    if (data_->base == nullptr || !data_->base->Connected())
        return nullptr;
    // Asked of the base once per table (a missing one is kept as none).
    const auto known = data_->tables.find(name);
    if (known != data_->tables.end())
        return known->second.get();
    std::unique_ptr<TTable>& t = data_->tables[name];
    if (data_->base->TableExists(name)) {
        t = std::make_unique<TTable>(nullptr, QStringLiteral("Check") + name, name);
        t->SetDatabase(data_->base);
    }
    return t.get();
}

std::unique_ptr<TModelCatalog> BaseFileCatalog(TDatabase* base)
{
    return std::make_unique<TBaseFileCatalog>(base);
}

TModelCatalog& ProjectBaseCatalog()
{
    static TProjectBaseCatalog catalog;
    return catalog;
}

TTable* ProjectBaseTable(const QString& tableName)
{
    if (ApplicationData == nullptr || tableName.isEmpty())
        return nullptr;
    return ApplicationData->ProjectTable(tableName);
}
