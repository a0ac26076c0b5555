// Loads of lighting and socket groups: the power and current of each phase
// the group's feeder loads, the group's design load, written into the
// group's row and its feeder's row, then the project-wide calculation.
#include "model/AEquipment_Groups.h"
#include "model/GroupCatalog.h"
#include "model/ModelHost.h"
#include "model/LoadFormulas.h"
#include "model/ModelRows.h"
#include "model/NetworkModel.h"

#include <algorithm>

using namespace ModelRows;

namespace {

// What one lighting or socket group puts on its feeder.
struct TGroupLoad {
    double P[3] = {0, 0, 0};  // kW on A, B, C
    double I[3] = {0, 0, 0};  // A on A, B, C
    int Count[3] = {0, 0, 0};
    double Pp = 0, Qp = 0, Sp = 0, Ip = 0;
};

struct TGroupInput {
    int GroupRowId = 0;
    int PoleCount = 0;
    double PowerPerCount = 0;  // kW of one luminaire or socket
    double Cos = 1.0;
};

// Loads phase `phase` with n of the group's items.
void loadPhase(TGroupLoad& load, const TGroupInput& in, int phase, int n)
{
    const double p = n * in.PowerPerCount;
    const double q = static_cast<double>(LoadFormulas::ReactivePower(float(p), float(in.Cos)));
    const double s = static_cast<double>(LoadFormulas::FullPower(float(p), float(q)));
    load.P[phase] = p;
    load.I[phase] = LoadFormulas::PhaseCurrent(1, float(s), 220.0f);
}

// The split by pole count and phase code. A pole count that does not fit
// the code (inconsistent catalogue data) loads nothing.
void splitGroup(TGroupLoad& load, const TGroupInput& in, int code, int nA, int nB, int nC)
{
    enum { A, B, C };
    load.Count[A] = nA;
    load.Count[B] = nB;
    load.Count[C] = nC;
    double pp = 0;
    if (in.PoleCount == 1 && code >= 1 && code <= 3) {
        const int phase = code - 1;
        loadPhase(load, in, phase, load.Count[phase]);
        // A single-phase line carries its own load: the phase rule's
        // 3 × the phase belongs to a board's sum over the phases.
        pp = load.P[phase];
    } else if (in.PoleCount == 2 && (code == 12 || code == 13 || code == 23)) {
        // The count of CountLampA goes to A when the pair holds A, else to C;
        // that of CountLampB to B when the pair holds B, else to C.
        const int first = code == 23 ? C : A;
        const int second = code == 13 ? C : B;
        loadPhase(load, in, first, nA);
        loadPhase(load, in, second, nB);
        load.Count[A] = load.Count[B] = load.Count[C] = 0;
        load.Count[first] = nA;
        load.Count[second] = nB;
        if (code == 12)
            load.Count[C] = nC;
        pp = 3 * std::max(load.P[first], load.P[second]);
    } else if (in.PoleCount == 3) {
        loadPhase(load, in, A, nA);
        loadPhase(load, in, B, nB);
        loadPhase(load, in, C, nC);
        pp = 3 * std::max({load.P[A], load.P[B], load.P[C]});
    }
    load.Pp = pp;
    // One- and two-pole groups take Q and S from the design load as three-pole ones do.
    load.Qp = static_cast<double>(LoadFormulas::ReactivePower(float(pp), float(in.Cos)));
    load.Sp = static_cast<double>(LoadFormulas::FullPower(float(pp), float(load.Qp)));
    load.Ip = std::max({load.I[A], load.I[B], load.I[C]});
}

// Steps 4-5: the counts and the feeder's phase code; false leaves every value 0.
bool computeGroupLoad(TGroupLoad& load, const TGroupInput& in)
{
    if (!locateRow(in.GroupRowId))
        return false;
    const int nA = intOf("CountLampA"), nB = intOf("CountLampB"), nC = intOf("CountLampC");
    const int fiderRow = intOf("idConnectionToFider");
    if (!locateRow(fiderRow))
        return false;
    const std::optional<int> code = ModelCatalog().FiderConnectionToPhase(intOf("idFiderTable"));
    if (!code)
        return false;
    splitGroup(load, in, *code, nA, nB, nC);
    return true;
}

void setFloat(const char* name, double value) { field(name)->SetAsFloat(value); }

// Steps 10-11; `withCos` for lighting groups.
void writeGroupLoad(const TGroupLoad& load, int groupRowId, bool withCos, double cos)
{
    TDataSet* t = table();
    int fiderRow = 0;
    if (locateRow(groupRowId)) {
        t->Edit();
        setFloat("Pp", load.Pp);
        setFloat("Qp", load.Qp);
        setFloat("Sp", load.Sp);
        setFloat("PowerA", load.P[0]);
        setFloat("PowerB", load.P[1]);
        setFloat("PowerC", load.P[2]);
        setFloat("Ip", load.Ip);
        setFloat("IA", load.I[0]);
        setFloat("IB", load.I[1]);
        setFloat("IC", load.I[2]);
        field("CountLampA")->SetAsInteger(load.Count[0]);
        field("CountLampB")->SetAsInteger(load.Count[1]);
        field("CountLampC")->SetAsInteger(load.Count[2]);
        if (withCos)
            setFloat("CosMain", cos);
        t->Post();
        fiderRow = intOf("idConnectionToFider");
    }
    if (fiderRow != 0 && locateRow(fiderRow)) {
        t->Edit();
        setFloat("Pp", load.Pp);
        setFloat("Ip", load.Ip);
        if (withCos) {
            setFloat("CosMain", cos);
            setLightingLineCos(cos);
        }
        t->Post();
    }
}

// A socket group's cos φ: the one its row holds for sockets under the
// project's method (RtmCos under RTM, which wins when both are on, else
// SpCos); 1 where none in (0, 1] is set. Its current is P/(U·cos φ), as a
// lighting group's is.
double socketCos(int groupRowId)
{
    const std::optional<TCalcMethodSwitches> method = ModelHost().CalcMethod();
    const char* name = method && method->Rtm ? "RtmCos" : "SpCos";
    if (!locateRow(groupRowId) || field(name)->IsNull())
        return 1.0;
    const double cos = floatOf(name);
    return cos > 0.0 && cos <= 1.0 ? cos : 1.0;
}

}  // namespace

