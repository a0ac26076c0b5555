#include "calc/FiderShortCircuit.h"

#include "calc/EquipmentElectrics.h"
#include "calc/LineNeeds.h"
#include "calc/TrunkChain.h"
#include "data/ProjectDatasets.h"
#include "model/AEquipment_Records.h"
#include "model/KeptFaultSums.h"
#include "model/ModelSources.h"
#include "model/ModelRows.h"
#include "model/NetworkModel.h"
#include "model/RunSeal.h"
#include "platform/DataSet.h"

#include <QList>
#include <QPair>

namespace {
using F = TEquipmentElectrics;

// --- Short-circuit answers ---

double rowField(TEFider* fider, const char* name)
{
    return ModelRows::locateRow(fider->GetRowId()) ? ModelRows::floatOf(name) : 0.0;
}

// The stored sums of a feeder and the system powers above it; nothing when
// the sums are null or all 0.
struct StoredPath {
    double r1 = 0.0;
    double xDirect = 0.0;
    double r0 = 0.0;
    double x0 = 0.0;
    double smallerPower = 0.0;
    double largerPower = 0.0;
    // The heated sums of the walk that stored these, when it was found kept.
    std::optional<KeptFaultSums::TSums> heated;

    // XDirect plus the system's reactance U²/Sk at the smaller or the
    // larger power, at the voltage of the current it serves.
    double X(bool atLargerPower, double u) const
    {
        const double s = atLargerPower ? largerPower : smallerPower;
        return xDirect + (s > 0.0 ? u * u / (s * 1000.0) : 0.0);
    }
    // The positive-sequence reactance of the minimum currents (smaller
    // power, 380 V) and of the maximum currents (larger power, 400 V).
    double XMinCurrents() const { return X(false, F::MinCurrentVoltage); }
    double XMaxCurrents() const { return X(true, F::MaxCurrentVoltage); }
};

std::optional<StoredPath> storedPath(TEFider* fider)
{
    const std::optional<KeptFaultSums::TRowSums> sums =
        KeptFaultSums::OfRow(fider->GetRowId(), ProjectBaseCatalog().Generation());
    if (!sums)
        return std::nullopt;
    const KeptFaultSums::TSums& cold = sums->Cold;
    if (cold.R1 == 0.0 && cold.X1 == 0.0 && cold.R0 == 0.0 && cold.X0 == 0.0)
        return std::nullopt;
    StoredPath p;
    p.heated = sums->Heated;
    const TSystemPowers powers = ReadMainShieldSystemPowers();
    F::OrderedSystemPowers(powers.SkzMax, powers.SkzMin, p.smallerPower, p.largerPower);
    p.r1 = cold.R1;
    p.xDirect = cold.X1;
    p.r0 = cold.R0;
    p.x0 = cold.X0;
    return p;
}

// The same path with its lines' conductors heated by the fault: the
// minimum currents' (TEquipmentElectrics::HeatedFaultSums), for a feeder
// whose sums are stored; nothing when the walk gives none.
std::optional<StoredPath> heatedPath(TEFider* fider, std::optional<StoredPath> p)
{
    if (!p)
        return std::nullopt;
    // The heated sums of the walk that stored these cold ones, else a walk.
    const std::optional<F::TFaultSums> hot =
        p->heated ? F::TFaultSums{p->heated->R1, p->heated->X1, p->heated->R0, p->heated->X0}
                  : F::HeatedFaultSums(fider->GetRowId());
    if (!hot)
        return std::nullopt;
    p->r1 = hot->R1;
    p->xDirect = hot->X1;
    p->r0 = hot->R0;
    p->x0 = hot->X0;
    return p;
}

// The metallic three-phase current at the larger system power and 400 V;
// the peak current √2·K_уд times it; the arc currents K_с times it.
std::optional<double> current3Max(TEFider* fider, bool peak, std::optional<bool> arcInitial)
{
    const std::optional<StoredPath> p = storedPath(fider);
    if (!p)
        return std::nullopt;
    const double x = p->XMaxCurrents();
    double i = F::ShortCircuitCurrent3(p->r1, x, F::MaxCurrentVoltage);
    if (peak)
        i = F::PeakCurrent(i, p->r1, x);
    if (arcInitial)
        i *= F::ArcFactor(*arcInitial, x, p->r1);
    return RoundTo2(i);
}
}  // namespace

double ReadFiderRDirect(TEFider* fider) { return rowField(fider, "RDirect"); }
double ReadFiderXDirect(TEFider* fider) { return rowField(fider, "XDirect"); }
double ReadFiderRNull(TEFider* fider) { return rowField(fider, "RNull"); }
double ReadFiderXNull(TEFider* fider) { return rowField(fider, "XNull"); }
double ReadMainShieldSkzMax() { return ReadMainShieldSystemPowers().SkzMax; }
double ReadMainShieldSkzMin() { return ReadMainShieldSystemPowers().SkzMin; }

TSystemPowers ReadMainShieldSystemPowers()
{
    // Every feeder's currents and every fault walk ask for them: read once
    // while the element table's rows stay as they were, not once per
    // feeder. A run's writes of its results (RunSeal::RowsVersion) do not
    // count: between two walks of a run they are all that changed.
    static struct {
        const TDataSet* table = nullptr;
        quint64 version = 0;
        TSystemPowers powers;
    } read;
    const TDataSet* table = ModelRows::table();
    const quint64 version = RunSeal::RowsVersion();
    if (read.table == table && read.version == version)
        return read.powers;
    TSystemPowers powers;
    if (ModelRows::locate("MainShield", {true})) {
        powers.SkzMax = ModelRows::floatOf("Skz_Max");
        powers.SkzMin = ModelRows::floatOf("Skz_Min");
    }
    read = {table, version, powers};
    return powers;
}

