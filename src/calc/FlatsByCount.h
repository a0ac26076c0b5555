#pragma once
#include "model/BuildingMakeup.h"

#include <QMap>
#include <QString>

#include <array>
#include <functional>

// Flats combined by their count up the network after SP 31-110-2003 (6.2):
// a line that feeds flats through building loads — a board, a trunk, an
// input, a transformer bus — takes them at the specific load of table 6.1
// for the number of flats it feeds, flats of increased comfort at the
// simultaneity factor Ko of their number (with the building's own rules:
// 1,05·Ko for such flats alone, Ko of all flats where both kinds meet), and
// lifts at 0,9 of their load only where they are added to flats. Flats of
// different stove kinds on one line take each table's specific load for the
// line's whole number of flats, weighted by their own number: the linear
// interpolation between the kinds by their share (see the coefficient
// sources). Everything is kept per phase, so the phase rule of the boards
// above still applies to what a single-phase building brings to its phase.
namespace FlatsByCount {

using Phases = std::array<double, 3>;

// Flats of one specific-load table.
struct Kind {
    int Count = 0;
    Phases Equivalent{};   // area factor × flats, on each phase
    Phases EquivalentQ{};  // the same × tg φ of the flats
};

// Flats of increased comfort of one simultaneity table.
struct ComfortKind {
    int Count = 0;
    Phases Power{};  // Kc × declared power × flats, before Ko
    Phases PowerQ{};
};

// What a row of a load table carries of flats and lifts, and what the row's
// own numbers hold of them (to be taken out where the row joins a line that
// counts the flats again).
struct Content {
    QMap<QString, Kind> Flats;           // by table 6.1 file
    QMap<QString, ComfortKind> Comfort;  // by Ko table file
    Phases Lifts{};                      // demand load, without the 0,9
    Phases LiftsQ{};

    Phases HeldP{};        // the row's phase loads hold this of it
    Phases HeldQ{};        // a row whose Q is taken phase by phase (a building)
    double HeldQTotal = 0.0;  // a row whose Q is summed as it stands (a board)

    bool IsEmpty() const;
    int FlatCount() const;
    int ComfortCount() const;
    // Adds what other carries (not what other's row holds).
    void Add(const Content& other);
};

// A building's makeup spread over the phases of its row (shares of its
// phase loads): what the building's row holds of it is its own load.
Content OfBuilding(const TBuildingMakeup& makeup, const Phases& shares);

// The table lookups of the run: the specific load Ркв.уд of a table 6.1 file
// at a flat count, the Ko of a simultaneity file at a flat count (each by the
// program's key rules).
struct Tables {
    std::function<double(const QString& file, int flats)> SpecificLoad;
    std::function<double(const QString& file, int flats)> Ko;
};

struct Load {
    Phases P{};
    Phases Q{};
};
// The load of the content on a line that feeds all of it.
Load Combine(const Content& content, const Tables& tables);

}  // namespace FlatsByCount
