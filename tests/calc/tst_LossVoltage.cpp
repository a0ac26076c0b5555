#include "SupplyPathFixture.h"
#include "support/MessageScript.h"
#include "support/ProjectBaseWrites.h"
#include "calc/BranchLookups.h"
#include "calc/EquipmentElectrics.h"
#include "calc/FiderShortCircuit.h"
#include "calc/LineNeeds.h"
#include "calc/SupplyPath.h"
#include "model/AEquipment_Groups.h"
#include "model/AEquipment_Records.h"
#include "model/GroupCatalog.h"
#include "platform/DataSet.h"

#include <QtTest>

#include <memory>

// Voltage losses along the fixture's supply path against values worked out
// by hand (SP method: the lines' cos is their SpCos; 1e5/380² = 0.692521).
//   G  (own line, 100 m, ElWire 4: R 1, X 0.08; 10 kW, cos 0.8, tan 0.75):
//      10·0.1·(1 + 0.08·0.75)·0.692521 = 0.734072
//   MO (100 m, ElWire 2: R 1, X 0.08; 20 kW, cos 0.9, tan 0.484322):
//      20·0.1·(1 + 0.08·0.484322)·0.692521 = 1.438707
//   MI (20 m, ElWire 1 over two cables: R 0.16, X 0.03; 200 kW, cos 0.8):
//      200·0.02·(0.16 + 0.03·0.75)·0.692521 = 0.505540
//   Transformer 400 kVA at 200 kW, cos 0.8: β 0.5, ua 1.375, ur 4.284784 → 2.294294.
// One motor record for the technological group of a test.
class MotorCatalog : public TGroupCatalog {
public:
    explicit MotorCatalog(const TTechnoRatings& motor) : motor_(motor) { SetGroupCatalog(this); }
    ~MotorCatalog() override { SetGroupCatalog(nullptr); }
    MotorCatalog(const MotorCatalog&) = delete;
    MotorCatalog& operator=(const MotorCatalog&) = delete;
    std::optional<int> FiderPoleCount(int) override { return 3; }
    std::optional<int> SocketPhaseCount(int) override { return std::nullopt; }
    std::optional<TTechnoRatings> TechnoRecord(int id) override
    {
        return id == 70 ? std::optional<TTechnoRatings>(motor_) : std::nullopt;
    }

private:
    TTechnoRatings motor_;
};

class TestLossVoltage : public QObject {
    Q_OBJECT

    std::unique_ptr<MessageScript> script_;

    static bool near(double a, double b) { return std::abs(a - b) <= 1e-6; }

    static void loadPath(SupplyPathFixture& f)
    {
        f.m.Set(f.G, {{"Pp", 10.0}, {"SpCos", 0.8}, {"idWireTable", 4}, {"LengthRoute", 100.0},
                      {"PlannedLossVoltage", 5.0}});
        f.m.Set(f.MO, {{"Pp", 20.0}, {"SpCos", 0.9}, {"PlannedLossVoltage", 4.0}});
        f.m.Set(f.MI, {{"Pp", 200.0}, {"SpCos", 0.8}, {"CosMain", 0.8}});
    }

    // Every result of a refused line null on its row and on its consumer's:
    // the message says its currents and losses are not calculated.
    static void verifyNotCalculated(SupplyPathFixture& f, int fider)
    {
        const int consumer = int(f.Value(fider, "idConnectionToFider"));
        for (const int row : {fider, consumer})
            for (const char* field : {"RDirect", "XDirect", "RNull", "XNull", "LossVoltage", "DisposableLossVoltage"})
                QVERIFY2(f.IsNull(row, field), qPrintable(QStringLiteral("%1 of row %2").arg(field).arg(row)));
        QVERIFY(!CalcShortCircuitCurrent1(f.Fider(fider)));
        QVERIFY(!GetFiderLossVoltage(f.Fider(fider)));
    }

    // A second branch: M's outgoing feeder MO2 feeds board B2, whose row
    // stands before the main board's; B2's group feeder G2 feeds sockets.
    struct SecondBranch {
        int MO2 = 0, B2 = 0, BI2 = 0, G2 = 0;
    };
    static SecondBranch addSecondBranch(SupplyPathFixture& f, int phases)
    {
        SecondBranch b;
        f.m.Set(f.M, {{"CountOutFider", 2}});
        b.B2 = f.m.RowAtFront({{"Type", 1}, {"CountInFider", 1}, {"CountOutFider", 1}, {"Alias", "ЩР-2"},
                               {"IndexFiderMainShield", 1}, {"CountPhase", phases}});
        b.MO2 = f.m.OutFider(f.M, 1, {{"ParentInFiderIndex", 0}, {"TableName", "ElWire"}, {"idWireTable", 2},
                                      {"LengthRoute", 60.0}, {"CountCable", 1}, {"isConnectionFider", true},
                                      {"CountPhase", phases}, {"Pp", 5.0}, {"SpCos", 0.9}, {"Name", "Линия ЩР-2"},
                                      {"LossVoltage", -99.0}, {"PlannedLossVoltage", 5.0}});
        b.BI2 = f.m.InFider(b.B2, 0, {{"idConnectionToFider", b.MO2}, {"CountPhase", phases}});
        f.m.Set(b.MO2, {{"idConnectionToFider", b.BI2}});
        b.G2 = f.m.OutFider(b.B2, 0, {{"ParentInFiderIndex", 0}, {"TableName", "ElWire"}, {"idWireTable", 4},
                                      {"LengthRoute", 100.0}, {"isConnectionFider", true}, {"CountPhase", 3},
                                      {"Pp", 10.0}, {"SpCos", 0.8}, {"Name", "Розетки 2"}, {"LossVoltage", -99.0},
                                      {"PlannedLossVoltage", 5.0}, {"DisposableLossVoltage", -99.0}});
        const int group = f.m.Row({{"Type", 7}, {"Parent", b.B2}, {"idConnectionToFider", b.G2}});
        f.m.Set(b.G2, {{"idConnectionToFider", group}});
        return b;
    }

private slots:
    void initTestCase() { UseProgramLocale(); }  // numbers in messages print with the program's decimal comma
    void init() { script_ = std::make_unique<MessageScript>(); }
    void cleanup() { script_.reset(); }