std::optional<double> CalcXDirectSkzMin(TEFider* fider)
{
    const std::optional<StoredPath> p = storedPath(fider);
    return p ? std::optional<double>(p->XMinCurrents()) : std::nullopt;
}

std::optional<double> CalcXDirectSkzMax(TEFider* fider)
{
    const std::optional<StoredPath> p = storedPath(fider);
    return p ? std::optional<double>(p->XMaxCurrents()) : std::nullopt;
}

std::optional<double> MinimumSinglePhaseCurrent(TEFider* fider)
{
    const std::optional<StoredPath> stored = storedPath(fider);
    if (!stored || (stored->r1 == 0.0 && stored->r0 == 0.0 && stored->x0 == 0.0))
        return std::nullopt;  // no loop impedance stored
    // A minimum current: the conductors heated, 380 V and the system's
    // reactance at the smaller power, the arc's factor of that loop.
    const std::optional<StoredPath> p = heatedPath(fider, stored);
    if (!p)
        return std::nullopt;
    return F::SinglePhaseArcCurrent(p->r1, p->XMinCurrents(), p->r0, p->x0, F::MinCurrentVoltage);
}

std::optional<double> CalcShortCircuitCurrent1(TEFider* fider)
{
    const std::optional<double> current = MinimumSinglePhaseCurrent(fider);
    return current ? std::optional<double>(RoundTo2(*current)) : std::nullopt;
}

namespace {
// The boards whose bus lies in the zone of a feeder's device beyond its
// line's end, with the input each is fed through: every board of the trunk
// the feeder feeds (no device of the trunk clears a fault on it), or the
// board it feeds through an input that clears no fault (LineNeeds'
// ClearsShortCircuit). A board without an input object keeps a null input:
// no current of its bus is known. None when whether the zone runs on is
// not known (the board fed names no input, or the input's device record
// is not in the catalogue): the zone's least current is then unknown, never
// taken at the line's end.
std::optional<QList<QPair<int, TEInFider*>>> busesOfZone(TEFider* fider, int head)
{
    QList<QPair<int, TEInFider*>> buses;
    if (head != 0) {
        for (const int board : TrunkChain::BoardsOf(head))
            buses.append({board, InFiderAt(FindShield(board), 0)});
        return buses;
    }
    if (!IsExactClass(fider, QStringLiteral("TEOutFider")))
        return buses;
    auto* out = static_cast<TEOutFider*>(fider);
    if (out->Consumer != nullptr || out->DownShield == nullptr)
        return buses;
    if (out->DownInFider == nullptr)
        return std::nullopt;
    const std::optional<bool> clears = LineNeeds::ClearsShortCircuit(out->DownInFider->GetRowId());
    if (!clears)
        return std::nullopt;
    if (!*clears)
        buses.append({out->DownShield->id, out->DownInFider});
    return buses;
}
}  // namespace

bool ZoneRunsPastItsLine(TEFider* fider)
{
    if (fider == nullptr)
        return false;
    ModelRows::KeepPosition keep;
    const auto buses = busesOfZone(fider, ModelRows::trunkHeadFedBy(fider->GetRowId()));
    return buses && !buses->isEmpty();
}

std::optional<TZoneCurrent> ProtectedZoneMinimumCurrent(TEFider* fider)
{
    const std::optional<double> own = fider ? MinimumSinglePhaseCurrent(fider) : std::nullopt;
    if (!own)
        return std::nullopt;
    ModelRows::KeepPosition keep;
    const int head = ModelRows::trunkHeadFedBy(fider->GetRowId());
    const auto buses = busesOfZone(fider, head);
    if (!buses)
        return std::nullopt;
    // The line of a trunk's feeder ends at the head's bus.
    TZoneCurrent least{*own, head};
    // A heated walk a bus may need reads the trunk's sums and the
    // catalogue once. Nothing is written: each bus's current is its
    // input's, from the sums the calculation stored on the input's row.
    const TCatalogRun catalogue;
    const TTrunkChainRun trunk;
    for (const auto& [board, input] : *buses) {
        // A bus whose current is not known leaves the zone's unknown: the
        // line's end alone would be the optimistic side.
        const std::optional<double> bus = input != nullptr ? MinimumSinglePhaseCurrent(input) : std::nullopt;
        if (!bus)
            return std::nullopt;
        // A bus no weaker than the line's end still bounds the zone: the
        // page names the farthest point of the least current (an input
        // with no device adds nothing to the loop).
        if (*bus <= least.Current)
            least = {*bus, board};
    }
    return least;
}

std::optional<double> CalcShortCircuitCurrent3Min(TEFider* fider)
{
    const std::optional<StoredPath> p = heatedPath(fider, storedPath(fider));
    if (!p)
        return std::nullopt;
    return RoundTo2(F::ShortCircuitCurrent3(p->r1, p->XMinCurrents(), F::MinCurrentVoltage));
}

std::optional<double> CalcShortCircuitCurrent3Max(TEFider* fider) { return current3Max(fider, false, std::nullopt); }
std::optional<double> CalcShortCircuitPeakFactor3(TEFider* fider) { return current3Max(fider, true, std::nullopt); }
std::optional<double> CalcShortCircuitArcInitial3(TEFider* fider) { return current3Max(fider, false, true); }
std::optional<double> CalcShortCircuitArcSteady3(TEFider* fider) { return current3Max(fider, false, false); }
std::optional<double> CalcShortCircuitPeakArc3(TEFider* fider) { return current3Max(fider, true, true); }
