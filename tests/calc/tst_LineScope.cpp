#include "SupplyPathFixture.h"
#include "support/MessageScript.h"
#include "support/ProjectBaseWrites.h"
#include "calc/EquipmentElectrics.h"
#include "calc/LineScope.h"
#include "data/ProjectDatasets.h"
#include "model/ModelRows.h"
#include "model/NetworkModel.h"

#include <QSet>
#include <QtTest>

#include <memory>
#include <random>

// The run after a changed line (TEquipmentElectrics::
// CalcLossVoltagesAfterLineChange) works what the change can move
// (LineScope) and must leave every row as the whole run of the same rows
// leaves it: each fault sum, loss and disposable loss, a refused line's
// nulls among them.
//
// The network, on the fixture's supply path (M → MO → ЩР-1 → G):
//   branch 0: ЩР-1 feeds boards Щ1 and Щ2 and three groups; Щ1 feeds Щ3
//   and two groups; Щ2 two groups and Щ3's second input.
//   branch 1: the main board's second feeder feeds ЩР-2, whose groups and
//   a riser of a head and three members (each with two groups) hang on it.
// Groups of both branches share feeder sets (ElFider 2, 5, 7); the line
// from Щ2 to Щ3 has one of its own (6). One group in five has no cable,
// and ElAutomat 3 leaves its reactance empty: both are refused by the run,
// the second for every line of a set that names it.
class TestLineScope : public QObject {
    Q_OBJECT

    std::unique_ptr<MessageScript> script_;

    struct Network {
        QList<int> feeders;  // every feeder row, inputs of the main board among them
        QList<int> riser;    // the riser's boards, head first
        int farBoard = 0;    // Щ3, at the bottom of branch 0
        int link = 0;         // Щ2's line to Щ3's second input, the one line of its set
    };

    static int group(SupplyPathFixture& f, Network& n, int board, int index, int k)
    {
        static constexpr int sets[] = {2, 5, 7};
        static constexpr int kinds[] = {0, 3, 4};
        const bool cable = k % 5 != 4;
        const int out = f.m.OutFider(board, index, {{"ParentInFiderIndex", 0}, {"TableName", cable ? "ElWire" : ""},
                                                    {"idWireTable", cable ? 3 + k % 2 : 0},
                                                    {"LengthRoute", 12.0 + 7 * (k % 6)}, {"CountCable", 1},
                                                    {"idFiderTable", sets[k % 3]}, {"dcComutation", kinds[k % 3]},
                                                    {"isConnectionFider", true}, {"CountPhase", k % 4 == 1 ? 1 : 3},
                                                    {"Pp", 1.5 + k % 7}, {"SpCos", 0.85}, {"CosMain", 0.85},
                                                    {"PlannedLossVoltage", 5.0}});
        const int row = f.m.Row({{"Type", k % 2 == 0 ? 7 : 5}, {"Parent", board}, {"idConnectionToFider", out},
                                 {"Alias", QStringLiteral("Гр. %1").arg(k)}});
        f.m.Set(out, {{"idConnectionToFider", row}});
        n.feeders << out;
        return out;
    }

    // A board below `parent`'s feeder at `index`, its input fed by it.
    static int child(SupplyPathFixture& f, Network& n, int parent, int index, int branch, int outs, const QString& name)
    {
        const int board = f.m.Shield(1, outs, {{"Alias", name}, {"IndexFiderMainShield", branch}, {"CountPhase", 3}});
        const int feed = f.m.OutFider(parent, index, {{"ParentInFiderIndex", 0}, {"TableName", "ElWire"},
                                                      {"idWireTable", 2}, {"LengthRoute", 30.0 + index},
                                                      {"CountCable", 1}, {"idFiderTable", 4}, {"dcComutation", 5},
                                                      {"isConnectionFider", true}, {"CountPhase", 3}, {"Pp", 20.0},
                                                      {"SpCos", 0.85}, {"CosMain", 0.85}, {"PlannedLossVoltage", 5.0}});
        const int in = f.m.InFider(board, 0, {{"idConnectionToFider", feed}, {"idFiderTable", 3},
                                              {"dcComutation", 2}, {"CountPhase", 3}, {"Pp", 20.0},
                                              {"TableName", "ElWire"}, {"idWireTable", 2}, {"LengthRoute", 30.0 + index}});
        f.m.Set(feed, {{"idConnectionToFider", in}});
        n.feeders << feed << in;
        return board;
    }

