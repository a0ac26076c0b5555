// The network set-up wizard over a generated project of 300 switchboards and
// 3 000 feeders: the main switchboard feeds 30 trunks of ten switchboards,
// each with an input and nine outgoing feeders (breaker, cable, socket
// group). Targets: filling the wizard (tree, then the page of a trunk's last
// feeder with its calculations) under 200 ms; the check pass over all
// feeders (rating, short circuit, voltage loss, no grid) under 100 ms.
#include "GlobalObjects.h"
#include "editing/EquipmentForm.h"
#include "support/LoadProjectFixture.h"
#include "data/ProjectDatasets.h"
#include "normbase/dbBase.h"
#include "calc/FiderShortCircuit.h"
#include "model/AEquipment_Lookups.h"
#include "model/AEquipment_Records.h"
#include "model/NetworkModel.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"
#include "setup/dbConsumer.h"
#include "support/ProjectBaseFile.h"
#include "support/TestRuntime.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

using LoadProject::bde;
using LoadProject::row;
using LoadProject::set;

constexpr int kTrunks = 30;
constexpr int kTrunkLength = 10;
constexpr int kFiders = 9;

QVariantMap line(int parent, int index)
{
    return {{"Type", 2}, {"TypeFider", 2}, {"Parent", parent}, {"IndexOutFider", index}, {"ParentInFiderIndex", 0},
            {"TableName", "ElWire"}, {"idWireTable", 2}, {"LengthRoute", 25.0}, {"CountCable", 1},
            {"idFiderTable", 1}, {"dcComutation", 0}, {"isConnectionFider", true}, {"CountPhase", 3},
            {"Pp", 1.0}, {"Ip", 2.0}, {"SpCos", 0.85}, {"CosMain", 0.85}, {"PlannedLossVoltage", 5.0}};
}

int input(int parent, int connected)
{
    return row({{"Type", 2}, {"TypeFider", 1}, {"Parent", parent}, {"IndexInFider", 0},
                {"idConnectionToFider", connected}, {"idFiderTable", 1}, {"dcComutation", 0}, {"CountPhase", 3},
                {"Pp", 90.0}, {"SpCos", 0.85}, {"CosMain", 0.85}, {"TableName", "ElWire"}, {"idWireTable", 1},
                {"LengthRoute", 30.0}, {"CountCable", 1}, {"isConsumer", true}});
}

// Returns the row id of the last feeder of the last trunk's last switchboard.
int buildProject()
{
    bde()->Close();
    bde()->SetFieldDefs(ProjectDatasets::BDEClientFields());
    bde()->CreateDataSet();
    const int main = row({{"Type", 1}, {"MainShield", true}, {"Skz_Max", 200.0}, {"Skz_Min", 100.0},
                          {"CountInFider", 1}, {"CountOutFider", kTrunks}, {"CountPhase", 3}, {"Alias", "ГРЩ"}});
    const int transformer = row({{"Type", 3}, {"Parent", main}, {"IndexTransformer", 0}, {"idTransformerTable", 1}});
    input(main, transformer);
    int last = 0;
    for (int t = 0; t < kTrunks; ++t) {
        const int head = row(line(main, t));
        int previousInput = 0;
        int previous = main;
        for (int k = 0; k < kTrunkLength; ++k) {
            const int board = row({{"Type", 1}, {"CountInFider", 1}, {"CountOutFider", kFiders},
                                   {"IndexFiderMainShield", t}, {"CountPhase", 3}, {"LengthRoute", 30.0},
                                   {"idWireTable", 1}, {"isMainMagistral", k == 0}, {"isMagistral", k != 0},
                                   {"ParentShield", previous}, {"isConsumer", true}, {"Alias", "Щ"}});
            const int in = input(board, k == 0 ? head : 0);
            if (k == 0)
                set(head, {{"idChild", board}, {"idConnectionToFider", in}});
            else
                set(previousInput, {{"idChild", board}});
            for (int f = 0; f < kFiders; ++f) {
                last = row(line(board, f));
                const int group = row({{"Type", 7}, {"Parent", board}, {"idConnectionToFider", last},
                                       {"isConsumer", true}});
                set(last, {{"idConnectionToFider", group}, {"idChild", group}});
            }
            previous = board;
            previousInput = in;
        }
    }
    return last;
}

void bindBase(const TestRuntime& runtime)
{
    const QString base = CopyNewProjectBase(runtime, QStringLiteral("wizard.mdb"));
    ExecuteOnBase(base, R"(
        INSERT INTO "ElWire" ("id", "Name", "ActiveResistanceMain", "ReactiveResistanceMain", "ActiveResistancePEN",
                              "ReactiveResistancePEN", "ContactResistanceKZ", "PossibleLongCurrent", "AmountVeins",
                              "CountAndSection", "SectionVein", "SectionVeinPEN")
            VALUES (1, 'ВВГ 4x95', 0.32, 0.06, 1.28, 0.24, 0.1, 240, 4, '4x95', 95, 95),
                   (2, 'ВВГ 4x16', 1.0, 0.08, 2.0, 0.16, -1, 75, 4, '4x16', 16, 16);
        INSERT INTO "CurrentKratnostScaleKz" ("id", "Scale") VALUES (1, 10);
        INSERT INTO "ElAutomat" ("id", "Name", "NominalCurrent", "CurrentChoice", "ChoiceType", "CurrentReleaseScale",
                                 "ActiveResistance", "InductiveResistance")
            VALUES (1, 'ВА-100', 100, 80, 0, 1, 1.1, 0.5);
        INSERT INTO "ElFider" ("id", "Name", "SafeAutomat") VALUES (1, 'Линия', 1);
        INSERT INTO "ElTransformer" ("id", "Name", "Power", "LossShortCircuit", "KzPower", "ActiveResistanceDirect",
                                     "ReactiveResistanceDirect", "ActiveResistanceNull", "ReactiveResistanceNull")
            VALUES (1, 'ТМГ-1000', 1000, 10.8, 5.5, 2.0, 8.5, 19.6, 60.6);
    )");
    BindProjectBase(base, QStringLiteral("WizardBase"));
}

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
                passed += FiderChecks::StrictlyBelow(GetFiderLossVoltage(fider), GetFiderDisposableLossVoltage(fider));
            }
        }
    }
    state.counters["passed"] = passed;
}
BENCHMARK(BM_CheckPass)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    TestRuntime runtime;
    CreateGlobalObjects();
    bindBase(runtime);
    g_lastFider = buildProject();
    BuildNetworkModel();
    TCalcFailures failures;
    TEquipment::CalcDisposableLossVoltages(failures);
    if (!failures.IsEmpty())
        qWarning("%s", qPrintable(failures.Message().left(400)));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    ClearNetworkModel();
    DestroyGlobalObjects();
    return 0;
}
