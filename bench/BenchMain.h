#pragma once
// The main() of a benchmark program whose benchmarks need only a Qt
// application: offscreen, over the built runtime tree unless told otherwise.
#include "BenchExeDir.h"
#include <QApplication>
#include <QByteArray>

#include "BenchRun.h"

#include <benchmark/benchmark.h>

inline int RunQtBenchmarks(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("KELVORA_RUNTIME"))
        qputenv("KELVORA_RUNTIME", BenchExeDir());
    // Qt sees only the program's name; the benchmark flags are Google Benchmark's.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    const int status = RunBenchmarksOrFail();
    benchmark::Shutdown();
    return status;
}
