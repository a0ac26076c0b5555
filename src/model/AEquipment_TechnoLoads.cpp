// Loads of technological equipment: a motor, a heater or a complex load
// behind a technological group, from the ratings of its TechnoEquipment
// record, written into the group's row and its feeder's row.
#include "model/AEquipment_Groups.h"
#include "model/AEquipment_Records.h"
#include "model/GroupCatalog.h"
#include "model/ModelHost.h"
#include "model/LoadFormulas.h"
#include "model/ModelRows.h"

#include <cmath>

using namespace ModelRows;

namespace {

// What one item of equipment puts on its feeder. P is the item's rated
// power at its duty (a motor's on its shaft); its line carries LineP, the
// power it draws from the network (a motor's P/η), which the line's voltage
// loss and every reader of the feeder's Pp take, whichever method sums the
// loads. Q, S and I are of the power drawn already.
struct TTechnoLoad {
    double P = 0, LineP = 0, Q = 0, S = 0, I = 0, Tg = 0, IStart = 0, Cos = 1.0, KMechanism = 0;
    float PA = 0, PB = 0, PC = 0, IA = 0, IB = 0, IC = 0;
    bool HasStart = false;  // Tg, KEngineMechanism and I_StartEngine are written
};

// The ratings of the group's equipment and the phase code of its feeder.
struct TTechnoSource {
    TTechnoRatings Ratings;
    int PhaseCode = 0;
};

std::optional<TTechnoSource> readSource(int groupRowId)
{
    if (!locateRow(groupRowId))
        return std::nullopt;
    const int consumer = intOf("idConsumerTable");
    const int fiderRow = intOf("idConnectionToFider");
    const std::optional<TTechnoRatings> ratings = GroupCatalog().TechnoRecord(consumer);
    if (!ratings)
        return std::nullopt;
    TTechnoSource source{*ratings, 0};
    if (locateRow(fiderRow))
        source.PhaseCode = ModelCatalog().FiderConnectionToPhase(intOf("idFiderTable")).value_or(0);
    return source;
}

void split(TTechnoLoad& load, int phases, int code, double P, double I)
{
    LoadFormulas::SplitByPhases(phases, code, float(P), &load.PA, &load.PB, &load.PC);
    LoadFormulas::SplitCountByPhases(phases, code, float(I), &load.IA, &load.IB, &load.IC);
}

void setFloat(const char* name, double value) { field(name)->SetAsFloat(value); }

void writeTechnoLoad(const TTechnoLoad& load, int groupRowId)
{
    TDataSet* t = table();
    if (!locateRow(groupRowId))
        return;
    t->Edit();
    // The group's design load is what its line draws (a motor's P/η): its
    // Qp, Sp and current are of that power, and the load table's row and
    // the scheme's label show the same figure. The phase powers stay rated.
    setFloat("Pp", load.LineP);
    setFloat("Qp", load.Q);
    setFloat("Sp", load.S);
    setFloat("PowerA", load.PA);
    setFloat("PowerB", load.PB);
    setFloat("PowerC", load.PC);
    setFloat("Ip", load.I);
    setFloat("IA", load.IA);
    setFloat("IB", load.IB);
    setFloat("IC", load.IC);
    setFloat("CosMain", load.Cos);
    field("StartItseftEngine")->SetAsBoolean(false);
    if (load.HasStart) {
        setFloat("Tg", load.Tg);
        setFloat("KEngineMechanism", load.KMechanism);
        setFloat("I_StartEngine", load.IStart);
    }
    t->Post();
    const int fiderRow = intOf("idConnectionToFider");
    if (fiderRow == 0 || !locateRow(fiderRow))
        return;
    t->Edit();
    setFloat("Pp", load.LineP);
    setFloat("Ip", load.I);
    setFloat("CosMain", load.Cos);
    setFloat("SpCos", load.Cos);
    setFloat("RtmCos", load.Cos);
    field("StartItseftEngine")->SetAsBoolean(false);
    if (load.HasStart) {
        setFloat("KEngineMechanism", load.KMechanism);
        setFloat("I_StartEngine", load.IStart);
    }
    t->Post();
}

}  // namespace

