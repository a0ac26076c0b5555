// The whole-project run after a transformer, cable or motor change: short
// circuit, voltage loss and disposable loss of every connected feeder of a
// large project (300 switchboards, 3 000 feeders, three branches whose
// boards hang in trunks of five). Target: well under 300 ms.
#include "BenchExeDir.h"
#include "editing/EquipmentForm.h"
#include "BenchMain.h"
#include "data/ApplicationBases.h"
#include "data/ProjectDatasets.h"
#include "model/ModelSources.h"
#include "model/NetworkModel.h"
#include "platform/ClientDataSet.h"
#include "platform/Database.h"
#include "platform/Table.h"
#include "shell/ModelHost.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// Builds a synthetic electrical project in memory and times the loss calculation over its whole
// network. The constructor of the fixture copies a template base, adds a few catalogue records to
// it, points the program's global objects at the copy and at the in-memory element table, then
// writes the network's rows and builds the model from them. The rows refer to each other and to
// the catalogue by id, so the order in which they are written matters. The timed function keeps
// one such fixture for all its calls and reports a failure if the last run collected any.
constexpr int kBranches = 3;
constexpr int kTrunksPerBranch = 20;  // 3·20 trunks of 5 = 300 boards with the main and 3 distribution boards
constexpr int kTrunkLength = 5;
constexpr int kFidersPerBoard = 10;

// Owns the data behind several globals (the model's element table, ApplicationData, Equipment), so
// two of these must not live at the same time: the second would replace the first one's globals.
class Project {
public:
    Project() : bde(nullptr, QStringLiteral("BDEClient"))
    {
        bde.SetFieldDefs(ProjectDatasets::BDEClientFields());
        bde.CreateDataSet();
        SetModelBDEClient(&bde);
        base = dir.filePath(QStringLiteral("Project.mdb"));
        QFile::copy(QString::fromUtf8(BenchExeDir()) + QStringLiteral("/Data/NewMDBFile.mdb"), base);
        // QFile::copy carries the template's permissions over, so a read-only template would give
        // a base that the inserts below could not change.
        QFile::setPermissions(base, QFile::ReadOwner | QFile::WriteOwner);
        // These ids are the ones build() writes into idWireTable, idFiderTable and
        // idTransformerTable; changing one here means changing it there too.
        sql(R"(
            INSERT INTO "ElWire" ("id", "ActiveResistanceMain", "ReactiveResistanceMain", "ActiveResistancePEN",
                                  "ReactiveResistancePEN", "ContactResistanceKZ")
                VALUES (1, 0.32, 0.06, 1.28, 0.24, 0.1), (2, 1.0, 0.08, 2.0, 0.16, -1);
            INSERT INTO "ElAutomat" ("id", "ActiveResistance", "InductiveResistance") VALUES (1, 1.1, 0.5);
            INSERT INTO "ElFider" ("id", "SafeAutomat") VALUES (1, 1);
            INSERT INTO "ElTransformer" ("id", "Power", "LossShortCircuit", "KzPower", "ActiveResistanceDirect",
                                         "ReactiveResistanceDirect", "ActiveResistanceNull", "ReactiveResistanceNull")
                VALUES (1, 1000, 10.8, 5.5, 2.0, 8.5, 19.6, 60.6);
        )");
        ApplicationData = new TApplicationData;
        TDatabase* db = ApplicationData->Database1;
        db->SetAliasName(QStringLiteral("ProjectBase"));
        db->SetFileName(base);
        db->Open();
        for (TTable* t : ApplicationData->ProjectTables())
            t->SetDatabase(db);
        // The model reads the calculation method from the Equipment object
        // through the shell's host, as in the program.
        InstallModelHost();
        Equipment = new TEquipment;
        // All rows, with their links patched, have to be in place before BuildNetworkModel() makes
        // the model from them.
        build();
        BuildNetworkModel();
    }

    ~Project()
    {
        // The model is cleared while the element table and the project tables still exist; the
        // table is then withdrawn from the model before the member itself is destroyed.
        ClearNetworkModel();
        SetModelBDEClient(nullptr);
        delete Equipment;
        Equipment = nullptr;
        delete ApplicationData;
        ApplicationData = nullptr;
    }

    TClientDataSet bde;

private:
    // Works through its own connection, closed again before Database1 opens the same file.
    void sql(const char* statements)
    {
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(base).constData(), &db);
        sqlite3_exec(db, statements, nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }

    // Appends one element and returns its id, read after Post while the new record is still
    // current. Callers use that id to link later rows.
    int row(const QVariantMap& values)
    {
        bde.SetIndexFieldNames(QString());
        bde.Append();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            bde.FieldByName(it.key())->SetValue(it.value());
        bde.Post();
        return bde.FieldByName(QStringLiteral("id"))->AsInteger();
    }

    // Patches a row written earlier. It is needed where two rows name each other, since the second
    // id is not known until the second row is posted.
    void set(int id, const QVariantMap& values)
    {
        // FindKey matches its values against the current index fields, so the index must be id
        // here; row() clears it again before the next append.
        bde.SetIndexFieldNames(QStringLiteral("id"));
        bde.FindKey({id});
        bde.Edit();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            bde.FieldByName(it.key())->SetValue(it.value());
        bde.Post();
    }

