// A deep trunk: a riser of 50 and of 500 switchboards on one feeder of the
// main switchboard, each board with an input and four socket lines. Each
// benchmark times one operation on both risers in the same iteration and
// reports the median of their times, the ratio 500 : 50 and that ratio per
// feeder (the larger riser has 9,93 times the feeders). Target: every ratio
// under 10 (the trunk summed in linear time; ~100 when every feeder
// re-sums the chain above it) for the whole-network short-circuit and loss run
// (BM_RiserWholeRun), the minimum currents of every feeder after it
// (BM_RiserMinimumCurrents) and the set-up wizard's OK (BM_RiserWizardOk).
#include "GlobalObjects.h"
#include "editing/EquipmentForm.h"
#include "support/LoadProjectFixture.h"
#include "data/ProjectDatasets.h"
#include "normbase/dbBase.h"
#include "calc/EquipmentElectrics.h"
#include "calc/FiderShortCircuit.h"
#include "model/NetworkModel.h"
#include "setup/dbConsumer.h"
#include "support/ProjectBaseFile.h"
#include "support/TestRuntime.h"
#include "BenchProgram.h"

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using LoadProject::bde;
using LoadProject::row;
using LoadProject::set;

constexpr int kSmall = 50;
constexpr int kLarge = 500;
constexpr int kFiders = 4;
constexpr int kIterations = 7;

QVariantMap line(int parent, int index)
{
    return {{"Type", 2}, {"TypeFider", 2}, {"Parent", parent}, {"IndexOutFider", index}, {"ParentInFiderIndex", 0},
            {"TableName", "ElWire"}, {"idWireTable", 2}, {"LengthRoute", 25.0}, {"CountCable", 1},
            {"idFiderTable", 1}, {"dcComutation", 0}, {"isConnectionFider", true}, {"CountPhase", 3},
            {"Pp", 1.0}, {"Ip", 2.0}, {"SpCos", 0.85}, {"CosMain", 0.85}, {"PlannedLossVoltage", 5.0}};
}

int input(int parent, int connected, double pp)
{
    return row({{"Type", 2}, {"TypeFider", 1}, {"Parent", parent}, {"IndexInFider", 0},
                {"idConnectionToFider", connected}, {"idFiderTable", 1}, {"dcComutation", 0}, {"CountPhase", 3},
                {"Pp", pp}, {"SpCos", 0.85}, {"CosMain", 0.85}, {"TableName", "ElWire"}, {"idWireTable", 1},
                {"LengthRoute", 3.0}, {"CountCable", 1}, {"isConsumer", true}});
}

// A project of one riser of `boards` switchboards, its model built.
void buildRiser(int boards)
{
    ClearNetworkModel();
    bde()->Close();
    bde()->SetFieldDefs(ProjectDatasets::BDEClientFields());
    bde()->CreateDataSet();
    const int main = row({{"Type", 1}, {"MainShield", true}, {"Skz_Max", 200.0}, {"Skz_Min", 100.0},
                          {"CountInFider", 1}, {"CountOutFider", 1}, {"CountPhase", 3}, {"Alias", "ГРЩ"}});
    const int transformer = row({{"Type", 3}, {"Parent", main}, {"IndexTransformer", 0}, {"idTransformerTable", 1}});
    input(main, transformer, 600.0);
    const int feed = row(line(main, 0));
    int previous = main;
    int previousInput = 0;
    for (int k = 0; k < boards; ++k) {
        const int board = row({{"Type", 1}, {"CountInFider", 1}, {"CountOutFider", kFiders},
                               {"IndexFiderMainShield", 0}, {"CountPhase", 3}, {"LengthRoute", 3.0},
                               {"idWireTable", 1}, {"isMainMagistral", k == 0}, {"isMagistral", k != 0},
                               {"ParentShield", previous}, {"isConsumer", true}, {"Alias", "Щ"}});
        // Each input carries the boards from it down, as the load calculation writes it.
        const int in = input(board, k == 0 ? feed : 0, 0.4 * (boards - k));
        if (k == 0)
            set(feed, {{"idChild", board}, {"idConnectionToFider", in}});
        else
            set(previousInput, {{"idChild", board}});
        for (int f = 0; f < kFiders; ++f) {
            const int out = row(line(board, f));
            const int group = row({{"Type", 7}, {"Parent", board}, {"idConnectionToFider", out}, {"isConsumer", true}});
            set(out, {{"idConnectionToFider", group}, {"idChild", group}});
        }
        previous = board;
        previousInput = in;
    }
    BuildNetworkModel();
}

