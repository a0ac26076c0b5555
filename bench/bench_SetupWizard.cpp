// The network set-up wizard over a generated project of 300 switchboards and
// 3 000 feeders: the main switchboard feeds 30 trunks of ten switchboards,
// each with an input and nine outgoing feeders (breaker, cable, socket
// group). Targets: filling the wizard (tree, then the page of a trunk's last
// feeder with its calculations) under 200 ms; the check pass over all
// feeders (rating, short circuit, voltage loss, no grid) under 100 ms and at
// most 12 times the filling in the same run (the machine varies; the ratio
// holds).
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
#include "BenchProgram.h"
#include "WizardBenchProject.h"

#include <QApplication>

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
