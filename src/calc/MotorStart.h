#pragma once
// The arithmetic of motor start and group self-start, free of the rows
// and catalogues it is read from. Voltages are relative to the 380 V base
// (1 is 380 V). Every function answers no number, never NaN or infinity,
// when its data give none; the callers then deny the start.
#include <QString>

#include <optional>

namespace MotorStart {

// No-load voltage of a transformer section: 400 V over the 380 V base.
inline constexpr double NoLoadVoltage = 1.0526315789473684;
inline constexpr double BaseVoltage = 380.0;
// A motor starts when u²·mK ≥ TorqueMargin·Kmech.
inline constexpr double TorqueMargin = 1.1;
// Power factor of a group of motors starting together.
inline constexpr double GroupStartCos = 0.35;
inline constexpr double GroupStartSin = 0.94;
// The voltage loss planned for a feeder, percent.
inline constexpr double PlannedLoss = 5.0;

// A motor as its catalogue record gives it.
struct TMotorPlate {
    double Power = 0.0;        // kW
    double Cos = 0.0;          // rated power factor
    double Kpd = 0.0;          // efficiency
    double KIpyck = 0.0;       // starting current over rated current
    double Voltage = 0.0;      // V
    int CountPhase = 0;
    double StartTorque = 0.0;  // starting torque over rated torque (mK)
    double SynchronousSpeed = 0.0;
    double NominalSpeed = 0.0;
};

// The last number of a speed text "1500" or "3000/1500" (either decimal
// separator); none for an empty text or one that is no list of numbers.
// Read quietly: no message.
std::optional<double> LastSpeed(const QString& text);

// Relative speed difference s = (ωs − ωn)/ωs; none when ωs is not above 0
// or s is not below 1.
std::optional<double> Slip(double synchronous, double nominal);

// Starting power factor of one motor:
// c1 = (mK/((1 − s)·Ki) + Ki·(1 − η)/3)·cosn,
// c2 = η·cosn/(1 − s)·(mK + 0.025·Ki²)/Ki, cosφ = (c1 + c2)/2;
// none outside −1 … 1 or when Ki is not above 0.
std::optional<double> StartPowerFactor(double mK, double s, double Ki, double eta, double cosn);

// The voltage left at the motor's terminals while it draws its starting
// current through the supply path R + jX (ohm) from the no-load voltage u0:
// u = u0/(Z·In·Ki + 1), Z = √3·(R·cosφ + X·sinφ)/U. None when the plate
// gives no rated current, slip or starting power factor, or the numbers no
// positive voltage.
std::optional<double> MotorStartVoltage(const TMotorPlate& motor, double r, double x, double u0);

// u²·mK ≥ 1.1·Kmech (equality starts); false for u not above 0 and for
// numbers that are not finite.
bool TorqueSuffices(double u, double mK, double kMechanism);

// Impedance per ampere of a section's input line at the group start's
// power factor: √3·(R·0.35 + X·0.94)/380.
double SectionImpedance(double r, double x);

// The residual voltage of a section: u = uup/(Z·(Iown + M/(M·Z + 1)) + 1)
// with M = Iin − Iown the start current of the motors further down. A
// negative current (stale sums) counts as 0. None when the result is not a
// finite voltage above 0.
std::optional<double> SectionVoltage(double uup, double z, double inputCurrent, double ownCurrent);

}  // namespace MotorStart
