#pragma once
// The main() of a benchmark over the whole program: offscreen, over the
// built runtime tree (the bases its private runtime copies), with the
// program's global objects. Nobody is there to answer a question or a
// message, and a run that waits on one measures nothing: any modal the
// program raises ends the run loudly, naming it.
#include "BenchExeDir.h"
#include "GlobalObjects.h"
#include "model/NetworkModel.h"
#include "platform/HugePageHeap.h"
#include "support/TestRuntime.h"
#include "widgets/Dialogs.h"
#include "BenchRun.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <functional>

// The script RunProgramBenchmarks installs while the benchmarks run: a
// benchmark whose step ends in a message the user answers (a refusal box)
// gives its answer here, and only one script can be installed.
inline Dialogs::Script*& ProgramScript()
{
    static Dialogs::Script* script = nullptr;
    return script;
}

// setUp builds the benchmarks' project once, before any of them runs.
// Called first thing in main: the heap is made as the program makes it
// (huge pages where the system has them, by starting again once), so a
// figure is the program's, not that of a heap the program never has.
inline int RunProgramBenchmarks(int argc, char** argv, const std::function<void(const TestRuntime&)>& setUp)
{
    HugePageHeap::StartWithHugePages(argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("KELVORA_RUNTIME"))
        qputenv("KELVORA_RUNTIME", BenchExeDir());
    // Qt sees only the program's name; the benchmark flags are Google Benchmark's.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    Dialogs::Script nobodyAnswers;
    ProgramScript() = &nobodyAnswers;
    TestRuntime runtime;
    CreateGlobalObjects();
    setUp(runtime);
    benchmark::Initialize(&argc, argv);
    const int status = RunBenchmarksOrFail();
    benchmark::Shutdown();
    ClearNetworkModel();
    DestroyGlobalObjects();
    ProgramScript() = nullptr;
    return status;
}
