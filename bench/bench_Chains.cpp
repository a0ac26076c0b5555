// Work that follows a trunk down: the phase of a branch of 30 switchboards
// with 10 outgoing feeders each (target under 10 ms), and a cable-count
// change along a 50-member trunk (target under 20 ms).
#include "BenchProgram.h"
#include "GlobalObjects.h"
#include "editing/EquipmentForm.h"
#include "data/ApplicationBases.h"
#include "data/ProjectDatasets.h"
#include "normbase/dbBase.h"
#include "model/NetworkModel.h"
#include "platform/ClientDataSet.h"
#include "support/ProjectBaseFile.h"
#include "support/TestRuntime.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

TClientDataSet* bde() { return FormBase->BDEClient; }

// Every feeder has a feeder set of its own in the project base, as in a
// project made through the program.
constexpr int kFiderSets = 400;
// The last ElFider id handed out. It must stay within kFiderSets, the number of records main()
// inserts: the phase benchmark takes 31 boards * (1 input + 10 feeders) = 341 of the 400, the
// cable benchmark 51. resetDatasets() returns it to 0; without that, a second build of the phase
// project would run past 400.
int lastFiderSet = 0;

// Clears the index before appending, and reads the id back after Post because no caller passes
// one.
int row(const QVariantMap& values)
{
    bde()->SetIndexFieldNames(QString());
    bde()->Append();
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        bde()->FieldByName(it.key())->SetValue(it.value());
    bde()->Post();
    return bde()->FieldByName(QStringLiteral("id"))->AsInteger();
}

void resetDatasets()
{
    lastFiderSet = 0;
    for (TClientDataSet* d : {bde(), FormBase->SpecificationClient, FormBase->CableJournalClient})
        d->Close();
    bde()->SetFieldDefs(ProjectDatasets::BDEClientFields());
    bde()->CreateDataSet();
    FormBase->SpecificationClient->SetFieldDefs(ProjectDatasets::SpecificationFields());
    FormBase->SpecificationClient->CreateDataSet();
    FormBase->CableJournalClient->SetFieldDefs(ProjectDatasets::CableJournalFields());
    FormBase->CableJournalClient->CreateDataSet();
}

// A trunk of `members` switchboards below a head, each with `fiders`
// outgoing feeders to technological groups; returns the feed feeder.
int trunk(int members, int fiders, QList<int>* boards)
{
    const int main = row({{"Type", 1}, {"MainShield", true}, {"CountOutFider", 1}});
    int previous = 0;
    // Runs members + 1 times, since pass 0 makes the head: 30 members give 31 boards. Each later
    // board is tied to the one before it by ParentShield.
    for (int i = 0; i <= members; ++i) {
        QVariantMap v{{"Type", 1}, {"CountPhase", 3}, {"CountOutFider", fiders}, {"LengthRoute", 12.0},
                      {"CountCable", 1}};
        v.insert(i == 0 ? "isMainMagistral" : "isMagistral", true);
        if (i > 0)
            v.insert("ParentShield", previous);
        previous = row(v);
        boards->append(previous);
        row({{"Type", 2}, {"TypeFider", 1}, {"Parent", previous}, {"IndexInFider", 0}, {"idFiderTable", ++lastFiderSet}});
        for (int f = 0; f < fiders; ++f) {
            const int group = row({{"Type", 4}, {"IA", 2.0}, {"PowerA", 1.0}});
            row({{"Type", 2}, {"TypeFider", 2}, {"Parent", previous}, {"IndexOutFider", f}, {"idFiderTable", ++lastFiderSet},
                 {"idConnectionToFider", group}});
        }
        // The journal record takes the switchboard's own row id as its id, so the two can be
        // matched.
        FormBase->CableJournalClient->Append();
        FormBase->CableJournalClient->FieldByName(QStringLiteral("id"))->SetAsInteger(previous);
        FormBase->CableJournalClient->Post();
    }
    // Added last because it needs the head's id. The caller must pass boards empty, or first()
    // would be a board of an earlier build.
    return row({{"Type", 2}, {"TypeFider", 2}, {"Parent", main}, {"IndexOutFider", 0}, {"idChild", boards->first()}});
}

void BM_ApplyPhaseToBranch(benchmark::State& state)
{
    resetDatasets();
    QList<int> boards;
    trunk(30, 10, &boards);
    int phase = 1;
    for (auto _ : state) {
        int cursor = 0;
        Equipment->ApplyPhaseToBranch(cursor, boards.first(), phase);
        // Cycles 1, 2, 3, 1, so no pass asks for the phase that the pass before it asked for.
        phase = phase % 3 + 1;
    }
}
BENCHMARK(BM_ApplyPhaseToBranch)->Unit(benchmark::kMillisecond);

void BM_UpdateChainCableMarking(benchmark::State& state)
{
    resetDatasets();
    QList<int> boards;
    const int feed = trunk(50, 0, &boards);
    // Comes after trunk() has added the rows. The ClearNetworkModel() below keeps this model from
    // being carried into a later run, whose resetDatasets() recreates the datasets.
    BuildNetworkModel();
    // Starts at 1 because trunk() gives each board CountCable 1. Each pass then names the previous
    // pass's new count as the old one: 1 to 2, then 2 to 3.
    int count = 1;
    for (auto _ : state) {
        Equipment->UpdateChainCableMarking(feed, count, count + 1, 1, QStringLiteral("ElWire"));
        ++count;
    }
    ClearNetworkModel();
}
BENCHMARK(BM_UpdateChainCableMarking)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunProgramBenchmarks(argc, argv, [](const TestRuntime& runtime) {
        const QString base = CopyNewProjectBase(runtime, QStringLiteral("bench.mdb"));
        ExecuteOnBase(base, R"(
            INSERT INTO "ElWire" ("id", "Name", "AmountVeins", "CountAndSection", "wireMark") VALUES (1, 'ВВГ 1х95', 1, '1х95', 1);
            INSERT INTO "ElWireMark" ("id", "markName", "Voltage") VALUES (1, 'ВВГ', 1);
        )");
        // The recursive query counts from 1 to kFiderSets, so the ids 1 to 400 match those
        // lastFiderSet hands out. The bytes are kept in a variable so that the pointer from
        // constData() stays valid during the call.
        const QByteArray fiderSets = QStringLiteral(R"(
            INSERT INTO "ElFider" ("id", "Name", "ConnectionToPhase")
            WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1)
            SELECT i, 'Ф' || i, 123 FROM n;
        )").arg(kFiderSets).toUtf8();
        ExecuteOnBase(base, fiderSets.constData());
        BindProjectBase(base, QStringLiteral("BenchBase"));
    });
}
