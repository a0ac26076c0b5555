#pragma once
#include "model/LineContent.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

// One record of an RTM 36.18.32.4-92 load calculation: a root (a consumer
// switchboard or a section of the main switchboard) with its rows in
// Children, or one of those rows. Every number a table shows is held as
// text in Cells (made by FormatReal; the rounded ones after RoundTo2).
//
// Cells: 0 n, 1 row name, 2 root title, 3-5 installed phase powers,
// 6 unit power (entries), 7/8 pн.min/pн.max, 9 Pн, 11 unit power × tg
// (entries), 13 Ki·Pн, 14 Ki·Pн·tg, 15 Pp, 16 Qp, 17 Sp, 18 Ip, 19 Kp,
// 20 Ki, 21 cos, 22 tg, 23 nэ, 24 n·pн², 25-27 transformer S, ΔP, ΔQ of
// a section root. Cells 10 and 12 stay empty.

// The largest machine a row feeds: the power its own line carries (P, kW;
// a motor's Pн/η), its tg φ and its line's current (I, A; 0 when not known).
// A row whose design load falls below it stands for that machine's line.
struct TRtmMachine {
    double P = 0.0;
    double Tg = 0.0;
    double I = 0.0;
};

struct RTMList {
    static constexpr int CellCount = 28;

    int TypeId = 0;   // technological entries and rows: the equipment record
    int GroupId = 0;  // group rows: the consumer-group row
    double LoadA = 0.0;
    double LoadB = 0.0;
    double LoadC = 0.0;
    // The reactive load on A, B, C at the scale of LoadA–LoadC (Ki·Pн·tg φ
    // of each phase): a group row's, a fed board's as its run wrote it, a
    // totals row's; none when not known (a fed board's row of an older run).
    std::optional<LineLoad::Phases> LoadQ;
    // Fed rows: the phase count whose rule gave the Qc the row shows from
    // its phases (a building's 1: the sum); 0 for the summing line's own.
    int QcPhases = 0;
    bool Merged = false;  // technological entries: taken into an earlier row
    bool IsLightingRow = false;  // the lighting row or the socket row
    bool IsTechnoRow = false;
    bool IsShieldRow = false;
    bool IsSectionRoot = false;
    // Technological entries and rows, switchboard rows and totals rows.
    TRtmMachine Machine;
    std::array<QString, CellCount> Cells;
    // Rows of fed switchboards and buildings: the row's own design load,
    // below which the line that sums it never falls.
    std::optional<LineLoad::FedLoad> Fed;
    // Totals rows: where the design load was raised to what the line feeds,
    // the sentence that says so (one a line).
    QString Note;
    // Root records only: the rows, owned.
    QList<RTMList*>* Children = nullptr;

    RTMList() = default;
    RTMList(const RTMList&) = delete;
    RTMList& operator=(const RTMList&) = delete;
    ~RTMList()
    {
        if (Children != nullptr) {
            qDeleteAll(*Children);
            delete Children;
        }
    }
};

// Frees a list of records with their children (the deleter of RtmResults).
inline void FreeRtmRecords(QList<RTMList*>* records)
{
    if (records == nullptr)
        return;
    qDeleteAll(*records);
    delete records;
}
