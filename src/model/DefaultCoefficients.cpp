#include "model/DefaultCoefficients.h"

#include "data/SpTables.h"
#include "platform/DataSet.h"

#include <cmath>

#include <utility>

namespace {

// What the quantity stands for, in the words of the table's own key column.
QString defaultKeyText(const QString& field, double quantity)
{
    const QString value = FormatReal(quantity + 0.0);
    if (field == QLatin1String("Py"))
        return QStringLiteral("установленной мощности %1 кВт").arg(value);
    if (field == QLatin1String("Count"))
        return QStringLiteral("количестве %1 шт.").arg(value);
    if (field == QLatin1String("countApartments"))
        return QStringLiteral("количестве квартир %1").arg(value);
    return QStringLiteral("%1 = %2").arg(field, value);
}

// The load a table serves, as the user chose it: its category, else (a
// table the user picks no category for) the table by its file's bare name.
QString loadKindText(const QString& tableFile)
{
    QString bare = tableFile;
    while (bare.startsWith(QLatin1Char('\\')))
        bare.remove(0, 1);
    const QString stored = QLatin1Char('\\') + bare;
    if (const QString lighting = TSpTables::LightingCategoryOf(stored); !lighting.isEmpty())
        return QStringLiteral("освещения «%1»").arg(lighting);
    if (const QString power = TSpTables::PowerEquipmentCategoryOf(stored); !power.isEmpty())
        return QStringLiteral("электроприемников «%1»").arg(power);
    if (bare.compare(QLatin1String("WallPlug.xml"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("розеточной сети");
    return QStringLiteral("таблицы %1").arg(bare);
}

}  // namespace

void TDefaultCoefficients::Add(const TDefaultCoefficient& item)
{
    // A load's own quantity names the default whatever key it was looked up
    // under: flats between two columns of table 6.1 look up both.
    const auto sameLoad = [&](const TDefaultCoefficient& known) {
        if (std::isnan(known.Quantity) || std::isnan(item.Quantity))
            return std::isnan(known.Quantity) && std::isnan(item.Quantity) && known.Key == item.Key;
        return known.Quantity == item.Quantity;
    };
    for (const TDefaultCoefficient& known : std::as_const(items_))
        if (known.TableFile == item.TableFile && known.KeyField == item.KeyField
            && known.Coefficient == item.Coefficient && sameLoad(known))
            return;
    items_.append(item);
}

QString TDefaultCoefficients::Note(const TDefaultCoefficient& item)
{
    const double quantity = std::isnan(item.Quantity) ? item.Key : item.Quantity;
    return QStringLiteral("%1 для %2 при %3 нет в таблицах СП 31-110-2003: принят %1 = %4")
        .arg(item.Coefficient, loadKindText(item.TableFile), defaultKeyText(item.KeyField, quantity),
             FormatReal(item.Value + 0.0));
}

QStringList TDefaultCoefficients::Notes() const
{
    QStringList lines;
    for (const TDefaultCoefficient& item : items_)
        lines << Note(item);
    return lines;
}