    // Values of an outgoing feeder with its cable, not yet posted, so that the caller can change
    // them first. What the feeder leads to is added later through set().
    QVariantMap line(int parent, int index, double length, double pp)
    {
        return {{"Type", 2}, {"TypeFider", 2}, {"Parent", parent}, {"IndexOutFider", index},
                {"ParentInFiderIndex", 0}, {"TableName", "ElWire"}, {"idWireTable", 2}, {"LengthRoute", length},
                {"CountCable", 1}, {"idFiderTable", 1}, {"dcComutation", 0}, {"isConnectionFider", true},
                {"CountPhase", 3}, {"Pp", pp}, {"SpCos", 0.85}, {"CosMain", 0.85}, {"PlannedLossVoltage", 5.0}};
    }

    // The single input of a board. The second argument is the id of the row that feeds it, or 0
    // for a board further along a trunk, which is reached through the previous board's input.
    int input(int parent, int connected)
    {
        return row({{"Type", 2}, {"TypeFider", 1}, {"Parent", parent}, {"IndexInFider", 0},
                    {"idConnectionToFider", connected}, {"idFiderTable", 1}, {"dcComutation", 0},
                    {"CountPhase", 3}, {"Pp", 600.0}, {"SpCos", 0.85}, {"CosMain", 0.85}});
    }

    void build()
    {
        const int main = row({{"Type", 1}, {"MainShield", true}, {"Skz_Max", 200.0}, {"Skz_Min", 100.0},
                              {"CountInFider", 1}, {"CountOutFider", kBranches}, {"CountPhase", 3}});
        const int transformer = row({{"Type", 3}, {"Parent", main}, {"IndexTransformer", 0},
                                     {"idTransformerTable", 1}});
        // input() writes no cable, so the main input gets its own in the next statement.
        const int mainInput = input(main, transformer);
        set(mainInput, {{"TableName", "ElWire"}, {"idWireTable", 1}, {"LengthRoute", 20.0}, {"CountCable", 2}});
        for (int b = 0; b < kBranches; ++b) {
            const int dist = row({{"Type", 1}, {"CountInFider", 1}, {"CountOutFider", kTrunksPerBranch},
                                  {"IndexFiderMainShield", b}, {"CountPhase", 3}});
            // Feeder and input point at each other: the feeder is posted without a link, the input
            // takes its id, and set() then writes the input's id back.
            const int feed = row(line(main, b, 80.0, 200.0));
            const int distIn = input(dist, feed);
            set(feed, {{"idConnectionToFider", distIn}});
            for (int t = 0; t < kTrunksPerBranch; ++t) {
                const int head = row(line(dist, t, 40.0, 50.0));
                // Carry the last board and its input to the next pass; the first pass, k == 0,
                // reads neither.
                int previous = 0, previousInput = 0;
                for (int k = 0; k < kTrunkLength; ++k) {
                    // The first board names the distribution board as its ParentShield, the others
                    // the board before them: with k = 2 it is the board made at k = 1.
                    const int board = row({{"Type", 1}, {"CountInFider", 1}, {"CountOutFider", kFidersPerBoard},
                                           {"IndexFiderMainShield", b}, {"CountPhase", 3}, {"Pp", 10.0},
                                           {"LengthRoute", 30.0}, {"idWireTable", 2},
                                           {"isMainMagistral", k == 0}, {"isMagistral", k != 0},
                                           {"ParentShield", k == 0 ? dist : previous}});
                    const int in = input(board, k == 0 ? head : 0);
                    // Chains the trunk through idChild: the head feeder names board 0, the input
                    // of board 0 names board 1, and so on to the input of board 3, which names
                    // board 4. The last input has no child.
                    if (k == 0)
                        set(head, {{"idChild", board}, {"idConnectionToFider", in}});
                    else
                        set(previousInput, {{"idChild", board}});
                    for (int f = 0; f < kFidersPerBoard; ++f) {
                        QVariantMap values = line(board, f, 25.0, 1.0);
                        // Replaces the cable 2 that line() sets, so the final feeders use the
                        // other wire record.
                        values.insert(QStringLiteral("idWireTable"), 1);
                        const int out = row(values);
                        const int group = row({{"Type", 7}, {"Parent", board}, {"idConnectionToFider", out}});
                        set(out, {{"idConnectionToFider", group}});
                    }
                    previous = board;
                    previousInput = in;
                }
            }
        }
    }

    // Members are destroyed after the destructor's body, so the directory with the base is removed
    // once ApplicationData has been deleted.
    QTemporaryDir dir;
    QString base;
};

void BM_CalcDisposableLossVoltages(benchmark::State& state)
{
    // Built once: the library calls the function again to settle the iteration count.
    static Project project;
    TCalcFailures failures;
    for (auto _ : state) {
        // A fresh collection for each iteration keeps messages from piling up; the check after the
        // loop therefore sees the last run alone.
        failures = TCalcFailures();
        TEquipment::CalcDisposableLossVoltages(failures);
    }
    if (!failures.IsEmpty())
        state.SkipWithError(qPrintable(failures.Message().left(400)));
    // build() writes 6672 rows: 3 for the main board, its transformer and input, 3 for each of 3
    // branches, and 111 for each of 60 trunks (a head feeder and 5 boards of 22 rows: board,
    // input, 10 feeders and their 10 loads).
    state.counters["rows"] = project.bde.RecordCount();
}
BENCHMARK(BM_CalcDisposableLossVoltages)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv);
}
