#pragma once
// The generated project of the load-calculation benchmarks: a main
// switchboard of two sections with 20 outgoing feeders, each feeding a trunk
// of 5 switchboards with 10 more hanging from its members (300
// switchboards), about 5 000 groups of the three kinds, carrying the fields
// of both calculation methods.
#include "GlobalObjects.h"
#include "support/LoadProjectFixture.h"
#include "data/ProjectDatasets.h"
#include "platform/ClientDataSet.h"
#include "support/ProjectBaseFile.h"
#include "support/TestRuntime.h"

#include "BenchProgram.h"

#include <benchmark/benchmark.h>

namespace LoadBenchProject {

using LoadProject::bde;
using LoadProject::row;
inline void setRow(int id, const QVariantMap& values) { LoadProject::set(id, values); }

constexpr int kMainFiders = 20;
constexpr int kTrunk = 5;      // head + 4 members per main feeder
constexpr int kHanging = 10;   // switchboards hanging from the trunk members
constexpr int kGroups = 17;    // group feeders per switchboard

// A switchboard with its input and kGroups group feeders plus `extra` free
// feeders; returns its id.
inline int board(int mainFider, const QVariantMap& own, int extra)
{
    QVariantMap v{{"Type", 1}, {"CountPhase", 3}, {"CountInFider", 1}, {"CountOutFider", kGroups + extra},
                  {"IndexFiderMainShield", mainFider}, {"CountConnectConsumer", kGroups}, {"Alias", "Щ"},
                  {"Name", "ЩР"}};
    for (auto it = own.cbegin(); it != own.cend(); ++it)
        v.insert(it.key(), it.value());
    const int id = row(v);
    row({{"Type", 2}, {"TypeFider", 1}, {"Parent", id}, {"IndexInFider", 0}, {"CountPhase", 3}});
    for (int g = 0; g < kGroups; ++g) {
        QVariantMap group;
        switch (g % 3) {
        case 0:
            group = {{"Type", 4}, {"idConsumerTable", 1 + g % 2}, {"SpCos", 0.8}, {"CosMain", 0.8},
                     {"SpTableName", "\\PowerEquipment_1.xml"}, {"PowerA", 2.0}, {"PowerB", 2.0}, {"PowerC", 2.0}};
            break;
        case 1:
            group = {{"Type", 5}, {"Pp", 1.5}, {"Qp", 0.5}, {"PowerA", 1.5}, {"CountLampA", 10}, {"Kc", 1.0}, {"Ku", 0.9}, {"RtmCos", 0.95},
                     {"SpTableName", "\\Lighting_1.xml"}};
            break;
        default:
            group = {{"Type", 7}, {"PowerB", 1.2}, {"CountLampB", 8}, {"SpCos", 0.9}, {"Kc", 0.8}, {"Ku", 0.2}, {"RtmCos", 0.9},
                     {"SpTableName", "None"}};
        }
        group.insert("Parent", id);
        const int groupId = row(group);
        const int fider = row({{"Type", 2}, {"TypeFider", 2}, {"Parent", id}, {"IndexOutFider", g},
                               {"ParentInFiderIndex", 0}, {"isConnectionFider", true}, {"idChild", groupId}});
        setRow(groupId, {{"idConnectionToFider", fider}});
    }
    for (int e = 0; e < extra; ++e)
        row({{"Type", 2}, {"TypeFider", 2}, {"Parent", id}, {"IndexOutFider", kGroups + e},
             {"ParentInFiderIndex", 0}});
    return id;
}

// Connects free feeder `index` of the switchboard to a switchboard below.
inline void feed(int parent, int index, int child)
{
    bde()->SetIndexFieldNames(QStringLiteral("Parent;IndexOutFider"));
    bde()->FindKey({parent, index});
    bde()->Edit();
    bde()->FieldByName(QStringLiteral("isConnectionFider"))->SetValue(true);
    bde()->FieldByName(QStringLiteral("idChild"))->SetValue(child);
    bde()->Post();
    setRow(child, {{"ParentShield", parent}, {"IndexConnectionFider", index}});
}

inline void buildProject()
{
    bde()->Close();
    bde()->SetFieldDefs(ProjectDatasets::BDEClientFields());
    bde()->CreateDataSet();
    const int main = row({{"Type", 1}, {"MainShield", true}, {"CountOutFider", kMainFiders}, {"CountInFider", 2},
                          {"isSection", true}, {"CoutOutFiderBefore", kMainFiders / 2}, {"Alias", "ГРЩ"}});
    const int transformer = row({{"Type", 3}, {"idTransformerTable", 1}});
    for (int d = 0; d < 2; ++d)
        row({{"Type", 2}, {"TypeFider", 1}, {"Parent", main}, {"IndexInFider", d}, {"CountPhase", 3},
             {"idConnectionToFider", transformer}});
    for (int i = 0; i < kMainFiders; ++i)
        row({{"Type", 2}, {"TypeFider", 2}, {"Parent", main}, {"IndexOutFider", i},
             {"ParentInFiderIndex", i < kMainFiders / 2 ? 0 : 1}});
    for (int i = 0; i < kMainFiders; ++i) {
        QList<int> trunk;
        for (int m = 0; m < kTrunk; ++m) {
            QVariantMap own{{m == 0 ? "isMainMagistral" : "isMagistral", true}};
            if (m > 0)
                own.insert("ParentShield", trunk.last());
            trunk << board(i, own, kHanging / (kTrunk - 1) + 1);
            if (m > 0) {
                bde()->SetIndexFieldNames(QStringLiteral("Parent;IndexInFider"));
                bde()->FindKey({trunk[m - 1], 0});
                bde()->Edit();
                bde()->FieldByName(QStringLiteral("idChild"))->SetValue(trunk[m]);
                bde()->Post();
            }
        }
        feed(main, i, trunk.first());
        for (int h = 0; h < kHanging; ++h)
            feed(trunk[1 + h % (kTrunk - 1)], kGroups + h / (kTrunk - 1), board(i, {}, 0));
    }
}

// Writes the equipment and transformer records into a new project base
// under the runtime and binds it.
inline void bindBase(const TestRuntime& runtime)
{
    const QString base = CopyNewProjectBase(runtime, QStringLiteral("bench.mdb"));
    ExecuteOnBase(base, R"(
        INSERT INTO "TechnoEquipment" ("id", "idText", "Name", "Power", "Kpd", "StateWorkingEngine", "Ku", "Cos")
            VALUES (1, 'ЭП', 'Плита', 6, 1, 1, 0.3, 0.8), (2, 'ЭП', 'Плита', 6, 0.9, 1, 0.3, 0.8);
        INSERT INTO "ElTransformer" ("id", "Name", "Power", "LossCastratedMove", "LossShortCircuit", "KzPower",
            "CurrentCastratedMove") VALUES (1, 'ТМГ-1000', 1000, 2.1, 10.8, 5.5, 1.4);
    )");
    BindProjectBase(base, QStringLiteral("BenchBase"));
}

// The main() of the load benchmarks: the program's, with the bench base bound.
inline int RunLoadBenchmarks(int argc, char** argv) { return RunProgramBenchmarks(argc, argv, bindBase); }

}  // namespace LoadBenchProject
