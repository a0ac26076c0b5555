#include "model/ModelHost.h"

namespace {
TModelHost* installedHost = nullptr;
}  // namespace

TModelHost::~TModelHost() = default;

TModelHost& ModelHost()
{
    static TModelHost withoutWindows;
    return installedHost != nullptr ? *installedHost : withoutWindows;
}

void SetModelHost(TModelHost* host) { installedHost = host; }

void RunProjectLoadCalculation() { ModelHost().RunLoadCalculation(); }
