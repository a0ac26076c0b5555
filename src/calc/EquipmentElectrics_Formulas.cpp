#include "calc/EquipmentElectrics.h"

#include "model/LoadFormulas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <numbers>

namespace {
// cos as the loss formulas take it: above 1 counts as 1; no number for a
// value not above 0 (or not a number at all).
std::optional<double> usableCos(double cos)
{
    if (!(cos > 0.0))
        return std::nullopt;
    return std::min(cos, 1.0);
}

}  // namespace

void TEquipmentElectrics::OrderedSystemPowers(double skzMax, double skzMin, double& smaller, double& larger)
{
    const bool maxUsable = skzMax > 0.0;
    const bool minUsable = skzMin > 0.0;
    if (maxUsable && minUsable) {
        smaller = std::min(skzMax, skzMin);
        larger = std::max(skzMax, skzMin);
    } else if (maxUsable || minUsable) {
        smaller = larger = maxUsable ? skzMax : skzMin;
    } else {
        smaller = larger = 0.0;
    }
}

void TEquipmentElectrics::SystemReactance(double& xcMax, double& xcMin, double skzMax, double skzMin, double u)
{
    double smaller = 0.0;
    double larger = 0.0;
    OrderedSystemPowers(skzMax, skzMin, smaller, larger);
    xcMax = smaller > 0.0 ? u * u / (smaller * 1000.0) : 0.0;
    xcMin = larger > 0.0 ? u * u / (larger * 1000.0) : 0.0;
}

void TEquipmentElectrics::FaultSystemReactances(double& xcMax, double& xcMin, double skzMax, double skzMin)
{
    double unused = 0.0;
    SystemReactance(xcMax, unused, skzMax, skzMin, MinCurrentVoltage);
    SystemReactance(unused, xcMin, skzMax, skzMin, MaxCurrentVoltage);
}

double TEquipmentElectrics::ShortCircuitCurrent3(double r, double x, double u)
{
    const double z = std::sqrt(x * x + r * r);
    return z != 0.0 ? u / (z * std::numbers::sqrt3) : 0.0;
}

double TEquipmentElectrics::ShortCircuitCurrent1(double r1, double x1, double r0, double x0, double u)
{
    const double rs = 2.0 * r1 + r0;
    const double xs = 2.0 * x1 + x0;
    const double z = std::sqrt(rs * rs + xs * xs) * 0.3333333333333333;
    return z != 0.0 ? u / (z * std::numbers::sqrt3) : 0.0;
}

double TEquipmentElectrics::ArcFactor(bool initial, double x, double r)
{
    const double z = std::sqrt(r * r + x * x);
    if (z > 700.0)
        return 0.7;
    const double c = CubeRoot(z);
    if (initial)
        return 0.6 - 0.0025 * z + 0.114 * std::sqrt(z) - 0.13 * c;
    return 0.55 - 0.002 * z + 0.1 * std::sqrt(z) - 0.12 * c;
}

double TEquipmentElectrics::SinglePhaseArcCurrent(double r1, double x1, double r0, double x0, double u)
{
    // The loop's R and X, (2·Z1 + Z0)/3: the factor takes the impedance
    // √(R² + X²) of the circuit it reduces.
    const double rLoop = (2.0 * r1 + r0) / 3.0;
    const double xLoop = (2.0 * x1 + x0) / 3.0;
    return ShortCircuitCurrent1(r1, x1, r0, x0, u) * ArcFactor(false, xLoop, rLoop);
}

double TEquipmentElectrics::HeatedResistanceFactor(double limitTemperature)
{
    return 1.0 + 0.004 * (limitTemperature - 20.0);
}

double TEquipmentElectrics::CubeRoot(double x)
{
    if (!(x > 0.0) || !std::isfinite(x))
        return x > 0.0 ? x : 0.0;
    // Start from the library's root in steps of 0.0001 and settle on the
    // largest step whose cube, computed as the steps are, is not above x.
    auto cube = [](long long n) {
        const double v = double(n) / 10000.0;
        return v * v * v;
    };
    long long n = (long long)std::floor(std::cbrt(x) * 10000.0);
    while (n > 0 && cube(n) > x)
        --n;
    while (cube(n + 1) <= x)
        ++n;
    return double(n) / 10000.0;
}

double TEquipmentElectrics::PeakFactor(double r, double x)
{
    if (r == 0.0 || x == 0.0)
        return 1.0;
    const double phi = std::atan(x / r);
    const double t = (phi + std::numbers::pi / 2.0) * 0.01 * (1.0 / std::numbers::pi);
    const double ta = x / (314.0 * r);
    return 1.0 + std::sin(phi) * std::exp(-t / ta);
}

double TEquipmentElectrics::PeakCurrent(double initial, double r, double x)
{
    return std::numbers::sqrt2 * PeakFactor(r, x) * initial;
}

std::optional<double> TEquipmentElectrics::LineLossVoltage(double u, double p, double length, double cos, double r,
                                                          double x)
{
    double factor = 0.0;
    if (u == 380.0)
        factor = 100000.0 / (u * u);
    else if (u == 220.0)
        factor = 200000.0 / (u * u);
    else
        return 0.0;
    if (p == 0.0)
        return 0.0;
    const std::optional<double> c = usableCos(cos);
    if (!c)
        return std::nullopt;
    return p * (length * 0.001) * (r + x * LoadFormulas::TanPhi(*c)) * factor;
}

