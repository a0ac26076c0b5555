#pragma once
#include "model/DefaultCoefficients.h"
#include "model/LineContent.h"

#include <QList>
#include <QString>

#include <optional>

// What a building load is made of, as far as the lines above it combine it
// after SP 31-110-2003 (6.2; LineLoad::Combine): flats take the specific
// load of table 6.1 for the number of flats a line feeds, flats of increased
// comfort the simultaneity factor of their number, lifts the 0,9 of
// Рр.ж.д = Ркв + 0,9·Рс only where they are added to flats, and a part
// whose specific load or Ko the designer typed is held at its own figure.
// The building's own line keeps its own count; the makeup lets every board,
// trunk, input and bus above it count the flats again. It is kept as text on
// the building's row (SpName, which a building row has no other use for), so
// a project read back from its file combines as the one it was saved from.
struct TBuildingMakeup {
    // Ordinary flats of one table 6.1 file (one stove kind).
    struct FlatKind {
        QString Table;
        int Count = 0;
        double Equivalent = 0.0;  // Σ area factor × flats of its groups
        double Cos = 1.0;
    };
    // Ordinary flats, one entry per table 6.1 file: a building may hold
    // flats of several stove kinds, each kind on its own table.
    QList<FlatKind> Flats;
    // Flats of increased comfort: Σ Kc × declared power × flats, before Ko.
    int ComfortCount = 0;
    double ComfortPower = 0.0;
    double ComfortCos = 1.0;
    QString KoTable;
    // Flats whose specific load or Ko was typed: their load as the building
    // has it (comfort flats with the 1,05 · Ko), not counted again.
    int HeldFlats = 0;
    double HeldP = 0.0;
    double HeldQ = 0.0;
    // Lifts at their demand factor, without the 0,9 (kW, kvar).
    double LiftsP = 0.0;
    double LiftsQ = 0.0;
    // What the building's own design load holds of the three above (flats
    // after their factors, lifts with the share they took there).
    double OwnP = 0.0;
    double OwnQ = 0.0;
    // The table values the design load took as defaults (its tables had no
    // row for the key): the SP run names them under its grid, for a
    // project read back from its file as for the one it was saved from.
    // No part of the sums, so no part of IsEmpty either; a text without
    // them (an earlier version's) names none.
    TDefaultCoefficients Defaults;

    int FlatCount() const;
    bool IsEmpty() const
    {
        return FlatCount() == 0 && ComfortCount == 0 && HeldFlats == 0 && HeldP == 0.0 && LiftsP == 0.0
               && LiftsQ == 0.0;
    }
    // The flats, held loads and lifts spread over the phases by shares (of
    // the building row's phase loads); no other loads, nothing fed.
    LineLoad::Content Content(const LineLoad::Phases& shares) const;
    QString ToText() const;
    // None for a text that is no makeup (an empty field, a row of an older
    // project): such a building is summed as its stored load alone.
    static std::optional<TBuildingMakeup> FromText(const QString& text);
};
