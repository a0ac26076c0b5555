// The minimum short-circuit currents of a generated project of 1 000
// switchboards and 10 000 feeders (the set-up wizard's project with 100
// trunks of ten switchboards; PVC and XLPE cables). The cold short-circuit
// run walks every feeder's supply path once and sums it both cold and with
// the conductors heated by the fault; the minimum-current rows (the
// three-phase minimum and the single-phase arc current the wizard shows for
// each feeder) then read the heated sums of that walk. Target: the
// minimum-current rows within 2 times the cold run (counter `ratio` of
// BM_MinimumCurrentsAgainstRun, both measured in the same iteration).
// BM_MinimumCurrentRowsWalked times the rows after a model build, when
// every feeder walks its path again (each catalogue record read once per
// walk).
#include "GlobalObjects.h"
#include "calc/EquipmentElectrics.h"
#include "calc/FiderShortCircuit.h"
#include "calc/TrunkChain.h"
#include "model/AEquipment_Network.h"
#include "model/CatalogRecords.h"
#include "model/NetworkModel.h"
#include "support/TestRuntime.h"
#include "BenchProgram.h"
#include "WizardBenchProject.h"

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace {

constexpr int kTrunks = 100;

// Every feeder of the model: the outgoing feeders and the inputs.
QList<TEFider*> everyFider()
{
    QList<TEFider*> fiders;
    for (int s = 0; s < NetworkRoot->Shields.Count(); ++s) {
        TEEShield* shield = NetworkRoot->Shields[s];
        for (int f = 0; f < shield->InFiders.Count(); ++f)
            fiders.append(shield->InFiders[f]);
        for (int f = 0; f < shield->OutFiders.Count(); ++f)
            fiders.append(shield->OutFiders[f]);
    }
    return fiders;
}

// As the whole-network run walks them: each catalogue record read once and
// each trunk summed once for all its members.
int shortCircuitRun(const QList<TEFider*>& fiders)
{
    const TCatalogRun run;
    const TTrunkChainRun trunks;
    int calculated = 0;
    for (TEFider* f : fiders)
        calculated += TEquipmentElectrics::CalcShortCircuit(f->GetRowId()) ? 1 : 0;
    return calculated;
}

// The two minimum-current rows of every feeder; how many gave a number.
int minimumCurrentRows(const QList<TEFider*>& fiders)
{
    int shown = 0;
    for (TEFider* f : fiders) {
        shown += CalcShortCircuitCurrent3Min(f).has_value() ? 1 : 0;
        shown += CalcShortCircuitCurrent1(f).has_value() ? 1 : 0;
    }
    return shown;
}

void BM_ShortCircuitRun(benchmark::State& state)
{
    const QList<TEFider*> fiders = everyFider();
    int calculated = 0;
    for (auto _ : state)
        calculated = shortCircuitRun(fiders);
    state.counters["feeders"] = fiders.size();
    if (calculated == 0)
        state.SkipWithError("no feeder was calculated");
}
BENCHMARK(BM_ShortCircuitRun)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MinimumCurrentRows(benchmark::State& state)
{
    const QList<TEFider*> fiders = everyFider();
    shortCircuitRun(fiders);
    int shown = 0;
    for (auto _ : state)
        shown = minimumCurrentRows(fiders);
    state.counters["rows"] = shown;
    if (shown == 0)
        state.SkipWithError("no minimum current was shown");
}
BENCHMARK(BM_MinimumCurrentRows)->Unit(benchmark::kMillisecond)->UseRealTime();

// The run and the rows in one iteration; `ratio` is rows / run.
void BM_MinimumCurrentsAgainstRun(benchmark::State& state)
{
    const QList<TEFider*> fiders = everyFider();
    double runMs = 0.0, rowsMs = 0.0;
    int shown = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        shortCircuitRun(fiders);
        runMs = double(t.nsecsElapsed()) / 1e6;
        t.restart();
        shown = minimumCurrentRows(fiders);
        rowsMs = double(t.nsecsElapsed()) / 1e6;
    }
    state.counters["run_ms"] = runMs;
    state.counters["rows_ms"] = rowsMs;
    state.counters["ratio"] = runMs > 0.0 ? rowsMs / runMs : 0.0;
    if (shown == 0)
        state.SkipWithError("no minimum current was shown");
}
BENCHMARK(BM_MinimumCurrentsAgainstRun)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MinimumCurrentRowsWalked(benchmark::State& state)
{
    int shown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BuildNetworkModel();
        const QList<TEFider*> fiders = everyFider();
        state.ResumeTiming();
        shown = minimumCurrentRows(fiders);
    }
    state.counters["rows"] = shown;
    if (shown == 0)
        state.SkipWithError("no minimum current was shown");
}
BENCHMARK(BM_MinimumCurrentRowsWalked)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    return RunProgramBenchmarks(argc, argv, [](const TestRuntime& runtime) {
        WizardBenchProject::bindBase(runtime);
        WizardBenchProject::buildProject(kTrunks);
        BuildNetworkModel();
    });
}
