#pragma once

// The passes every project read from its files takes before it is shown
// (MainForm_Project.cpp): a trunk's cable handed on to the runs an earlier
// version left without it, the board copies, the model read again once
// when a pass wrote a row, the journal and the cable rows of the bill of
// materials written anew, the fuse counts from the feeders; then the save
// points. Every open runs them after the load (TForm1::LoadProject); the
// benchmarks time them on their own.
void RunOpenPasses();