int TELamp::GetPoleCount() { return GroupCatalog().FiderPoleCount(idFiderTable).value_or(0); }
int TERozetka::GetPoleCount() { return GroupCatalog().FiderPoleCount(idFiderTable).value_or(0); }
int TERozetka::GetPhaseCount() { return GroupCatalog().SocketPhaseCount(idConsumerTable).value_or(0); }

void TELamp::CalcLoads()
{
    ActivateModelBDEClient();
    TGroupInput in;
    in.GroupRowId = id;
    in.PoleCount = GetPoleCount();
    in.PowerPerCount = UnitPower * 0.001;  // W to kW
    in.Cos = CosMain;
    TGroupLoad load;
    computeGroupLoad(load, in);
    writeGroupLoad(load, id, true, CosMain);
    RunProjectLoadCalculation();
}

void TERozetka::CalcLoads()
{
    if (FindShield(ShieldId) == nullptr)
        return;
    ActivateModelBDEClient();
    TGroupInput in;
    in.GroupRowId = id;
    in.PoleCount = GetPoleCount();
    in.PowerPerCount = in.PoleCount == 3 && GetPhaseCount() == 3 ? UnitPower / 3.0 : UnitPower;
    in.Cos = socketCos(id);
    TGroupLoad load;
    computeGroupLoad(load, in);
    writeGroupLoad(load, id, false, CosMain);
    RunProjectLoadCalculation();
}
