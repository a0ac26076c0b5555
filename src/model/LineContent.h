#pragma once
#include <QList>
#include <QMap>
#include <QString>

#include <array>
#include <functional>
#include <optional>

// What a line carries, after SP 31-110-2003, and the one rule that turns it
// into the line's design load. A building's own line, a board, a trunk run,
// an input and a transformer bus each hold a content made of the same named
// parts, and Combine alone works the load out of them:
// - ordinary flats: table 6.1's specific load for the line's number of
//   ordinary flats (between two columns interpolated; flats of several stove
//   kinds each at their table's value for that number, weighted by their own
//   number), times their area factors;
// - flats of increased comfort: their declared power × Kc (as the building
//   gives it) × 1,05 · Ko of the line's number of comfort flats (table 6.3);
// - both kinds on one line: the two added, each by its own rule;
// - held loads: a building whose specific load or Ko the designer typed
//   enters every line above with its own figure, not counted again;
// - lifts: their demand load, 0,9 of it beside flats (Рр.ж.д = Ркв + 0,9·Рс),
//   whole on a line without flats;
// - other loads: everything else as its rows give it.
// The line's load is then never below the design load of anything it feeds
// (a board, a building, a trunk run): the table's own steps (10 kW a flat up
// to 5 flats, 5,1 kW at 6) and mixed stove kinds could otherwise put a line
// below a line it feeds.
// Loads are kept per phase, so the phase rule (3 × the most loaded phase on
// a three-phase line) applies to what single-phase loads bring to a phase.
namespace LineLoad {

using Phases = std::array<double, 3>;

// Рр.ж.д = Ркв + 0,9·Рс: the lifts' share beside flats.
inline constexpr double LiftsBesideFlats = 0.9;
// Flats of increased comfort take 1,05 · Ko of their number.
inline constexpr double ComfortFactor = 1.05;

// Active and reactive load on A, B, C (kW, kvar).
struct PhaseLoad {
    Phases P{};
    Phases Q{};
    void Add(const PhaseLoad& other, double factor = 1.0);
    bool IsZero() const;
};

// Ordinary flats of one table 6.1 file.
struct OrdinaryFlats {
    int Count = 0;
    PhaseLoad Equivalent;  // area factor × flats (and × tg φ), to be × Ркв.уд
};

// Flats of increased comfort of one Ko table.
struct ComfortFlats {
    int Count = 0;
    PhaseLoad Power;  // Kc × declared power × flats, before 1,05 · Ko
};

// Loads whose figure the designer typed (a building's specific load or Ko),
// carried as they stand.
struct HeldLoad {
    int Flats = 0;  // the flats they stand for: lifts beside them take 0,9
    PhaseLoad Load;
};

// A line, board or building the line feeds, at its own design load.
struct FedLoad {
    QString Name;
    double P = 0.0;
    double Q = 0.0;
};

struct Content {
    QMap<QString, OrdinaryFlats> Flats;   // by table 6.1 file
    QMap<QString, ComfortFlats> Comfort;  // by Ko table file
    HeldLoad Held;
    PhaseLoad Lifts;     // demand load, without the 0,9
    PhaseLoad Other;     // other loads, a fed board's among them: P and Q phase by phase
    QList<FedLoad> Fed;  // the line is never below any of them

    int FlatCount() const;
    int ComfortCount() const;
    // Flats, comfort flats, held loads or lifts: parts a line above counts again.
    bool HasCounted() const;
    void Add(const Content& other);
    // What a board's row carries to the lines above: the flats, comfort
    // flats, held loads and lifts to be counted again and its other loads
    // phase by phase, P and Q (the line above takes its own phase rule over
    // the summed phases); what the board feeds stays behind (the board's
    // own load stands for it).
    Content CarriedUp() const;
};

// Table lookups: Ркв.уд of a table 6.1 file for a number of flats, Ko of a
// table 6.3 file for a number of comfort flats.
struct Tables {
    std::function<double(const QString& file, int flats)> SpecificLoad;
    std::function<double(const QString& file, int flats)> Ko;
};

// The phase rule: the sum of the phases on a single-phase line, else three
// times the most loaded phase. P and Q each take it over their own phases,
// summed over everything the line carries (boards below included, each
// phase by phase): the line's current sqrt(max P² + max Q²)/U_ф is then
// never below any phase's own, and a load added to a phase never lowers
// either.
double PhaseRule(int inputPhases, const Phases& p);

// True where the phase rule adds nothing to the phases' sum: a single-phase
// line, or a three-phase one whose phases are equal. A single consumer's
// own design values are then the line's as its phases give them.
bool PhaseRuleIsTheSum(int inputPhases, const Phases& p);

// Each phase's reactive load at tg φ: tg × its active load (a row that
// keeps no phase Q, at its own Q / P).
Phases AtTan(double tg, const Phases& p);

// The reactive load on A, B, C the load calculation writes beside a line
// row's PowerA–PowerC (ReactiveA–ReactiveC): the row BDEClient stands on.
// None where it holds none (a project kept before the run wrote them, a
// row no run wrote): its reader then takes the row's tg φ on every phase.
std::optional<Phases> RowReactive();
// Writes them on that row (in edit); nothing on a table without the fields.
void SetRowReactive(const Phases& q);

struct Result {
    // The line's load on A, B, C (the floor's share included): P and Q are
    // the phase rule's over them, P = PhaseRule(P), Q = PhaseRule(Q).
    PhaseLoad Phases;
    double P = 0.0;    // design load, kW
    double Q = 0.0;    // kvar
    // Where the floor decided: what was fed and the load summed before it.
    QString FloorName;
    double SummedP = 0.0;
};

// The design load of a line carrying content.
Result Combine(const Content& content, const Tables& tables, int inputPhases);

// The sentence a row shows where the floor decided, naming the line.
QString FloorNote(const QString& line, const Result& result);

}  // namespace LineLoad