    static Network build(SupplyPathFixture& f)
    {
        Network n;
        f.base.Sql(R"(INSERT INTO "ElAutomat" ("id", "Name", "ActiveResistance", "InductiveResistance")
                      VALUES (3, 'ВА без X', 0.9, NULL);)");
        f.m.Set(f.M, {{"CountOutFider", 2}});
        f.m.Set(f.MI, {{"Pp", 200.0}, {"SpCos", 0.8}, {"CosMain", 0.8}});
        f.m.Set(f.MO, {{"Pp", 60.0}, {"SpCos", 0.85}, {"PlannedLossVoltage", 5.0}});
        f.m.Set(f.BI, {{"Pp", 60.0}, {"TableName", "ElWire"}, {"idWireTable", 2}, {"LengthRoute", 100.0}});
        f.m.Set(f.G, {{"Pp", 3.0}, {"SpCos", 0.85}, {"PlannedLossVoltage", 5.0}});
        n.feeders << f.MI << f.MO << f.BI << f.G;
        int k = 0;
        // Branch 0.
        f.m.Set(f.B, {{"CountOutFider", 6}});
        const int b1 = child(f, n, f.B, 1, 0, 3, QStringLiteral("Щ1"));
        const int b2 = child(f, n, f.B, 2, 0, 3, QStringLiteral("Щ2"));
        for (int i = 3; i < 6; ++i)
            group(f, n, f.B, i, k++);
        n.farBoard = child(f, n, b1, 0, 0, 2, QStringLiteral("Щ3"));
        group(f, n, b1, 1, k++);
        group(f, n, b1, 2, k++);
        group(f, n, b2, 0, k++);
        group(f, n, b2, 1, k++);
        for (int i = 0; i < 2; ++i)
            group(f, n, n.farBoard, i, k++);
        // Щ3's second input, fed from Щ2.
        f.m.Set(n.farBoard, {{"CountInFider", 2}});
        const int link = f.m.OutFider(b2, 2, {{"ParentInFiderIndex", 0}, {"TableName", "ElWire"}, {"idWireTable", 4},
                                              {"LengthRoute", 8.0}, {"CountCable", 1}, {"idFiderTable", 6},
                                              {"dcComutation", 6}, {"isConnectionFider", true}, {"CountPhase", 3},
                                              {"Pp", 5.0}, {"SpCos", 0.85}, {"PlannedLossVoltage", 5.0}});
        n.link = link;
        const int second = f.m.InFider(n.farBoard, 1, {{"idConnectionToFider", link}, {"idFiderTable", 3},
                                                       {"dcComutation", 2}, {"CountPhase", 3}});
        f.m.Set(link, {{"idConnectionToFider", second}});
        n.feeders << link << second;
        // Branch 1: ЩР-2 with groups and a riser.
        const int r2 = child(f, n, f.M, 1, 1, 4, QStringLiteral("ЩР-2"));
        for (int i = 0; i < 3; ++i)
            group(f, n, r2, i, k++);
        const int feed = f.m.OutFider(r2, 3, {{"ParentInFiderIndex", 0}, {"TableName", "ElWire"}, {"idWireTable", 2},
                                              {"LengthRoute", 15.0}, {"CountCable", 1}, {"idFiderTable", 2},
                                              {"dcComutation", 0}, {"isConnectionFider", true}, {"CountPhase", 3},
                                              {"Pp", 12.0}, {"SpCos", 0.8}, {"PlannedLossVoltage", 5.0}});
        n.feeders << feed;
        QList<int> inputs;
        for (int m = 0; m <= 3; ++m) {
            const int board = f.m.Shield(1, 2, {{"Alias", QStringLiteral("ЩЭ-%1").arg(m)}, {"IndexFiderMainShield", 1},
                                                {"CountPhase", 3}, {"isMainMagistral", m == 0}, {"isMagistral", m != 0},
                                                {"ParentShield", m == 0 ? r2 : n.riser.last()},
                                                {"LengthRoute", 10.0 + m}, {"idWireTable", 2}, {"Pp", 3.0},
                                                {"Qp", 2.0}});
            const int input = f.m.InFider(board, 0, {{"idFiderTable", 3}, {"dcComutation", 2}, {"CountPhase", 3},
                                                     {"TableName", "ElWire"}, {"idWireTable", 2},
                                                     {"LengthRoute", 10.0 + m}, {"Pp", 3.0 * (4 - m)}});
            if (m == 0) {
                f.m.Set(feed, {{"idChild", board}, {"idConnectionToFider", input}});
            } else {
                f.m.Set(inputs.last(), {{"idChild", board}, {"idConnectionToFider", input}});
                f.m.Set(input, {{"idConnectionToFider", inputs.last()}});
            }
            n.riser << board;
            inputs << input;
            n.feeders << input;
            group(f, n, board, 0, k++);
            group(f, n, board, 1, k++);
        }
        BuildNetworkModel();
        return n;
    }

