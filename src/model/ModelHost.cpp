/*
 * Keeps two process-wide slots, the installed host and the check before a run; each call reads its
 * slot anew, so installing another takes effect from the next call.
 */
#include "model/ModelHost.h"

#include <utility>

namespace {
TModelHost* installedHost = nullptr;

TModelBeforeRunCheck& beforeRunCheck()
{
    static TModelBeforeRunCheck check;
    return check;
}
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

void SetModelBeforeRunCheck(TModelBeforeRunCheck check) { beforeRunCheck() = std::move(check); }

void CheckModelBeforeRun(const char* run)
{
    // Calling an empty std::function throws, hence the test.
    if (beforeRunCheck())
        beforeRunCheck()(run);
}
