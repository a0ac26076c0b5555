#include "SupplyPathFixture.h"
#include "support/MessageScript.h"
#include "support/ProjectBaseWrites.h"
#include "calc/EquipmentElectrics.h"
#include "calc/TrunkChain.h"
#include "model/ModelRows.h"

#include <QtTest>

#include <algorithm>
#include <array>
#include <memory>

// A riser of 201 boards (a head and 200 members) on the fixture's main
// board, each board's input row holding the loss at its own bus and the
// fault sums at it, whatever order the rows are calculated in and whether
// the trunk is summed once for a whole-project run or walked for one row.
//
// The riser: the main board's feeder F (10 m of ElWire 2: R 1, X 0,08,
// its PEN 1 / 0,08; ВА-100 R 1,1, X 0,5) feeds the head; each of the 200
// runs is 10 m of ElWire 2; every board loads 0,1 kW and 0,075 kvar (cos 0,8,
// tg 0,75) and has an input with a knife switch (R 0,05; a knife switch adds no X).
//
// Loss (SP, 10⁵/380² = 0,692521): the run into the board at position j
// (0 the head, whose run is F's line) carries the boards from j down,
// (201 − j)·0,1 kW: (201 − j)·0,1·0,01·(1 + 0,08·0,75)·0,692521
// = (201 − j)·0,000734072 %. At the bus of board k the runs 0 … k:
// ((k + 1)·201 − k(k + 1)/2)·0,000734072, and MI's 0,505540 (the fixture).
//   k = 0: 201·0,000734072 = 0,147548 → 0,653088;
//   k = 1: 401 → 0,294363 → 0,799903;
//   k = 200: 40 401 − 20 100 = 20 301 → 14,902396 → 15,407936.
// Fault sums at board k's input, mΩ: its knife switch 0,05; the k
// member runs, 10·k (X 0,8·k, R0 40·k, X0 3,2·k; no contact given); F's
// cable 10 (0,8; 40; 3,2) and breaker 1,1 (0,5); MI's two cables of 20 m
// of ElWire 1, 3,2 (0,6; 12,8; 2,4), contact 0,1, breaker 0,12 (0,13); the
// transformer 5,5 (17,1; 55,6; 148,7):
//   RDirect = 20,07 + 10·k, XDirect = 0,8 + 0,5 + 0,6 + 0,13 + 17,1 + 0,8·k = 19,13 + 0,8·k,
//   RNull = 0,05 + 40 + 1,1 + 12,8 + 0,1 + 0,12 + 55,6 + 40·k = 109,77 + 40·k,
//   XNull = 3,2 + 0,5 + 2,4 + 0,13 + 148,7 + 3,2·k = 154,93 + 3,2·k.
// Heated (the conductors name no insulation: 250 °C, 1 + 0,004·230 = 1,92)
// the cables' 10·k + 10 + 3,2 become 19,2·k + 19,2 + 6,144:
//   RDirect = 32,214 + 19,2·k.
// The riser's size and load: every board the same load, every run the same
// length (the head's standing for the feed line's).
struct RiserShape {
    int members = 200;
    double p = 0.1, q = 0.075;
    double headLength = 10.0, runLength = 10.0;
};

class TestTrunkChain : public QObject {
    Q_OBJECT

    static constexpr int kMembers = RiserShape{}.members;

    std::unique_ptr<MessageScript> script_;

    struct Riser {
        int feed = 0;
        QList<int> boards, inputs;  // head first
    };

