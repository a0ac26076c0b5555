#pragma once

// Installs the scheme's host of the program (scheme/SchemePicture.h): it
// answers the scheme's users from the scheme window, the print preview and
// the main window that exist at each call. Installed once, beside the
// model's host, when the program's objects are created; installing again
// changes nothing.
void InstallSchemeHost();
