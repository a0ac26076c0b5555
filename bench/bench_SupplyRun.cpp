// The short-circuit and loss run over a large project and the refusal list
// it ends with.
//
// The project is generated as the open's bench projects are laid out: a
// tree of switchboards, three children to a board, each board with an
// input and 17 consumer groups on outgoing feeders with a cable and a fuse,
// every feeder with an ElFider record of its own; every group's feeder at a
// position of 3k+1 has no cable chosen, so the run refuses six feeders a
// board (12 000 at 2 000 boards) for their own lines.
//
// Targets (the machine varies; the ratios hold):
// - BM_ShortCircuitAndLossRun (the run of every feeder, as the scheme's and
//   the wizard's commands start it), timed at 2 000 and 1 000 boards by
//   turns, each on a project that holds a run's results (least processor
//   time of five each: `least_cpu_ms`, `half_cpu_ms`): the 2 000-board figure at most 2,2 × the 1 000-board
//   one (counter `growth`), and at least 3 × faster than the build before
//   the run's feed index and one read of the device table (this file run
//   by both builds by turns on the same machine).
// - BM_WizardOk (the set-up wizard's OK: the run and its refusal box): the
//   same growth, at most 2,2.
// - BM_RefusalList (refusals added, then the box's text and the whole
//   list made; causes all distinct or all shared): linear in the refusals,
//   each step of 4 × the refusals at most 4,6 × the time (counter `growth`).
//   Each turn starts with the processor's caches written over, as the
//   program makes the list once, after a run that read the whole project.
//   Turn after turn on the same rows, the 2 125 rows of the 1 000 refusals'
//   project stayed in the caches and the 8 500 of 4 000 did not (a
//   simulated 1 MB cache missed 2,6 times a refusal, then 9,7), and the
//   first step of the shared cause, whose refusal costs least, measured
//   4,3 to 5,2 while the instructions grow 3,99 × a step.
// A row that measured nothing (no feeder calculated, no refusal made, no
// box shown) fails the program.
#include "GlobalObjects.h"
#include "calc/EquipmentElectrics.h"
#include "data/ProjectDatasets.h"
#include "model/NetworkModel.h"
#include "setup/dbConsumer.h"
#include "support/LoadProjectFixture.h"
#include "support/ProjectBaseFile.h"
#include "support/TestRuntime.h"
#include "widgets/Dialogs.h"
#include "BenchProgram.h"
#include "BenchRun.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <time.h>

