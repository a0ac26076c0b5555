#pragma once
// The breaking capacity a switching device's record states at the end of
// its description ("…, характеристика C, 4,5 кА"), read with either decimal
// separator ("4.5 кА" and "12,5 кА" alike), kA; none where it states none.
// The catalogue's schema has no field of its own for it.
#include <QLocale>
#include <QRegularExpression>
#include <QString>

#include <optional>

inline std::optional<double> StatedBreakingCapacity(const QString& description)
{
    static const QRegularExpression kTail(QStringLiteral("(?:^|[\\s,])(\\d+(?:[.,]\\d+)?)\\s*кА$"));
    const QRegularExpressionMatch m = kTail.match(description.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(m.captured(1).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}
