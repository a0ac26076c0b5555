#pragma once

// Creates the program's 45 windows and data modules once, in their fixed
// order, each global pointer set before its constructor runs. main() and
// the test fixture call this same function.
void CreateGlobalObjects();

// Frees them again, last created first.
void DestroyGlobalObjects();