    static Riser addRiser(SupplyPathFixture& f, const RiserShape& shape = {})
    {
        Riser riser;
        f.m.Set(f.M, {{"CountOutFider", 2}});
        f.m.Set(f.MI, {{"Pp", 200.0}, {"SpCos", 0.8}, {"CosMain", 0.8}});
        riser.feed = f.m.OutFider(f.M, 1, {{"ParentInFiderIndex", 0}, {"TableName", "ElWire"}, {"idWireTable", 2},
                                           {"LengthRoute", shape.headLength}, {"CountCable", 1}, {"idFiderTable", 2},
                                           {"dcComutation", 0}, {"isConnectionFider", true}, {"CountPhase", 3},
                                           {"SpCos", 0.8}, {"Name", "Стояк"}});
        for (int k = 0; k <= shape.members; ++k) {
            const double length = k == 0 ? shape.headLength : shape.runLength;
            const int board = f.m.Shield(1, 0, {{"Alias", QStringLiteral("ЩЭ-%1").arg(k)}, {"IndexFiderMainShield", 1},
                                                {"CountPhase", 3}, {"isMainMagistral", k == 0},
                                                {"isMagistral", k != 0},
                                                {"ParentShield", k == 0 ? f.M : riser.boards.last()},
                                                {"LengthRoute", length}, {"idWireTable", 2}, {"Pp", shape.p},
                                                {"Qp", shape.q}});
            const int input = f.m.InFider(board, 0, {{"idFiderTable", 3}, {"dcComutation", 2}, {"CountPhase", 3},
                                                     {"TableName", "ElWire"}, {"idWireTable", 2},
                                                     {"LengthRoute", length}});
            if (k == 0) {
                f.m.Set(riser.feed, {{"idChild", board}, {"idConnectionToFider", input}});
            } else {
                // The next link, and each input chained to the next board's
                // input as the program chains a riser's.
                f.m.Set(riser.inputs.last(), {{"idChild", board}, {"idConnectionToFider", input}});
                f.m.Set(input, {{"idConnectionToFider", riser.inputs.last()}});
            }
            riser.boards << board;
            riser.inputs << input;
        }
        return riser;
    }

    static double lossAt(int k) { return ((k + 1) * 201.0 - k * (k + 1) / 2.0) * 0.000734072 + 0.505540; }

    static bool near(double a, double b, double tolerance = 1e-6) { return std::abs(a - b) <= tolerance; }
    // A share's loss at its worst phase (its phases summed along the runs);
    // -1 for none.
    static double worstLoss(const TrunkChain::TShare& s)
    {
        return s.Loss ? TEquipmentElectrics::WorstPhase(*s.Loss) : -1.0;
    }

private slots:
    void init() { script_ = std::make_unique<MessageScript>(); }
    void cleanup() { script_.reset(); }

    void everyBoardHoldsItsOwnBus_data()
    {
        QTest::addColumn<QString>("order");
        QTest::newRow("each input, head first") << "down";
        QTest::newRow("each input, far end first") << "up";
        QTest::newRow("whole-project run") << "run";
    }
    // Guards a riser board's input that held the board before it's loss
    // (its chained neighbour wrote into it), and the trunk summed once for a
    // whole run giving other rows than the walk of each row.
    void everyBoardHoldsItsOwnBus()
    {
        QFETCH(QString, order);
        SupplyPathFixture f;
        const Riser riser = addRiser(f);
        BuildNetworkModel();
        TCalcFailures failures;
        if (order == QLatin1String("run")) {
            TEquipmentElectrics::CalcDisposableLossVoltages(failures);
        } else {
            QList<int> rows = riser.inputs;
            if (order == QLatin1String("up"))
                std::reverse(rows.begin(), rows.end());
            for (int row : std::as_const(rows)) {
                TEquipmentElectrics::CalcShortCircuit(row, &failures);
                TEquipmentElectrics::CalcLossVoltage(row, &failures);
            }
        }
        QVERIFY2(failures.IsEmpty(), qPrintable(failures.Message()));
        for (int k = 0; k <= kMembers; ++k) {
            const int input = riser.inputs[k];
            QVERIFY2(near(f.Value(input, "LossVoltage"), lossAt(k)),
                     qPrintable(QStringLiteral("ЩЭ-%1: %2, by hand %3")
                                    .arg(k)
                                    .arg(f.Value(input, "LossVoltage"), 0, 'f', 6)
                                    .arg(lossAt(k), 0, 'f', 6)));
            QVERIFY2(near(f.Value(input, "RDirect"), 20.07 + 10.0 * k),
                     qPrintable(QStringLiteral("ЩЭ-%1: RDirect %2").arg(k).arg(f.Value(input, "RDirect"), 0, 'f', 6)));
            QVERIFY(near(f.Value(input, "XDirect"), 19.13 + 0.8 * k));
            QVERIFY(near(f.Value(input, "RNull"), 109.77 + 40.0 * k));
            QVERIFY(near(f.Value(input, "XNull"), 154.93 + 3.2 * k));
        }
        QVERIFY(near(lossAt(0), 0.653088) && near(lossAt(1), 0.799903) && near(lossAt(kMembers), 15.407936));
        // The feeder of the riser ends at the head's bus.
        QVERIFY(near(TEquipmentElectrics::LossVoltageAt(riser.feed).value_or(-1.0), lossAt(0)));
        // The minimum currents' heated sums at the far end.
        const std::optional<TEquipmentElectrics::TFaultSums> hot =
            TEquipmentElectrics::HeatedFaultSums(riser.inputs.last());
        QVERIFY(hot && near(hot->R1, 32.214 + 19.2 * kMembers));
    }

