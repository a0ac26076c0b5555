// The network set-up wizard over a generated project of 300 switchboards and
// 3 000 feeders: the main switchboard feeds 30 trunks of ten switchboards,
// each with an input and nine outgoing feeders (breaker, cable, socket
// group). Targets: filling the wizard (tree, then the page of a trunk's last
// feeder with its calculations) under 200 ms; the check pass over all
// feeders (rating, short circuit, voltage loss, no grid) under 100 ms and at
// most 12 times the filling in the same run (the machine varies; the ratio
// holds). The results gate asked with nothing moved against the whole run it
// makes once the rows moved, both in one iteration: counter `ratio` (asked /
// run) below 0,001, i.e. nothing measurable; a gate that runs with nothing
// moved, or does not run after a move, ends the benchmark with an error.
// The wizard filled again right after its «ОК» with nothing changed, on a
// project whose run refuses a line on every switchboard, runs nothing:
// counter `ratio` (that filling / the first filling after a move) below
// 0,5 (BM_FillAgainAfterOk).
//
// A value typed in the wizard costs what it changes: a route, a cable count,
// a cable and a breaker chosen on a trunk board's group line, whose subtree
// (its group) stays the same while the project grows from 300 to 1 000 and
// 2 000 switchboards (30, 100, 200 trunks). The line names a feeder set of
// its own: a breaker is chosen into the set, and a set every line named
// would carry the choice to every line of the project. Target: each typed value at 2 000
// switchboards within 50 ms of processor time (counter `ms`), and the ratio
// of its cost at a size to its cost at 300 switchboards (counter `ratio`,
// the machine varies, the ratio holds) close to 1. A value the page refuses,
// a chooser that is not asked, or a value that writes nothing to the line's
// row ends the benchmark with an error. Counter `next_ms`: the page of the
// line beside it selected next, in processor time; the typed value's own
// run is the gate's (the breaker keeps the line's three phases, in the
// line's own set), so that page runs no calculation (one that does ends
// the benchmark with an error).
#include "GlobalObjects.h"
#include "editing/EquipmentForm.h"
#include "editing/ResultsGate.h"
#include "model/ModelSources.h"
#include "platform/DataSet.h"
#include "support/LoadProjectFixture.h"
#include "data/ProjectDatasets.h"
#include "normbase/dbBase.h"
#include "calc/FiderShortCircuit.h"
#include "model/AEquipment_Lookups.h"
#include "model/AEquipment_Records.h"
#include "model/NetworkModel.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"
#include "boards/Shields.h"
#include "boards/Switch.h"
#include "equipment/Wire.h"
#include "normbase/RecData.h"
#include "setup/dbConsumer_Captions.h"
#include "setup/dbConsumer.h"
#include "support/ProjectBaseFile.h"
#include "support/TestRuntime.h"
#include "BenchProgram.h"
#include "WizardBenchProject.h"
#include "WizardTyping.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QtTest>

#include <algorithm>
#include <ctime>

#include <benchmark/benchmark.h>

