// CalcLoadsRtm on the generated project of 300 switchboards and about
// 5 000 groups. Target: under 100 ms per run.
#include "GlobalObjects.h"
#include "calc/EquipmentForm.h"
#include "calc/RtmList.h"
#include "data/ApplicationBases.h"
#include "data/ProjectDatasets.h"
#include "data/dbBase.h"
#include "platform/ClientDataSet.h"
#include "LoadBenchProject.h"
#include "support/ProjectBaseFile.h"
#include "support/TestRuntime.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

using namespace LoadBenchProject;

void BM_CalcLoadsRtm(benchmark::State& state)
{
    buildProject();
    for (auto _ : state)
        Equipment->CalcLoadsRtm();
    state.counters["roots"] = double(Equipment->RtmResults ? Equipment->RtmResults->size() : 0);
}
BENCHMARK(BM_CalcLoadsRtm)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TestRuntime runtime;
    CreateGlobalObjects();
    bindBase(runtime);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DestroyGlobalObjects();
    return 0;
}
