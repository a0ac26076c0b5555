#pragma once

// Marks the open project changed: Save enabled, not saved. Every command
// that changes the project ends with it; no main window, nothing happens.
void MarkProjectModified();
