// Catalogue records read once per whole-project run, and the conductor
// tables of lines.
#include "model/CatalogRecords.h"

#include "data/BaseData.h"
#include "model/CatalogSwitches.h"
#include "model/ModelSources.h"
#include "platform/Table.h"

#include <QPair>

namespace {
struct CatalogRunCache {
    QHash<QPair<const TTable*, int>, std::optional<TCatalogRecord>> records;
    QHash<int, std::optional<double>> branchLosses;
    QHash<int, std::optional<TFiderSwitchIds>> fiderSwitches;
    QHash<QPair<const TTable*, int>, double> limitTemperatures;
};
CatalogRunCache* activeCatalogRun = nullptr;

std::optional<TCatalogRecord> readCatalogRecord(TTable* table, int id)
{
    if (table == nullptr)
        return std::nullopt;
    table->OpenIfClosed();
    table->SetIndexFieldNames(QStringLiteral("id"));
    if (!table->FindKey({id}))
        return std::nullopt;
    TCatalogRecord record;
    record.Table = table;
    for (int i = 0; i < table->FieldCount(); ++i) {
        TField* field = table->Fields(i);
        record.Values.insert(field->FieldName(), field->IsNull() ? QVariant() : field->Value());
    }
    return record;
}
}  // namespace

namespace {
// The name of a field as the records key it, made once per name a caller
// writes: a run reads catalogue values by name on every walk, and a text
// made and freed per read costs more than the read. Found by the name's
// address, checked against its characters.
const QString& recordFieldName(const char* field)
{
    thread_local QHash<const char*, QString> names;
    const QLatin1String latin(field);
    auto it = names.find(field);
    if (it == names.end() || *it != latin)
        it = names.insert(field, QString(latin));
    return *it;
}
}  // namespace

double TCatalogRecord::Float(const char* field, double fallback) const
{
    const QVariant value = Values.value(recordFieldName(field));
    if (!value.isValid())
        return fallback;
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? number : fallback;
}

std::optional<double> TCatalogRecord::Needed(const char* field, QString& refusal, std::optional<double> absent) const
{
    const auto it = Values.constFind(recordFieldName(field));
    if (it == Values.constEnd())
        return absent;
    bool ok = false;
    const double number = it->isValid() ? it->toDouble(&ok) : 0.0;
    if (ok)
        return number;
    // An empty number read as 0 would make a resistance 0 Ohm (a fault
    // current too large, a protection shown tripping that would not) or a
    // current 0 A: the result is refused instead, naming what to fill in.
    if (refusal.isEmpty())
        refusal = Refusal(field);
    return std::nullopt;
}

QString TCatalogRecord::Refusal(const char* field) const
{
    const QString name = Values.value(QStringLiteral("Name")).toString().trimmed();
    const QString tableName = Table != nullptr ? Table->TableName() : QString();
    const QString record = name.isEmpty() ? QStringLiteral("№ %1").arg(Values.value(QStringLiteral("id")).toString())
                                          : QStringLiteral("«%1»").arg(name);
    return QStringLiteral("в записи %1 (%2) не задано «%3»")
        .arg(record, TBaseData::TableNameToCaption(tableName),
             TBaseData::FieldNameToCaption(Table, QLatin1String(field)));
}

TCatalogRun::TCatalogRun()
{
    if (activeCatalogRun == nullptr) {
        activeCatalogRun = new CatalogRunCache;
        owner_ = true;
    }
}

TCatalogRun::~TCatalogRun()
{
    if (owner_) {
        delete activeCatalogRun;
        activeCatalogRun = nullptr;
    }
}

std::optional<std::optional<double>> TCatalogRun::BranchLoss(int k)
{
    if (activeCatalogRun == nullptr || !activeCatalogRun->branchLosses.contains(k))
        return std::nullopt;
    return activeCatalogRun->branchLosses.value(k);
}

void TCatalogRun::KeepBranchLoss(int k, const std::optional<double>& loss)
{
    if (activeCatalogRun != nullptr)
        activeCatalogRun->branchLosses.insert(k, loss);
}

std::optional<double> TCatalogRun::LimitTemperature(const TTable* table, int id)
{
    if (activeCatalogRun == nullptr)
        return std::nullopt;
    const auto it = activeCatalogRun->limitTemperatures.constFind(qMakePair(table, id));
    return it != activeCatalogRun->limitTemperatures.constEnd() ? std::optional<double>(*it) : std::nullopt;
}

void TCatalogRun::KeepLimitTemperature(const TTable* table, int id, double temperature)
{
    if (activeCatalogRun != nullptr)
        activeCatalogRun->limitTemperatures.insert(qMakePair(table, id), temperature);
}

std::optional<TCatalogRecord> CatalogRecords::Record(TTable* table, int id)
{
    if (activeCatalogRun == nullptr || table == nullptr)
        return readCatalogRecord(table, id);
    const auto key = qMakePair(static_cast<const TTable*>(table), id);
    auto it = activeCatalogRun->records.find(key);
    if (it == activeCatalogRun->records.end())
        it = activeCatalogRun->records.insert(key, readCatalogRecord(table, id));
    return *it;
}

TTable* CatalogRecords::LineTable(const QString& tableName)
{
    static const char* lines[] = {"ElWire", "PWire", "EBusWire", "EBus"};
    for (const char* name : lines)
        if (tableName == QLatin1String(name))
            return ProjectBaseTable(tableName);
    return nullptr;
}

std::optional<TFiderSwitchIds> CatalogRecords::FiderSwitches(int idFiderTable)
{
    if (activeCatalogRun == nullptr)
        return ProjectBaseCatalog().FiderSwitches(idFiderTable);
    auto it = activeCatalogRun->fiderSwitches.find(idFiderTable);
    if (it == activeCatalogRun->fiderSwitches.end())
        it = activeCatalogRun->fiderSwitches.insert(idFiderTable, ProjectBaseCatalog().FiderSwitches(idFiderTable));
    return *it;
}
