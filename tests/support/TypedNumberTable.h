#pragma once
// The inputs every typed number field of the wizards is tried with, through
// its real window: a field of a length or a power takes «18.5» and «18,5»
// as 18,5 and refuses the rest, naming itself and the text, keeping what it
// held.
#include <QString>
#include <QtTest>

#include <cmath>
#include <limits>

namespace TypedNumberTable {

// Columns "typed" and "taken" (NaN: refused).
inline void AddRows()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("taken");
    const double refused = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("1e9") << QStringLiteral("1e9") << refused;
    QTest::newRow("0") << QStringLiteral("0") << refused;
    QTest::newRow("-5") << QStringLiteral("-5") << refused;
    QTest::newRow("empty") << QString() << refused;
    QTest::newRow("12x") << QStringLiteral("12x") << refused;
    QTest::newRow("18.5") << QStringLiteral("18.5") << 18.5;
    QTest::newRow("18,5") << QStringLiteral("18,5") << 18.5;
    QTest::newRow("1,2,3") << QStringLiteral("1,2,3") << refused;
    QTest::newRow("spaces around") << QStringLiteral(" 5 ") << 5.0;
    QTest::newRow("huge") << QStringLiteral("100000000000000000000000") << refused;
}

inline bool Taken(double taken) { return !std::isnan(taken); }

// How a refusal of `typed` in the field `caption` begins (a message box's
// "caption|text" as Dialogs::Script records it: no caption).
inline QString RefusalStart(const QString& caption, const QString& typed)
{
    return typed.isEmpty() ? QStringLiteral("|«%1»: значение не введено.").arg(caption)
                           : QStringLiteral("|«%1»: \"%2\" ").arg(caption, typed);
}

// The script's messages are the one refusal of `typed` in `caption`.
inline bool IsOneRefusal(const QStringList& messages, const QString& caption, const QString& typed)
{
    return messages.size() == 1 && messages[0].startsWith(RefusalStart(caption, typed));
}

}  // namespace TypedNumberTable