namespace {
// Phase k's voltage leads phase A's by 0, −120° and +120°: A, B, C.
std::complex<double> phaseTurn(int k)
{
    static const std::array<std::complex<double>, 3> turns{
        std::complex<double>(1.0, 0.0), std::polar(1.0, -2.0 * std::numbers::pi / 3.0),
        std::polar(1.0, 2.0 * std::numbers::pi / 3.0)};
    return turns[std::size_t(k)];
}
}  // namespace

TEquipmentElectrics::TPhaseLosses TEquipmentElectrics::PhaseLossVoltages(double p, const TPhasePowers& phases,
                                                                        double length, double tg, double r, double x,
                                                                        const TNeutral& neutral)
{
    return PhaseLoadLossVoltages(p, TPhaseLoads{phases, std::nullopt}, length, tg, r, x, neutral);
}

TEquipmentElectrics::TPhaseLosses TEquipmentElectrics::PhaseLoadLossVoltages(double p, const TPhaseLoads& phases,
                                                                            double length, double tg, double r,
                                                                            double x, const TNeutral& neutral)
{
    TPhaseLosses losses{0.0, 0.0, 0.0};
    const TPhasePowers& active = phases.P;
    const double most = std::max({active[0], active[1], active[2]});
    const double mostQ = phases.Q ? std::max({(*phases.Q)[0], (*phases.Q)[1], (*phases.Q)[2]}) : 0.0;
    // Each phase's current over its phase voltage U_ф, as a power: S_k =
    // P_k − j·Q_k turned by its phase, P_k the phase's share of the most
    // loaded one's p/3, Q_k its own reactive load's share of the line's
    // p·tg φ/3 (its share of P at tg φ where the phases' Q is not known).
    std::array<std::complex<double>, 3> s{};
    for (std::size_t k = 0; k < 3; ++k) {
        const double share = most > 0.0 ? std::max(0.0, active[k]) / most : 1.0;
        const double pk = p / 3.0 * share;
        const double qk = mostQ > 0.0 ? p * tg / 3.0 * std::max(0.0, (*phases.Q)[k]) / mostQ : pk * tg;
        s[k] = std::complex<double>(pk, -qk) * phaseTurn(int(k));
    }
    // The neutral carries back the sum of the phase currents; a phase's
    // load sees its own conductor's drop and the neutral's, which lifts the
    // load's star point.
    const std::complex<double> sNeutral = s[0] + s[1] + s[2];
    const std::complex<double> z(r, x);
    const std::complex<double> zNeutral(neutral.r, neutral.x);
    // 100·Re{ΔU·e^(−jθ)}/U_ф with ΔU = (S/U_ф)·Z·L: kW, m and Ω/km give
    // 10⁵·0,001/U_ф² = 3·10²/380² per kW·m·Ω/km, the three-phase formula's
    // factor 10⁵/380² times 3 (p/3 a phase).
    const double factor = 3.0 * (length * 0.001) * 100000.0 / (380.0 * 380.0);
    for (std::size_t k = 0; k < 3; ++k) {
        const std::complex<double> drop = (s[k] * z + sNeutral * zNeutral) * std::conj(phaseTurn(int(k)));
        losses[k] = factor * drop.real();
    }
    return losses;
}

std::optional<TEquipmentElectrics::TPhaseLosses>
TEquipmentElectrics::ThreePhaseLineLosses(double p, const TPhaseLoads& phases, double length, double cos, double r,
                                          double x, const TNeutral& neutral)
{
    if (p == 0.0)
        return TPhaseLosses{0.0, 0.0, 0.0};
    const std::optional<double> c = usableCos(cos);
    if (!c)
        return std::nullopt;
    return PhaseLoadLossVoltages(p, phases, length, LoadFormulas::TanPhi(*c), r, x, neutral);
}

std::optional<double> TEquipmentElectrics::ThreePhaseLineLossVoltage(double p, const TPhasePowers& phases,
                                                                    double length, double cos, double r, double x,
                                                                    const TNeutral& neutral)
{
    const std::optional<TPhaseLosses> losses =
        ThreePhaseLineLosses(p, TPhaseLoads{phases, std::nullopt}, length, cos, r, x, neutral);
    return losses ? std::optional<double>(WorstPhase(*losses)) : std::nullopt;
}

double TEquipmentElectrics::WorstPhase(const TPhaseLosses& losses)
{
    return std::max({losses[0], losses[1], losses[2]});
}

std::optional<double> TEquipmentElectrics::LoadFactor(double snom, double p, double u)
{
    (void)u;  // (P/(√3·U)) / (Snom/(√3·U)): the voltage cancels
    if (!(snom > 0.0))
        return std::nullopt;
    return p / snom;
}

std::optional<double> TEquipmentElectrics::TransformerLossVoltage(double snom, double loadFactor,
                                                                 double lossShortCircuit, double kzPower, double cos)
{
    if (!(snom > 0.0))
        return std::nullopt;
    const double ua = lossShortCircuit * 100.0 / snom;
    if (!(kzPower >= ua))
        return std::nullopt;
    if (loadFactor == 0.0)
        return 0.0;
    const std::optional<double> c = usableCos(cos);
    if (!c)
        return std::nullopt;
    const double ur = std::sqrt(kzPower * kzPower - ua * ua);
    return (ua + LoadFormulas::TanPhi(*c) * ur) * loadFactor;
}

double TEquipmentElectrics::DisposableLossVoltage(double u, double transformerLoss, double planned)
{
    if (planned == 0.0)
        return 0.0;
    return u * 100.0 * (1.0 / 380.0) - transformerLoss - (100.0 - planned);
}
