// CalcLoadsSp on a generated project: a main switchboard of two sections
// with 20 outgoing feeders, each feeding a trunk of 5 switchboards with 10
// more hanging from its members (300 switchboards), about 5 000 groups of
// the three kinds. Target: under 100 ms per run.
#include "editing/EquipmentForm.h"
#include "calc/SpList.h"
#include "LoadBenchProject.h"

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

int main(int argc, char** argv) { return LoadBenchProject::RunLoadBenchmarks(argc, argv); }