    // Guards a riser's runs losing voltage on the feed line's cable while
    // their fault impedance is summed on their own: each run's loss is on
    // its own conductor record, the head's run on the feed's.
    // Loss, three-phase and balanced: ΔU% = P·L·(r + x·tg φ)·10⁵/U²,
    // P kW, L km, r and x Ω/km, 10⁵/380² = 0,692521; MI's 0,505540 (the fixture).
    //
    // "thinner runs": ВРУ → ЩЭ-0 … ЩЭ-7, the feed F and the head's run 25 m of
    // ВВГ 5x50 (r 0,387, x 0,0625), the seven runs 3 m of ВВГ 5x35 (r 0,524,
    // x 0,0637); every board 7 kW, 5,25 kvar (tg 0,75), so F carries 56 kW at
    // cos 0,8: 70 kVA, 106 A.
    //   head run: 56·0,025·(0,387 + 0,0625·0,75)·0,692521 = 1,4·0,433875·0,692521 = 0,420654;
    //   the runs carry (7 + 6 + … + 1)·7 = 196 kW over 3 m each:
    //     196·0,003·(0,524 + 0,0637·0,75)·0,692521 = 0,588·0,571775·0,692521 = 0,232828
    //     (on the feed's 5x50, as before: 0,588·0,433875·0,692521 = 0,176675);
    //   ЩЭ-7: 0,505540 + 0,420654 + 0,232828 = 1,159022 % (was 1,102869 %).
    //   Fault sums at ЩЭ-7's input, mΩ: the fixture's 20,07 with F's 10 replaced
    //   by 25·0,387 = 9,675, and the runs 7·3·0,524 = 11,004: RDirect 30,749;
    //   XDirect 19,13 − 0,8 + 25·0,0625 + 7·3·0,0637 = 19,13 − 0,8 + 1,5625 + 1,3377 = 21,2302.
    //
    // "far run on 2 Ω/km": ВРУ → ЩЭ-0 → ЩЭ-1 → ЩЭ-2, every run 10 m of ВВГ 4x25
    // (r 1, x 0,08) but the run into ЩЭ-2 of 2 Ω/km (x 0,08); 0,1 kW, 0,075 kvar each.
    //   runs on r 1 carry 3 and 2 boards: 5·0,1·0,01·1,06·0,692521 = 0,003670;
    //   the far run: 0,1·0,01·(2 + 0,08·0,75)·0,692521 = 0,001427;
    //   ЩЭ-2: 0,505540 + 0,003670 + 0,001427 = 0,510637 % (was 0,509945 %, all on r 1:
    //   6·0,000734072).
    //   Fault sums at ЩЭ-2's input: RDirect 20,07 + 10 + 10·2 = 50,07;
    //   XDirect 19,13 + 2·0,8 = 20,73.
    void eachRunLosesOnItsOwnCable_data()
    {
        QTest::addColumn<int>("members");
        QTest::addColumn<double>("p");
        QTest::addColumn<double>("q");
        QTest::addColumn<double>("headLength");
        QTest::addColumn<double>("runLength");
        QTest::addColumn<int>("feedWire");
        QTest::addColumn<int>("runWire");
        QTest::addColumn<int>("farRunWire");
        QTest::addColumn<double>("loss");
        QTest::addColumn<double>("rDirect");
        QTest::addColumn<double>("xDirect");
        QTest::newRow("thinner runs") << 7 << 7.0 << 5.25 << 25.0 << 3.0 << 5 << 6 << 6 << 1.159022 << 30.749
                                      << 21.2302;
        QTest::newRow("far run on 2 Ω/km") << 2 << 0.1 << 0.075 << 10.0 << 10.0 << 2 << 2 << 7 << 0.510637 << 50.07
                                           << 20.73;
    }
    void eachRunLosesOnItsOwnCable()
    {
        QFETCH(int, members);
        QFETCH(double, p);
        QFETCH(double, q);
        QFETCH(double, headLength);
        QFETCH(double, runLength);
        QFETCH(int, feedWire);
        QFETCH(int, runWire);
        QFETCH(int, farRunWire);
        QFETCH(double, loss);
        QFETCH(double, rDirect);
        QFETCH(double, xDirect);
        SupplyPathFixture f;
        f.base.Sql(R"(
            INSERT INTO "ElWire" ("id", "Name", "ActiveResistanceMain", "ReactiveResistanceMain",
                                  "ActiveResistancePEN", "ReactiveResistancePEN", "ContactResistanceKZ")
                VALUES (5, 'ВВГ 5x50', 0.387, 0.0625, 0.387, 0.0625, -1),
                       (6, 'ВВГ 5x35', 0.524, 0.0637, 0.524, 0.0637, -1),
                       (7, 'ВВГ 4x10 (2 Ом/км)', 2.0, 0.08, 2.0, 0.08, -1);
        )");
        const Riser riser = addRiser(f, {members, p, q, headLength, runLength});
        f.m.Set(riser.feed, {{"idWireTable", feedWire}});
        for (int k = 0; k <= members; ++k) {
            const int wire = k == 0 ? feedWire : k == members ? farRunWire : runWire;
            f.m.Set(riser.boards[k], {{"idWireTable", wire}});
            f.m.Set(riser.inputs[k], {{"idWireTable", wire}});
        }
        BuildNetworkModel();
        TCalcFailures failures;
        TEquipmentElectrics::CalcDisposableLossVoltages(failures);
        QVERIFY2(failures.IsEmpty(), qPrintable(failures.Message()));
        const int far = riser.inputs.last();
        QVERIFY2(near(f.Value(far, "LossVoltage"), loss),
                 qPrintable(QString::number(f.Value(far, "LossVoltage"), 'f', 6)));
        // The walk of the one row, outside the whole run, gives the same.
        QVERIFY(near(TEquipmentElectrics::LossVoltageAt(far).value_or(-1.0), loss));
        QVERIFY2(near(f.Value(far, "RDirect"), rDirect), qPrintable(QString::number(f.Value(far, "RDirect"), 'f', 6)));
        QVERIFY(near(f.Value(far, "XDirect"), xDirect));
    }

