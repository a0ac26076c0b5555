#pragma once
// The one gate between the element rows and whatever shows a calculated
// figure. A view asks it for results current for the rows as they stand
// before it shows any: the set-up wizard's page (when it is built, when a
// node is selected, and when the rows move under it), the load tables,
// form F202-90, the cable journal and the bill. The gate keeps the state it
// last ran for (the run's seal RunSeal::Now: the rows' version and the
// catalogue's generation; and the calculation method, which the rows do not
// hold) and, when that moved, runs the whole calculation in the run's
// order: the loads under the project's method (once a load run was made on
// the rows: the open makes one; results a test put in place by hand are
// not the gate's to replace), the losses and short circuits, the motor
// starts with the group self-start. It seals after its
// own writes, so it runs nothing when asked again with nothing moved, nor
// when asked while it runs (from a message its run shows). A view writes
// no row of a result except through it.
#include <QtGlobal>

class TCalcFailures;

namespace ResultsGate {

// Results current for the rows as they stand; quiet: what the loss run
// refuses reads «—» where it is shown, its message waits for Told.
void Current();
// As Current, then the loss run's message of the refused feeders (those of
// the run just made, or of the last one when nothing moved): the set-up
// wizard's «ОК».
void CurrentTold();
// Whether nothing moved since the gate last ran (nothing to run).
bool IsCurrent();
// How many times the gate ran since the program started (tests and the
// benchmark tell a run from none by it).
quint64 Runs();
// The loads of the element rows as they are installed are the gate's to
// keep current from now on: a load run was made on them (the load
// calculations call it), or a command asks for loads (the method switch).
void KeepLoadsCurrent();
// A command that shows loads (the method switch, «Обновить схему»): the
// loads kept current from now on, and the results brought current.
void CurrentWithLoads();
// A load run has just written the loads of the rows as they stand (sealed
// after its writes): while nothing moves, the gate's next run takes them
// as they are and starts at the losses.
void LoadsRan();
// Everything the gate kept forgotten (the load results went with their
// window): the next ask runs, the loads only once they are kept again.
void Forget();

// A value typed in the set-up wizard that runs itself what its rows can
// move: a route, a cable count, a chosen cable (its line's scope, as the
// whole run works it, and the self-start; LineScope), a device of a feeder
// set only its line names that keeps the phase count (the line's branch
// and its self-start). Made before the edit writes anything. While it
// lives, its first line run (LineRan) is taken as the gate's own run when
// the edit began with the gate current and refusing nothing and the line
// run refused nothing: no load reads a line's route, count, cable or
// device, and nothing outside what the line run worked moved, so a whole
// run of the rows as the line run leaves them gives what they hold. A
// view asked next runs nothing; anything written after the line run moves
// the rows past it, and the next ask runs as ever.
class TLineEdit {
public:
    TLineEdit();
    ~TLineEdit();
    TLineEdit(const TLineEdit&) = delete;
    TLineEdit& operator=(const TLineEdit&) = delete;

private:
    bool owner_ = false;  // the outermost one (an edit inside another is the other's)
};
// The line run of a live TLineEdit is done, with what it refused; `line`
// false for a run of another change (a device of a shared set, a phase
// count): then nothing the edit wrote is taken as run.
void LineRan(const TCalcFailures& refused, bool line);

}  // namespace ResultsGate
