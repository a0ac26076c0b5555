#pragma once
// The catalogue choice of a line's cable for the conductors the line is
// laid with (calc/LineNeeds.h), on plain values: the choice names a record
// and never touches the model, whose objects the cable writer's reread
// makes from the rows it writes (calc/LineCableWriter.h).
// calc/CableChoice.cpp.
#include <QString>

#include <functional>

class TECustomWire;
class TEFider;
class TEInFider;
class TEOutFider;
namespace LineNeeds {
struct TConductors;
struct TLineNeed;
}

namespace CableChoice {

// A line's cable as one plain value: the conductor table, its record, and
// how one cable of the line is laid (LineNeeds::RecordCores and the line's
// conductors): the lengths of the record it takes (a single-core record one
// per conductor, any other 1) and the conductors it counts.
struct TLineCable {
    QString Table;   // "ElWire", "PWire"
    int Record = 0;  // the catalogue record; 0 for none
    int Runs = 1;
    int Conductors = 0;
};

// Why a line gets no cable.
enum class TRefusal {
    None,
    Kind,     // not a kind the automatic choice lays
    Missing,  // its device's record leaves a current empty (TLineNeed::Missing)
    Device,   // no cable of the mark carries what its device asks (ПУЭ 3.1.11)
    Current,  // no cable of the mark carries its design current
};

struct TChoice {
    TLineCable Cable;
    TRefusal Refusal = TRefusal::None;
    QString Reason;  // for the user; empty when chosen
    bool Chosen() const { return Refusal == TRefusal::None; }
};

// The choice for a line, a pure function of what it needs and the normative
// catalogue that writes nothing: the first record of the kind and mark that
// carries at least leastCurrent and the line's need per cable with the
// line's own conductors (CableCatalogue::Scan), or why there is none.
TChoice Choose(const LineNeeds::TLineNeed& need, const QString& kindWord, int mark, double leastCurrent = 0.0);
// The same for a current per cable and the line's conductors as the walk
// and the model's choosers give them: the record, or TRefusal::Current.
TChoice ChooseFor(const QString& kindWord, double current, const LineNeeds::TConductors& conductors, int mark);
// The refusal where no catalogue cable fits the line: its device (ПУЭ
// 3.1.11) when that asks more than the design current, else its design
// current.
TChoice NoCable(const LineNeeds::TLineNeed& need);

// A chosen cable as the rows name it: its table, its project-base record
// (0 for none) and the record's name.
struct TChosen {
    QString Table;
    int Id = 0;
    QString Name;
};

// Chooses the first normative row of the kind ("ElWire" or "PWire") that
// carries the current (per cable) with the line's conductors and copies it
// with its mark into the project base: the copy; Id 0 when no row fits.
TChosen Take(const QString& kindWord, const LineNeeds::TConductors& conductors, int mark, double current);

// Take, and a TELWire or TEPWire the caller owns filled from the copy (R
// and X × its LengthRoute, its conductor count); the project-base id, 0
// when no row fits (the object is then untouched).
int Select(TECustomWire* wire, const LineNeeds::TConductors& conductors, int mark, const QString& kindWord,
           double current);

// What becomes of a line's cable in the automatic choice: chosen
// automatically (None), kept as the user chose it in the set-up wizard, or
// chosen anew because it misses what the line needs (Reason says what).
enum class THandChoice { None, Keep, Replace };

struct THand {
    THandChoice Choice = THandChoice::None;
    QString Reason;
};

// A hand choice (the rows' CableByHand) stays while it meets the line's
// whole need, by the check the set-up wizard's row shows
// (LineNeeds::CheckLineCable); a line without a cable has nothing to keep.
THand HandChoice(TEFider* fider, int rowId);

// The outcome of choosing a line's cable anew.
struct TRechoice {
    TChosen Cable;          // the chosen record; Id 0 for none
    bool HadCable = false;  // the line carried a catalogue cable before
    bool NoFit = false;     // no catalogue cable fits: the line kept its own
    QString PreviousName;
};

// Chooses a feeder's line (F TEInFider or TEOutFider) anew of the kind
// ("ElWire", "PWire") and mark for the current per cable. The cable the
// line held leaves the bill of materials (as the bill counted it on the
// feeder's row) only once the new one is certain; without a fit nothing
// changes. Reads the feeder and writes no row and no model object:
// LineCableWriter::Put writes the rows, and the model's objects are read
// from them.
template <class F>
TRechoice Rechoose(F* fider, const QString& kindWord, double current, const LineNeeds::TConductors& conductors,
                   int mark);

}  // namespace CableChoice