    // Guards a riser run read from the record of its number in the feed's
    // table: a bus duct on one run of a cable riser was summed as the cable
    // of its id, and a cable on one run of a duct riser refused as a duct
    // record nobody chose («в таблице «Комплектные шинопроводы» нет записи № 5»).
    // A head and two members, 10 m runs; the run into ЩЭ-2 of the other kind;
    // 0,1 kW and 0,075 kvar a board (tg 0,75), 10⁵/380² = 0,692521.
    //
    // "duct on a cable riser": feed and run into ЩЭ-1 ElWire 2 (r 1, x 0,08),
    // the run into ЩЭ-2 EBusWire 2 (r 0,21, x 0,21; ElWire 2 is 1 Ω/km):
    //   R = 10·1 + 10·0,21 = 12,1 mΩ (was 20, the cable's); X = 0,8 + 2,1 = 2,9;
    //   heated: the cable (no insulation named) 250 °C, 1 + 0,004·230 = 1,92,
    //   the duct's aluminium bars 200 °C, 1,72: 19,2 + 2,1·1,72 = 22,812;
    //   loss, the runs carrying 3, 2, 1 boards:
    //     0,3·0,01·(1 + 0,08·0,75)·0,692521 = 0,002202217 (head run, the feed's cable)
    //     0,2·0,01·1,06·0,692521             = 0,001468145
    //     0,1·0,01·(0,21 + 0,21·0,75)·0,692521 = 0,000254501
    //     = 0,003924863 %.
    // "cable on a duct riser": feed and run into ЩЭ-1 EBusWire 1 (r 0,1, x 0,15),
    // the run into ЩЭ-2 ElWire 5 (r 0,387, x 0,0625; EBusWire holds no record 5):
    //   R = 10·0,1 + 10·0,387 = 4,87; X = 1,5 + 0,625 = 2,125;
    //   heated: the duct 1,72, the cable 1,92: 1,72 + 3,87·1,92 = 9,1504;
    //   loss: 0,5·0,01·(0,1 + 0,15·0,75)·0,692521 = 0,000735803 (head and ЩЭ-1's runs)
    //         0,1·0,01·(0,387 + 0,0625·0,75)·0,692521 = 0,000300469
    //         = 0,001036272 %.
    void aRunOfAnotherKindIsReadFromItsOwnTable_data()
    {
        QTest::addColumn<QString>("riserTable");
        QTest::addColumn<int>("riserWire");
        QTest::addColumn<QString>("runTable");
        QTest::addColumn<int>("runWire");
        QTest::addColumn<double>("r");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("rHeated");
        QTest::addColumn<double>("loss");
        QTest::newRow("duct on a cable riser")
            << "ElWire" << 2 << "EBusWire" << 2 << 12.1 << 2.9 << 22.812 << 0.003924863;
        QTest::newRow("cable on a duct riser")
            << "EBusWire" << 1 << "ElWire" << 5 << 4.87 << 2.125 << 9.1504 << 0.001036272;
    }
    void aRunOfAnotherKindIsReadFromItsOwnTable()
    {
        QFETCH(QString, riserTable);
        QFETCH(int, riserWire);
        QFETCH(QString, runTable);
        QFETCH(int, runWire);
        QFETCH(double, r);
        QFETCH(double, x);
        QFETCH(double, rHeated);
        QFETCH(double, loss);
        SupplyPathFixture f;
        f.base.Sql(R"(
            INSERT INTO "ElWire" ("id", "Name", "ActiveResistanceMain", "ReactiveResistanceMain",
                                  "ActiveResistancePEN", "ReactiveResistancePEN", "ContactResistanceKZ")
                VALUES (5, 'ВВГ 5x50', 0.387, 0.0625, 0.387, 0.0625, -1);
            INSERT INTO "EBusWire" ("id", "Name", "ActiveResistanceMain", "ReactiveResistanceMain",
                                    "ActiveResistancePEN", "ReactiveResistancePEN", "ContactResistanceKZ")
                VALUES (1, 'ШРА 250', 0.1, 0.15, 0.1, 0.15, -1), (2, 'ШРА 400', 0.21, 0.21, 0.21, 0.21, -1);
        )");
        const Riser riser = addRiser(f, {2, 0.1, 0.075, 10.0, 10.0});
        f.m.Set(riser.feed, {{"TableName", riserTable}, {"idWireTable", riserWire}});
        for (int k = 0; k <= 2; ++k) {
            const bool other = k == 2;
            f.m.Set(riser.boards[k], {{"idWireTable", other ? runWire : riserWire}});
            f.m.Set(riser.inputs[k], {{"TableName", other ? runTable : riserTable},
                                      {"idWireTable", other ? runWire : riserWire}});
        }
        BuildNetworkModel();
        const std::optional<TrunkChain::TShare> share = TrunkChain::ShareOf(riser.boards[2], true);
        QVERIFY(share);
        QVERIFY2(share->Missing.isEmpty(), qPrintable(share->Missing));
        QVERIFY2(near(share->R, r), qPrintable(QString::number(share->R, 'f', 6)));
        QVERIFY(near(share->X, x));
        QVERIFY2(near(share->RHeated, rHeated), qPrintable(QString::number(share->RHeated, 'f', 6)));
        QVERIFY2(near(worstLoss(*share), loss, 1e-8), qPrintable(QString::number(worstLoss(*share), 'f', 9)));
        // The whole run calculates every board of the riser.
        TCalcFailures failures;
        TEquipmentElectrics::CalcDisposableLossVoltages(failures);
        QVERIFY2(failures.IsEmpty(), qPrintable(failures.Message()));
    }

