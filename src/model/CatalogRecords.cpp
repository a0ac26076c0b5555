// Catalogue records read once per whole-project run, and the conductor
// tables of lines.
#include "model/CatalogRecords.h"

#include "data/BaseData.h"
#include "model/CatalogSwitches.h"
#include "model/FiderWires.h"
#include "model/ModelSources.h"
#include "model/RunSeal.h"
#include "platform/DataSet.h"
#include "platform/Database.h"
#include "platform/Table.h"

#include <QPair>

#include <unordered_map>

namespace {
// An answer of the run's catalogue and the generation of the base it was
// read from (TDatabase::Generation): it holds while the base is unchanged.
template <class T>
struct KeptRead {
    qint64 generation = 0;
    T value;
};

// The generation of the base a catalogue table reads; none for a table on
// no base (what it gave is not kept).
std::optional<qint64> baseGeneration(const TTable* table)
{
    const TDatabase* base = table != nullptr ? table->Database() : nullptr;
    return base != nullptr ? std::optional<qint64>(base->Generation()) : std::nullopt;
}

// A branch's transformer loss reads the element table and the catalogue.
struct KeptLoss {
    RunSeal::TState state;
    std::optional<double> loss;
};

struct CatalogRunCache {
    QHash<QPair<const TTable*, int>, KeptRead<std::optional<TCatalogRecord>>> records;
    QHash<int, KeptLoss> branchLosses;
    QHash<int, KeptRead<std::optional<TFiderSwitchIds>>> fiderSwitches;
    // Every ElFider record's devices, read in one pass over the table where
    // the catalogue offers it (TModelCatalog::AllFiderSwitches); none when
    // it reads records one by one.
    std::optional<KeptRead<std::unordered_map<int, TFiderSwitchIds>>> allFiderSwitches;
    bool fidersOneByOne = false;
    QHash<QPair<const TTable*, int>, KeptRead<double>> limitTemperatures;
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

namespace {
// "«name» (table caption)", or "№ id (table caption)" for a record without a name.
QString recordTitle(const TCatalogRecord& record)
{
    const QString name = record.Values.value(QStringLiteral("Name")).toString().trimmed();
    const QString tableName = record.Table != nullptr ? record.Table->TableName() : QString();
    const QString title = name.isEmpty() ? QStringLiteral("№ %1").arg(record.Values.value(QStringLiteral("id")).toString())
                                         : QStringLiteral("«%1»").arg(name);
    return QStringLiteral("%1 (%2)").arg(title, TBaseData::TableNameToCaption(tableName));
}

QString fieldCaption(const TCatalogRecord& record, const char* field)
{
    return TBaseData::FieldNameToCaption(record.Table, QLatin1String(field));
}

// "в записи «name» (table caption) «field caption» отрицательно: −1".
QString negativeRefusal(const TCatalogRecord& record, const char* field, double number)
{
    return QStringLiteral("в записи %1 «%2» отрицательно: %3")
        .arg(recordTitle(record), fieldCaption(record, field), FormatReal(number));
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

std::optional<double> CatalogRecords::UsableNumber(const QVariant& value)
{
    bool ok = false;
    const double number = value.isValid() ? value.toDouble(&ok) : 0.0;
    if (ok && number >= 0.0)
        return number;
    return std::nullopt;
}

bool CatalogRecords::HoldsUsable(TDataSet* record, std::initializer_list<const char*> fields)
{
    for (const char* name : fields)
        if (TField* field = record->FindField(QLatin1String(name)))
            if (!UsableNumber(field->IsNull() ? QVariant() : field->Value()))
                return false;
    return true;
}

std::optional<double> TCatalogRecord::Needed(const char* field, QString& refusal, std::optional<double> absent) const
{
    if (!Held(refusal))
        return std::nullopt;
    const auto it = Values.constFind(recordFieldName(field));
    if (it == Values.constEnd())
        return absent;
    if (const std::optional<double> usable = CatalogRecords::UsableNumber(*it))
        return usable;
    bool ok = false;
    const double number = it->isValid() ? it->toDouble(&ok) : 0.0;
    // An empty number read as 0 would make a resistance 0 Ohm (a fault
    // current too large, a protection shown tripping that would not) or a
    // current 0 A, and a negative one (−1 typed for "none") a negative
    // resistance: the result is refused instead, naming what to fill in.
    if (refusal.isEmpty())
        refusal = ok && number < 0.0 ? negativeRefusal(*this, field, number) : Refusal(field);
    return std::nullopt;
}

bool TCatalogRecord::Held(QString& refusal) const
{
    if (!Absent)
        return true;
    if (refusal.isEmpty()) {
        const QString tableName = Table != nullptr ? Table->TableName() : QString();
        refusal = QStringLiteral("в таблице «%1» нет записи № %2")
                      .arg(TBaseData::TableNameToCaption(tableName), Values.value(QStringLiteral("id")).toString());
    }
    return false;
}

QString TCatalogRecord::Refusal(const char* field) const
{
    return QStringLiteral("в записи %1 не задано «%2»").arg(recordTitle(*this), fieldCaption(*this, field));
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
    if (activeCatalogRun == nullptr)
        return std::nullopt;
    const auto it = activeCatalogRun->branchLosses.constFind(k);
    if (it == activeCatalogRun->branchLosses.constEnd() || !(it->state == RunSeal::Now()))
        return std::nullopt;
    return it->loss;
}

void TCatalogRun::KeepBranchLoss(int k, const std::optional<double>& loss)
{
    if (activeCatalogRun != nullptr)
        activeCatalogRun->branchLosses.insert(k, KeptLoss{RunSeal::Now(), loss});
}

std::optional<double> TCatalogRun::LimitTemperature(const TTable* table, int id)
{
    if (activeCatalogRun == nullptr)
        return std::nullopt;
    const auto it = activeCatalogRun->limitTemperatures.constFind(qMakePair(table, id));
    if (it == activeCatalogRun->limitTemperatures.constEnd() || baseGeneration(table) != it->generation)
        return std::nullopt;
    return it->value;
}

void TCatalogRun::KeepLimitTemperature(const TTable* table, int id, double temperature)
{
    if (activeCatalogRun == nullptr)
        return;
    if (const std::optional<qint64> generation = baseGeneration(table))
        activeCatalogRun->limitTemperatures.insert(qMakePair(table, id), KeptRead<double>{*generation, temperature});
}

std::optional<TCatalogRecord> CatalogRecords::Record(TTable* table, int id)
{
    const std::optional<qint64> generation = activeCatalogRun != nullptr ? baseGeneration(table) : std::nullopt;
    if (!generation)
        return readCatalogRecord(table, id);
    const auto key = qMakePair(static_cast<const TTable*>(table), id);
    auto it = activeCatalogRun->records.find(key);
    if (it == activeCatalogRun->records.end() || it->generation != *generation) {
        std::optional<TCatalogRecord> record = readCatalogRecord(table, id);
        // The read may have learnt of a change made elsewhere: kept under the
        // generation it read.
        it = activeCatalogRun->records.insert(key, {baseGeneration(table).value_or(0), std::move(record)});
    }
    return it->value;
}

std::optional<TCatalogRecord> CatalogRecords::NeededRecord(TTable* table, int id)
{
    if (table == nullptr || id <= 0)
        return std::nullopt;
    if (std::optional<TCatalogRecord> record = Record(table, id))
        return record;
    TCatalogRecord absent;
    absent.Table = table;
    absent.Absent = true;
    absent.Values.insert(QStringLiteral("id"), id);
    return absent;
}

TTable* CatalogRecords::LineTable(const QString& tableName)
{
    return FiderWires::IsLineTable(tableName) ? ProjectBaseTable(tableName) : nullptr;
}

std::optional<TFiderSwitchIds> CatalogRecords::FiderSwitches(int idFiderTable)
{
    TModelCatalog& catalog = ProjectBaseCatalog();
    if (activeCatalogRun == nullptr)
        return catalog.FiderSwitches(idFiderTable);
    const qint64 generation = catalog.Generation();
    // A project may give every feeder a record of its own: the run reads the
    // table once rather than searching it for each feeder.
    auto& all = activeCatalogRun->allFiderSwitches;
    if (!activeCatalogRun->fidersOneByOne && (!all || all->generation != generation)) {
        std::unordered_map<int, TFiderSwitchIds> read;
        if (catalog.AllFiderSwitches(read))
            all = KeptRead<std::unordered_map<int, TFiderSwitchIds>>{catalog.Generation(), std::move(read)};
        else
            activeCatalogRun->fidersOneByOne = true;
    }
    if (all && all->generation == generation) {
        const auto it = all->value.find(idFiderTable);
        return it != all->value.end() ? std::optional<TFiderSwitchIds>(it->second) : std::nullopt;
    }
    auto it = activeCatalogRun->fiderSwitches.find(idFiderTable);
    if (it == activeCatalogRun->fiderSwitches.end() || it->generation != generation) {
        std::optional<TFiderSwitchIds> switches = catalog.FiderSwitches(idFiderTable);
        it = activeCatalogRun->fiderSwitches.insert(idFiderTable, {catalog.Generation(), switches});
    }
    return it->value;
}
