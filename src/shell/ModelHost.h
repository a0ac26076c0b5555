#pragma once

// Installs the model's host of the program (model/ModelHost.h): it answers
// the model from the windows that exist at each call. Every window the
// model asks of calls it as it is created; installing again changes nothing.
void InstallModelHost();
