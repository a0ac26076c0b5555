#pragma once
// The small electrical formulas of every load calculation: reactive and full
// power, a motor's line current, a load's phase current and the putting of a
// power or a current on the phases a feeder uses. One implementation serves
// the consumer groups (TEGrupp slots 5-10) and the Equipment object.
//
// Units: P in kW, Q in kvar, S in kVA, U in V, currents in A, cos a ratio.
// Arguments arrive in single precision and are worked in extended precision.
// A result never is NaN or infinite: a zero or negative voltage, cos or
// efficiency (or a value that is no number) gives 0, and a cos above 1
// counts as 1.
namespace LoadFormulas {

// tg φ of a power factor: sqrt(1/cos^2 - 1) for a cos in (0, 1], worked in
// the argument's precision; 0 for any other cos (none, negative, above 1 or
// no number). The one rule of every load calculation and document that
// passes from P to Q.
double TanPhi(double cos);
long double TanPhi(long double cos);
// cos φ of a tg φ: sqrt(1 / (tg^2 + 1)), the way back from Q / P to the power
// factor. No guard of its own: 0 for an infinite tg, no number for no number;
// each caller keeps its rule for a load without P.
double CosPhiOfTan(double tg);
// Q = P * sqrt(1/cos^2 - 1); 0 when P or cos is 0.
long double ReactivePower(float P, float cos);
// Current of a motor of shaft power P: one phase P*1000/(U*eff*cos), three
// phases P*1000/(sqrt3*U*eff*cos); 0 for any other phase count, 2 included.
float Current(int phaseCount, float U, float P, float cos, float efficiency);
// S = sqrt(P^2 + Q^2).
long double FullPower(float P, float Q);
// Current per phase conductor of a load of power P (or S): one phase
// P*1000/220, two phases P*1000/(2U), three phases P*1000/660; else 0.
double PhaseCurrent(int phaseCount, float P, float U);
// Puts a power on the phases of a phase code (1 A, 2 B, 3 C, 12 AB, 13 AC,
// 23 BC): one phase takes it whole, two phases half each, three phases a
// third each whatever the code. Only the selected outputs are written.
void SplitByPhases(int phaseCount, int phaseCode, float value, float* A, float* B, float* C);
// Selects the phases as SplitByPhases does and writes the value unchanged to each.
void SplitCountByPhases(int phaseCount, int phaseCode, float value, float* A, float* B, float* C);

}  // namespace LoadFormulas
