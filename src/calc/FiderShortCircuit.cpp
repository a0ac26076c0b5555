#include "calc/FiderShortCircuit.h"

#include "calc/EquipmentElectrics.h"
#include "model/AEquipment_Records.h"
#include "model/ModelRows.h"
#include "platform/DataSet.h"

namespace {
using F = TEquipmentElectrics;
const double kAnswerVoltage = 380.0;

// --- Short-circuit answers ---

double rowField(TEFider* fider, const char* name)
{
    return ModelRows::locateRow(fider->GetRowId()) ? ModelRows::floatOf(name) : 0.0;
}

double mainShieldField(const char* name)
{
    return ModelRows::locate("MainShield", {true}) ? ModelRows::floatOf(name) : 0.0;
}

// The stored sums of a feeder with the positive-sequence reactance at the
// smaller (xAtMin) and at the larger (xAtMax) system power; nothing when
// the sums are null or all 0.
struct StoredPath {
    double r1 = 0.0;
    double r0 = 0.0;
    double x0 = 0.0;
    double xAtMin = 0.0;
    double xAtMax = 0.0;
};

std::optional<StoredPath> storedPath(TEFider* fider)
{
    if (!ModelRows::locateRow(fider->GetRowId()))
        return std::nullopt;
    double sums[4] = {};
    const char* names[4] = {"RDirect", "XDirect", "RNull", "XNull"};
    bool anyNonZero = false;
    for (int i = 0; i < 4; ++i) {
        TField* field = ModelRows::field(names[i]);
        if (field->IsNull())
            return std::nullopt;
        sums[i] = field->AsFloat();
        anyNonZero = anyNonZero || sums[i] != 0.0;
    }
    if (!anyNonZero)
        return std::nullopt;
    double xcMax = 0.0;
    double xcMin = 0.0;
    F::SystemReactance(xcMax, xcMin, mainShieldField("Skz_Max"), mainShieldField("Skz_Min"), kAnswerVoltage);
    StoredPath p;
    p.r1 = sums[0];
    p.r0 = sums[2];
    p.x0 = sums[3];
    p.xAtMin = sums[1] + xcMax;
    p.xAtMax = sums[1] + xcMin;
    return p;
}

// The metallic three-phase current at the larger system power times the factors.
std::optional<double> current3Max(TEFider* fider, bool peak, std::optional<bool> arcInitial)
{
    const std::optional<StoredPath> p = storedPath(fider);
    if (!p)
        return std::nullopt;
    double i = F::ShortCircuitCurrent3(p->r1, p->xAtMax, kAnswerVoltage);
    if (peak)
        i *= F::PeakFactor(p->r1, p->xAtMax);
    if (arcInitial)
        i *= F::ArcFactor(*arcInitial, p->xAtMax, p->r1);
    return RoundTo2(i);
}
}  // namespace

double ReadFiderRDirect(TEFider* fider) { return rowField(fider, "RDirect"); }
double ReadFiderXDirect(TEFider* fider) { return rowField(fider, "XDirect"); }
double ReadFiderRNull(TEFider* fider) { return rowField(fider, "RNull"); }
double ReadFiderXNull(TEFider* fider) { return rowField(fider, "XNull"); }
double ReadMainShieldSkzMax() { return mainShieldField("Skz_Max"); }
double ReadMainShieldSkzMin() { return mainShieldField("Skz_Min"); }

std::optional<double> CalcXDirectSkzMin(TEFider* fider)
{
    const std::optional<StoredPath> p = storedPath(fider);
    return p ? std::optional<double>(p->xAtMin) : std::nullopt;
}

std::optional<double> CalcXDirectSkzMax(TEFider* fider)
{
    const std::optional<StoredPath> p = storedPath(fider);
    return p ? std::optional<double>(p->xAtMax) : std::nullopt;
}

std::optional<double> CalcShortCircuitCurrent1(TEFider* fider)
{
    const std::optional<StoredPath> p = storedPath(fider);
    if (!p || (p->r1 == 0.0 && p->r0 == 0.0 && p->x0 == 0.0))
        return std::nullopt;  // no loop impedance stored
    const double i1 = F::ShortCircuitCurrent1(p->r1, p->xAtMin, p->r0, p->x0, kAnswerVoltage);
    return RoundTo2(i1 * F::ArcFactor(false, p->xAtMax, p->r1));
}

std::optional<double> CalcShortCircuitCurrent3Min(TEFider* fider)
{
    const std::optional<StoredPath> p = storedPath(fider);
    if (!p)
        return std::nullopt;
    return RoundTo2(F::ShortCircuitCurrent3(p->r1, p->xAtMin, kAnswerVoltage));
}

std::optional<double> CalcShortCircuitCurrent3Max(TEFider* fider) { return current3Max(fider, false, std::nullopt); }
std::optional<double> CalcShortCircuitPeakFactor3(TEFider* fider) { return current3Max(fider, true, std::nullopt); }
std::optional<double> CalcShortCircuitArcInitial3(TEFider* fider) { return current3Max(fider, false, true); }
std::optional<double> CalcShortCircuitArcSteady3(TEFider* fider) { return current3Max(fider, false, false); }
std::optional<double> CalcShortCircuitPeakArc3(TEFider* fider) { return current3Max(fider, true, true); }