    // What a whole-project run keeps of the path's feed (ЩР-1's line MO)
    // after a feeder below it walked it, and a write made while the run
    // lives; G's loss and fault resistance before and after it.
    //   Loss (header): 0.734072 + MO + 0.505540, MO 1.438707 → 2.678319;
    //   MO at 40 kW: 40·0.1·(1 + 0.08·0.484322)·0.692521 = 2.877412 → 4.117024;
    //   MO's conductor at R 2: 20·0.1·(2 + 0.08·0.484322)·0.692521 = 2.823748 → 4.063360.
    //   R1 (tst_ShortCircuit's 261.67 with G's line of ElWire 4, 100 m, no contact):
    //   100 + 1.1 (G's ВА-100) + 0.05 (BI) + 100 + 1.1 (MO's ВА-100) + 3.2 + 0.1 + 0.12 + 5.5 = 211.17;
    //   MO's conductor at R 2: + 100 → 311.17; MO on a fuse (ПН 0.4 for ВА-100 1.1): 210.47.
    void aWriteDuringAPathRunIsWalkedAgain_data()
    {
        QTest::addColumn<QString>("write");
        QTest::addColumn<bool>("loss");
        QTest::addColumn<double>("before");
        QTest::addColumn<double>("after");
        QTest::newRow("feed's load, loss") << "load" << true << 2.678319 << 4.117024;
        QTest::newRow("feed's conductor record, loss") << "conductor" << true << 2.678319 << 4.063360;
        QTest::newRow("feed's conductor record, fault") << "conductor" << false << 211.17 << 311.17;
        QTest::newRow("feed's devices, fault") << "devices" << false << 211.17 << 210.47;
    }
    // Guards a run answering a walk from what it kept of an element on the
    // path before a write to its row or its catalogue record.
    void aWriteDuringAPathRunIsWalkedAgain()
    {
        QFETCH(QString, write);
        QFETCH(bool, loss);
        QFETCH(double, before);
        QFETCH(double, after);
        SupplyPathFixture f;
        loadPath(f);
        BuildNetworkModel();
        TSupplyPathRun run;
        const auto read = [&f, &run, loss] {
            if (loss)
                return TEquipmentElectrics::LossVoltageAt(f.G, &run).value_or(-1.0);
            return TEquipmentElectrics::CalcShortCircuit(f.G, nullptr, &run) ? f.Value(f.G, "RDirect") : -1.0;
        };
        QVERIFY2(near(read(), before), qPrintable(QString::number(read(), 'f', 6)));
        if (write == QLatin1String("load"))
            f.m.Set(f.MO, {{"Pp", 40.0}});
        else if (write == QLatin1String("conductor"))
            WriteProjectBaseRecord("ElWire", 2, "ActiveResistanceMain", 2.0);
        else
            f.m.Set(f.MO, {{"idFiderTable", 5}, {"dcComutation", 3}});
        QVERIFY2(near(read(), after), qPrintable(QString::number(read(), 'f', 6)));
    }

    void lossFromTheTransformerToTheFeeder()
    {
        SupplyPathFixture f;
        loadPath(f);
        BuildNetworkModel();
        const std::optional<double> g = TEquipmentElectrics::CalcLossVoltage(f.G);
        QVERIFY(g && near(*g, 0.734072 + 1.438707 + 0.505540));
        QVERIFY(near(f.Value(f.G, "LossVoltage"), *g));
        QVERIFY(near(f.Value(f.L, "LossVoltage"), *g));
        // A line to a board ends at the board's bus: its own line counts, as a
        // consumer's does (0.505540 without it), and the board's input holds the same.
        const std::optional<double> mo = TEquipmentElectrics::CalcLossVoltage(f.MO);
        QVERIFY(mo && near(*mo, 1.438707 + 0.505540));
        QVERIFY(near(f.Value(f.BI, "LossVoltage"), 1.438707 + 0.505540));
    }

    // The loss a line to a board and the board's input store is the loss at
    // the board's bus, MO's line and the input's, 1.438707 + 0.505540 =
    // 1.944247 %, whichever row was calculated last. Guards the feeder that
    // wrote the loss at its line's start (0.505540) into both rows, and the
    // input that wrote the bus's into both: each undid the other.
    void lineToABoardStoresItsEndWhateverTheOrder_data()
    {
        QTest::addColumn<bool>("inputFirst");
        QTest::newRow("feeder, then input") << false;
        QTest::newRow("input, then feeder") << true;
    }
    void lineToABoardStoresItsEndWhateverTheOrder()
    {
        QFETCH(bool, inputFirst);
        SupplyPathFixture f;
        loadPath(f);
        BuildNetworkModel();
        const double bus = 1.438707 + 0.505540;
        for (int row : inputFirst ? QList<int>{f.BI, f.MO} : QList<int>{f.MO, f.BI}) {
            const std::optional<double> loss = TEquipmentElectrics::CalcLossVoltage(row);
            QVERIFY(loss && near(*loss, bus));
            QVERIFY(near(f.Value(f.MO, "LossVoltage"), bus));
            QVERIFY(near(f.Value(f.BI, "LossVoltage"), bus));
        }
        // The whole-project run leaves the same, and the loss worked without writing agrees.
        TCalcFailures failures;
        TEquipmentElectrics::CalcDisposableLossVoltages(failures);
        QVERIFY(near(f.Value(f.MO, "LossVoltage"), bus));
        QVERIFY(near(f.Value(f.BI, "LossVoltage"), bus));
        f.m.Set(f.BI, {{"LossVoltage", 0.0}});
        QVERIFY(near(TEquipmentElectrics::LossVoltageAt(f.BI).value_or(-1.0), bus));
        QVERIFY(near(f.Value(f.BI, "LossVoltage"), 0.0));
    }

