// What the supply walks share: catalogue records read once per whole-project
// run, the feeder object of a row, the reasons a walk stops.
#include "calc/EquipmentElectrics.h"

#include "model/ModelRows.h"
#include "model/NetworkModel.h"
#include "platform/Table.h"

namespace {
struct RunCache {
    QHash<QPair<const TTable*, int>, std::optional<TCatalogRecord>> records;
    QHash<int, std::optional<double>> branchLosses;
};
RunCache* activeRun = nullptr;

std::optional<TCatalogRecord> readRecord(TTable* table, int id)
{
    if (table == nullptr)
        return std::nullopt;
    table->OpenIfClosed();
    table->SetIndexFieldNames(QStringLiteral("id"));
    if (!table->FindKey({id}))
        return std::nullopt;
    TCatalogRecord record;
    for (int i = 0; i < table->FieldCount(); ++i) {
        TField* field = table->Fields(i);
        record.Values.insert(field->FieldName(), field->IsNull() ? QVariant() : field->Value());
    }
    return record;
}
}  // namespace

double TCatalogRecord::Float(const char* field, double fallback) const
{
    const QVariant value = Values.value(QLatin1String(field));
    if (!value.isValid())
        return fallback;
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? number : fallback;
}

TCatalogRun::TCatalogRun()
{
    if (activeRun == nullptr) {
        activeRun = new RunCache;
        owner_ = true;
    }
}

TCatalogRun::~TCatalogRun()
{
    if (owner_) {
        delete activeRun;
        activeRun = nullptr;
    }
}

std::optional<TCatalogRecord> TEquipmentElectrics::CatalogRecord(TTable* table, int id)
{
    if (activeRun == nullptr || table == nullptr)
        return readRecord(table, id);
    const auto key = qMakePair(static_cast<const TTable*>(table), id);
    auto it = activeRun->records.find(key);
    if (it == activeRun->records.end())
        it = activeRun->records.insert(key, readRecord(table, id));
    return *it;
}

std::optional<std::optional<double>> TCatalogRun::BranchLoss(int k)
{
    if (activeRun == nullptr || !activeRun->branchLosses.contains(k))
        return std::nullopt;
    return activeRun->branchLosses.value(k);
}

void TCatalogRun::KeepBranchLoss(int k, const std::optional<double>& loss)
{
    if (activeRun != nullptr)
        activeRun->branchLosses.insert(k, loss);
}

TEOutFider* TEquipmentElectrics::OutFiderOfRow(int rowId)
{
    // The model keeps each feeder under the switchboard of its row's Parent;
    // asking that one spares a walk over every feeder of the project.
    if (rowId != 0 && ModelRows::locateRow(rowId))
        if (auto* f = dynamic_cast<TEOutFider*>(FindFider(FindShield(ModelRows::intOf("Parent")), rowId)))
            return f;
    return dynamic_cast<TEOutFider*>(FindFiderInModel(rowId));
}

namespace WalkStop {
QString RowLabel(int rowId)
{
    if (!ModelRows::locateRow(rowId))
        return QStringLiteral("(строка %1)").arg(rowId);
    const QString alias = ModelRows::textOf("Alias");
    const QString name = ModelRows::textOf("Name");
    return QStringLiteral("«%1»").arg(alias.isEmpty() ? name : alias);
}
QString ShieldMissing(int shieldId) { return QStringLiteral("щит %1 не найден в сети").arg(RowLabel(shieldId)); }
QString FiderMissing() { return QStringLiteral("фидер не найден в сети"); }
QString Loop(int shieldId)
{
    return QStringLiteral("цепь питания щита %1 замыкается в кольцо").arg(RowLabel(shieldId));
}
QString TrunkUnfed(int shieldId)
{
    return QStringLiteral("магистраль щита %1 не подключена к питающему фидеру").arg(RowLabel(shieldId));
}
QString NoMainInput(int shieldId)
{
    return QStringLiteral("у главного щита %1 нет ввода, питающего фидер").arg(RowLabel(shieldId));
}
QString Unfed(int shieldId) { return QStringLiteral("щит %1 не подключен к питающему фидеру").arg(RowLabel(shieldId)); }
QString NoCableTable(int fiderId, const QString& tableName)
{
    // An empty name is a line left without a cable, not a table to name.
    if (tableName.trimmed().isEmpty())
        return QStringLiteral("для линии фидера %1 не выбран кабель").arg(RowLabel(fiderId));
    return QStringLiteral("у линии фидера %1 нет таблицы кабеля «%2»").arg(RowLabel(fiderId), tableName);
}
}  // namespace WalkStop
