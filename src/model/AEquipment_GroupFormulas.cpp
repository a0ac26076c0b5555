/*
 * Each TEGrupp formula hands its arguments unchanged to a LoadFormulas function and keeps no state
 * of its own, so a change made there reaches the groups that inherit these methods.
 */
#include "model/AEquipment_Groups.h"

#include "model/LoadFormulas.h"

// The group formulas are the shared load formulas; no group overrides them.

long double TEGrupp::CalcReactivePower(float P, float cos) const { return LoadFormulas::ReactivePower(P, cos); }

float TEGrupp::CalcCurrent(int phaseCount, float U, float P, float cos, float efficiency) const
{
    return LoadFormulas::Current(phaseCount, U, P, cos, efficiency);
}

long double TEGrupp::CalcFullPower(float P, float Q) const { return LoadFormulas::FullPower(P, Q); }

void TEGrupp::SplitByPhases(int phaseCount, int phaseCode, float value, float* A, float* B, float* C) const
{
    LoadFormulas::SplitByPhases(phaseCount, phaseCode, value, A, B, C);
}

void TEGrupp::SplitCountByPhases(int phaseCount, int phaseCode, float value, float* A, float* B, float* C) const
{
    LoadFormulas::SplitCountByPhases(phaseCount, phaseCode, value, A, B, C);
}

// Power comes before voltage here, the reverse of CalcCurrent. Both are floats, so swapped
// arguments still compile.
double TEGrupp::CalcPhaseCurrent(int phaseCount, float P, float U) const
{
    return LoadFormulas::PhaseCurrent(phaseCount, P, U);
}
