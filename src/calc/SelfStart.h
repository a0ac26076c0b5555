#pragma once
#include <optional>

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
// The whole network, or (onlyBranch) the main switchboard's own sections
// and the one branch a branch run of the losses worked: the other branches'
// marks read nothing that run wrote.
void CalcEngineStart(std::optional<int> onlyBranch = std::nullopt);
void CalcEngineStartDownstream(int shieldId, int section, double supplyVoltage);

bool CheckEngineSelfStart(int technoId, double kMechanism, double x, double r, double lossVoltage);

}  // namespace SelfStart
