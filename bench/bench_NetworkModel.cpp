// Figures of the network model's questions: the set-up wizard's tree of a
// large project must fill without a pause, the model of 300 switchboards be
// built and read again after an edit at once (the rows an edit wrote read
// in a time that grows with them, not with the project), and the loads of every
// outgoing feeder of a trunk-heavy project must come at once.
#include "data/ProjectDatasets.h"
#include "BenchMain.h"
#include "model/AEquipment.h"
#include "model/ModelReadSeal.h"
#include "model/ModelSources.h"
#include "platform/ClientDataSet.h"
#include "widgets/TreeView.h"
#include "setup/dbConsumer.h"
#include "shell/ModelHost.h"

#include <QApplication>

#include <ctime>

#include <benchmark/benchmark.h>

namespace {

class Project {
public:
    Project() : table(nullptr, QStringLiteral("BDEClient"))
    {
        table.SetFieldDefs(ProjectDatasets::BDEClientFields());
        table.CreateDataSet();
        SetModelBDEClient(&table);
        SetModelCatalog(&catalog);
    }
    ~Project()
    {
        ClearNetworkModel();
        SetModelBDEClient(nullptr);
        SetModelCatalog(nullptr);
    }

    int Row(const QVariantMap& values)
    {
        table.SetIndexFieldNames(QString());
        table.Append();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            table.FieldByName(it.key())->SetValue(it.value());
        table.Post();
        return table.FieldByName(QStringLiteral("id"))->AsInteger();
    }
    void Set(int rowId, const char* field, const QVariant& value)
    {
        table.SetIndexFieldNames(QStringLiteral("id"));
        table.FindKey({rowId});
        table.Edit();
        table.FieldByName(QLatin1String(field))->SetValue(value);
        table.Post();
    }
    int Shield(int countIn, int countOut, QVariantMap values)
    {
        values.insert({{"Type", 1}, {"CountInFider", countIn}, {"CountOutFider", countOut}});
        return Row(values);
    }
    int Fider(int parent, int purpose, int index, QVariantMap values)
    {
        if (!values.contains(QStringLiteral("dcComutation")))
            values.insert(QStringLiteral("dcComutation"), Comutation::Automat);
        values.insert({{"Type", 2}, {"TypeFider", purpose}, {"Parent", parent},
                       {purpose == 1 ? "IndexInFider" : "IndexOutFider", index},
                       {"Name", QStringLiteral("Гр.%1").arg(index + 1)}});
        return Row(values);
    }

