#pragma once
#include "model/AEquipment_Network.h"

#include <optional>

// Short-circuit answers of one feeder for the set-up wizard. The maximum
// currents compute nothing of the supply path: they combine the impedance
// sums that the short-circuit calculation stored in the feeder's row
// (RDirect, XDirect, RNull, XNull, milliohms, conductors at 20 °C) with the
// system short-circuit powers of the main
// switchboard's row (Skz_Max, Skz_Min, MVA); currents in kA, each rounded to
// two decimals (a tie to the even hundredth). The maximum three-phase
// current, its peak current and the arc currents are at 400 V, the minimum
// three-phase and the single-phase current at 380 V, each with the system
// reactance U²/Sk at its own voltage (TEquipmentElectrics::MaxCurrentVoltage,
// MinCurrentVoltage). The peak currents are √2·K_уд times their current
// (ГОСТ 28249-93). The minimum currents (the minimum three-phase and the
// single-phase arc current, which the disconnection checks read) take the
// same path with its lines' conductors heated by the fault
// (TEquipmentElectrics::HeatedFaultSums); the single-phase arc current
// takes the arc's factor of its own loop |2·Z1 + Z0|/3.
//
// A feeder whose four sums are null (its calculation failed) or all 0 (not
// calculated, or no cable) has no short-circuit currents: the answers are
// empty, never 0 and never the current of the system alone.

// The row's field; 0 when the row is missing or the field null.
double ReadFiderRDirect(TEFider* fider);
double ReadFiderXDirect(TEFider* fider);
double ReadFiderRNull(TEFider* fider);
double ReadFiderXNull(TEFider* fider);
// Skz_Max / Skz_Min of the main switchboard's row; 0 when there is none.
double ReadMainShieldSkzMax();
double ReadMainShieldSkzMin();
// Both, from one lookup of the row, read again only when the element table
// has changed since: every feeder's currents ask for them.
struct TSystemPowers {
    double SkzMax = 0.0;
    double SkzMin = 0.0;
};
TSystemPowers ReadMainShieldSystemPowers();

// XDirect plus the system reactance at the smaller (SkzMin, 380 V) or the
// larger (SkzMax, 400 V) of the system powers above 0: the reactance of the
// minimum and of the maximum currents.
std::optional<double> CalcXDirectSkzMin(TEFider* fider);
std::optional<double> CalcXDirectSkzMax(TEFider* fider);

// The smallest single-phase current at the line's end, kA, as calculated:
// the checks against a trip compare it unrounded (a current of 0,157 kA is
// below a 160 A trip though it shows as 0,16).
std::optional<double> MinimumSinglePhaseCurrent(TEFider* fider);
// The same rounded to the two decimals the pages show.
std::optional<double> CalcShortCircuitCurrent1(TEFider* fider);

// The smallest single-phase current in the zone the feeder's device
// protects, which it must still disconnect (ПУЭ 1.7.79), kA as calculated,
// and the switchboard it occurs at. The zone runs on to a board's bus
// wherever no device between clears a fault there: a feeder that feeds a
// trunk protects the whole trunk (the end of its line and the bus of every
// board down to the trunk's far end); a feeder to a board whose input clears
// no short circuit (no device, a knife switch alone, a residual-current
// device without an overcurrent release: FiderDevices finds none) protects
// that board's bus, the input's contact resistances in its loop. Of equal
// currents the farther point is named. Each bus's current is its input's, from
// the sums the calculation stored on the input's row (its walk holds the
// input's devices). Any other feeder's zone ends at its line's end
// (MinimumSinglePhaseCurrent; the board 0, the line's end being no trunk's).
// None when a current of the zone gives none, and when a far point cannot
// be judged (a board of the zone without an input, an input whose device
// record the catalogue does not hold): never the line's end alone, the
// optimistic side. A query: it writes nothing.
struct TZoneCurrent {
    double Current = 0.0;
    int ShieldId = 0;
};
std::optional<TZoneCurrent> ProtectedZoneMinimumCurrent(TEFider* fider);
// Whether that zone runs on past the feeder's line to a board's bus: the
// page then names the board its current is at.
bool ZoneRunsPastItsLine(TEFider* fider);
std::optional<double> CalcShortCircuitCurrent3Min(TEFider* fider);
std::optional<double> CalcShortCircuitCurrent3Max(TEFider* fider);
std::optional<double> CalcShortCircuitPeakFactor3(TEFider* fider);
std::optional<double> CalcShortCircuitArcInitial3(TEFider* fider);
std::optional<double> CalcShortCircuitArcSteady3(TEFider* fider);
std::optional<double> CalcShortCircuitPeakArc3(TEFider* fider);