    // A board two levels below the main board: ЩР-1's second feeder BO
    // (50 m of ElWire 2: R 1, X 0,08; 4 kW at cos 0,9, tg 0,484322) feeds
    // ЩР-3, whose input BI3 and the line BO both store the loss at ЩР-3's
    // bus, whichever is calculated first and after the whole run:
    //   BO  4·0,05·(1 + 0,08·0,484322)·0,692521 = 0,143871
    //   with MO's 1,438706 and MI's 0,505540: 2,088117 %.
    void aBoardTwoLevelsDownStoresItsOwnBus_data()
    {
        QTest::addColumn<bool>("inputFirst");
        QTest::newRow("line, then input") << false;
        QTest::newRow("input, then line") << true;
    }
    void aBoardTwoLevelsDownStoresItsOwnBus()
    {
        QFETCH(bool, inputFirst);
        SupplyPathFixture f;
        loadPath(f);
        f.m.Set(f.B, {{"CountOutFider", 2}});
        const int b3 = f.m.Shield(1, 0, {{"Alias", "ЩР-3"}, {"CountPhase", 3}});
        const int bo = f.m.OutFider(f.B, 1, {{"ParentInFiderIndex", 0}, {"TableName", "ElWire"}, {"idWireTable", 2},
                                             {"LengthRoute", 50.0}, {"CountCable", 1}, {"idFiderTable", 2},
                                             {"isConnectionFider", true}, {"CountPhase", 3}, {"Pp", 4.0},
                                             {"SpCos", 0.9}, {"Name", "Линия ЩР-3"}, {"LossVoltage", -99.0}});
        const int bi3 = f.m.InFider(b3, 0, {{"idConnectionToFider", bo}, {"idFiderTable", 3}, {"CountPhase", 3}});
        f.m.Set(bo, {{"idConnectionToFider", bi3}});
        BuildNetworkModel();
        const double bus = 0.143871 + 1.438706 + 0.505540;
        for (int row : inputFirst ? QList<int>{bi3, bo} : QList<int>{bo, bi3}) {
            const std::optional<double> loss = TEquipmentElectrics::CalcLossVoltage(row);
            QVERIFY2(loss && std::abs(*loss - bus) < 2e-6, qPrintable(QString::number(loss.value_or(-1.0), 'f', 6)));
            QVERIFY2(std::abs(f.Value(bo, "LossVoltage") - bus) < 2e-6, qPrintable(QString::number(f.Value(bo, "LossVoltage"), 'f', 6)));
            QVERIFY2(std::abs(f.Value(bi3, "LossVoltage") - bus) < 2e-6, qPrintable(QString::number(f.Value(bi3, "LossVoltage"), 'f', 6)));
        }
        // ЩР-1's own bus keeps its own loss, a level above.
        QVERIFY(TEquipmentElectrics::CalcLossVoltage(f.BI));
        QVERIFY(std::abs(f.Value(f.BI, "LossVoltage") - (1.438706 + 0.505540)) < 2e-6);
        QVERIFY(std::abs(f.Value(bi3, "LossVoltage") - bus) < 2e-6);
        TCalcFailures failures;
        TEquipmentElectrics::CalcDisposableLossVoltages(failures);
        QVERIFY(std::abs(f.Value(bi3, "LossVoltage") - bus) < 2e-6);
        QVERIFY(std::abs(f.Value(f.BI, "LossVoltage") - (1.438706 + 0.505540)) < 2e-6);
    }

    // Each line takes its feeder's design power as the scheme and the
    // documents print it, to two decimals (ties to even): 10.004 kW counts as
    // 10.00 and 19.996 as 20.00, so the sum is that of the 10 and 20 kW path;
    // with the powers unrounded it would be 0.734366 + 1.438419 + 0.505540.
    void linesTakeTheirPowerToTwoDecimals()
    {
        SupplyPathFixture f;
        loadPath(f);
        f.m.Set(f.G, {{"Pp", 10.004}});
        f.m.Set(f.MO, {{"Pp", 19.996}});
        BuildNetworkModel();
        const std::optional<double> g = TEquipmentElectrics::CalcLossVoltage(f.G);
        QVERIFY2(g && near(*g, 0.734072 + 1.438707 + 0.505540), qPrintable(QString::number(g.value_or(-1.0), 'f', 6)));
    }

    // A single-phase line loses at 220 V what its loaded phase carries.
    // Guards the fault where the conditional three-phase power of a
    // single-phase group on a three-phase board (3 × its phase, the rule by
    // which loads are summed) went into the loss of its line: three times
    // the real loss. On a single-phase board the feeder's Pp is the phase's
    // own power and the loss stays as it was.
    // G: 100 m of ElWire 4 (R 1, X 0.08), one phase, a lighting group with 0.9 kW
    // on phase B, cos 0.9 (tan 0.484322); 2e5/220² = 4.132231:
    //   0.9·0.1·(1 + 0.08·0.484322)·4.132231 = 0.09·1.038746·4.132231 = 0.386310
    //   (the conditional 2.7 kW gave 3 × 0.386310 = 1.158931); above it MO and MI
    //   as the path's worked values: 1.438707 + 0.505540.
    void singlePhaseLineLosesItsPhasePower_data()
    {
        QTest::addColumn<int>("boardPhases");
        QTest::addColumn<int>("linePhases");
        QTest::addColumn<int>("groupType");
        QTest::addColumn<double>("pp");
        QTest::addColumn<double>("own");
        QTest::newRow("lighting, three-phase board") << 3 << 1 << 5 << 2.7 << 0.386310;
        QTest::newRow("lighting, single-phase board") << 1 << 1 << 5 << 0.9 << 0.386310;
        QTest::newRow("sockets, three-phase board") << 3 << 1 << 7 << 2.7 << 0.386310;
        // A three-phase line to a group: its Pp, 10 kW at cos 0.9:
        //   10·0.1·1.038746·0.692521 = 0.719353; the group's whole load on
        //   phase B, so its neutral carries that phase's current: B at
        //   10/3 kW, on the neutral's 1 / 0,08 Ω/km at the line's tg:
        //   3·3,33333·0,1·1,038746·0,692521 = 0,719353, the loop's twice the
        //   phase's; in all 1,438706.
        QTest::newRow("three-phase line") << 3 << 3 << 7 << 10.0 << 1.438706;
    }

    void singlePhaseLineLosesItsPhasePower()
    {
        QFETCH(int, boardPhases);
        QFETCH(int, linePhases);
        QFETCH(int, groupType);
        QFETCH(double, pp);
        QFETCH(double, own);
        SupplyPathFixture f;
        loadPath(f);
        f.m.Set(f.BI, {{"CountPhase", boardPhases}});
        f.m.Set(f.G, {{"Pp", pp}, {"SpCos", 0.9}, {"CountPhase", linePhases}});
        f.m.Set(f.L, {{"Type", groupType}, {"Pp", pp}, {"CosMain", 0.9}, {"PowerA", 0.0}, {"PowerB", 0.9},
                       {"PowerC", 0.0}});
        BuildNetworkModel();
        TCalcFailures failures;
        const std::optional<double> g = TEquipmentElectrics::CalcLossVoltage(f.G, &failures);
        QVERIFY2(g && near(*g, own + 1.438707 + 0.505540),
                 qPrintable(QString::number(g.value_or(-1.0), 'f', 6) + failures.Message()));
    }