    // A run whose input names a table that holds no conductors is refused
    // naming the run, not summed as 0 Ω nor read from the feed's table.
    // A riser's runs add phase by phase too. Head run 40 m, member run
    // 20 m, both ElWire 2 (r = r_N 1, x = x_N 0,08), cos 0,8 (tg 0,75); the
    // head's input carries the chain, Pp 30 heavy on A (10, 5, 5), the
    // member's Pp 15 heavy on B (1, 5, 1). ΔU_k = F·(P_k·r + Q_k·x +
    // Re{S_N·Z_N·e^(−jθ_k)}), F = 3·L·10⁻³·10⁵/380²:
    //   head, F 0,083102, S_N = 5 − j3,75: A 10,6 + 5,3 → 1,321330; B 5,3 +
    //   0,251185 → 0,461317; C 5,3 − 5,551185 → −0,020874;
    //   member, F 0,041551, S_N = −4,598076 − j1,964102: A 1,06 − 4,440948
    //   → −0,140483; B 5,3 + 4,24 → 0,396399; C 1,06 + 0,200948 → 0,052394.
    // The member's share: A 1,180847, B 0,857716, C 0,031520; its loss the
    // worst, 1,180847 (each run's worst added: 1,717729).
    void aRiserAddsEachPhaseAlongItsRuns()
    {
        SupplyPathFixture f;
        const Riser riser = addRiser(f, {1, 0.1, 0.075, 40.0, 20.0});
        f.m.Set(riser.inputs[0], {{"Pp", 30.0}, {"Qp", 22.5}, {"PowerA", 10.0}, {"PowerB", 5.0}, {"PowerC", 5.0}});
        f.m.Set(riser.inputs[1], {{"Pp", 15.0}, {"Qp", 11.25}, {"PowerA", 1.0}, {"PowerB", 5.0}, {"PowerC", 1.0}});
        BuildNetworkModel();
        const std::optional<TrunkChain::TShare> share = TrunkChain::ShareOf(riser.boards[1], true);
        QVERIFY(share && share->Loss);
        const std::array<double, 3> want{1.180847, 0.857716, 0.031520};
        for (int k = 0; k < 3; ++k)
            QVERIFY2(near((*share->Loss)[k], want[k]), qPrintable(QString::number((*share->Loss)[k], 'f', 6)));
        QVERIFY(near(worstLoss(*share), 1.180847));
    }

