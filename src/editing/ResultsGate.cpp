#include "editing/ResultsGate.h"

#include "calc/EquipmentElectrics.h"
#include "calc/SelfStart.h"
#include "data/OpenProject.h"
#include "editing/EquipmentForm.h"
#include "model/ModelSources.h"
#include "model/RunSeal.h"
#include "platform/DataSet.h"

#include <QScopedValueRollback>

#include <optional>
#include <utility>

namespace {

// What the results were last worked out of.
struct TGateState {
    RunSeal::TState Rows;
    TCalcMethodSwitches Method;
    bool operator==(const TGateState&) const = default;
};

struct TGate {
    std::optional<TGateState> ranFor;
    TCalcFailures refused;  // the last loss run's refusals
    const TDataSet* loadsOf = nullptr;  // the rows a load run was made on
    std::optional<TGateState> loadsRanFor;  // what the last load run left
    quint64 runs = 0;
    bool running = false;
    bool lineEditOpen = false;
    // What the gate had run for when the open line edit began, if it was
    // current then and refused nothing; gone once its line run is done.
    std::optional<TGateState> lineEditFrom;
};

TGate& gate()
{
    static TGate g;
    return g;
}

TGateState gateStateNow() { return TGateState{RunSeal::Now(), OpenProject().Method}; }

bool rowsOpen()
{
    const TDataSet* rows = ModelBDEClient();
    return rows != nullptr && rows->Active();
}

// The run's order: every later step reads what the one before wrote (the
// loss of a line its design power, a start the losses and sums).
void runAll()
{
    TGate& g = gate();
    const QScopedValueRollback running(g.running, true);
    // A load run made since the rows last moved (the open's, the «ОК»'s
    // after a load edit) is not made again.
    if (Equipment != nullptr && g.loadsOf == ModelBDEClient() && g.loadsRanFor != gateStateNow()) {
        if (OpenProject().IsSp())
            Equipment->CalcLoadsSp();
        else if (OpenProject().IsRtm())
            Equipment->CalcLoadsRtm();
    }
    TCalcFailures refused;
    TEquipmentElectrics::CalcDisposableLossVoltages(refused);
    SelfStart::CalcEngineStart();
    g.refused = refused;
    ++g.runs;
    // Sealed after the run's own writes (loads, marks of the starts): the
    // results hold for the rows as the run left them.
    g.ranFor = gateStateNow();
}

}  // namespace

bool ResultsGate::IsCurrent()
{
    return !rowsOpen() || gate().ranFor == gateStateNow();
}

void ResultsGate::Current()
{
    TGate& g = gate();
    // Asked while it runs (a view refreshing in the event loop of a message
    // the run shows, a failed load run's): the run under way makes the
    // results, and the view, shown the rows half-way, is told of the run's
    // later writes as of any. A run inside it would show its message and
    // run again inside that, without end.
    if (!g.running && !IsCurrent())
        runAll();
}

void ResultsGate::CurrentTold()
{
    Current();
    if (rowsOpen())
        gate().refused.Show();
}

quint64 ResultsGate::Runs() { return gate().runs; }

void ResultsGate::KeepLoadsCurrent() { gate().loadsOf = ModelBDEClient(); }

void ResultsGate::CurrentWithLoads()
{
    KeepLoadsCurrent();
    Current();
}
void ResultsGate::LoadsRan() { gate().loadsRanFor = gateStateNow(); }

void ResultsGate::Forget()
{
    TGate& g = gate();
    g.ranFor.reset();
    g.refused = TCalcFailures();
    g.loadsOf = nullptr;
    g.loadsRanFor.reset();
}

ResultsGate::TLineEdit::TLineEdit()
{
    TGate& g = gate();
    if (g.lineEditOpen)
        return;
    owner_ = true;
    g.lineEditOpen = true;
    if (!g.running && rowsOpen() && g.ranFor == gateStateNow() && g.refused.IsEmpty())
        g.lineEditFrom = g.ranFor;
}

ResultsGate::TLineEdit::~TLineEdit()
{
    if (!owner_)
        return;
    TGate& g = gate();
    g.lineEditOpen = false;
    g.lineEditFrom.reset();
}

void ResultsGate::LineRan(const TCalcFailures& refused, bool line)
{
    TGate& g = gate();
    // Only the edit's first run, and only while nothing else ran the gate
    // since the edit began.
    const std::optional<TGateState> from = std::exchange(g.lineEditFrom, std::nullopt);
    if (line && from && g.ranFor == from && refused.IsEmpty() && !g.running && rowsOpen())
        g.ranFor = gateStateNow();
}
