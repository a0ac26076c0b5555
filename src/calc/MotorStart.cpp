/*
 * Estimates the voltage left during a motor start and tests whether it gives enough torque. For
 * one motor, the plate yields rated current, slip and starting power factor in turn, and these
 * turn the supply path's R and X into a voltage drop; a step without a usable number ends the
 * chain with no result. For a section, an impedance per ampere and two start currents give the
 * voltage directly. The functions share no state, so they can be called in any order.
 */
#include "calc/MotorStart.h"

#include "data/BaseData.h"
#include "model/EquipmentCalculations.h"

#include <QList>

#include <algorithm>
#include <cmath>

namespace MotorStart {

namespace {

std::optional<double> finite(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

// Rated current of the motor, A, from the Equipment object's current
// formula (single precision, 0 for a phase count other than 1 or 3). A
// plate without a positive voltage, efficiency or cos has no rated current:
// the formula would divide by zero.
std::optional<double> ratedCurrent(const TMotorPlate& motor)
{
    // The comparisons are negated so that NaN fails them too; a power of 0 passes.
    if (!(motor.Voltage > 0.0) || !(motor.Kpd > 0.0) || !(motor.Cos > 0.0) || !(motor.Power >= 0.0))
        return std::nullopt;
    return finite(TEquipmentCalculations::CalcCurrent(motor.CountPhase, float(motor.Voltage), float(motor.Power),
                                                      float(motor.Cos), float(motor.Kpd)));
}

}  // namespace

std::optional<double> LastSpeed(const QString& text)
{
    QList<double> values;
    if (!TBaseData::ReadSlashList(text, values) || values.isEmpty())
        return std::nullopt;
    return finite(values.last());
}

std::optional<double> Slip(double synchronous, double nominal)
{
    if (!(synchronous > 0.0) || !std::isfinite(nominal))
        return std::nullopt;
    const double s = (synchronous - nominal) / synchronous;
    // Keeps 1 − s positive for the divisions in StartPowerFactor: a nominal speed of 0 gives s = 1
    // and is refused, while one above synchronous gives a negative s and passes.
    if (!(s < 1.0))
        return std::nullopt;
    return finite(s);
}

std::optional<double> StartPowerFactor(double mK, double s, double Ki, double eta, double cosn)
{
    if (!(Ki > 0.0) || !(s < 1.0))
        return std::nullopt;
    const double c1 = (mK / ((1.0 - s) * Ki) + Ki * (1.0 - eta) / 3.0) * cosn;
    const double c2 = eta * cosn / (1.0 - s) * (mK + 0.025 * Ki * Ki) / Ki;
    const double cosPhi = (c1 + c2) * 0.5;
    if (!(cosPhi >= -1.0 && cosPhi <= 1.0))
        return std::nullopt;  // NaN included
    return cosPhi;
}

std::optional<double> MotorStartVoltage(const TMotorPlate& motor, double r, double x, double u0)
{
    const std::optional<double> in = ratedCurrent(motor);
    const std::optional<double> s = Slip(motor.SynchronousSpeed, motor.NominalSpeed);
    if (!in || !s || !(u0 > 0.0))
        return std::nullopt;
    const std::optional<double> cosPhi = StartPowerFactor(motor.StartTorque, *s, motor.KIpyck, motor.Kpd, motor.Cos);
    if (!cosPhi)
        return std::nullopt;
    // The range check in StartPowerFactor keeps acos defined, and its angle of 0 to π makes the
    // sine non-negative.
    const double sinPhi = std::sin(std::acos(*cosPhi));
    const double z = std::sqrt(3.0) * (r * *cosPhi + x * sinPhi) / motor.Voltage;
    const double divisor = z * *in * motor.KIpyck + 1.0;
    // A negative cosPhi can make z negative, so the divisor may reach 0 or below.
    if (!(divisor > 0.0))
        return std::nullopt;
    const double u = u0 / divisor;
    if (!std::isfinite(u) || !(u > 0.0))
        return std::nullopt;
    return u;
}

bool TorqueSuffices(double u, double mK, double kMechanism)
{
    if (!(u > 0.0))
        return false;
    // Torque falls with the square of voltage: u = 0.9 and mK = 1.5 give 1.215, enough for
    // kMechanism = 1.1, which needs 1.21.
    const double torque = u * u * mK;
    const double needed = TorqueMargin * kMechanism;
    if (!std::isfinite(torque) || !std::isfinite(needed))
        return false;
    return torque >= needed;
}

double SectionImpedance(double r, double x)
{
    return std::sqrt(3.0) * (r * GroupStartCos + x * GroupStartSin) / BaseVoltage;
}

std::optional<double> SectionVoltage(double uup, double z, double inputCurrent, double ownCurrent)
{
    const double own = std::max(ownCurrent, 0.0);
    const double further = std::max(inputCurrent - own, 0.0);
    // The current further down is first reduced by the drop it causes itself: uup = 1, z = 0.001,
    // input 300 and own 100 leave 200 / 1.2 ≈ 166.7, so u = 1 / 1.2667 ≈ 0.789.
    const double u = uup / (z * (own + further / (further * z + 1.0)) + 1.0);
    if (!std::isfinite(u) || !(u > 0.0))
        return std::nullopt;
    return u;
}

}  // namespace MotorStart