void bindBase(const TestRuntime& runtime)
{
    const QString base = CopyNewProjectBase(runtime, QStringLiteral("riser.mdb"));
    ExecuteOnBase(base, R"(
        INSERT INTO "ElWire" ("id", "Name", "ActiveResistanceMain", "ReactiveResistanceMain", "ActiveResistancePEN",
                              "ReactiveResistancePEN", "ContactResistanceKZ", "PossibleLongCurrent", "AmountVeins",
                              "CountAndSection", "SectionVein", "SectionVeinPEN")
            VALUES (1, 'ВВГ 5x95', 0.193, 0.06, 0.193, 0.06, 0.1, 240, 5, '5x95', 95, 95),
                   (2, 'ВВГ 3x2,5', 7.41, 0.092, 7.41, 0.092, -1, 27, 3, '3x2,5', 2.5, 2.5);
        INSERT INTO "CurrentKratnostScaleKz" ("id", "Scale") VALUES (1, 10);
        INSERT INTO "ElAutomat" ("id", "Name", "NominalCurrent", "CurrentChoice", "ChoiceType", "CurrentReleaseScale",
                                 "ActiveResistance", "InductiveResistance")
            VALUES (1, 'ВА-16', 16, 16, 0, 1, 5.5, 2.7);
        INSERT INTO "ElFider" ("id", "Name", "SafeAutomat") VALUES (1, 'Линия', 1);
        INSERT INTO "ElTransformer" ("id", "Name", "Power", "LossShortCircuit", "KzPower", "ActiveResistanceDirect",
                                     "ReactiveResistanceDirect", "ActiveResistanceNull", "ReactiveResistanceNull")
            VALUES (1, 'ТМГ-1000', 1000, 10.8, 5.5, 2.0, 8.5, 19.6, 60.6);
    )");
    BindProjectBase(base, QStringLiteral("RiserBase"));
}

// The whole-network run, which must calculate every feeder: a failure
// would stop the wizard's OK on its message.
bool wholeRun()
{
    TCalcFailures failures;
    TEquipmentElectrics::CalcDisposableLossVoltages(failures);
    return failures.IsEmpty();
}

// The minimum currents of every feeder, as the wizard's checks read them.
double minimumCurrents()
{
    double sum = 0.0;
    for (int s = 0; s < NetworkRoot->Shields.Count(); ++s) {
        TEEShield* shield = NetworkRoot->Shields[s];
        for (int f = 0; f < shield->OutFiders.Count(); ++f) {
            sum += CalcShortCircuitCurrent1(shield->OutFiders[f]).value_or(0.0);
            sum += CalcShortCircuitCurrent3Min(shield->OutFiders[f]).value_or(0.0);
        }
    }
    return sum;
}

// The middle one of the times taken: a single iteration of a few
// milliseconds moves by a tenth with whatever else the machine does, and
// the ratio of two such single times by whole units.
double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    const size_t n = times.size();
    return n == 0 ? 0.0 : n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2.0;
}

// The outgoing feeders of the model, each of which the operations calculate.
int feederCount()
{
    int count = 0;
    for (int s = 0; s < NetworkRoot->Shields.Count(); ++s)
        count += NetworkRoot->Shields[s]->OutFiders.Count();
    return count;
}

// Times `operation` on each riser (built, and `prepare`d, outside the
// timing), the two in turn in every iteration, and reports the median time
// of each and their ratio.
void timeBoth(benchmark::State& state, const std::function<void()>& prepare, const std::function<void()>& operation)
{
    std::vector<double> small, large;
    int feeders50 = 0, feeders500 = 0;
    for (auto _ : state) {
        double total = 0.0;
        for (int boards : {kSmall, kLarge}) {
            buildRiser(boards);
            if (!wholeRun()) {
                state.SkipWithError("the riser's run names feeders it could not calculate");
                return;
            }
            (boards == kSmall ? feeders50 : feeders500) = feederCount();
            prepare();
            QElapsedTimer clock;
            clock.start();
            operation();
            const double ms = clock.nsecsElapsed() / 1e6;
            (boards == kSmall ? small : large).push_back(ms);
            total += ms;
        }
        state.SetIterationTime(total / 1000.0);
    }
    const double ms50 = median(small), ms500 = median(large);
    if (ms50 <= 0.0) {
        state.SkipWithError("the riser of 50 boards took no measurable time");
        return;
    }
    state.counters["ms_50"] = ms50;
    state.counters["ms_500"] = ms500;
    state.counters["ratio"] = ms500 / ms50;
    // The time of a feeder at 500 boards to that at 50: 1 where the work is
    // linear and a feeder costs the same however deep the riser.
    if (feeders50 > 0 && feeders500 > 0)
        state.counters["per_feeder"] = ms500 / ms50 / (double(feeders500) / feeders50);
}

void BM_RiserWholeRun(benchmark::State& state)
{
    timeBoth(state, [] {}, [] { wholeRun(); });
}
BENCHMARK(BM_RiserWholeRun)->UseManualTime()->Iterations(kIterations)->Unit(benchmark::kMillisecond);

void BM_RiserMinimumCurrents(benchmark::State& state)
{
    timeBoth(state, [] {}, [] { benchmark::DoNotOptimize(minimumCurrents()); });
}
BENCHMARK(BM_RiserMinimumCurrents)->UseManualTime()->Iterations(kIterations)->Unit(benchmark::kMillisecond);

void BM_RiserWizardOk(benchmark::State& state)
{
    timeBoth(state, [] { AdjustmentParameter->show(); }, [] { AdjustmentParameter->Button1Click(); });
}
BENCHMARK(BM_RiserWizardOk)->UseManualTime()->Iterations(kIterations)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunProgramBenchmarks(argc, argv, bindBase);
}
