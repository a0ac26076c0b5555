#pragma once

// Installs the windows' host of the program (widgets/WindowHost.h): it opens
// the windows that exist at each call. Installed once, beside the model's and
// the scheme's hosts, when the program's objects are created; installing
// again changes nothing.
void InstallWindowHost();
