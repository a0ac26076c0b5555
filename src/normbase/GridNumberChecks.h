#pragma once
// Which grid-cell number check a numeric row of a normative-base record
// goes through, by the row's caption (captions fixed to the byte).
#include "equipment/TechnologicalEquipment.h"
#include "platform/TypedNumber.h"

#include <QString>

class TcxEditorRow;

namespace GridNumberChecks {
using Check = TATechnologicalEquipment::NumberCheck;
// The check of the caption (it resets a refused value in the row), or none.
Check CheckOf(const QString& caption);
// The cores a cable or wire of the base has, "Количество жил".
inline constexpr TNumberRule CoreCount = TNumberRule::WholeIn(1.0, 5.0);
// The number the row's typed text must be: its caption's check's range (the
// core count the cores a cable has). The grids of the normative base and of
// the catalogue choosers refuse any other text, naming the row and keeping
// its value, so no typed text is turned into the check's default.
// An emptied cell is refused too, but for the rows a record may leave
// empty (MayStandEmpty): those store no value.
TcxNumber NumberOf(const TcxEditorRow* row);
// Whether a record of the catalogue is used without the caption's number.
bool MayStandEmpty(const QString& caption);
// The refusal of a row that holds no number where its rule wants one
// (««Ном. ток, А»: значение не введено. …»), nobody having typed in it (a
// new record, or a field the base holds empty); empty for any other row.
QString MissingValue(const TcxEditorRow* row);
}  // namespace GridNumberChecks
