// What the supply walks share: catalogue records read once per whole-project
// run (model/CatalogRecords.h), the feeder object of a row, the reasons a walk stops.
#include "calc/EquipmentElectrics.h"

#include "model/ModelRows.h"
#include "model/NetworkModel.h"
#include "platform/Table.h"

std::optional<TCatalogRecord> TEquipmentElectrics::CatalogRecord(TTable* table, int id)
{
    return CatalogRecords::Record(table, id);
}

std::optional<TEquipmentElectrics::TNeutral> TEquipmentElectrics::LineNeutral(const TCatalogRecord& cable, double r,
                                                                              double x, QString& missing)
{
    const std::optional<double> rN = cable.Needed("ActiveResistancePEN", missing, r);
    const std::optional<double> xN = cable.Needed("ReactiveResistancePEN", missing, x);
    if (!rN || !xN)
        return std::nullopt;
    return TNeutral{*rN, *xN};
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
namespace {
// "линии фидера «…»", or "линии фидера" for the refused feeder's own.
QString lineOf(int fiderId, int refused)
{
    return fiderId == refused ? QStringLiteral("линии фидера")
                              : QStringLiteral("линии фидера %1").arg(RowLabel(fiderId));
}
}  // namespace
QString NoCableTable(int fiderId, const QString& tableName, int refused)
{
    // An empty name is a line left without a cable, not a table to name.
    if (tableName.trimmed().isEmpty())
        return QStringLiteral("для %1 не выбран кабель").arg(lineOf(fiderId, refused));
    return QStringLiteral("у %1 нет таблицы кабеля «%2»").arg(lineOf(fiderId, refused), tableName);
}
QString NoLineCos(int fiderId, int refused)
{
    return QStringLiteral("cos %1 не больше 0 при нагрузке").arg(lineOf(fiderId, refused));
}
}  // namespace WalkStop