    // Every result the run writes, row by row ("<null>" for none).
    static QStringList results(SupplyPathFixture& f)
    {
        QStringList out;
        for (int id = 1; id <= f.m.Table.RecordCount() + 1; ++id)
            for (const char* field : {"RDirect", "XDirect", "RNull", "XNull", "Xc_Max", "Xc_Min", "LossVoltage",
                                      "DisposableLossVoltage"}) {
                const QVariant v = f.m.Get(id, QLatin1String(field));
                out << QStringLiteral("%1 %2 %3").arg(id).arg(QLatin1String(field),
                                                          v.isNull() ? QStringLiteral("<null>") : v.toString());
            }
        return out;
    }

    static int firstInput(SupplyPathFixture& f, int board)
    {
        for (int id = 1; id <= f.m.Table.RecordCount(); ++id)
            if (f.m.Get(id, QStringLiteral("Parent")).toInt() == board
                && f.m.Get(id, QStringLiteral("TypeFider")).toInt() == FiderPurpose::Input
                && f.m.Get(id, QStringLiteral("IndexInFider")).toInt() == 0)
                return id;
        return 0;
    }

    static QStringList differences(const QStringList& narrowed, const QStringList& whole)
    {
        QStringList out;
        for (qsizetype i = 0; i < narrowed.size() && i < whole.size(); ++i)
            if (narrowed[i] != whole[i])
                out << QStringLiteral("after the change: %1   whole run: %2").arg(narrowed[i], whole[i]);
        return out;
    }

    static void wholeRun()
    {
        TCalcFailures failures;
        TEquipmentElectrics::CalcDisposableLossVoltages(failures);
    }

    // The rows of a line: its own and the row at its other end, where that
    // is a feeder (a riser's member run: its board's row too, which holds
    // the run's length and conductor).
    static QList<int> lineRows(SupplyPathFixture& f, int row)
    {
        QList<int> rows{row};
        const int other = f.m.Get(row, QStringLiteral("idConnectionToFider")).toInt();
        if (other != 0 && f.m.Get(other, QStringLiteral("Type")).toInt() == ElementType::Fider)
            rows << other;
        const int board = f.m.Get(row, QStringLiteral("Parent")).toInt();
        if (f.m.Get(row, QStringLiteral("TypeFider")).toInt() == FiderPurpose::Input
            && f.m.Get(board, QStringLiteral("isMagistral")).toBool())
            rows << board;
        return rows;
    }

    // The branches whose feeders name that feeder set.
    static QSet<int> branchesNaming(SupplyPathFixture& f, int set)
    {
        QSet<int> branches;
        for (int id = 1; id <= f.m.Table.RecordCount(); ++id) {
            if (f.m.Get(id, QStringLiteral("Type")).toInt() != ElementType::Fider
                || f.m.Get(id, QStringLiteral("idFiderTable")).toInt() != set)
                continue;
            const int board = f.m.Get(id, QStringLiteral("Parent")).toInt();
            branches << (f.m.Get(board, QStringLiteral("MainShield")).toBool()
                             ? (f.m.Get(id, QStringLiteral("TypeFider")).toInt() == FiderPurpose::Input
                                    ? -1
                                    : f.m.Get(id, QStringLiteral("IndexOutFider")).toInt())
                             : f.m.Get(board, QStringLiteral("IndexFiderMainShield")).toInt());
        }
        return branches;
    }

