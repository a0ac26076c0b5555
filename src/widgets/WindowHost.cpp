#include "widgets/WindowHost.h"

namespace {
TWindowHost* installedWindowHost = nullptr;
}

TWindowHost::~TWindowHost() = default;

TWindowHost& WindowHost()
{
    // Never freed: a window may still ask while the global objects go at exit.
    static TWindowHost* const withoutWindows = new TWindowHost;
    return installedWindowHost != nullptr ? *installedWindowHost : *withoutWindows;
}

void SetWindowHost(TWindowHost* host) { installedWindowHost = host; }
