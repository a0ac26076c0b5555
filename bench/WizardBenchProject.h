/*
 * Fills the dataset behind bde() with a synthetic network and writes the catalogue records its
 * rows refer to. buildProject() recreates the dataset, adds rows through line() and input(), and
 * ties them together by writing ids back with set(), because two linked rows cannot both know the
 * other's id when they are added. placeScheme() reads those rows back and writes coordinates into
 * them, so it has to run after buildProject(). bindBase() supplies the project base with the
 * record ids that the rows carry.
 */
#pragma once
// The generated project of the set-up wizard's benchmarks: the main
// switchboard feeds `trunks` trunks of ten switchboards, each with an input
// and nine outgoing feeders (breaker, cable, socket group); 30 trunks make
// 300 switchboards and 3 000 feeders, 100 trunks 1 000 and 10 000. The
// project base holds two cables, a breaker, two feeder records (the second
// named by no line until a benchmark gives it one) and a transformer.
#include "GlobalObjects.h"
#include "support/LoadProjectFixture.h"
#include "data/ProjectDatasets.h"
#include "platform/ClientDataSet.h"
#include "support/ProjectBaseFile.h"
#include "support/TestRuntime.h"

#include <QPoint>

#include <map>
#include <vector>

namespace WizardBenchProject {

using LoadProject::bde;
using LoadProject::row;
using LoadProject::set;

constexpr int kTrunkLength = 10;
constexpr int kFiders = 9;
// The scheme's grid step the benchmarks place and draw the project at.
constexpr int kSchemeStep = 100;

// Returns the values without adding a row. isConnectionFider is already true although idChild and
// idConnectionToFider are missing, so the caller has to fill those in once the row at the other
// end exists.
inline QVariantMap line(int parent, int index)
{
    return {{"Type", 2}, {"TypeFider", 2}, {"Parent", parent}, {"IndexOutFider", index}, {"ParentInFiderIndex", 0},
            {"TableName", "ElWire"}, {"idWireTable", 2}, {"LengthRoute", 25.0}, {"CountCable", 1},
            {"idFiderTable", 1}, {"dcComutation", 0}, {"isConnectionFider", true}, {"CountPhase", 3},
            {"Pp", 1.0}, {"Ip", 2.0}, {"SpCos", 0.85}, {"CosMain", 0.85}, {"PlannedLossVoltage", 5.0}};
}

// Adds the row and returns its id for later links. connected is the transformer for the main
// board, the main board's feeder for the first board of a trunk, and 0 for the boards after it,
// which are reached through the preceding input's idChild.
inline int input(int parent, int connected)
{
    return row({{"Type", 2}, {"TypeFider", 1}, {"Parent", parent}, {"IndexInFider", 0},
                {"idConnectionToFider", connected}, {"idFiderTable", 1}, {"dcComutation", 0}, {"CountPhase", 3},
                {"Pp", 90.0}, {"SpCos", 0.85}, {"CosMain", 0.85}, {"TableName", "ElWire"}, {"idWireTable", 1},
                {"LengthRoute", 30.0}, {"CountCable", 1}, {"isConsumer", true}});
}

// Returns the row id of the last feeder of the last trunk's last switchboard.
inline int buildProject(int trunks)
{
    bde()->Close();
    bde()->SetFieldDefs(ProjectDatasets::BDEClientFields());
    bde()->CreateDataSet();
    // The main board has to be the first switchboard added: placeScheme() takes the first one in
    // id order for it.
    const int main = row({{"Type", 1}, {"MainShield", true}, {"Skz_Max", 200.0}, {"Skz_Min", 100.0},
                          {"CountInFider", 1}, {"CountOutFider", trunks}, {"CountPhase", 3}, {"Alias", "ГРЩ"}});
    const int transformer = row({{"Type", 3}, {"Parent", main}, {"IndexTransformer", 0}, {"idTransformerTable", 1}});
    input(main, transformer);
    int last = 0;
    // Each trunk adds 201 rows: its feeder on the main board, then for each of ten boards the
    // board, an input and nine pairs of feeder and group (1 + 10 * 20). With the three rows above,
    // 30 trunks give 6 033. Zero trunks return 0.
    for (int t = 0; t < trunks; ++t) {
        const int head = row(line(main, t));
        int previousInput = 0;
        int previous = main;
        for (int k = 0; k < kTrunkLength; ++k) {
            const int board = row({{"Type", 1}, {"CountInFider", 1}, {"CountOutFider", kFiders},
                                   {"IndexFiderMainShield", t}, {"CountPhase", 3}, {"LengthRoute", 30.0},
                                   {"idWireTable", 1}, {"isMainMagistral", k == 0}, {"isMagistral", k != 0},
                                   {"ParentShield", previous}, {"isConsumer", true}, {"Alias", "Щ"}});
            const int in = input(board, k == 0 ? head : 0);
            // The chain runs through idChild: the main board's feeder points to board 0, board 0's
            // input to board 1, and so on, so the last board's input gets no idChild. The feeder
            // was added before this input, so its idConnectionToFider is also written here.
            if (k == 0)
                set(head, {{"idChild", board}, {"idConnectionToFider", in}});
            else
                set(previousInput, {{"idChild", board}});
            for (int f = 0; f < kFiders; ++f) {
                last = row(line(board, f));
                // The group can name its feeder at once, but the feeder learns the group's id only
                // after this row is added, hence the second write to it.
                const int group = row({{"Type", 7}, {"Parent", board}, {"idConnectionToFider", last},
                                       {"isConsumer", true}});
                set(last, {{"idConnectionToFider", group}, {"idChild", group}});
            }
            previous = board;
            previousInput = in;
        }
    }
    return last;
}

struct Placed {
    int Id = 0, Type = 0, Parent = 0, TypeFider = 0, Index = 0, Connected = 0;
};

// Every row of the project given a place: the main board on top, then each
// trunk a row of its ten boards, each board's input above its bus, its
// feeders along it and each feeder's group below it.
inline void placeScheme()
{
    TClientDataSet* d = bde();
    std::vector<Placed> rows;
    d->SetIndexFieldNames(QStringLiteral("id"));
    // The rows are copied out first, so the walk has ended before the set() calls below start
    // changing the dataset.
    for (d->First(); !d->Eof(); d->Next()) {
        const auto i = [&](const char* name) { return d->FieldByName(QLatin1String(name))->AsInteger(); };
        rows.push_back({i("id"), i("Type"), i("Parent"), i("TypeFider"), i("IndexOutFider"), i("idConnectionToFider")});
    }
    std::map<int, QPoint> boards;  // board row -> its bus's left end
    std::map<int, int> trunkBoards;
    int trunk = -1;
    for (const Placed& r : rows) {
        if (r.Type != ElementType::Shield)
            continue;
        const bool main = boards.empty();
        if (!main && trunkBoards[trunk]++ % kTrunkLength == 0)
            ++trunk;
        const int s = kSchemeStep;
        const QPoint at = main ? QPoint(s, 2 * s) : QPoint(s + (trunkBoards[trunk] - 1) * 11 * s, 6 * s + trunk * 4 * s);
        boards[r.Id] = at;
        set(r.Id, {{"X", at.x()}, {"Y", at.y()}, {"XConnect", at.x() + kSchemeStep / 2}, {"YConnect", at.y()}});
    }
    std::map<int, QPoint> groups;
    for (const Placed& r : rows) {
        const auto board = boards.find(r.Parent);
        if (r.Type != ElementType::Fider || board == boards.end())
            continue;
        const QPoint at = board->second;
        if (r.TypeFider == 1) {
            set(r.Id, {{"XConnect", at.x() + kSchemeStep / 2}, {"YConnect", at.y() - kSchemeStep / 2}});
            continue;
        }
        // Feeder 3 of the main board, whose bus starts at (100, 200), gets x = 100 + 300 + 50 =
        // 450 and y = 300; the row it connects to is noted for (450, 400).
        const int x = at.x() + r.Index * kSchemeStep + kSchemeStep / 2;
        set(r.Id, {{"XConnect", x}, {"YConnect", at.y() + kSchemeStep}});
        groups[r.Connected] = QPoint(x, at.y() + 2 * kSchemeStep);
    }
    // Key 0 comes from feeders that name no connected row, so it is skipped.
    for (const auto& [id, at] : groups)
        if (id > 0)
            set(id, {{"XConnect", at.x()}, {"YConnect", at.y()}});
}

inline void bindBase(const TestRuntime& runtime)
{
    const QString base = CopyNewProjectBase(runtime, QStringLiteral("wizard.mdb"));
    // The rows refer to ElWire 1 and 2, ElFider 1 and ElTransformer 1 by number, so these ids must
    // not change alone. OR REPLACE lets the insulation and mark records take their ids even if the
    // copied base already holds them.
    ExecuteOnBase(base, R"(
        INSERT OR REPLACE INTO "ElWireIsolationMaterial" ("id", "Name")
            VALUES (1, 'Поливинилхлоридный пластикат'), (2, 'Сшитый полиэтилен');
        INSERT OR REPLACE INTO "ElWireMark" ("id", "markName", "isolationMaterialId", "materialId", "Voltage")
            VALUES (1, 'ВВГ', 1, 1, 1.0), (2, 'ПвВГ', 2, 1, 1.0);
        INSERT INTO "ElWire" ("id", "Name", "ActiveResistanceMain", "ReactiveResistanceMain", "ActiveResistancePEN",
                              "ReactiveResistancePEN", "ContactResistanceKZ", "PossibleLongCurrent", "AmountVeins",
                              "CountAndSection", "SectionVein", "SectionVeinPEN", "wireMark")
            VALUES (1, 'ВВГ 4x95', 0.32, 0.06, 1.28, 0.24, 0.1, 240, 4, '4x95', 95, 95, 1),
                   (2, 'ПвВГ 4x16', 1.0, 0.08, 2.0, 0.16, -1, 75, 4, '4x16', 16, 16, 2);
        INSERT INTO "CurrentKratnostScaleKz" ("id", "Scale") VALUES (1, 10);
        INSERT INTO "ElAutomat" ("id", "Name", "NominalCurrent", "CurrentChoice", "ChoiceType", "CurrentReleaseScale",
                                 "ActiveResistance", "InductiveResistance")
            VALUES (1, 'ВА-100', 100, 80, 0, 1, 1.1, 0.5);
        INSERT INTO "ElFider" ("id", "Name", "SafeAutomat") VALUES (1, 'Линия', 1), (2, 'Линия', 1);
        INSERT INTO "ElTransformer" ("id", "Name", "Power", "LossShortCircuit", "KzPower", "ActiveResistanceDirect",
                                     "ReactiveResistanceDirect", "ActiveResistanceNull", "ReactiveResistanceNull")
            VALUES (1, 'ТМГ-1000', 1000, 10.8, 5.5, 2.0, 8.5, 19.6, 60.6);
    )");
    BindProjectBase(base, QStringLiteral("WizardBase"));
}

}  // namespace WizardBenchProject