    // A three-phase line whose phases are loaded unequally loses what its
    // worst phase loses: the projection on that phase's voltage of its own
    // current's drop and of the neutral's, the neutral carrying the phasor
    // sum of the phase currents at their own angles (each phase at the
    // line's cos, the most loaded at Pp/3), at 380/√3 = 219,393 V.
    // G: 100 m of ElWire 4 (R 1, X 0,08, its neutral core the same), Pp 9 kW,
    // cos 0,9 (tg 0,484322, φ 25,842°): the most loaded phase's own
    // 9·0,1·1,038746·0,692521 = 0,647417.
    // Guards the neutral left out of a line carrying single-phase loads.
    void threePhaseLineCountsItsNeutral_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("c");
        QTest::addColumn<double>("own");
        // All on phase A: the neutral carries I_A back, the loop twice the
        // phase's: 0,647417 + 0,647418.
        QTest::newRow("one phase") << 3.0 << 0.0 << 0.0 << 0.647417 + 0.647418;
        // Equal phases: no neutral current, the three-phase loss alone.
        QTest::newRow("equal phases") << 3.0 << 3.0 << 3.0 << 0.647417;
        // A 3 and B 1,5: I_A = 3 000/(219,393·0,9) = 15,1934 A ∠−25,842°,
        // I_B = 7,5967 A ∠−145,842°; I_N = (13,6741 − j6,6226) +
        // (−6,2870 − j4,2640) = 7,3871 − j10,8866 = 13,1579 A ∠−55,842°.
        // On A (α 55,842°): 13,1579·0,1·(1·0,561490 + 0,08·0,827475)·100/219,393
        // = 13,1579·0,1·0,627688·0,455803 = 0,376444; A 1,023861. On B (α
        // −64,158°): 0,323709 + 0,218240 = 0,541948; C −0,594683. (The
        // neutral at the load's angle gave 0,560680 on A, too much here.)
        QTest::newRow("two phases") << 3.0 << 1.5 << 0.0 << 0.647417 + 0.376444;
        // Shares on another scale (as RTM keeps them), the line's Pp 9 kW all
        // the same: A 1, B 0,5 are the row above at a third.
        QTest::newRow("two phases, RTM's scale") << 1.0 << 0.5 << 0.0 << 0.647417 + 0.376444;
    }
    void threePhaseLineCountsItsNeutral()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(double, c);
        QFETCH(double, own);
        SupplyPathFixture f;
        loadPath(f);
        f.m.Set(f.G, {{"Pp", 9.0}, {"SpCos", 0.9}, {"idWireTable", 4}});
        f.m.Set(f.L, {{"Type", 7}, {"PowerA", a}, {"PowerB", b}, {"PowerC", c}});
        BuildNetworkModel();
        const std::optional<double> g = TEquipmentElectrics::CalcLossVoltage(f.G);
        QVERIFY2(g && near(*g, own + 1.438707 + 0.505540), qPrintable(QString::number(g.value_or(-1.0), 'f', 6)));
    }

    // A transformer's line (the main input) loses on its conductor's r and
    // x alike, its neutral too (guards the neutral's part taken over its
    // resistance alone, at the apparent power: a one-phase load 0,2125 %
    // where the loop gives 0,2207 %): 20 m of ВВГ 4x150 (r 0,124, x 0,056
    // Ω/km, the PEN core the same), 90,42 A at cos 0,9704 (tg 0,248870,
    // sin 0,241503): Pp = √3·0,38·90,42·0,9704 = 57,75 kW, the phase's
    // 57,75·0,02·(0,124 + 0,056·0,248870)·0,692521 = 0,110330 % — as the
    // current, √3·I·L·(r·cos φ + x·sin φ)/U·100 = √3·90,42·0,02·(0,120330 +
    // 0,013524)/380·100 = 0,110330; without x it would be 0,099183.
    //   One phase (A 19,25 kW): the neutral carries the phase's current, the
    //   loop 2·I·L·(r·cos φ + x·sin φ)/U_ф·100 = 2·90,4184·0,02·0,133854
    //   /219,393·100 = 0,220661 (0,198366 without x; the neutral over its
    //   r alone at 19,25/0,9704 kVA gave 0,212538).
    //   Unequal (A 19,25, B = C 9,625): the phasor sum 19,25 − 9,625 =
    //   9,625 kW, the neutral's 3·9,625·0,02·0,137937·0,692521 = 0,055165,
    //   0,165495 in all (0,161434 over its r alone at the apparent power).
    void aTransformerLineLosesOnItsReactance_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("c");
        QTest::addColumn<double>("loss");
        QTest::newRow("equal phases") << 19.25 << 19.25 << 19.25 << 0.110330;
        QTest::newRow("one phase") << 19.25 << 0.0 << 0.0 << 0.220661;
        QTest::newRow("unequal phases") << 19.25 << 9.625 << 9.625 << 0.110330 + 0.055165;
    }
    void aTransformerLineLosesOnItsReactance()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(double, c);
        QFETCH(double, loss);
        SupplyPathFixture f;
        f.base.Sql(R"(
            INSERT INTO "ElWire" ("id", "Name", "ActiveResistanceMain", "ReactiveResistanceMain",
                                  "ActiveResistancePEN", "ReactiveResistancePEN", "ContactResistanceKZ")
                VALUES (8, 'ВВГ 4x150', 0.124, 0.056, 0.124, 0.056, 0.021);
        )");
        f.m.Set(f.MI, {{"idWireTable", 8}, {"CountCable", 1}, {"LengthRoute", 20.0}, {"Pp", 57.75},
                       {"SpCos", 0.9704}, {"CosMain", 0.9704}, {"PowerA", a}, {"PowerB", b}, {"PowerC", c}});
        BuildNetworkModel();
        const std::optional<double> mi = TEquipmentElectrics::CalcLossVoltage(f.MI);
        QVERIFY2(mi && near(*mi, loss), qPrintable(QString::number(mi.value_or(-1.0), 'f', 6)));
    }

    // A line to a board takes the phases the load calculation writes on its
    // own row: MO carries 2 kW on phase A alone (Pp 6, cos 1), as a board of
    // sockets on one phase. 100 m of ElWire 2 (R 1, its neutral core R 1):
    // the phase 6·0,1·1·0,692521 = 0,415513; the neutral 2 kVA,
    // 3·2·0,1·1·0,692521 = 0,415513; at ЩР-1's bus with MI's 0,505540:
    // 1,336566 (0,921053 without the neutral). The input stores the same.
    void lineToABoardCountsItsNeutral()
    {
        SupplyPathFixture f;
        loadPath(f);
        f.m.Set(f.MO, {{"Pp", 6.0}, {"SpCos", 1.0}, {"PowerA", 2.0}, {"PowerB", 0.0}, {"PowerC", 0.0}});
        BuildNetworkModel();
        const std::optional<double> mo = TEquipmentElectrics::CalcLossVoltage(f.MO);
        QVERIFY2(mo && near(*mo, 0.415513 + 0.415513 + 0.505540),
                 qPrintable(QString::number(mo.value_or(-1.0), 'f', 6)));
        QVERIFY(near(f.Value(f.BI, "LossVoltage"), *mo));
    }

    // Each phase at its own cos: ЩР-1's line MO (100 m of ElWire 2, r = r_N
    // 1, x = x_N 0,08 Ω/km) carries 8 kW on each phase, A at cos 1, B and C
    // at cos 0,7 (tg 1,020204): Q 0, 8,161632, 8,161632 kvar, as the load
    // calculation writes them beside PowerA–PowerC; Pp 24, the line's cos
    // 0,7 (Q 3 × 8,161632). F = 3·100·10⁻³·10⁵/380² = 0,207756;
    // ΔU_k = F·(P_k·r + Q_k·x + Re{S_N·(r_N + jx_N)·e^(−jθ_k)}), S_N =
    // Σ (P_j − jQ_j)·e^(jθ_j) = j8,161632 (the equal P cancel, B's and C's
    // Q do not):
    //   A: 8 + (−0,652931) → 1,526399; B: 8,652931 − 6,741716 → 0,397067;
    //   C: 8,652931 + 7,394646 → 3,333984, the worst.
    // Each phase at the line's cos (a project kept before the phases' Q,
    // or none written): balanced, 24·0,1·(1 + 0,08·1,020204)·0,692521 =
    // 1,797700. MI's 0,505540 (equal phases) adds to every phase.
    void eachPhaseTakesItsOwnReactiveLoad_data()
    {
        QTest::addColumn<QVariantList>("reactive");
        QTest::addColumn<double>("loss");
        const double q = 8.0 * std::sqrt(1.0 / 0.49 - 1.0);
        QTest::newRow("each phase's own Q") << QVariantList{0.0, q, q} << 3.333984 + 0.505540;
        QTest::newRow("none written") << QVariantList{QVariant(), QVariant(), QVariant()} << 1.797700 + 0.505540;
        QTest::newRow("all 0 beside a cos below 1") << QVariantList{0.0, 0.0, 0.0} << 1.797700 + 0.505540;
    }
    void eachPhaseTakesItsOwnReactiveLoad()
    {
        QFETCH(QVariantList, reactive);
        QFETCH(double, loss);
        SupplyPathFixture f;
        loadPath(f);
        f.m.Set(f.MO, {{"Pp", 24.0}, {"SpCos", 0.7}, {"PowerA", 8.0}, {"PowerB", 8.0}, {"PowerC", 8.0},
                       {"ReactiveA", reactive[0]}, {"ReactiveB", reactive[1]}, {"ReactiveC", reactive[2]}});
        BuildNetworkModel();
        const std::optional<double> mo = TEquipmentElectrics::CalcLossVoltage(f.MO);
        QVERIFY2(mo && near(*mo, loss), qPrintable(QString::number(mo.value_or(-1.0), 'f', 6)));
        QVERIFY(near(f.Value(f.BI, "LossVoltage"), *mo));
    }

    // A path's loss is the worst phase of the drops summed phase by phase,
    // not the sum of each line's worst phase. All at cos 0,8 (tg 0,75),
    // each phase's drop F·(P_k·r + Q_k·x + Re{S_N·Z_N·e^(−jθ_k)}):
    //   MI, 20 m of two ElWire 1 (r = r_N 0,16, x = x_N 0,03), Pp 60 heavy
    //   on A (20, 10, 10): F 0,041551, S_N = 10 − j7,5;
    //     A 3,65 + 1,825 → 0,227493; B 1,825 − 0,133077 → 0,070302;
    //     C 1,825 − 1,691923 → 0,005530.
    //   MO, 100 m of ElWire 2 (r 1, x 0,08), Pp 30 heavy on C (5, 5, 10):
    //   F 0,207756, S_N = 0,747595 + j6,205127;
    //     A 5,3 + 0,251185 → 1,153293; B 5,3 − 5,551185 → −0,052185;
    //     C 10,6 + 5,3 → 3,303324.
    //   G, 50 m of ElWire 3 (r 3, x 0,1), Pp 15 heavy on B (2, 5, 2): F
    //   0,103878, S_N = −3,448557 − j1,473076;
    //     A 6,15 − 10,198364 → −0,420536; B 15,375 + 9,225 → 2,555402;
    //     C 6,15 + 0,973364 → 0,739962.
    // Sums: A 0,227493 + 1,153293 − 0,420536 = 0,960250; B 0,070302 −
    // 0,052185 + 2,555402 = 2,573518; C 0,005530 + 3,303324 + 0,739962 =
    // 4,048815, the path's loss. Each line's worst added: 0,227493 +
    // 3,303324 + 2,555402 = 6,086219 (50 % high).
    void aPathAddsEachPhaseAlongIt()
    {
        SupplyPathFixture f;
        f.m.Set(f.MI, {{"Pp", 60.0}, {"SpCos", 0.8}, {"CosMain", 0.8}, {"PowerA", 20.0}, {"PowerB", 10.0},
                       {"PowerC", 10.0}});
        f.m.Set(f.MO, {{"Pp", 30.0}, {"SpCos", 0.8}, {"PowerA", 5.0}, {"PowerB", 5.0}, {"PowerC", 10.0}});
        f.m.Set(f.G, {{"Pp", 15.0}, {"SpCos", 0.8}});
        f.m.Set(f.L, {{"PowerA", 2.0}, {"PowerB", 5.0}, {"PowerC", 2.0}});
        BuildNetworkModel();
        const std::optional<double> g = TEquipmentElectrics::CalcLossVoltage(f.G);
        QVERIFY2(g && near(*g, 4.048815), qPrintable(QString::number(g.value_or(-1.0), 'f', 6)));
        // Each line alone is its worst phase still: MO's line at ЩР-1's bus
        // is the worst of MI's and MO's phases summed, C 3,308854.
        const std::optional<double> mo = TEquipmentElectrics::CalcLossVoltage(f.MO);
        QVERIFY2(mo && near(*mo, 0.005530 + 3.303324), qPrintable(QString::number(mo.value_or(-1.0), 'f', 6)));
    }

    void transformerAndDisposableLoss()
    {
        SupplyPathFixture f;
        loadPath(f);
        BuildNetworkModel();
        QVERIFY(near(*TEquipmentElectrics::CalcBranchTransformerLossVoltage(0), 2.294294));
        // A board that is not the main one takes its own branch, whatever index is passed.
        QVERIFY(near(*BranchLookups::BoardTransformerLossVoltage(f.B, 7), 2.294294));
        QCOMPARE(*BranchLookups::BoardTransformerLossVoltage(f.M, 7), 0.0);  // no such feeder
        TEquipmentElectrics::UpdateDisposableLossVoltage(f.G, 0);
        // 380·100/380 − 2.294294 − (100 − 5) = 2.705706.
        QVERIFY(near(f.Value(f.G, "DisposableLossVoltage"), 2.705706));
        // No transformer on the input: the disposable loss is the planned one.
        f.m.Set(f.T, {{"IndexTransformer", 4}});
        TEquipmentElectrics::UpdateDisposableLossVoltage(f.G, 0);
        QVERIFY(near(f.Value(f.G, "DisposableLossVoltage"), 5.0));
    }

    // The transformer's loss takes the section's design cos Pp/Sp, which
    // the method's run writes on the input (SpCos, RtmCos); under RTM the
    // input's CosMain is the group's Pс/√(Pс² + Qс²), here 0,7. 400 kVA at
    // 200 kW: β 0,5, ua 1,375, ur 4,284784, loss β·(ua + ur·tg):
    // cos 0,8 (tg 0,75): 0,5 × (1,375 + 3,213588) = 2,294294;
    // cos 0,7 (tg 1,020204): 0,5 × (1,375 + 4,371354) = 2,873177 (what RTM
    // gave before, on the group's cos).
    void transformerLossTakesTheSectionsDesignCos_data()
    {
        QTest::addColumn<bool>("sp");
        QTest::addColumn<bool>("rtm");
        QTest::addColumn<double>("loss");
        QTest::newRow("RTM: the design cos, not the group's") << false << true << 2.294294;
        QTest::newRow("SP: its design cos") << true << false << 2.294294;
        QTest::newRow("no method: the row's CosMain") << false << false << 2.873177;
    }
    void transformerLossTakesTheSectionsDesignCos()
    {
        QFETCH(bool, sp);
        QFETCH(bool, rtm);
        QFETCH(double, loss);
        SupplyPathFixture f;
        loadPath(f);
        f.host.Method = {sp, rtm};
        f.m.Set(f.MI, {{"SpCos", 0.8}, {"RtmCos", 0.8}, {"CosMain", 0.7}});
        BuildNetworkModel();
        const std::optional<double> got = TEquipmentElectrics::CalcBranchTransformerLossVoltage(0);
        QVERIFY2(got && std::abs(*got - loss) < 1e-5, qPrintable(QString::number(got.value_or(-1.0), 'f', 6)));
    }

    void everyBranchIsRecalculated()
    {
        SupplyPathFixture f;
        loadPath(f);
        f.m.Set(f.G, {{"LossVoltage", -99.0}, {"DisposableLossVoltage", -99.0}});
        f.m.Set(f.MO, {{"LossVoltage", -99.0}});
        const SecondBranch b = addSecondBranch(f, 3);
        BuildNetworkModel();
        TEquipmentElectrics::CalcDisposableLossVoltages();
        QCOMPARE(script_->Asked().size(), 0);
        QVERIFY(near(f.Value(f.G, "LossVoltage"), 0.734072 + 1.438707 + 0.505540));
        QVERIFY(near(f.Value(f.MO, "LossVoltage"), 1.438707 + 0.505540));  // the line's end, ЩР-1's bus
        QVERIFY(near(f.Value(f.G, "DisposableLossVoltage"), 2.705706));
        // MO2: 60 m, 5 kW, cos 0.9: 5·0.06·1.0387458·0.692521 = 0.215807.
        QVERIFY(near(f.Value(b.G2, "LossVoltage"), 0.734072 + 0.215807 + 0.505540));
        QVERIFY(near(f.Value(b.MO2, "LossVoltage"), 0.215807 + 0.505540));
        QVERIFY(near(f.Value(b.G2, "DisposableLossVoltage"), 2.705706));
        QVERIFY(!f.IsNull(b.G2, "RDirect"));
    }

    void trunkFedTwoPhaseAddsNothing()
    {
        SupplyPathFixture f;
        loadPath(f);
        const SecondBranch b = addSecondBranch(f, 2);
        f.m.Set(b.B2, {{"isMainMagistral", true}, {"LengthRoute", 60.0}, {"Pp", 15.0}});
        f.m.Set(b.MO2, {{"idChild", b.B2}});
        BuildNetworkModel();
        // The trunk's head segment stands for MO2's line and adds nothing when fed two-phase.
        f.m.Get(b.B2, QStringLiteral("id"));
        QCOMPARE(*TEquipmentElectrics::CalcMagistralLossVoltage(1), 0.0);
        const std::optional<double> g2 = TEquipmentElectrics::CalcLossVoltage(b.G2);
        QVERIFY(g2 && near(*g2, 0.734072 + 0.505540));
    }

    // Guards a catalogue number a result needs read as 0 or as given when it
    // is left empty, held negative (−1 typed for "none") or in a record the
    // base no longer holds ("DELETE" removes the record): a resistance of
    // 0 Ohm or below gave fault currents too large (a protection shown
    // tripping that would not), such a transformer power or loss a loss of
    // its own. The whole-network run refuses the feeder ЩР-1/«Розетки» whose
    // path holds the record, naming it and the field (or the table and the
    // id); the sums are left null and the loss unwritten. The control row and the values the catalogue itself
    // leaves empty (a knife switch's or a fuse's contact reactance) calculate
    // by hand, the path of loadPath (G on ElWire 4, 100 m):
    //   G's cable R 100, X 8, R0 = 100 + 3·100 = 400, X0 = 8 + 3·8 = 32 (contact −1 keeps
    //   its meaning: none);
    //   the rest of the path as groupFeederSumsThePathInOrder sums it less
    //   G's own cable there (R1 261.67 − 150.5, X1 31.83 − 5, R0 1071.37 − 600.5, X0 204.23 − 20):
    //   R1 = 100 + 111.17 = 211.17, X1 = 8 + 26.83 = 34.83,
    //   R0 = 400 + 470.87 = 870.87, X0 = 32 + 184.23 = 216.23;
    //   loss 0.734072 + 1.438707 + 0.505540, disposable 2.705706 (header).
    void unusableCatalogueNumberRefusesTheFeeder_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("refusal");  // empty: the feeder calculates
        const auto put = [](const char* name, const char* table, int id, const char* field, const char* value,
                            const char* refusal) {
            QTest::newRow(name) << QString::fromUtf8(table) << id << QString::fromUtf8(field)
                                << QString::fromUtf8(value) << QString::fromUtf8(refusal);
        };
        const auto row = [&put](const char* name, const char* table, int id, const char* field, const char* refusal) {
            put(name, table, id, field, "NULL", refusal);
        };
        row("control: nothing empty", "ElWire", 4, "", "");
        row("knife switch's contact reactance may stand empty", "ElKnifeSwitch", 1, "InductiveResistance", "");
        row("fuse's contact reactance may stand empty", "ElFuze", 1, "InductiveResistance", "");
        row("own cable R", "ElWire", 4, "ActiveResistanceMain",
            "в записи «ВВГ 4x16» (Кабели) не задано «Активное сопротивление основных жил, мОм/м»");
        row("own cable X", "ElWire", 4, "ReactiveResistanceMain",
            "в записи «ВВГ 4x16» (Кабели) не задано «Реактивное сопротивление основных жил, мОм/м»");
        row("feeding cable's PEN R", "ElWire", 2, "ActiveResistancePEN",
            "в записи «ВВГ 4x25» (Кабели) не задано «Активное сопротивление нулевой (PEN) жилы, мОм/м»");
        row("feeding cable's PEN X", "ElWire", 2, "ReactiveResistancePEN",
            "в записи «ВВГ 4x25» (Кабели) не задано «Реактивное сопротивление нулевой (PEN) жилы, мОм/м»");
        row("main input cable R", "ElWire", 1, "ActiveResistanceMain",
            "в записи «ВВГ 4x95» (Кабели) не задано «Активное сопротивление основных жил, мОм/м»");
        row("own breaker R", "ElAutomat", 2, "ActiveResistance",
            "в записи «ВА-100» (Автоматические выключатели) не задано «Активное сопротивление контактов, мОм»");
        row("main input breaker R", "ElAutomat", 1, "ActiveResistance",
            "в записи «ВА-630» (Автоматические выключатели) не задано «Активное сопротивление контактов, мОм»");
        // Guards a breaker's empty contact reactance read as 0 (only a fuse's
        // or knife switch's may stand empty).
        row("own breaker X", "ElAutomat", 2, "InductiveResistance",
            "в записи «ВА-100» (Автоматические выключатели) не задано «Реактивное сопротивление контактов, мОм»");
        row("main input breaker X", "ElAutomat", 1, "InductiveResistance",
            "в записи «ВА-630» (Автоматические выключатели) не задано «Реактивное сопротивление контактов, мОм»");
        row("board input knife switch R", "ElKnifeSwitch", 1, "ActiveResistance",
            "в записи «ВР» (Рубильники) не задано «Активное сопротивление контактов, мОм»");
        row("transformer R1", "ElTransformer", 1, "ActiveResistanceDirect",
            "в записи «ТМГ-400» (Трансформаторы) не задано «Активное сопротивление прямой последовательности, мОм»");
        row("transformer X1", "ElTransformer", 1, "ReactiveResistanceDirect",
            "в записи «ТМГ-400» (Трансформаторы) не задано «Реактивное сопротивление прямой последовательности, мОм»");
        row("transformer R0", "ElTransformer", 1, "ActiveResistanceNull",
            "в записи «ТМГ-400» (Трансформаторы) не задано «Активное сопротивление нулевой последовательности, мОм»");
        row("transformer X0", "ElTransformer", 1, "ReactiveResistanceNull",
            "в записи «ТМГ-400» (Трансформаторы) не задано «Реактивное сопротивление нулевой последовательности, мОм»");
        row("transformer power", "ElTransformer", 1, "Power",
            "в записи «ТМГ-400» (Трансформаторы) не задано «Номинальная мощность, кВ*А»");
        row("transformer short-circuit losses", "ElTransformer", 1, "LossShortCircuit",
            "в записи «ТМГ-400» (Трансформаторы) не задано «Потери, кВт короткого замыкания»");
        row("transformer short-circuit voltage", "ElTransformer", 1, "KzPower",
            "в записи «ТМГ-400» (Трансформаторы) не задано «Напряжение короткого замыкания, %»");
        // A negative number is no resistance, current or power.
        put("own cable R −1", "ElWire", 4, "ActiveResistanceMain", "-1",
            "в записи «ВВГ 4x16» (Кабели) «Активное сопротивление основных жил, мОм/м» отрицательно: -1");
        put("feeding cable's PEN R −0.5", "ElWire", 2, "ActiveResistancePEN", "-0.5",
            "в записи «ВВГ 4x25» (Кабели) «Активное сопротивление нулевой (PEN) жилы, мОм/м» отрицательно: -0,5");
        put("own breaker R −1", "ElAutomat", 2, "ActiveResistance", "-1",
            "в записи «ВА-100» (Автоматические выключатели) «Активное сопротивление контактов, мОм» отрицательно: -1");
        put("transformer R1 −1", "ElTransformer", 1, "ActiveResistanceDirect", "-1",
            "в записи «ТМГ-400» (Трансформаторы) «Активное сопротивление прямой последовательности, мОм» "
            "отрицательно: -1");
        put("transformer power −1", "ElTransformer", 1, "Power", "-1",
            "в записи «ТМГ-400» (Трансформаторы) «Номинальная мощность, кВ*А» отрицательно: -1");
        // A record the rows name that the base no longer holds.
        put("own cable's record deleted", "ElWire", 4, "", "DELETE", "в таблице «Кабели» нет записи № 4");
        put("feeding cable's record deleted", "ElWire", 2, "", "DELETE", "в таблице «Кабели» нет записи № 2");
        put("own breaker's record deleted", "ElAutomat", 2, "", "DELETE",
            "в таблице «Автоматические выключатели» нет записи № 2");
        put("board input knife switch's record deleted", "ElKnifeSwitch", 1, "", "DELETE",
            "в таблице «Рубильники» нет записи № 1");
        put("transformer's record deleted", "ElTransformer", 1, "", "DELETE",
            "в таблице «Трансформаторы» нет записи № 1");
    }

    void unusableCatalogueNumberRefusesTheFeeder()
    {
        QFETCH(QString, table);
        QFETCH(int, id);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, refusal);
        SupplyPathFixture f;
        loadPath(f);
        f.m.Set(f.G, {{"LossVoltage", -99.0}, {"DisposableLossVoltage", -99.0}});
        const bool deleted = value == QLatin1String("DELETE");
        if (deleted)
            f.base.Sql(QStringLiteral(R"(DELETE FROM "%1" WHERE "id" = %2;)").arg(table).arg(id).toUtf8().constData());
        else if (!field.isEmpty())
            f.base.Sql(QStringLiteral(R"(UPDATE "%1" SET "%2" = %3 WHERE "id" = %4;)")
                           .arg(table, field, value)
                           .arg(id)
                           .toUtf8()
                           .constData());
        BuildNetworkModel();
        TCalcFailures failures;
        TEquipmentElectrics::CalcDisposableLossVoltages(failures);
        const QString message = failures.Message();
        if (refusal.isEmpty()) {
            QVERIFY2(failures.IsEmpty(), qPrintable(message));
            QVERIFY(near(f.Value(f.G, "RDirect"), 211.17) && near(f.Value(f.G, "XDirect"), 34.83));
            QVERIFY(near(f.Value(f.G, "RNull"), 870.87) && near(f.Value(f.G, "XNull"), 216.23));
            QVERIFY(near(f.Value(f.G, "LossVoltage"), 0.734072 + 1.438707 + 0.505540));
            QVERIFY(near(f.Value(f.G, "DisposableLossVoltage"), 2.705706));
            return;
        }
        QVERIFY2(RefusedOn(message, refusal, QStringLiteral("щит «ЩР-1»")).contains(QStringLiteral("«Розетки»")),
                 qPrintable(message));
        // Fault guarded: a refused feeder kept the losses of before (−99
        // here) or had the run write a loss beside its refusal. Nothing of
        // it stands as if calculated, on its row or its consumer's.
        verifyNotCalculated(f, f.G);
    }

    // Fault guarded: a breaker whose contact reactance was emptied refused
    // its lines, named, while their rows kept the losses of the run before
    // beside «…и потери напряжения не рассчитаны». The first run writes the
    // losses of the header: G 0,734072 + 1,438707 + 0,505540 = 2,678319 %,
    // MO and its board's input 1,438707 + 0,505540 = 1,944247 %, the main
    // input 0,505540 %. Then ВА-100 (G's and MO's breaker) loses its contact
    // reactance: G and MO are refused (and BI, whose walk passes MO's
    // breaker); the main input, whose breaker is ВА-630, keeps its loss.
    void refusedLinesKeepNoNumbersOfBefore()
    {
        SupplyPathFixture f;
        loadPath(f);
        BuildNetworkModel();
        TCalcFailures first;
        TEquipmentElectrics::CalcDisposableLossVoltages(first);
        QVERIFY2(first.IsEmpty(), qPrintable(first.Message()));
        QVERIFY(near(f.Value(f.G, "LossVoltage"), 2.678319) && near(f.Value(f.L, "LossVoltage"), 2.678319));
        QVERIFY(near(f.Value(f.MO, "LossVoltage"), 1.944247));

        f.base.Sql(R"(UPDATE "ElAutomat" SET "InductiveResistance" = NULL WHERE "id" = 2;)");
        BuildNetworkModel();
        TCalcFailures failures;
        TEquipmentElectrics::CalcDisposableLossVoltages(failures);
        const QString reason = QStringLiteral("в записи «ВА-100» (Автоматические выключатели) не задано "
                                              "«Реактивное сопротивление контактов, мОм»");
        QVERIFY2(RefusedOn(failures.Message(), reason, QStringLiteral("щит «ЩР-1»")).contains(QStringLiteral("«Розетки»")),
                 qPrintable(failures.Message()));
        QVERIFY(failures.Fiders().contains(f.MO));
        verifyNotCalculated(f, f.G);
        for (const char* field : {"RDirect", "LossVoltage", "DisposableLossVoltage"})
            QVERIFY2(f.IsNull(f.MO, field), field);
        QVERIFY(failures.Fiders().contains(f.BI));
        QVERIFY(f.IsNull(f.BI, "LossVoltage") && f.IsNull(f.BI, "RDirect"));
        // The line the refusal does not reach keeps what it is.
        QVERIFY(!failures.Fiders().contains(f.MI));
        QVERIFY(near(f.Value(f.MI, "LossVoltage"), 0.505540));
    }

    // Guards a refusal naming the raw column («CurrentChoice») where the user
    // sees a caption: G protected by the fixture's fuse ПН, whose link
    // current (the setting field) the fixture leaves empty.
    void deviceCurrentRefusalNamesTheCaption()
    {
        SupplyPathFixture f;
        f.m.Set(f.G, {{"idFiderTable", 5}, {"dcComutation", 3}});
        BuildNetworkModel();
        const QList<LineNeeds::TProtectiveDevice> devices = LineNeeds::FiderDevices(f.G);
        QCOMPARE(devices.size(), 1);
        QCOMPARE(devices.first().Missing, QStringLiteral("в записи «ПН» (Предохранители) не задано «Ток уставки, А»"));
    }

    void transformerDataWithoutANumberIsNamed()
    {
        SupplyPathFixture f;
        loadPath(f);
        f.m.Set(f.G, {{"DisposableLossVoltage", -99.0}});
        f.base.Sql(R"(UPDATE "ElTransformer" SET "KzPower" = 1 WHERE "id" = 1;)");  // uk 1 < ua 1.375
        BuildNetworkModel();
        QVERIFY(!TEquipmentElectrics::CalcBranchTransformerLossVoltage(0));
        script_->Answer(mrOk);
        TEquipmentElectrics::CalcDisposableLossVoltages();
        QCOMPARE(script_->Asked().size(), 1);
        QVERIFY(script_->Asked().first().text.contains(QStringLiteral("«Розетки»")));
        // Refused: none of the line's results stands, the −99 of before neither.
        verifyNotCalculated(f, f.G);
    }

    // A motor's line loses the voltage of the power the motor draws, P/η,
    // in the RTM path as in the SP path. Guards the RTM path's loss of the
    // shaft power. G feeds a pump of 22 kW, η 0.91, cos 0.85 (tan 0.619744)
    // over 100 m of ElWire 4 (R 1, X 0.08); its load writes the line's power
    // 22/0.91 = 24.1758 → 24.18 kW and its cos:
    //   24.18·0.1·(1 + 0.08·0.619744)·0.692521 = 2.418·1.049580·0.692521 = 1.757537
    //   (the shaft's 22 kW gave 1.599082);
    // above it MO (RtmCos 0.9) and MI (RtmCos 0.8) as the path's worked values:
    // 1.438707 + 0.505540.
    void motorLineLosesWhatTheMotorDraws()
    {
        SupplyPathFixture f;
        f.host.Method = {false, true};
        TTechnoRatings pump;
        pump.TypeEquipment = 1;
        pump.Power = 22.0;
        pump.Kpd = 0.91;
        pump.CosConsumer = 0.85;
        pump.Voltage = 380.0;
        pump.CountPhase = 3;
        pump.KIpyckEngine = 7.5;
        MotorCatalog catalog(pump);
        f.m.Set(f.L, {{"Type", 4}, {"idConsumerTable", 70}});
        f.m.Set(f.G, {{"idWireTable", 4}, {"LengthRoute", 100.0}});
        f.m.Set(f.MO, {{"Pp", 20.0}, {"RtmCos", 0.9}});
        f.m.Set(f.MI, {{"Pp", 200.0}, {"RtmCos", 0.8}});
        BuildNetworkModel();
        TETechnoEngine engine;
        engine.GroupRowId = f.L;
        engine.CalcEquipmentLoad();
        QCOMPARE(f.Value(f.G, "Pp"), 24.18);
        QCOMPARE(f.Value(f.L, "Pp"), 24.18);  // the group's design load is what its line draws
        const std::optional<double> g = TEquipmentElectrics::CalcLossVoltage(f.G);
        QVERIFY2(g && near(*g, 1.757537 + 1.438707 + 0.505540), qPrintable(QString::number(g.value_or(-1.0), 'f', 6)));
    }

    void lineCosByMethod()
    {
        SupplyPathFixture f;
        f.m.Set(f.G, {{"SpCos", 0.8}, {"RtmCos", 0.7}});
        BuildNetworkModel();
        auto* g = static_cast<TEOutFider*>(f.Fider(f.G));
        QCOMPARE(g->GetLineCos(), 0.8);
        f.host.Method.Rtm = true;
        QCOMPARE(g->GetLineCos(), 0.7);
        f.host.Method.Sp = f.host.Method.Rtm = false;
        QCOMPARE(g->GetLineCos(), 1.0);
        QString missing;
        QCOMPARE(g->GetWireActiveResistance(missing), 3.0);
        QCOMPARE(g->GetWireReactiveResistance(missing), 0.1);
        QVERIFY(missing.isEmpty());
    }
};

QTEST_MAIN(TestLossVoltage)
#include "tst_LossVoltage.moc"
