#pragma once

#include <functional>

// The passes every project read from its files takes before it is shown
// (MainForm_Project.cpp): a trunk's cable handed on to the runs an earlier
// version left without it, the board copies, the model read again once
// when a pass wrote a row, the journal and the cable rows of the bill of
// materials written anew, the fuse counts from the feeders; then the save
// points. Every open runs them after the load (TForm1::LoadProject); the
// benchmarks time them on their own: `done`, when given, is told the name
// of each pass as it ends (the model's reread only when it ran).
using OpenPassDone = std::function<void(const char* pass)>;

void RunOpenPasses(const OpenPassDone& done = {});
