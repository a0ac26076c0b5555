#pragma once
// Start currents up the supply chain, the group self-start section by
// section and the start test of one motor, over the project's element rows
// and catalogue records (no window). The Equipment object's members of the
// same names forward here; what each does is told with them in
// editing/EquipmentForm.h. The arithmetic is MotorStart.h.

namespace SelfStart {

void AddSelfStartCurrentToChain(int fiderId, bool first, float dI);
void AddStartCurrentToWholeChain(int fiderId, bool first, float dI);

double SumSelfStartCurrents(int shieldId, int section);
double MainSectionStartVoltage(int mainShieldId, int section, double ownCurrent);
double SectionStartVoltage(int shieldId, int section, double uup, double ownCurrent);
void MarkSelfStartPossibility(int shieldId, int section, double u);
void CalcEngineStart();
void CalcEngineStartDownstream(int shieldId, int section, double supplyVoltage);

bool CheckEngineSelfStart(int technoId, double kMechanism, double x, double r, double lossVoltage);

}  // namespace SelfStart