    TClientDataSet table;
    TEmptyModelCatalog catalog;  // the benchmarks time the element table
};

// A catalogue of four feeder records (a breaker; a breaker and an RCD; a
// switch and a fuse; a fuse), two cables of one mark: what a build and a
// reread of feeders with devices and cables ask, answered from memory, so
// the figures are the model's own.
class DeviceCatalog : public TModelCatalog {
public:
    std::optional<TFiderSwitchIds> FiderSwitches(int id) override
    {
        switch (id) {
        case 1: return TFiderSwitchIds{1, 0, 0, 0};
        case 2: return TFiderSwitchIds{1, 1, 0, 0};
        case 3: return TFiderSwitchIds{0, 0, 1, 1};
        case 4: return TFiderSwitchIds{0, 0, 0, 1};
        default: return std::nullopt;
        }
    }
    std::optional<int> FiderConnectionToPhase(int id) override
    {
        return id >= 1 && id <= 4 ? std::optional<int>(0) : std::nullopt;
    }
    std::optional<TWireCatalogRecord> WireRecord(const QString& tableName, int id) override
    {
        if (tableName != QLatin1String("ElWire") || id < 1 || id > 2)
            return std::nullopt;
        return TWireCatalogRecord{id == 1 ? 5 : 4, id == 1 ? 0 : 1, id == 1 ? 27.0 : 75.0,
                                  id == 1 ? QStringLiteral("ВВГ 5x2,5") : QStringLiteral("ВВГ 4x16+1x10"),
                                  id == 1 ? QStringLiteral("5x2,5") : QStringLiteral("4x16+1x10"), 1,
                                  id == 1 ? 2.5 : 16.0};
    }
    std::optional<TWireMarkRecord> WireMark(int id) override
    {
        return id == 1 ? std::optional<TWireMarkRecord>(TWireMarkRecord{0.66, QStringLiteral("ВВГ"), true})
                       : std::nullopt;
    }
    int KpyShieldCount(int) override { return 0; }
};

// 300 switchboards of 2 inputs and 8 outgoing feeders, half of them to a
// lighting group: 3 000 feeders.
void addBoardsWithLighting(Project& p)
{
    for (int s = 0; s < 300; ++s) {
        const int board = p.Shield(2, 8, {{"Alias", QStringLiteral("ЩР-%1").arg(s)}, {"Name", "ПР8501"}});
        for (int i = 0; i < 2; ++i)
            p.Fider(board, 1, i, {});
        for (int i = 0; i < 8; ++i) {
            const int group = i % 2 == 0 ? p.Row({{"Type", 5}, {"Name", "Светильники"}}) : 0;
            p.Fider(board, 2, i, {{"idConnectionToFider", group}});
        }
    }
}

// Every feeder of addBoardsWithLines holds its device objects, every
// outgoing one its cable.
bool madeDevicesAndCables()
{
    for (const TEEShield* s : NetworkRoot->Shields) {
        for (const TEInFider* f : s->InFiders)
            if (!f->KnifeSwitchFuse)
                return false;
        for (const TEOutFider* f : s->OutFiders)
            if (!f->ElWire || !(f->Automat || f->AutomatUzo || f->KnifeSwitchFuse || f->Fuze))
                return false;
    }
    return true;
}

void BM_FillNetworkTree(benchmark::State& state)
{
    Project p;
    addBoardsWithLighting(p);
    BuildNetworkModel();
    // The model tells the wizard's tree through the shell's host, as in the program.
    InstallModelHost();
    TAdjustmentParameter wizard;
    AdjustmentParameter = &wizard;
    for (auto _ : state) {
        wizard.FillNetworkTree(wizard.TreeView1);
        benchmark::DoNotOptimize(wizard.TreeView1->Count());
    }
    if (wizard.TreeView1->Count() != 3300)
        state.SkipWithError("the tree does not show every switchboard and feeder");
    ClearNetworkModel();
    AdjustmentParameter = nullptr;
}
BENCHMARK(BM_FillNetworkTree)->Unit(benchmark::kMillisecond);

// The same boards with their lines: every feeder names a feeder record
// (its devices) and every outgoing one a cable of 25 m, as a designed
// project's do, so the build makes and the reread compares the device and
// cable objects too.
void addBoardsWithLines(Project& p, DeviceCatalog& catalog, int boards = 300)
{
    SetModelCatalog(&catalog);
    for (int s = 0; s < boards; ++s) {
        const int board = p.Shield(2, 8, {{"Alias", QStringLiteral("ЩР-%1").arg(s)}, {"Name", "ПР8501"}});
        for (int i = 0; i < 2; ++i)
            p.Fider(board, 1, i, {{"idFiderTable", 3}, {"dcComutation", Comutation::KnifeSwitchFuze}});
        for (int i = 0; i < 8; ++i) {
            const int group = i % 2 == 0 ? p.Row({{"Type", 5}, {"Name", "Светильники"}}) : 0;
            // Each record with the kind of device it holds.
            static const int kinds[] = {Comutation::Automat, Comutation::AutomatUzo, Comutation::KnifeSwitchFuze,
                                        Comutation::Fuze};
            p.Fider(board, 2, i,
                    {{"idConnectionToFider", group}, {"idFiderTable", 1 + i % 4}, {"dcComutation", kinds[i % 4]},
                     {"TableName", "ElWire"}, {"idWireTable", 1 + i % 2}, {"CountCable", 1}, {"CountPhase", 3},
                     {"LengthRoute", 25.0}});
        }
    }
}

// The build of that project's model from its rows, and the reread of every
// copy an edit asks: with the catalogue answering nothing (the element
// table's reading alone), and with every feeder's devices and cable (arg 1).
// Target: the build under 10 ms, the reread under 5 ms; in instructions, the
// reread of 300 switchboards at most 26 M (the reader before the one reader
// of the element rows), shown under callgrind, repeatable on a busy machine:
//   valgrind --tool=callgrind --toggle-collect='RereadNetworkModel()' \
//     bin/bench_networkmodel --benchmark_filter=BM_RereadNetworkModel/1 --benchmark_min_time=5x
// the collected count divided by the calls (callgrind_annotate --tree=caller).
// Measured: 13,3 M a reread here (23,2 M before the reader's one call per
// row); 16,1 M on the set-up wizard's project of 300 switchboards (26,8 M).
void BM_BuildNetworkModel(benchmark::State& state)
{
    DeviceCatalog devices;  // outlives the project, which installs the catalogue back
    Project p;
    if (state.range(0) == 1)
        addBoardsWithLines(p, devices);
    else
        addBoardsWithLighting(p);
    for (auto _ : state) {
        BuildNetworkModel();
        benchmark::DoNotOptimize(NetworkRoot);
    }
    if (NetworkRoot == nullptr || NetworkRoot->Shields.Count() != 300)
        state.SkipWithError("the model does not hold every switchboard");
    else if (state.range(0) == 1 && !madeDevicesAndCables())
        state.SkipWithError("the model does not hold the feeders' devices and cables");
    ClearNetworkModel();
}
BENCHMARK(BM_BuildNetworkModel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RereadNetworkModel(benchmark::State& state)
{
    DeviceCatalog devices;  // outlives the project, which installs the catalogue back
    Project p;
    if (state.range(0) == 1)
        addBoardsWithLines(p, devices);
    else
        addBoardsWithLighting(p);
    BuildNetworkModel();
    bool whole = true;
    for (auto _ : state) {
        // The whole reading, as after an edit of the structure: with nothing
        // moved since the build there would be nothing to read.
        ModelReadSeal::Forget(NetworkRoot);
        whole = RereadNetworkModel() == TModelReread::Whole && whole;
    }
    if (!whole)
        state.SkipWithError("the reread did not read the whole model");
    else if (state.range(0) == 1 && !madeDevicesAndCables())
        state.SkipWithError("the model does not hold the feeders' devices and cables");
    ClearNetworkModel();
}
BENCHMARK(BM_RereadNetworkModel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The reread after an edit of the routes and counts of some lines (arg 1)
// of the project with lines of arg 0 switchboards: it reads those rows
// alone (TModelReread::EditedRows), so its time grows with the rows the
// edit wrote, not with the project; read again with nothing moved, it
// reads nothing. Target: one line's at 1 200 switchboards within 1,5 times
// one line's at 300 (counter `ratio`, the processor time of the rereads
// alone, not the edits), and under 50 µs (counter `us`); a reread that
// reads the whole model, or reads anything the second time, fails it.
// Measured on a busy machine: 5,5 µs at 300 and 6,4 µs at 1 200
// switchboards (ratio 1,16), 21 µs for 10 lines; under callgrind about
// 31 k instructions for a line's reread and the empty one after it (the
// whole reread: 13,3 M).
double g_oneLineAt300 = 0.0;  // µs
double cpuMicroseconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}
void BM_RereadEditedRows(benchmark::State& state)
{
    const int boards = int(state.range(0)), lines = int(state.range(1));
    DeviceCatalog devices;  // outlives the project, which installs the catalogue back
    Project p;
    addBoardsWithLines(p, devices, boards);
    BuildNetworkModel();
    // Outgoing lines' rows spread over the project.
    std::vector<int> edited;
    for (int i = 0; i < lines; ++i)
        edited.push_back(NetworkRoot->Shields[(i * 37) % boards]->OutFiders[i % 8]->RowId);
    QString fault;
    int turn = 0;
    double us = 0.0;
    for (auto _ : state) {
        ++turn;
        for (int row : edited) {
            p.Set(row, "LengthRoute", 25.0 + turn % 2);
            p.Set(row, "CountCable", 1 + turn % 2);
        }
        const double start = cpuMicroseconds();
        const TModelReread first = RereadNetworkModel();
        const TModelReread second = RereadNetworkModel();
        us += cpuMicroseconds() - start;
        if (first != TModelReread::EditedRows)
            fault = QStringLiteral("the reread did not read the edited rows alone");
        else if (second != TModelReread::Nothing)
            fault = QStringLiteral("a reread with nothing moved read something");
        if (!fault.isEmpty())
            break;
    }
    const auto* line = dynamic_cast<const TEOutFider*>(FindFiderInModel(edited.front()));
    if (fault.isEmpty() && (line == nullptr || line->LengthRoute != 25.0 + turn % 2 || line->CountCable != 1 + turn % 2))
        fault = QStringLiteral("the model does not hold the route and count written");
    ClearNetworkModel();
    if (fault.isEmpty() && turn == 0)
        fault = QStringLiteral("nothing measured");
    if (!fault.isEmpty()) {
        state.SkipWithError(qPrintable(fault));
        return;
    }
    us /= turn;
    if (boards == 300 && lines == 1)
        g_oneLineAt300 = us;
    state.counters["us"] = us;
    state.counters["ratio"] = lines == 1 && g_oneLineAt300 > 0.0 ? us / g_oneLineAt300 : 0.0;
}
BENCHMARK(BM_RereadEditedRows)
    ->Args({300, 1})
    ->Args({1200, 1})
    ->Args({300, 10})
    ->ArgNames({"boards", "lines"})
    ->Unit(benchmark::kMicrosecond);

// 30 trunks of 10 switchboards fed from the main board; every switchboard
// has 3 outgoing feeders to lighting groups.
void BM_FeederLoadsOverTrunks(benchmark::State& state)
{
    Project p;
    const int main = p.Shield(0, 30, {{"MainShield", true}});
    for (int t = 0; t < 30; ++t) {
        int previous = 0;
        int previousInput = 0;
        for (int k = 0; k < 10; ++k) {
            QVariantMap values{{"Pp", 1.0 + k}, {"Qp", 0.5 * k}};
            values.insert(k == 0 ? "isMainMagistral" : "isMagistral", true);
            if (k > 0)
                values.insert("ParentShield", previous);
            const int board = p.Shield(1, 3, values);
            const int input = p.Fider(board, 1, 0, {});
            if (k == 0)
                p.Fider(main, 2, t, {{"idChild", board}, {"idConnectionToFider", input}, {"isConnectionFider", true},
                                     {"CountPhase", 3}});
            else
                p.Set(previousInput, "idChild", board);
            for (int i = 0; i < 3; ++i) {
                const int group = p.Row({{"Type", 5}});
                p.Fider(board, 2, i, {{"idConnectionToFider", group}, {"idChild", group}, {"isConnectionFider", true},
                                      {"Pp", 0.5}, {"Ip", 2.0}, {"CountPhase", 1}});
            }
            previous = board;
            previousInput = input;
        }
    }
    BuildNetworkModel();
    double total = 0.0;
    for (auto _ : state) {
        total = 0.0;
        for (TEEShield* s : NetworkRoot->Shields)
            for (TEOutFider* f : s->OutFiders)
                total += f->GetPp() + f->GetIp();
        benchmark::DoNotOptimize(total);
    }
    // Each trunk: P = 1 + 2 + ... + 10 = 55 kW on the main board's feeder.
    state.counters["feeders"] = 30 + 900;
    ClearNetworkModel();
}
BENCHMARK(BM_FeederLoadsOverTrunks)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv);
}