// An efficiency, cos or voltage of 0 would give no number: such an item
// gets no load written rather than a stand-in 0. The phase current of a
// heater or complex load uses the item's voltage only for two phases.
bool TechnoRatingsUsable(const TTechnoRatings& r, bool isMotor, bool withCos)
{
    const bool voltageUsed = isMotor || r.CountPhase == 2;
    return (!voltageUsed || r.Voltage > 0.0) && (!isMotor || r.Kpd > 0.0) && (!withCos || r.CosConsumer > 0.0);
}

// The check of the item's own kind; other kinds have no load to check.
bool TechnoRatingsUsable(const TTechnoRatings& r)
{
    switch (r.TypeEquipment) {
    case 1: return TechnoRatingsUsable(r, true, true);
    case 2: return TechnoRatingsUsable(r, false, false);
    case 3: return TechnoRatingsUsable(r, false, true);
    default: return true;
    }
}

void TETechnoEngine::CalcEquipmentLoad()
{
    ActivateModelBDEClient();
    const std::optional<TTechnoSource> source = readSource(GroupRowId);
    if (source && TechnoRatingsUsable(source->Ratings, true, true)) {
        const TTechnoRatings& r = source->Ratings;
        const int n = r.CountPhase;
        const bool intermittent = r.StateWorkingEngine == 2;
        const double duty = intermittent ? std::sqrt(std::max(0.0, r.PVEngine)) : 1.0;
        TTechnoLoad load;
        load.Cos = r.CosConsumer;
        const double P = duty * r.Power;
        const double Pin = P / r.Kpd;
        load.Q = static_cast<double>(CalcReactivePower(float(Pin), float(load.Cos)));
        load.S = static_cast<double>(CalcFullPower(float(Pin), float(load.Q)));
        load.Tg = LoadFormulas::TanPhi(load.Cos);
        double I = CalcCurrent(n, float(r.Voltage), float(P), float(load.Cos), float(r.Kpd));
        if (intermittent)
            I = duty * I * 8.0 / 7.0;
        load.IStart = I * r.KIpyckEngine;
        split(load, n, source->PhaseCode, P, I);
        load.P = RoundTo2(P);
        load.LineP = RoundTo2(Pin);
        load.I = RoundTo2(I);
        load.KMechanism = r.KEngineMechanism;
        load.HasStart = true;
        writeTechnoLoad(load, GroupRowId);
    }
    RunProjectLoadCalculation();
}

void TETechnoHeater::CalcEquipmentLoad()
{
    ActivateModelBDEClient();
    const std::optional<TTechnoSource> source = readSource(GroupRowId);
    if (!source || !TechnoRatingsUsable(source->Ratings, false, false))
        return;
    const TTechnoRatings& r = source->Ratings;
    TTechnoLoad load;
    load.P = load.LineP = r.Power;
    load.Q = static_cast<double>(CalcReactivePower(float(load.P), 1.0f));
    load.S = static_cast<double>(CalcFullPower(float(load.P), float(load.Q)));
    load.I = CalcPhaseCurrent(r.CountPhase, float(load.S), float(r.Voltage));
    split(load, r.CountPhase, source->PhaseCode, load.P, load.I);
    writeTechnoLoad(load, GroupRowId);
    RunProjectLoadCalculation();
}

void TETechnoComplex::CalcEquipmentLoad()
{
    ActivateModelBDEClient();
    const std::optional<TTechnoSource> source = readSource(GroupRowId);
    if (!source || !TechnoRatingsUsable(source->Ratings, false, true))
        return;
    const TTechnoRatings& r = source->Ratings;
    TTechnoLoad load;
    load.Cos = r.CosConsumer;
    load.P = load.LineP = r.Power;
    load.Q = static_cast<double>(CalcReactivePower(float(load.P), float(load.Cos)));
    load.S = static_cast<double>(CalcFullPower(float(load.P), float(load.Q)));
    load.Tg = LoadFormulas::TanPhi(load.Cos);
    load.I = CalcPhaseCurrent(r.CountPhase, float(load.S), float(r.Voltage));
    load.IStart = load.I * r.KIpyckEngine;
    split(load, r.CountPhase, source->PhaseCode, load.P, load.I);
    load.KMechanism = 0.1;
    load.HasStart = true;
    writeTechnoLoad(load, GroupRowId);
    RunProjectLoadCalculation();
}