namespace {

using LoadProject::bde;
using LoadProject::row;
using LoadProject::set;

constexpr int kGroups = 17;
constexpr int kChildren = 3;
constexpr int kRuns = 7;
// Turns of each size in a growth row: the least of five holds where the
// least of three still caught a busy moment.
constexpr int kGrowthRuns = 5;

constexpr int kLargest = 2000;

int g_builtBoards = 0;

// One ElFider record per feeder of the largest project, read by the run: a
// fuse each. Written before the base is bound, as a project's base is.
void writeFiderRecords(const QString& base)
{
    ExecuteOnBase(base, QStringLiteral(R"(
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)
        INSERT INTO "ElFider" ("id", "Name", "IsSafeFuse", "SafeFuse") SELECT 1000 + i, 'Ф' || i, 1, 1 + i % 3 FROM n;
    )").arg(kLargest * (kGroups + 2)).toUtf8().constData());
}

QVariantMap fider(int parent, int purpose, int index, int number, bool cable)
{
    return {{"Type", ElementType::Fider}, {"TypeFider", purpose}, {"Parent", parent},
            {purpose == FiderPurpose::Input ? "IndexInFider" : "IndexOutFider", index}, {"ParentInFiderIndex", 0},
            {"idFiderTable", 1000 + number}, {"dcComutation", 3}, {"TableName", cable ? "ElWire" : ""},
            {"idWireTable", cable ? 1 + number % 3 : 0}, {"LengthRoute", 5.5 + number % 40}, {"CountCable", 1},
            {"CountPhase", 3}, {"Pp", 2.0}, {"SpCos", 0.9}, {"CosMain", 0.9}, {"PlannedLossVoltage", 5.0},
            {"isConnectionFider", true}, {"Name", QStringLiteral("Линия %1").arg(number)}};
}

// The project of `boards` switchboards in BDEClient, its model built.
void buildProject(int boards)
{
    if (g_builtBoards == boards)
        return;
    bde()->Close();
    bde()->SetFieldDefs(ProjectDatasets::BDEClientFields());
    bde()->CreateDataSet();
    int number = 0;
    QList<int> shields, inputs;
    for (int k = 0; k < boards; ++k) {
        const int shield = row({{"Type", ElementType::Shield}, {"MainShield", k == 0}, {"CountInFider", 1},
                                {"CountOutFider", kGroups + kChildren}, {"CountPhase", 3},
                                {"IndexFiderMainShield", k == 0 ? -1 : 0}, {"Skz_Max", 200.0}, {"Skz_Min", 100.0},
                                {"Alias", QStringLiteral("ЩР-%1").arg(k + 1)}});
        shields.append(shield);
        inputs.append(row(fider(shield, FiderPurpose::Input, 0, ++number, true)));
        for (int g = 0; g < kGroups; ++g) {
            const int out = row(fider(shield, FiderPurpose::Outgoing, g, ++number, g % 3 != 1));
            const int group = row({{"Type", ElementType::SocketGroup}, {"Parent", shield},
                                   {"idConnectionToFider", out}, {"CountPhase", 3}, {"Pp", 2.0},
                                   {"Alias", QStringLiteral("Гр. %1.%2").arg(k + 1).arg(g + 1)}});
            set(out, {{"idConnectionToFider", group}, {"idChild", group}});
        }
    }
    const int transformer = row({{"Type", 3}, {"Parent", shields[0]}, {"IndexTransformer", 0},
                                 {"idTransformerTable", 1}});
    set(inputs[0], {{"idConnectionToFider", transformer}});
    // The boards below the main one all hang from its first feeder's branch.
    for (int k = 1; k < boards; ++k) {
        const int parent = (k - 1) / kChildren;
        const int feed = row(fider(shields[parent], FiderPurpose::Outgoing, kGroups + (k - 1) % kChildren, ++number,
                                   true));
        set(feed, {{"idConnectionToFider", inputs[k]}, {"idChild", shields[k]}});
        set(inputs[k], {{"idConnectionToFider", feed}});
    }
    // The main board's branches: its first board feeder is branch 0.
    set(shields[0], {{"CountOutFider", kGroups + kChildren}});
    BuildNetworkModel();
    g_builtBoards = boards;
}

// The processor time of this thread, ms: on a machine others share, the
// wall time measures them too.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The least time of each row, to set the larger against the smaller.
std::map<std::string, double>& leastMs()
{
    static std::map<std::string, double> least;
    return least;
}

// Reads and writes more memory than the processor's caches hold, so that
// what a step reads comes from memory, as it does once after other work.
void writeOverTheCaches()
{
    static std::vector<long> over(size_t(8) << 20);  // 64 MB
    long sum = 0;
    for (long& value : over)
        sum += ++value;
    benchmark::DoNotOptimize(sum);
    benchmark::ClobberMemory();
}

// Times `step` kRuns times, each after the caches were written over; the
// least processor time in the row's counters, and its growth over the row
// of `smaller` (same name) when that one ran.
template <class Step>
void timeRuns(benchmark::State& state, const std::string& name, int smaller, Step step)
{
    double least = 1e100;
    for (auto _ : state) {
        writeOverTheCaches();
        const double start = threadCpuMs();
        step();
        least = std::min(least, threadCpuMs() - start);
    }
    leastMs()[name + '/' + std::to_string(state.range(0))] = least;
    state.counters["least_cpu_ms"] = least;
    const auto before = leastMs().find(name + '/' + std::to_string(smaller));
    if (smaller > 0 && before != leastMs().end())
        state.counters["growth"] = least / before->second;
}

// Times `step` on the project of the row's boards and on one of half as
// many, by turns: the least processor time of each size over kGrowthRuns
// turns, and their ratio (counter `growth`). Each project is built anew
// before its step and run once untimed first, so the step is timed on a
// project holding the results of a run, as a saved project does (not on
// rows it fills for the first time). A shared machine's load comes and
// goes over the seconds a row takes; by turns, both sizes meet the same
// moments of it, which a row of each size after the other does not.
// `step` answers what it measured (feeders refused, boxes shown): a timed
// step that measured nothing fails the row with `nothing`.
template <class Step>
void timeGrowth(benchmark::State& state, const char* nothing, Step step)
{
    const int boards = int(state.range(0));
    double least = 1e100, leastHalf = 1e100;
    int measured = 1;
    const auto timed = [&](int size, double& leastOfSize) {
        state.PauseTiming();
        buildProject(size);
        step();
        state.ResumeTiming();
        const double start = threadCpuMs();
        const int made = step();
        leastOfSize = std::min(leastOfSize, threadCpuMs() - start);
        measured = std::min(measured, made);
    };
    for (auto _ : state) {
        timed(boards / 2, leastHalf);
        timed(boards, least);
    }
    state.counters["least_cpu_ms"] = least;
    state.counters["half_cpu_ms"] = leastHalf;
    state.counters["growth"] = least / leastHalf;
    if (measured == 0)
        state.SkipWithError(nothing);
}

void BM_ShortCircuitAndLossRun(benchmark::State& state)
{
    timeGrowth(state, "the run refused nothing: the project is not the one measured", [] {
        TCalcFailures failures;
        TEquipmentElectrics::CalcDisposableLossVoltages(failures);
        return failures.Count();
    });
}
BENCHMARK(BM_ShortCircuitAndLossRun)->Arg(kLargest)->Iterations(kGrowthRuns)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WizardOk(benchmark::State& state)
{
    Dialogs::Script& script = *ProgramScript();
    timeGrowth(state, "the OK showed no refusal box", [&script] {
        const qsizetype before = script.Messages().size();
        script.Answer(mrOk);
        AdjustmentParameter->Button1Click();
        return int(script.Messages().size() - before);
    });
}
BENCHMARK(BM_WizardOk)->Arg(kLargest)->Iterations(kGrowthRuns)->Unit(benchmark::kMillisecond)->UseRealTime();

// Refusals on feeders of boards of eight, the rows in BDEClient (the list
// names each feeder by its group and board).
QList<int> refusedFiders(int count)
{
    bde()->Close();
    bde()->SetFieldDefs(ProjectDatasets::BDEClientFields());
    bde()->CreateDataSet();
    g_builtBoards = 0;
    QList<int> fiders;
    int shield = 0;
    for (int i = 0; i < count; ++i) {
        if (i % 8 == 0)
            shield = row({{"Type", ElementType::Shield}, {"Alias", QStringLiteral("ЩР-%1").arg(i / 8 + 1)}});
        const int out = row({{"Type", ElementType::Fider}, {"TypeFider", FiderPurpose::Outgoing}, {"Parent", shield},
                             {"Name", QStringLiteral("Линия %1").arg(i)}});
        const int group = row({{"Type", ElementType::SocketGroup}, {"Parent", shield},
                               {"Alias", QStringLiteral("Кв. %1").arg(i)}});
        set(out, {{"idConnectionToFider", group}});
        fiders.append(out);
    }
    return fiders;
}

void refusalList(benchmark::State& state, bool distinct)
{
    const int count = int(state.range(0));
    const QList<int> fiders = refusedFiders(count);
    qsizetype made = 0;
    timeRuns(state, distinct ? "distinct" : "shared", count / 4, [&] {
        TCalcFailures failures;
        for (const int id : fiders)
            failures.Add(id, distinct ? QStringLiteral("для линии фидера «Линия %1» не выбран кабель").arg(id)
                                      : QStringLiteral("для линии фидера «Линия ЩР» не выбран кабель"));
        made = failures.Message().size();
    });
    state.counters["refusals"] = count;
    if (made == 0)
        state.SkipWithError("no refusal list was made");
}

void BM_RefusalListDistinctCauses(benchmark::State& state) { refusalList(state, true); }
void BM_RefusalListSharedCause(benchmark::State& state) { refusalList(state, false); }
BENCHMARK(BM_RefusalListDistinctCauses)->Arg(1000)->Arg(4000)->Arg(16000)->Iterations(kRuns)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RefusalListSharedCause)->Arg(1000)->Arg(4000)->Arg(16000)->Iterations(kRuns)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    return RunProgramBenchmarks(argc, argv, [](const TestRuntime& runtime) {
        const QString base = CopyNewProjectBase(runtime, QStringLiteral("supplyrun.mdb"));
        writeFiderRecords(base);
        ExecuteOnBase(base, R"(
            INSERT INTO "ElWire" ("id", "Name", "ActiveResistanceMain", "ReactiveResistanceMain",
                                  "ActiveResistancePEN", "ReactiveResistancePEN", "ContactResistanceKZ")
                VALUES (1, 'АВВГ 4x16', 1.91, 0.078, 1.91, 0.078, -1), (2, 'АВВГ 4x25', 1.2, 0.062, 1.2, 0.062, -1),
                       (3, 'АВВГ 4x50', 0.641, 0.06, 0.641, 0.06, -1);
            INSERT INTO "ElFuze" ("id", "Name", "ActiveResistance") VALUES (1, 'ПН2-100', 0.95), (2, 'ПН2-200', 0.575),
                                                                        (3, 'ПН2-300', 0.3427);
            INSERT INTO "ElTransformer" ("id", "Name", "Power", "LossShortCircuit", "KzPower", "ActiveResistanceDirect",
                                         "ReactiveResistanceDirect", "ActiveResistanceNull", "ReactiveResistanceNull")
                VALUES (1, 'ТМГ-1000', 1000, 10.8, 5.5, 2.0, 8.5, 19.6, 60.6);
        )");
        BindProjectBase(base, QStringLiteral("SupplyRunBase"));
    });
}
