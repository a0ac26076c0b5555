#pragma once
// The catalogue choice of a line's cable for the conductors the line is
// laid with (calc/LineNeeds.h): the model's choosers
// (TELWire/TEPWire::SelectForInFider,
// SelectForOutFider, CatalogueHasWire) are this choice for what the line
// needs. calc/CableChoice.cpp.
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

// Chooses the first normative row of the kind ("ElWire" or "PWire") that
// carries the current (per cable) with the line's conductors, copies it with
// its mark into the project base and fills a TELWire or TEPWire from the
// copy; the project-base id, 0 when no row fits (the object is then
// untouched).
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
template <class W>
struct TRechoice {
    W* Wire = nullptr;      // the line's object of the kind, chosen
    bool HadCable = false;  // the line carried a catalogue cable before
    bool NoFit = false;     // no catalogue cable fits: the line kept its own
    QString PreviousName;
};

// Chooses a feeder's line anew (W TELWire or TEPWire, F TEInFider or
// TEOutFider) for the current per cable. A present object of the kind is
// chosen again in place when inPlace allows (an outgoing feeder's object
// taking the line's count and route first); any other is replaced by the
// object makeNew puts in the feeder's slot (its idWireTable 0 when nothing
// fits). The replaced cable's quantity leaves the bill of materials only once
// the new cable is certain; without a fit the feeder, its objects and the
// bill stay as they were. Writes no row: LineCableWriter::Put does.
template <class W, class F>
TRechoice<W> Rechoose(F* fider, double current, const LineNeeds::TConductors& conductors, int mark, bool inPlace,
                      const std::function<W*()>& makeNew);

}  // namespace CableChoice
