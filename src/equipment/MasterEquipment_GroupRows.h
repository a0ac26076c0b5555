#pragma once
#include <QList>
#include <QStringList>

class TERozetka;
class TELamp;
class TETechno;

// The equipment wizard's rows of a group whose catalogue type was chosen,
// and the list item's phase count the wizard checks the feeder against.
// They were members of the group objects; the wizard keeps their names.

// The phases (0 A, 1 B, 2 C) of a phase code (1, 2, 3, 12, 13, 23, 123;
// none for another code).
QList<int> PhasesOfCode(int phaseCode);
// The name and length rows with the count rows of those phases under
// "Общие данные" (nothing without it).
void AddMasterGroupRows(const QStringList& countRows, const QList<int>& phases);

// Sockets: name, cable length and the counts of the phases of the feeder's
// phase code. Lighting: the same with luminaire counts.
void FillMasterGrid(TERozetka& group, int phaseCode);
void FillMasterGrid(TELamp& group, int phaseCode);
// Technological equipment: name, cable length and the SP 31-110
// demand-factor choice, preset from the switchboard's first technological
// group (the group takes the preset's table, or its typed Kc).
void FillMasterGrid(TETechno& group);

// CountPhase of the technological list's item TechnoRecordId; 0 when missing.
int GetCountPhase(const TETechno& group);
