#pragma once

// Installs the model's host of the program (model/ModelHost.h): it answers
// the model from the windows that exist at each call. Installed once, as the
// messages' reporter is, when the program's objects are created (before any
// of them); installing again changes nothing.
void InstallModelHost();
