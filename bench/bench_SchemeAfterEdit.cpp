// The scheme after a value typed in the set-up wizard, the scheme shown: a
// route or a cable count typed on a trunk board's group line of the
// wizard's benchmark project (300, 1 000 and 2 000 switchboards, 30, 100
// and 200 trunks of ten boards laid out in rows, each board's nine group
// lines below it), then the scheme brought to the rows as the wizard brings
// it once the edit is done (`RedrawSchemeIfStale`, way:0) or the whole
// redraw it replaced (way:1), in processor time (counter `ms`).
//
// Target: the update at 2 000 switchboards within 2 ms of processor time
// (counter `ms`), and growing with what the value changed, not with the
// project: its time against its time at 300 switchboards (counter `ratio`;
// the machine varies, the ratio holds) below 2. Measured (a busy machine,
// route / count): the update 0,11 / 0,09 ms at 300 and 0,16 / 0,13 ms at
// 2 000 (ratio 1,5 / 1,4; about 80 000 instructions at 300 under
// callgrind, one group drawn again); the whole redraw it replaced 18 ms at
// 300 and 204 / 183 ms at 2 000 (ratio 11 / 10; 110 million instructions
// at 300). A value that leaves the scheme current (nothing to measure), an
// update that asks the whole redraw for a typed value, or one that draws
// nothing, ends the benchmark with an error.
#include "GlobalObjects.h"
#include "boards/Shields.h"
#include "data/ProjectDatasets.h"
#include "editing/EquipmentForm.h"
#include "model/AEquipment_Lookups.h"
#include "model/NetworkModel.h"
#include "scheme/SchemePicture.h"
#include "scheme/SchemeUpdate.h"
#include "setup/dbConsumer.h"
#include "setup/dbConsumer_Captions.h"
#include "shell/MainForm.h"
#include "BenchProgram.h"
#include "WizardBenchProject.h"
#include "WizardTyping.h"

#include <QApplication>

#include <ctime>

#include <benchmark/benchmark.h>

namespace {

using namespace WizardBenchProject;

enum TypedKind { Route, Count, TypedKinds };
const char* const kTypedNames[TypedKinds] = {"route", "count"};
enum Way { Update, Whole, Ways };
const char* const kWayNames[Ways] = {"update", "whole redraw"};

// The program's scheme host, asked through a host whose window shows only
// while the benchmark says so: the typed value's own follow-up finds the
// scheme hidden and leaves the picture stale for the measured call.
class TimedSchemeHost : public TSchemeHost {
public:
    explicit TimedSchemeHost(TSchemeHost& program) : program_(program) {}
    bool Shows = true;
    bool SchemeShows() override { return Shows && program_.SchemeShows(); }
    void ShowScheme() override { program_.ShowScheme(); }
    void ClosePreview() override { program_.ClosePreview(); }
    void ProjectTreeClosed() override { program_.ProjectTreeClosed(); }
    void RedrawScheme() override { program_.RedrawScheme(); }

private:
    TSchemeHost& program_;
};

TimedSchemeHost* g_host = nullptr;
int g_boards = 0;
int g_typedLine = 0;
double g_msAt300[TypedKinds][Ways] = {};

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The project of that many switchboards laid out, its scheme drawn whole
// and shown, the wizard on the page of the last trunk board's last group line.
QString projectOf(int boards)
{
    if (g_boards != boards) {
        AdjustmentParameter->hide();
        g_typedLine = buildProject(boards / kTrunkLength);
        placeScheme();
        BuildNetworkModel();
        TCalcFailures failures;
        TEquipment::CalcDisposableLossVoltages(failures);
        g_boards = boards;
        g_host->Shows = true;
        ShieldsForm->RedrawScheme(kSchemeStep, 5, QString());
        Form1->show();
        AdjustmentParameter->FillNetworkTree(AdjustmentParameter->TreeView1);
        AdjustmentParameter->show();
        if (!SchemeHost().SchemeShows())
            return QStringLiteral("the scheme does not show");
    }
    TEEShield* line = FindFiderInModel(g_typedLine);
    if (line == nullptr || !WizardTyping::SelectPage(line))
        return QStringLiteral("no page of the typed line");
    return {};
}

// One typed value of that kind; `turn` alternates it, so each one changes the line.
QString typeValue(TypedKind kind, int turn)
{
    namespace Caption = AdjustmentCaption;
    const bool odd = turn % 2 != 0;
    if (kind == Route)
        return WizardTyping::TypeInto(Caption::LengthRoute, odd ? QStringLiteral("26") : QStringLiteral("25"));
    return WizardTyping::TypeInto(Caption::CableCount, odd ? QStringLiteral("2") : QStringLiteral("1"));
}

// The scheme brought to the rows after one typed value, measured; empty,
// else why it could not be.
QString measureOne(TypedKind kind, Way way, int turn, double& ms, int& groups)
{
    g_host->Shows = false;
    QString fault = typeValue(kind, turn);
    g_host->Shows = true;
    if (!fault.isEmpty())
        return fault;
    if (ProgramScript()->Pending() != 0)
        return QStringLiteral("an answer was left unasked");
    if (!SchemePicture->Stale())
        return QStringLiteral("the typed value left the scheme current");
    const SchemeUpdate::TPlan plan = SchemeUpdate::PlanFor(*SchemePicture);
    if (way == Update && plan.Whole)
        return QStringLiteral("the typed value asks the whole redraw");
    if (way == Update && plan.Groups.isEmpty())
        return QStringLiteral("the typed value asks nothing drawn");
    groups = int(plan.Groups.size());
    const double start = cpuMs();
    if (way == Update)
        RedrawSchemeIfStale();
    else
        SchemeHost().RedrawScheme();
    ms += cpuMs() - start;
    if (SchemePicture->Stale())
        return QStringLiteral("the scheme was left stale");
    return {};
}

void BM_SchemeAfterTypedValue(benchmark::State& state)
{
    const auto kind = TypedKind(state.range(0));
    const auto way = Way(state.range(1));
    const int boards = int(state.range(2));
    state.SetLabel(QStringLiteral("%1, %2").arg(kTypedNames[kind], kWayNames[way]).toStdString());
    QString fault = projectOf(boards);
    int turn = 0;
    int groups = 0;
    double ms = 0.0;
    for (auto _ : state) {
        if (!fault.isEmpty())
            break;
        fault = measureOne(kind, way, ++turn, ms, groups);
    }
    if (fault.isEmpty() && (turn == 0 || ms <= 0.0))
        fault = QStringLiteral("nothing measured");
    if (!fault.isEmpty()) {
        state.SkipWithError(qPrintable(fault));
        return;
    }
    ms /= turn;
    if (boards == 300)
        g_msAt300[kind][way] = ms;
    state.counters["ms"] = ms;
    state.counters["groups"] = groups;
    state.counters["ratio"] = g_msAt300[kind][way] > 0.0 ? ms / g_msAt300[kind][way] : 0.0;
}
BENCHMARK(BM_SchemeAfterTypedValue)
    ->ArgsProduct({{Route, Count}, {Update, Whole}, {300, 1000, 2000}})  // 300 first at each kind and way
    ->ArgNames({"kind", "way", "boards"})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(4);

}  // namespace

int main(int argc, char** argv)
{
    return RunProgramBenchmarks(argc, argv, [](const TestRuntime& runtime) {
        bindBase(runtime);
        static TimedSchemeHost host(SchemeHost());
        g_host = &host;
        SetSchemeHost(&host);
    });
}
