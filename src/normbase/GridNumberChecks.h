#pragma once
// Which grid-cell number check a numeric row of a normative-base record
// goes through, by the row's caption (captions fixed to the byte).
#include "equipment/TechnologicalEquipment.h"

#include <QString>

namespace GridNumberChecks {
using Check = bool (TATechnologicalEquipment::*)(const QString& text, TcxEditorRow* row);
// The check of the caption (it resets a refused value in the row), or none.
Check CheckOf(const QString& caption);
}  // namespace GridNumberChecks
