#pragma once
// Which grid-cell number check a numeric row of a normative-base record
// goes through, by the row's caption (captions fixed to the byte).
#include "equipment/TechnologicalEquipment.h"

#include <QString>

class TcxEditorRow;
struct TNumberRule;
using TcxNumber = TNumberRule;

namespace GridNumberChecks {
using Check = bool (TATechnologicalEquipment::*)(const QString& text, TcxEditorRow* row);
// The check of the caption (it resets a refused value in the row), or none.
Check CheckOf(const QString& caption);
// The number the row's typed text must be, after its caption's check: a
// count is a whole number, any other checked row a number (the grids of the
// normative base and of the catalogue choosers refuse any other text).
TcxNumber NumberOf(const TcxEditorRow* row);
}  // namespace GridNumberChecks
