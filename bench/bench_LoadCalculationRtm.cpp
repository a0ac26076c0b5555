// CalcLoadsRtm on the generated project of 300 switchboards and about
// 5 000 groups. Target: under 100 ms per run.
#include "editing/EquipmentForm.h"
#include "calc/RtmList.h"
#include "LoadBenchProject.h"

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

int main(int argc, char** argv) { return LoadBenchProject::RunLoadBenchmarks(argc, argv); }