    void aRunOfNoConductorTableIsRefused()
    {
        SupplyPathFixture f;
        const Riser riser = addRiser(f, {2, 0.1, 0.075, 10.0, 10.0});
        f.m.Set(riser.inputs[2], {{"TableName", "ElAutomat"}});
        BuildNetworkModel();
        const std::optional<TrunkChain::TShare> share = TrunkChain::ShareOf(riser.boards[2], true);
        QVERIFY(share);
        QCOMPARE(share->Missing, QStringLiteral("у участка магистрали к щиту «ЩЭ-2» нет таблицы проводника «ElAutomat»"));
        QVERIFY(!TEquipmentElectrics::CalcShortCircuit(riser.inputs[2]));
    }

    // Guards a riser run whose conductor record leaves its resistance empty
    // summed as 0 Ohm (the currents of every board below it too large): the
    // run into ЩЭ-100 is of such a record; the whole run refuses the inputs
    // of ЩЭ-100 … ЩЭ-200, whose path passes it, naming the record and the
    // field, and ЩЭ-99 above it keeps its sums (20,07 + 10·99 = 1010,07).
    void emptyRunResistanceRefusesTheBoardsBelowIt()
    {
        SupplyPathFixture f;
        const Riser riser = addRiser(f);
        f.base.Sql(R"(
            INSERT INTO "ElWire" ("id", "Name", "ActiveResistanceMain", "ReactiveResistanceMain",
                                  "ActiveResistancePEN", "ReactiveResistancePEN", "ContactResistanceKZ")
                VALUES (9, 'ВВГ 4x25 (импорт)', NULL, 0.08, 1.0, 0.08, -1);
        )");
        f.m.Set(riser.boards[100], {{"idWireTable", 9}});
        BuildNetworkModel();
        TCalcFailures failures;
        TEquipmentElectrics::CalcDisposableLossVoltages(failures);
        const QString refusal = QStringLiteral(
            "в записи «ВВГ 4x25 (импорт)» (Кабели) не задано «Активное сопротивление основных жил, мОм/м»");
        // A hundred boards: the box is cut, its details hold the whole list.
        const QString list = failures.Details();
        for (int k : {100, 150, kMembers}) {
            const QString board = QStringLiteral("щит «ЩЭ-%1»").arg(k);
            const bool named = !RefusedOn(list, refusal, board).isEmpty();
            QVERIFY2(named, qPrintable(board + QLatin1Char('\n') + list.left(2000)));
            QVERIFY(f.IsNull(riser.inputs[k], "RDirect"));
        }
        QVERIFY(near(f.Value(riser.inputs[99], "RDirect"), 20.07 + 10.0 * 99));
    }

