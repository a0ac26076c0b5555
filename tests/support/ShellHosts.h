#pragma once
// For tests that create windows without the program's objects: the shell's
// hosts that the model and the scheme ask (CreateGlobalObjects installs
// them before any window). Each answers from the windows that exist at the
// question, so installing them changes nothing while the windows are
// missing. Link ${KELVORA_ALL_MODULES}.
#include "shell/ModelHost.h"
#include "shell/SchemeHost.h"
#include "shell/WindowHost.h"

inline void InstallShellHosts()
{
    InstallModelHost();
    InstallSchemeHost();
    InstallWindowHost();
}
