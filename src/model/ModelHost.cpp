#include "model/ModelHost.h"

namespace {
TModelHost* installedHost = nullptr;
}  // namespace

TModelHost::~TModelHost() = default;

TModelHost& ModelHost()
{
    // Never freed: the model may still ask while global objects go at exit.
    static TModelHost* const withoutWindows = new TModelHost;
    return installedHost != nullptr ? *installedHost : *withoutWindows;
}

void SetModelHost(TModelHost* host) { installedHost = host; }

void RunProjectLoadCalculation() { ModelHost().RunLoadCalculation(); }
