#pragma once
// The release current of a switching device from its release scale: one rule
// for the model's device answers and the set-up wizard's setting change.
class TTable;

// The release current of the device record the table stands on at that
// setting current: ChoiceType 0 and 2 give a multiple of the setting (the
// scale of CurrentKratnostScaleKz or CurrentTypeScaleKz), 1 the current of
// CurrentScaleKz itself; 0 for another type or a missing scale row.
double ReleaseCurrentFromScale(TTable* device, double setting);
