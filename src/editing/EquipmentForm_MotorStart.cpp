// Motor start: the Equipment object's members forward to the calculation
// (calc/SelfStart.h), which reads and writes the project's rows only.
#include "editing/EquipmentForm.h"

#include "calc/SelfStart.h"

// Gives users of the Equipment object the motor start calculation: each member passes its
// arguments unchanged to the SelfStart function of the same name and hands back whatever that
// returns. No state of the object is touched here, so the members add no order of calls of their
// own.
void TEquipment::AddSelfStartCurrentToChain(int fiderId, bool first, float dI)
{
    SelfStart::AddSelfStartCurrentToChain(fiderId, first, dI);
}

void TEquipment::AddStartCurrentToWholeChain(int fiderId, bool first, float dI)
{
    SelfStart::AddStartCurrentToWholeChain(fiderId, first, dI);
}

double TEquipment::SumSelfStartCurrents(int shieldId, int section)
{
    return SelfStart::SumSelfStartCurrents(shieldId, section);
}

double TEquipment::MainSectionStartVoltage(int mainShieldId, int section, double ownCurrent)
{
    return SelfStart::MainSectionStartVoltage(mainShieldId, section, ownCurrent);
}

double TEquipment::SectionStartVoltage(int shieldId, int section, double uup, double ownCurrent)
{
    return SelfStart::SectionStartVoltage(shieldId, section, uup, ownCurrent);
}

void TEquipment::MarkSelfStartPossibility(int shieldId, int section, double u)
{
    SelfStart::MarkSelfStartPossibility(shieldId, section, u);
}

void TEquipment::CalcEngineStart() { SelfStart::CalcEngineStart(); }

void TEquipment::CalcEngineStartDownstream(int shieldId, int section, double supplyVoltage)
{
    SelfStart::CalcEngineStartDownstream(shieldId, section, supplyVoltage);
}

// Four doubles stand side by side, so swapped arguments would still compile; keep their order the
// same as in SelfStart.
bool TEquipment::CheckEngineSelfStart(int technoId, double kMechanism, double x, double r, double lossVoltage)
{
    return SelfStart::CheckEngineSelfStart(technoId, kMechanism, x, r, lossVoltage);
}
