// CalcLoadsSp on a generated project: a main switchboard of two sections
// with 20 outgoing feeders, each feeding a trunk of 5 switchboards with 10
// more hanging from its members (300 switchboards), about 5 000 groups of
// the three kinds. Target: under 100 ms per run.
#include "GlobalObjects.h"
#include "calc/EquipmentForm.h"
#include "calc/SpList.h"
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

void BM_CalcLoadsSp(benchmark::State& state)
{
    buildProject();
    for (auto _ : state)
        Equipment->CalcLoadsSp();
    state.counters["roots"] = double(Equipment->SpResults ? Equipment->SpResults->size() : 0);
}
BENCHMARK(BM_CalcLoadsSp)->Unit(benchmark::kMillisecond);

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
