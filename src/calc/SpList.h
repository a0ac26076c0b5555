#pragma once
#include "model/LineContent.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

// One record of an SP 31-110-2003 load calculation: a root (a consumer
// switchboard or a section of the main switchboard) with its rows in
// Children, or one of those rows. Every number a table shows is held as
// text in Cells (made by FormatReal; the rounded ones after RoundTo2).
//
// Cells: 4 table file or "None", 5 row name, 6 root title, 7 count,
// 8-10 phase powers before Kc, 11 rated power of one unit, 14 installed
// power, 16 cos, 17 Pp, 18 Qp, 19 Sp, 20 Ip, 21 Kc, 22 key field of the
// table ("Count" or "Py"), 23-25 transformer S, dP, dQ of a section root.
struct SpList {
    static constexpr int CellCount = 26;

    int TypeId = 0;   // technological rows: the equipment record in TechnoEquipment
    int GroupId = 0;  // group rows: the consumer-group row
    double LoadA = 0.0;
    double LoadB = 0.0;
    double LoadC = 0.0;
    // The reactive load on A, B, C: a fed board's as its run wrote it, a
    // totals row's, written beside the phase loads; none when not known.
    std::optional<LineLoad::Phases> LoadQ;
    bool Merged = false;  // technological entries: taken into an earlier row
    bool IsSocketRow = false;
    bool IsLightingRow = false;
    bool IsTechnoRow = false;
    bool IsShieldRow = false;
    bool IsBuildingRow = false;  // a building load: its Q taken phase by phase, as its P
    bool IsSectionRoot = false;
    std::array<QString, CellCount> Cells;
    // What the row brings to the line that sums it (LineLoad::Combine): its
    // loads by kind, flats to be counted again, what it feeds. Every row
    // kind fills it where the row is made.
    LineLoad::Content Content;
    // Totals rows: where the design load was raised to what the line feeds,
    // the sentence that says so (one a line).
    QString Note;
    // Root records only: the rows, owned.
    QList<SpList*>* Children = nullptr;

    SpList() = default;
    SpList(const SpList&) = delete;
    SpList& operator=(const SpList&) = delete;
    ~SpList()
    {
        if (Children != nullptr) {
            qDeleteAll(*Children);
            delete Children;
        }
    }
};

// Frees a list of records with their children (the deleter of SpResults).
inline void FreeSpRecords(QList<SpList*>* records)
{
    if (records == nullptr)
        return;
    qDeleteAll(*records);
    delete records;
}