    // One random change of a line: its route, its count, its cable (none
    // now and then), its devices as its own row names them, or the feeder
    // set it names (a breaker of the set, the refused one among them).
    static QString change(SupplyPathFixture& f, int row, int kind, std::mt19937& g, LineScope::TChange& scope)
    {
        const auto pick = [&g](int n) { return std::uniform_int_distribution<int>(0, n - 1)(g); };
        scope = LineScope::TChange::Line;
        const QList<int> rows = lineRows(f, row);
        switch (kind) {
        case 0: {
            const double length = 1.0 + pick(150);
            for (const int r : rows)
                f.m.Set(r, {{"LengthRoute", length}});
            return QStringLiteral("route %1").arg(length);
        }
        case 1: {
            const int count = 1 + pick(3);
            for (const int r : rows)
                f.m.Set(r, {{"CountCable", count}});
            return QStringLiteral("count %1").arg(count);
        }
        case 2: {
            const int wire = pick(5);
            for (const int r : rows)
                f.m.Set(r, {{"TableName", wire == 0 ? "" : "ElWire"}, {"idWireTable", wire}});
            return QStringLiteral("cable %1").arg(wire);
        }
        case 3: {
            const int set = 2 + pick(6);
            const int kindOfDevice = pick(7);
            f.m.Set(row, {{"idFiderTable", set}, {"dcComutation", kindOfDevice}});
            return QStringLiteral("devices: set %1, kind %2").arg(set).arg(kindOfDevice);
        }
        default: {
            // A breaker of the set, when no other branch's feeder names it
            // (a set of two branches is the device choice's to tell).
            const int set = f.m.Get(row, QStringLiteral("idFiderTable")).toInt();
            if (branchesNaming(f, set).size() != 1)
                return change(f, row, 3, g, scope);
            scope = LineScope::TChange::Devices;
            const int automat = 1 + pick(3);
            WriteProjectBaseRecord("ElFider", set, "SafeAutomat", automat);
            RereadNetworkModel();
            return QStringLiteral("set %1's breaker %2").arg(set).arg(automat);
        }
        }
    }

private slots:
    void init() { script_ = std::make_unique<MessageScript>(); }
    void cleanup() { script_.reset(); }

    // Random lines of the network, each kind of change, one after another
    // on the rows the last left: after each, every result row as the whole
    // run of the same rows writes it. Most lines' scope is told (the main
    // board's input's is not: every branch hangs from it).
    void runAfterAChangedLineLeavesTheWholeRunsRows_data()
    {
        QTest::addColumn<unsigned>("seed");
        for (const unsigned seed : {20261217u, 7u, 19u})
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
    }
    void runAfterAChangedLineLeavesTheWholeRunsRows()
    {
        QFETCH(unsigned, seed);
        SupplyPathFixture f;
        const Network n = build(f);
        std::mt19937 g(seed);
        wholeRun();
        int scoped = 0;
        for (int i = 0; i < 400; ++i) {
            const int row = n.feeders[std::uniform_int_distribution<int>(0, int(n.feeders.size()) - 1)(g)];
            LineScope::TChange scope = LineScope::TChange::Line;
            const QString what = change(f, row, std::uniform_int_distribution<int>(0, 4)(g), g, scope);
            scoped += scope == LineScope::TChange::Line && LineScope::Of(row).has_value();
            TCalcFailures failures;
            TEquipmentElectrics::CalcLossVoltagesAfterLineChange(row, failures, scope);
            const QStringList narrowed = results(f);
            wholeRun();
            const QStringList differ = differences(narrowed, results(f));
            QVERIFY2(differ.isEmpty(), qPrintable(QStringLiteral("case %1, row %2, %3:\n").arg(i).arg(row).arg(what)
                                                  + differ.join('\n')));
        }
        QVERIFY2(scoped > 250, qPrintable(QString::number(scoped)));
    }

    // What each scope holds: a group line alone; a line to a board that
    // board and all below it; a riser's member run the riser whole with its
    // feed; none for the main board's input.
    void scopeHoldsWhatTheLineFeeds()
    {
        SupplyPathFixture f;
        const Network n = build(f);
        const auto boards = [](const std::optional<LineScope::TScope>& s) {
            QList<int> b = s ? s->Boards : QList<int>{};
            std::sort(b.begin(), b.end());
            return b;
        };
        const std::optional<LineScope::TScope> groupLine = LineScope::Of(f.G);
        QVERIFY(groupLine);
        QCOMPARE(groupLine->Fiders, QList<int>{f.G});
        QVERIFY(groupLine->Boards.isEmpty());

        const int farInput = firstInput(f, n.farBoard);
        QCOMPARE(boards(LineScope::Of(farInput)), QList<int>{n.farBoard});
        QCOMPARE(boards(LineScope::Of(n.link)), QList<int>{n.farBoard});

        QList<int> riser = n.riser;
        std::sort(riser.begin(), riser.end());
        const int memberRun = firstInput(f, n.riser[2]);
        QCOMPARE(boards(LineScope::Of(memberRun)), riser);

        QVERIFY(!LineScope::Of(f.MI));

    }
};

QTEST_MAIN(TestLineScope)
#include "tst_LineScope.moc"
