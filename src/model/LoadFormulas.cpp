/*
 * Works out reactive power, full power and currents from a load's power, voltage and cos, and puts
 * a value on the phases a feeder uses. The power and current functions that take single-precision
 * figures check them first, then calculate in long double. Both split functions go through one
 * helper and differ only in whether the value is divided. No call leaves state behind, so their
 * order is free.
 */
#include "model/LoadFormulas.h"

#include <cmath>

namespace LoadFormulas {

namespace {
const long double Sqrt3 = std::sqrt(3.0L);

bool positive(float x) { return std::isfinite(x) && x > 0.0f; }

// A cos as the formulas take it: above 1 it counts as 1.
long double boundedCos(float cos) { return cos > 1.0f ? 1.0L : static_cast<long double>(cos); }

template <class Real>
Real tanPhiOf(Real cos)
{
    // The range test keeps the root's argument from going negative, and NaN fails it too. For cos
    // 0.8: 1/0.64 - 1 = 0.5625, whose root is 0.75.
    return cos > Real(0) && cos <= Real(1) ? std::sqrt(Real(1) / (cos * cos) - Real(1)) : Real(0);
}

// Writes value to the outputs of the phases of a code; `shared` divides it
// among them (half on two phases, a third on three).
void putOnPhases(int phaseCount, int phaseCode, float value, float* A, float* B, float* C, bool shared)
{
    const long double v = value;
    // A count or code not listed here writes nothing, so the outputs keep what the caller put in
    // them.
    switch (phaseCount) {
    case 1:
        if (phaseCode == 1)
            *A = float(v);
        else if (phaseCode == 2)
            *B = float(v);
        else if (phaseCode == 3)
            *C = float(v);
        break;
    case 2: {
        const float half = float(shared ? v / 2.0L : v);
        if (phaseCode == 12) {
            *A = half;
            *B = half;
        } else if (phaseCode == 13) {
            *A = half;
            *C = half;
        } else if (phaseCode == 23) {
            *B = half;
            *C = half;
        }
        break;
    }
    case 3: {
        const float third = float(shared ? v * (1.0L / 3.0L) : v);
        *A = third;
        *B = third;
        *C = third;
        break;
    }
    default:
        break;
    }
}
}  // namespace

double TanPhi(double cos) { return tanPhiOf(cos); }
long double TanPhi(long double cos) { return tanPhiOf(cos); }

double CosPhiOfTan(double tg) { return std::sqrt(1.0 / (tg * tg + 1.0)); }

long double ReactivePower(float P, float cos)
{
    if (P == 0.0f || !std::isfinite(P) || !positive(cos))
        return 0.0L;
    return P * TanPhi(boundedCos(cos));
}

float Current(int phaseCount, float U, float P, float cos, float efficiency)
{
    if (!std::isfinite(P) || !positive(U) || !positive(cos) || !positive(efficiency))
        return 0.0f;
    // Efficiency is a fraction and, unlike cos, has no upper cap. With 380 V, 0.9 and cos 0.8 the
    // divisor is 273.6, so 10 kW on three phases draws about 21.1 A.
    const long double divisor = static_cast<long double>(U) * efficiency * boundedCos(cos);
    switch (phaseCount) {
    case 1: return float(P * 1000.0L / divisor);
    case 3: return float(P * 1000.0L / (Sqrt3 * divisor));
    default: return 0.0f;
    }
}

long double FullPower(float P, float Q)
{
    if (!std::isfinite(P) || !std::isfinite(Q))
        return 0.0L;
    const long double p = P;
    const long double q = Q;
    // Squaring happens after widening because large floats would overflow when squared in single
    // precision.
    return std::sqrt(p * p + q * q);
}

double PhaseCurrent(int phaseCount, float P, float U)
{
    if (!std::isfinite(P))
        return 0.0;
    // U matters only for two phases: 6.6 kW on three gives 10 A whatever U is.
    switch (phaseCount) {
    case 1: return double(P * 1000.0L / 220.0L);
    case 2: return positive(U) ? double(P * 1000.0L / (2.0L * U)) : 0.0;
    case 3: return double(P * 1000.0L / (Sqrt3 * 220.0L * Sqrt3));
    default: return 0.0;
    }
}

void SplitByPhases(int phaseCount, int phaseCode, float value, float* A, float* B, float* C)
{
    putOnPhases(phaseCount, phaseCode, value, A, B, C, true);
}

void SplitCountByPhases(int phaseCount, int phaseCode, float value, float* A, float* B, float* C)
{
    // A 9 on three phases stays 9 on each, where SplitByPhases gives 3.
    putOnPhases(phaseCount, phaseCode, value, A, B, C, false);
}

}  // namespace LoadFormulas
