#pragma once
// The catalogue side of the automatic cable choice: the scan of the
// normative cable and wire tables and the copy of the chosen row, with its
// mark, into the project base. Plain functions over MainData and
// ApplicationData; no window.
#include <QString>

class TTable;
class TEInFider;

namespace CableCatalogue {

// The two kind words the automatic choice lays; any other table name read
// from a row is refused by the callers.
bool IsLineKind(const QString& kindWord);

// The normative base's table of the kind word ("ElWire", "PWire"), or nullptr.
TTable* NormativeTable(const QString& kindWord);

// The normative id of the first row, in ascending PossibleLongCurrent (ties
// in index order), that carries the current, has the mark, has no main
// resistance (and, for cables, no PEN resistance) given as -1 and, for
// cables, the cores of the line: phaseCount + 1 with a PEN, phaseCount + 2
// on a group line (N and PE, ПУЭ 7.1.36); 0 when none does. The table is
// left indexed on PossibleLongCurrent, on the winning row or past the end.
int Scan(const QString& kindWord, double current, int phaseCount, int mark, bool groupLine = false);

// Copies the normative row of that id and its mark into the project base
// and answers the project-base id. A project row that already equals it
// (apart from id and wireMark, with an equal mark row) is reused. The copy
// is one project-base transaction; 0 when it failed (nothing written).
int CopyToProject(const QString& kindWord, int normativeId);

}  // namespace CableCatalogue
