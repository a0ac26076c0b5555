#include "model/DefaultCoefficients.h"

#include "platform/DataSet.h"

#include <utility>

namespace {

// What the key stands for, in the words of the table's own key column.
QString defaultKeyText(const QString& field, double key)
{
    const QString value = FormatReal(key + 0.0);
    if (field == QLatin1String("Py"))
        return QStringLiteral("установленной мощности %1 кВт").arg(value);
    if (field == QLatin1String("Count"))
        return QStringLiteral("количества %1 шт.").arg(value);
    if (field == QLatin1String("countApartments"))
        return QStringLiteral("количества квартир %1").arg(value);
    return QStringLiteral("%1 = %2").arg(field, value);
}

}  // namespace

void TDefaultCoefficients::Add(const TDefaultCoefficient& item)
{
    for (const TDefaultCoefficient& known : std::as_const(items_))
        if (known.TableFile == item.TableFile && known.KeyField == item.KeyField && known.Key == item.Key
            && known.Coefficient == item.Coefficient)
            return;
    items_.append(item);
}

QString TDefaultCoefficients::Note(const TDefaultCoefficient& item)
{
    // Stored names carry the original platform's leading backslash; the
    // user knows the file by its bare name.
    QString file = item.TableFile;
    while (file.startsWith(QLatin1Char('\\')))
        file.remove(0, 1);
    return QStringLiteral("Таблица %1 не содержит значения для %2: принят %3 = %4")
        .arg(file, defaultKeyText(item.KeyField, item.Key), item.Coefficient, FormatReal(item.Value + 0.0));
}

QStringList TDefaultCoefficients::Notes() const
{
    QStringList lines;
    for (const TDefaultCoefficient& item : items_)
        lines << Note(item);
    return lines;
}