    // A board fed by a line from a riser board: ЩЭ-1's outgoing feeder (50 m
    // of ElWire 2: R 1, X 0,08; 4 kW at cos 0,9, tg 0,484322) feeds ЩК,
    // whose input and the line both store the loss at ЩК's bus: ЩЭ-1's
    // 0,799903 and the line's 4·0,05·(1 + 0,08·0,484322)·0,692521 =
    // 0,143871: 0,943774 %, in any order and after the whole run; ЩЭ-1's
    // input keeps its own 0,799903.
    void aBoardFedFromARiserBoardHoldsItsOwnBus_data()
    {
        QTest::addColumn<QString>("order");
        QTest::newRow("line, then input") << "line";
        QTest::newRow("input, then line") << "input";
        QTest::newRow("whole-project run") << "run";
    }
    void aBoardFedFromARiserBoardHoldsItsOwnBus()
    {
        QFETCH(QString, order);
        SupplyPathFixture f;
        const Riser riser = addRiser(f);
        const int member = riser.boards[1];
        f.m.Set(member, {{"CountOutFider", 1}});
        const int line = f.m.OutFider(member, 0, {{"ParentInFiderIndex", 0}, {"TableName", "ElWire"},
                                                  {"idWireTable", 2}, {"LengthRoute", 50.0}, {"CountCable", 1},
                                                  {"idFiderTable", 2}, {"isConnectionFider", true},
                                                  {"CountPhase", 3}, {"Pp", 4.0}, {"SpCos", 0.9},
                                                  {"Name", "Линия ЩК"}});
        const int board = f.m.Shield(1, 0, {{"Alias", "ЩК"}, {"CountPhase", 3}});
        const int input = f.m.InFider(board, 0, {{"idConnectionToFider", line}, {"idFiderTable", 3},
                                                 {"CountPhase", 3}});
        f.m.Set(line, {{"idConnectionToFider", input}});
        BuildNetworkModel();
        TCalcFailures failures;
        if (order == QLatin1String("run"))
            TEquipmentElectrics::CalcDisposableLossVoltages(failures);
        else
            for (int row : order == QLatin1String("line") ? QList<int>{line, input} : QList<int>{input, line})
                TEquipmentElectrics::CalcLossVoltage(row, &failures);
        QVERIFY2(failures.IsEmpty(), qPrintable(failures.Message()));
        const double bus = lossAt(1) + 0.143871;
        QVERIFY(near(bus, 0.943774));
        for (int row : {line, input})
            QVERIFY2(near(f.Value(row, "LossVoltage"), bus, 2e-6),
                     qPrintable(QString::number(f.Value(row, "LossVoltage"), 'f', 6)));
        TEquipmentElectrics::CalcLossVoltage(riser.inputs[1], &failures);
        QVERIFY(near(f.Value(riser.inputs[1], "LossVoltage"), lossAt(1)));
        QVERIFY(near(f.Value(input, "LossVoltage"), bus, 2e-6));
    }