namespace {

using namespace WizardBenchProject;

constexpr int kTrunks = 30;

int g_lastFider = 0;

void BM_FillWizard(benchmark::State& state)
{
    TTreeView* tree = AdjustmentParameter->TreeView1;
    TEEShield* target = FindFiderInModel(g_lastFider);
    for (auto _ : state) {
        AdjustmentParameter->FillNetworkTree(tree);
        for (TTreeNode* n = tree->GetFirstNode(); n != nullptr; n = n->GetNext())
            if (n->Object<TEEShield>() == target) {
                tree->SetSelected(n);
                break;
            }
    }
    if (AdjustmentParameter->cxVerticalGrid1->RowByCaption(QStringLiteral("Проверки")) == nullptr)
        state.SkipWithError("the page has no checks");
    state.counters["nodes"] = tree->Count();
}
BENCHMARK(BM_FillWizard)->Unit(benchmark::kMillisecond);

// The operations behind the check rows, for every feeder of the model.
void BM_CheckPass(benchmark::State& state)
{
    int passed = 0;
    for (auto _ : state) {
        passed = 0;
        for (int s = 0; s < NetworkRoot->Shields.Count(); ++s) {
            TEEShield* shield = NetworkRoot->Shields[s];
            for (int f = 0; f < shield->OutFiders.Count(); ++f) {
                TEFider* fider = shield->OutFiders[f];
                auto* device = dynamic_cast<TEAutomat*>(GetFiderSwitchDevice(fider));
                if (device == nullptr)
                    continue;
                const double ip = fider->GetIp();
                passed += FiderChecks::AtLeast(device->GetNominalCurrent(), ip);
                passed += FiderChecks::AtLeast(device->GetCurrentChoice(), ip);
                passed += FiderChecks::ReleaseBelowShortCircuit(device->GetReleaseCurrent(),
                                                                CalcShortCircuitCurrent1(fider));
                passed += FiderChecks::AtLeast(GetLineWirePermissibleCurrent(fider) * GetLineCableCount(fider), ip);
                const std::optional<double> loss = GetFiderLossVoltage(fider);
                passed += loss && FiderChecks::StrictlyBelow(*loss, GetFiderDisposableLossVoltage(fider));
            }
        }
    }
    state.counters["passed"] = passed;
}
BENCHMARK(BM_CheckPass)->Unit(benchmark::kMillisecond);

// The first element row's name changed and put back: the rows' version
// moves (a value stored as it stands is no change), and nothing a
// calculation reads is left changed.
bool touchRows()
{
    TDataSet* rows = ModelBDEClient();
    if (rows == nullptr || !rows->Active())
        return false;
    rows->First();
    TField* alias = rows->FieldByName(QStringLiteral("Alias"));
    const QString was = alias->AsString();
    const quint64 before = rows->DataVersion();
    for (const QString& value : {was + QStringLiteral("~"), was}) {
        rows->Edit();
        alias->SetAsString(value);
        rows->Post();
    }
    return rows->DataVersion() != before;
}

double msSince(const QElapsedTimer& t) { return double(t.nsecsElapsed()) / 1e6; }

// The whole run the gate makes after a move, then the gate asked again with
// nothing moved, in one iteration; `ratio` is asked / run.
void BM_GateNothingMovedAgainstRun(benchmark::State& state)
{
    double runMs = 0.0, askedMs = 0.0;
    QString fault;
    for (auto _ : state) {
        if (!touchRows()) {
            fault = QStringLiteral("the element rows did not move");
            break;
        }
        const quint64 before = ResultsGate::Runs();
        QElapsedTimer t;
        t.start();
        ResultsGate::Current();
        runMs = msSince(t);
        if (ResultsGate::Runs() != before + 1) {
            fault = QStringLiteral("the gate did not run after the rows moved");
            break;
        }
        t.restart();
        ResultsGate::Current();
        askedMs = msSince(t);
        if (ResultsGate::Runs() != before + 1)
            fault = QStringLiteral("the gate ran again with nothing moved");
        if (!fault.isEmpty())
            break;
    }
    state.counters["run_ms"] = runMs;
    state.counters["asked_ms"] = askedMs;
    state.counters["ratio"] = runMs > 0.0 ? askedMs / runMs : 0.0;
    if (fault.isEmpty() && runMs <= 0.0)
        fault = QStringLiteral("the run took no measurable time");
    if (!fault.isEmpty())
        state.SkipWithError(qPrintable(fault));
    else if (askedMs / runMs >= 0.001)
        state.SkipWithError(qPrintable(QStringLiteral("asked with nothing moved: %1 ms against the run's %2 ms")
                                           .arg(askedMs).arg(runMs)));
}
BENCHMARK(BM_GateNothingMovedAgainstRun)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The first line of every switchboard that feeds a group, its cable taken
// out (`refuse`) or given back: the loss run refuses each such line («не
// выбран кабель»), 300 at 300 switchboards.
bool refuseGroupLines(bool refuse)
{
    QList<int> lines;
    for (TEEShield* shield : NetworkRoot->Shields)
        if (shield->OutFiders.Count() > 0 && shield->OutFiders[0]->DownShield == nullptr)
            lines << shield->OutFiders[0]->RowId;
    for (const int id : lines)
        set(id, {{"TableName", refuse ? QString() : QStringLiteral("ElWire")}});
    return !lines.isEmpty();
}

// The benchmark's line's route typed anew, 25 and 26 m in turn: the rows
// move, and the run writes other figures.
void retypeRoute()
{
    static bool longer = false;
    longer = !longer;
    set(g_lastFider, {{"LengthRoute", longer ? 26.0 : 25.0}});
}

// The wizard filled as the menu fills it, the benchmark's line selected.
void fillWizard(TEEShield* target)
{
    TTreeView* tree = AdjustmentParameter->TreeView1;
    AdjustmentParameter->FillNetworkTree(tree);
    for (TTreeNode* n = tree->GetFirstNode(); n != nullptr; n = n->GetNext())
        if (n->Object<TEEShield>() == target) {
            tree->SetSelected(n);
            break;
        }
}

// --- Typed values on a line whose subtree is held constant ---

enum TypedKind { Route, Count, Cable, Breaker, TypedKinds };
const char* const kTypedNames[TypedKinds] = {"route", "count", "cable", "breaker"};

int g_boards = 0;         // switchboards of the project built
int g_typedLine = 0;      // the group line typed into
double g_msAt300[TypedKinds] = {};

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// On a project whose run refuses a line on every switchboard: the wizard
// filled after a route typed (it runs the whole calculation), filled again
// with nothing moved, then its «ОК» after another route (the run, the
// refusals told) and the wizard filled again. Counter `ratio` is that last
// filling over the first, each the least processor time of the
// iterations: below 0,5 (the filling after «ОК» runs nothing, about a
// fifth of the first at 300 switchboards; running the gate again, it was
// the first's). A filling after «ОК» that runs the gate, a first filling
// or an «ОК» that does not, or an «ОК» that tells no refusal ends the
// benchmark with an error. Under callgrind
// (the fillings alone: FillNetworkTree and the selection) the filling after
// «ОК» is the filling with nothing moved to within 1 %, and within 10 % of
// the filling of the build before the results gate.
void BM_FillAgainAfterOk(benchmark::State& state)
{
    TEEShield* target = FindFiderInModel(g_lastFider);
    QString fault = refuseGroupLines(true) ? QString() : QStringLiteral("no line to refuse");
    // Each figure the least of the iterations (the one a busy machine blurs least).
    double firstMs = 1e100, againMs = 1e100, afterOkMs = 1e100;
    qsizetype told = 0;
    for (auto _ : state) {
        if (!fault.isEmpty())
            break;
        retypeRoute();
        quint64 runs = ResultsGate::Runs();
        double t = cpuMs();
        fillWizard(target);
        firstMs = std::min(firstMs, cpuMs() - t);
        if (ResultsGate::Runs() != runs + 1) {
            fault = QStringLiteral("the first filling after a move did not run the gate");
            break;
        }
        t = cpuMs();
        fillWizard(target);
        againMs = std::min(againMs, cpuMs() - t);
        retypeRoute();
        const qsizetype asked = ProgramScript()->Asked().size();
        ProgramScript()->Answer(mrOk);  // the refused lines told at «ОК»
        runs = ResultsGate::Runs();
        AdjustmentParameter->Button1Click();
        told = ProgramScript()->Asked().size() - asked;
        if (ResultsGate::Runs() != runs + 1) {
            fault = QStringLiteral("«ОК» after a move did not run the gate");
            break;
        }
        runs = ResultsGate::Runs();
        t = cpuMs();
        fillWizard(target);
        afterOkMs = std::min(afterOkMs, cpuMs() - t);
        if (ResultsGate::Runs() != runs)
            fault = QStringLiteral("the filling after «ОК» with nothing changed ran the gate");
        if (!fault.isEmpty())
            break;
    }
    refuseGroupLines(false);
    state.counters["first_ms"] = firstMs;
    state.counters["again_ms"] = againMs;
    state.counters["after_ok_ms"] = afterOkMs;
    state.counters["ratio"] = firstMs > 0.0 ? afterOkMs / firstMs : 0.0;
    if (fault.isEmpty() && told != 1)
        fault = QStringLiteral("«ОК» told %1 messages for the one of the refused lines").arg(told);
    if (fault.isEmpty() && !(firstMs > 0.0 && firstMs < 1e99))
        fault = QStringLiteral("the filling took no measurable time");
    if (!fault.isEmpty())
        state.SkipWithError(qPrintable(fault));
    else if (afterOkMs / firstMs >= 0.5)
        state.SkipWithError(qPrintable(QStringLiteral("the filling after «ОК» took %1 ms against the first's %2 ms")
                                           .arg(afterOkMs).arg(firstMs)));
}
BENCHMARK(BM_FillAgainAfterOk)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The project of that many switchboards, the wizard shown on the page of
// the last trunk board's last group line.
QString projectOf(int boards)
{
    if (g_boards != boards) {
        AdjustmentParameter->hide();
        g_typedLine = buildProject(boards / kTrunkLength);
        set(g_typedLine, {{"idFiderTable", 2}});
        placeScheme();
        BuildNetworkModel();
        TCalcFailures failures;
        TEquipment::CalcDisposableLossVoltages(failures);
        // Drawn whole, as an open draws it: what a typed value draws in
        // place is drawn on the picture a user has.
        ShieldsForm->RedrawScheme(kSchemeStep, 5, QString());
        g_boards = boards;
        AdjustmentParameter->FillNetworkTree(AdjustmentParameter->TreeView1);
        AdjustmentParameter->show();
    }
    TEEShield* line = FindFiderInModel(g_typedLine);
    if (line == nullptr || !WizardTyping::SelectPage(line))
        return QStringLiteral("no page of the typed line");
    return {};
}

// The page's button pressed and the record of that name chosen in the
// chooser it opens.
QString choose(TTreeView* tree, const QString& table, const QString& name, const std::function<int()>& confirm,
               const std::function<void()>& press)
{
    bool asked = false, found = false;
    ProgramScript()->AnswerModal([&](QWidget*) {
        asked = true;
        for (TTreeNode* n = tree->GetFirstNode(); n != nullptr; n = n->GetNext())
            if (const RecData* d = n->Data<RecData>(); d != nullptr && d->Id != 0 && d->TableName == table
                                                      && n->Text() == name) {
                found = true;
                n->Select();
                return confirm();
            }
        return int(mrCancel);
    });
    press();
    QApplication::processEvents();
    if (!asked)
        return QStringLiteral("the chooser was not asked");
    return found ? QString() : QStringLiteral("the chooser has no «%1»").arg(name);
}

// One typed value of that kind; `turn` alternates it, so each one changes
// the line. The chooser offers the normative base's records.
QString typeValue(TypedKind kind, int turn)
{
    namespace Caption = AdjustmentCaption;
    const bool odd = turn % 2 != 0;
    switch (kind) {
    case Route:
        return WizardTyping::TypeInto(Caption::LengthRoute, odd ? QStringLiteral("26") : QStringLiteral("25"));
    case Count:
        return WizardTyping::TypeInto(Caption::CableCount, odd ? QStringLiteral("2") : QStringLiteral("1"));
    case Cable:
        return choose(WireForm->TreeView1, QStringLiteral("ElWire"),
                      odd ? QStringLiteral("ВВГнг 5x16") : QStringLiteral("ВВГнг 5x25"),
                      [] { WireForm->Button1Click(); return int(mrOk); },
                      [] { AdjustmentParameter->FiderCableButtonClick(); });
    case Breaker:
        return choose(SwitchForm->TreeViewSwitch, QStringLiteral("ElAutomat"),
                      odd ? QStringLiteral("ВА 3P C16") : QStringLiteral("ВА 3P C25"),
                      [] { SwitchForm->Button1Click(); return SwitchForm->ModalResult; },
                      [] { AdjustmentParameter->AutomatButtonClick(); });
    case TypedKinds:
        break;
    }
    return QStringLiteral("no such kind");
}

// What a typed value of that kind changes on the line, as the model reads it.
double lineFigure(TypedKind kind)
{
    auto* line = dynamic_cast<TEFider*>(FindFiderInModel(g_typedLine));
    if (line == nullptr)
        return -1.0;
    switch (kind) {
    case Route:
        return GetFiderLengthRoute(line);
    case Count:
        return GetLineCableCount(line);
    case Cable:
        return GetLineWirePermissibleCurrent(line);
    case Breaker:
        if (TECustomSwitch* device = GetFiderSwitchDevice(line))
            return device->GetNominalCurrent();
        return -1.0;
    case TypedKinds:
        break;
    }
    return -1.0;
}

void BM_TypedValue(benchmark::State& state)
{
    const auto kind = TypedKind(state.range(0));
    const int boards = int(state.range(1));
    state.SetLabel(kTypedNames[kind]);
    QString fault = projectOf(boards);
    int turn = 0;
    double ms = 0.0;
    double nextMs = 0.0;
    const TEEShield* neighbour = FindFiderInModel(g_typedLine - 2);
    if (fault.isEmpty() && neighbour == nullptr)
        fault = QStringLiteral("no line beside the typed one");
    for (auto _ : state) {
        if (!fault.isEmpty())
            break;
        const double before = lineFigure(kind);
        const double start = cpuMs();
        fault = typeValue(kind, ++turn);
        ms += cpuMs() - start;
        if (fault.isEmpty() && lineFigure(kind) == before)
            fault = QStringLiteral("the typed value left the line's figure at %1").arg(before);
        if (fault.isEmpty() && ProgramScript()->Pending() != 0)
            fault = QStringLiteral("an answer was left unasked");
        if (!fault.isEmpty())
            break;
        // The next page the user turns to: the typed value's own run is the
        // gate's, so it runs nothing.
        // Found before the clock starts: the walk is the benchmark's, not the page's.
        TTreeNode* node = WizardTyping::NodeOf(neighbour);
        if (node == nullptr) {
            fault = QStringLiteral("no node of the line beside");
            break;
        }
        const quint64 runs = ResultsGate::Runs();
        const double next = cpuMs();
        node->Select();
        QApplication::processEvents();
        nextMs += cpuMs() - next;
        if (ResultsGate::Runs() != runs)
            fault = QStringLiteral("the page after a typed %1 ran the whole calculation").arg(kTypedNames[kind]);
        if (fault.isEmpty())
            fault = projectOf(boards);
    }
    if (fault.isEmpty() && (turn == 0 || ms <= 0.0))
        fault = QStringLiteral("nothing measured");
    if (!fault.isEmpty()) {
        state.SkipWithError(qPrintable(fault));
        return;
    }
    ms /= turn;
    if (boards == 300)
        g_msAt300[kind] = ms;
    state.counters["ms"] = ms;
    state.counters["ratio"] = g_msAt300[kind] > 0.0 ? ms / g_msAt300[kind] : 0.0;
    state.counters["next_ms"] = nextMs / turn;
}
BENCHMARK(BM_TypedValue)
    ->ArgsProduct({{Route, Count, Cable, Breaker}, {300, 1000, 2000}})  // the kinds at each size in turn
    ->ArgNames({"kind", "boards"})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(4);

}  // namespace

int main(int argc, char** argv)
{
    return RunProgramBenchmarks(argc, argv, [](const TestRuntime& runtime) {
        bindBase(runtime);
        g_lastFider = buildProject(kTrunks);
        BuildNetworkModel();
        TCalcFailures failures;
        TEquipment::CalcDisposableLossVoltages(failures);
        if (!failures.IsEmpty())
            qWarning("%s", qPrintable(failures.Message().left(400)));
    });
}
