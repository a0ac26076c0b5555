#pragma once
// The number a numeric row of a normative-base record takes, and the
// grid-cell check it goes through, by the row's caption (captions fixed to
// the byte).
#include "equipment/TechnologicalEquipment.h"
#include "platform/TypedNumber.h"

#include <QString>

#include <span>

class TcxEditorRow;
class TcxVerticalGrid;

namespace GridNumberChecks {
using Check = TATechnologicalEquipment::NumberCheck;
// The check of the caption (it resets a refused value in the row), or none.
Check CheckOf(const QString& caption);
// The cores a cable or wire of the base has, "Количество жил".
inline constexpr TNumberRule CoreCount = TNumberRule::WholeIn(1.0, 5.0);
// One numeric field of the catalogue: its caption and what it takes (a
// whole number for an integer column, the range a real device can have,
// whether a record may leave it empty).
struct FieldRange {
    const char* caption;
    TNumberRule rule;
};
// Every numeric field of the catalogue, the one table of their ranges.
std::span<const FieldRange> FieldRanges();
// The rule of the caption's field; TNumberRule::None for a row of no number.
TcxNumber RuleOf(const QString& caption);
// The rule of the caption's field in a record of the table: the caption's,
// but that the calculations decide by table whether a record may leave a
// contact resistance empty (a breaker's reactance is needed, a fuse's not).
TcxNumber RuleOf(const QString& tableName, const QString& caption);
// The grid now shows a record of the table (ShowRecordInGrid): its rows'
// rules are that table's.
void ShowsTable(TcxVerticalGrid* grid, const QString& tableName);
// The number the row's typed text must be: its caption's rule in the table
// its grid shows. The grids
// of the normative base and of the catalogue choosers refuse any other
// text, naming the row and keeping its value, so no typed text is turned
// into the check's default. An emptied cell is refused too, but for the
// rows a record may leave empty (MayStandEmpty): those store no value.
TcxNumber NumberOf(const TcxEditorRow* row);
// Whether a record of the table is used without the caption's number.
bool MayStandEmpty(const QString& tableName, const QString& caption);
// The refusal of a row that holds no number where its rule wants one
// (««Ном. ток, А»: значение не введено. …»), nobody having typed in it (a
// new record, or a field the base holds empty); empty for any other row.
QString MissingValue(const TcxEditorRow* row);
}  // namespace GridNumberChecks
