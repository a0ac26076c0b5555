#pragma once
// The catalogue side of the automatic cable choice: the scan of the
// normative cable and wire tables and the copy of the chosen row, with its
// mark, into the project base. Plain functions over MainData and
// ApplicationData; no window.
#include <QString>

class TTable;
namespace LineNeeds {
struct TConductors;
}

namespace CableCatalogue {

// The two kind words the automatic choice lays; any other table name read
// from a row is refused by the callers.
bool IsLineKind(const QString& kindWord);

// The normative base's table of the kind word ("ElWire", "PWire"), or nullptr.
TTable* NormativeTable(const QString& kindWord);

// The normative id of the first row, in ascending PossibleLongCurrent (ties
// in index order), that carries the current, has the mark, has no main
// resistance (and, for cables, no PEN resistance) given as -1 and, for
// cables, the cores of the line (FitsConductors); 0 when none does. The
// table is left indexed on PossibleLongCurrent, on the winning row or past
// the end.
int Scan(const QString& kindWord, double current, const LineNeeds::TConductors& conductors, int mark);

// Whether a cable of these cores (AmountVeins + AmountVeinsPEN) and PEN
// section (the thin core's, else the main cores') is laid as the line's
// conductors: L…, N and PE apart, or, where the line may keep a PEN, L… and
// a PEN of the minimum section (ПУЭ 1.7.132) of its material.
bool FitsConductors(const LineNeeds::TConductors& conductors, int cores, double penSection, bool copper);
// Whether a cable of these cores meets the line's conductors where it
// stands: N and PE on cores of their own, a core it does not need left
// spare (a five-core cable to a three-phase motor, L1–L3 and PE), or L… and
// a PEN as FitsConductors allows it. The check of a cable in place
// (LineNeeds::CheckLineCable) asks it; the choice takes the line's own
// cores (FitsConductors), never a cable of spare cores.
bool MeetsConductors(const LineNeeds::TConductors& conductors, int cores, double penSection, bool copper);

// Whether the normative mark's conductors are copper (materialId 1).
bool IsCopperMark(int mark);

// Copies the normative row of that id and its mark into the project base
// and answers the project-base id. A project row that already equals it
// (apart from id and wireMark, with an equal mark row) is reused. The copy
// is one project-base transaction; 0 when it failed (nothing written).
int CopyToProject(const QString& kindWord, int normativeId);

}  // namespace CableCatalogue