    // A riser of a head and two members, 10 m runs of ElWire 2 (R 1 mΩ/m),
    // 0,1 kW and 0,075 kvar a board; ЩЭ-2's share within a whole run:
    //   R: the member runs into ЩЭ-1 and ЩЭ-2, 10·1 + 10·1 = 20 mΩ;
    //   a run of ElWire 3 (R 3) into ЩЭ-2: 10 + 30 = 40; its input's route
    //   25 m: 10 + 25 = 35; ElWire 2 at R 2 (the catalogue written): 40;
    //   loss: the runs 0, 1, 2 carry 3, 2 and 1 boards,
    //   (0,3 + 0,2 + 0,1)·0,01·(1 + 0,08·0,75)·0,692521 = 0,6·0,007340720 = 0,004404432 %;
    //   ЩЭ-2 at 1 kW and 0,75 kvar: (1,2 + 1,1 + 1,0)·0,007340720 = 0,024224377 %.
    void aTrunkWrittenDuringTheRunIsSummedAgain_data()
    {
        QTest::addColumn<QString>("write");
        QTest::addColumn<bool>("loss");
        QTest::addColumn<double>("before");
        QTest::addColumn<double>("after");
        QTest::newRow("run's cable") << "cable" << false << 20.0 << 40.0;
        QTest::newRow("run's route") << "route" << false << 20.0 << 35.0;
        QTest::newRow("cable record's resistance") << "record" << false << 20.0 << 40.0;
        QTest::newRow("board's load") << "load" << true << 0.004404432 << 0.024224377;
    }
    // Guards a trunk's sums kept past a write made while the run lived.
    void aTrunkWrittenDuringTheRunIsSummedAgain()
    {
        QFETCH(QString, write);
        QFETCH(bool, loss);
        QFETCH(double, before);
        QFETCH(double, after);
        SupplyPathFixture f;
        const Riser riser = addRiser(f, {2, 0.1, 0.075, 10.0, 10.0});
        BuildNetworkModel();
        const int far = riser.boards[2];
        const auto share = [&] {
            const std::optional<TrunkChain::TShare> s = TrunkChain::ShareOf(far, true);
            return !s ? -1.0 : loss ? worstLoss(*s) : s->R;
        };
        const TTrunkChainRun run;
        QVERIFY(near(share(), before));
        if (write == QLatin1String("cable"))
            f.m.Set(far, {{"idWireTable", 3}});
        else if (write == QLatin1String("route"))
            f.m.Set(riser.inputs[2], {{"LengthRoute", 25.0}});
        else if (write == QLatin1String("record"))
            WriteProjectBaseRecord("ElWire", 2, "ActiveResistanceMain", 2.0);
        else
            f.m.Set(far, {{"Pp", 1.0}, {"Qp", 0.75}});
        QVERIFY2(near(share(), after), qPrintable(QString::number(share(), 'f', 9)));
    }

    // Within a run whose rows are unchanged but for its own results (the
    // fault sums and losses of a riser board's input written between), a
    // board's share is the kept one: asked again it reads no row, the
    // table's cursor stays where the test left it.
    void anUnchangedTrunkIsSummedOnce()
    {
        SupplyPathFixture f;
        const Riser riser = addRiser(f, {2, 0.1, 0.075, 10.0, 10.0});
        BuildNetworkModel();
        const TTrunkChainRun run;
        const std::optional<TrunkChain::TShare> first = TrunkChain::ShareOf(riser.boards[2], true);
        QVERIFY(first && near(first->R, 20.0));
        TCalcFailures failures;
        QVERIFY(TEquipmentElectrics::CalcShortCircuit(riser.inputs[1], &failures));
        QVERIFY(TEquipmentElectrics::CalcLossVoltage(riser.inputs[1], &failures).has_value());
        QVERIFY(ModelRows::locateRow(f.L));
        const std::optional<TrunkChain::TShare> again = TrunkChain::ShareOf(riser.boards[2], true);
        QCOMPARE(ModelRows::currentRowId(), f.L);
        QVERIFY(again && again->R == first->R && again->Loss == first->Loss);
    }
};

QTEST_MAIN(TestTrunkChain)
#include "tst_TrunkChain.moc"
