#include "SupplyPathFixture.h"
#include "support/MessageScript.h"
#include "support/ProjectBaseWrites.h"
#include "calc/EquipmentElectrics.h"
#include "calc/FiderShortCircuit.h"
#include "model/AEquipment_Groups.h"
#include "model/ModelSources.h"
#include "platform/Table.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The short-circuit path sums against the fixture's catalogue values summed
// by hand, and the feeder answers built on them.
class TestShortCircuit : public QObject {
    Q_OBJECT

    std::unique_ptr<MessageScript> script_;

    static bool near(double a, double b, double tolerance = 1e-9) { return std::abs(a - b) <= tolerance; }

    static void compareSums(SupplyPathFixture& f, int row, double r1, double x1, double r0, double x0)
    {
        QVERIFY2(near(f.Value(row, "RDirect"), r1), qPrintable(QString::number(f.Value(row, "RDirect"), 'f', 6)));
        QVERIFY2(near(f.Value(row, "XDirect"), x1), qPrintable(QString::number(f.Value(row, "XDirect"), 'f', 6)));
        QVERIFY2(near(f.Value(row, "RNull"), r0), qPrintable(QString::number(f.Value(row, "RNull"), 'f', 6)));
        QVERIFY2(near(f.Value(row, "XNull"), x0), qPrintable(QString::number(f.Value(row, "XNull"), 'f', 6)));
        // Xc_Max from the smaller power at the minimum currents' 380 V: 380²/(100·1000);
        // Xc_Min from the larger at the maximum currents' 400 V: 400²/(200·1000).
        QVERIFY(near(f.Value(row, "Xc_Max"), 1.444));
        QVERIFY(near(f.Value(row, "Xc_Min"), 0.8));
    }

    static void verifyNullSums(SupplyPathFixture& f, int row)
    {
        for (const char* field : {"RDirect", "XDirect", "RNull", "XNull", "Xc_Max", "Xc_Min"})
            QVERIFY2(f.IsNull(row, field), field);
    }

    // The ТМГ-400 bus with one line to a socket group of that cable, the
    // catalogue of minimumSinglePhaseCurrent (PVC mark 901, XLPE mark 902);
    // returns the line's feeder row, the model built.
    static int minimumCurrentLine(SupplyPathFixture& f, const QString& table, int wire, double length)
    {
        f.base.Sql(R"(
            INSERT INTO "ElWireIsolationMaterial" ("id", "Name")
                VALUES (901, 'Поливинилхлоридный пластикат'), (902, 'Сшитый полиэтилен');
            INSERT INTO "ElWireMark" ("id", "markName", "isolationMaterialId") VALUES (901, 'ВВГнг', 901), (902, 'ПвВГ', 902);
            INSERT INTO "ElWire" ("id", "Name", "ActiveResistanceMain", "ReactiveResistanceMain",
                                  "ActiveResistancePEN", "ReactiveResistancePEN", "ContactResistanceKZ", "wireMark")
                VALUES (15, 'ВВГнг 3x1,5', 12.1, 0.092, 12.1, 0.092, -1, 901),
                       (16, 'ВВГнг 4x16', 1.15, 0.078, 1.15, 0.078, 0.085, 901),
                       (161, 'ПвВГ 4x16', 1.15, 0.078, 1.15, 0.078, 0.085, 902),
                       (17, 'Ввод', 1.0, 0.1, 1.0, 0.1, -1, 901);
            INSERT INTO "EBusWire" ("id", "Name", "ActiveResistanceMain", "ReactiveResistanceMain",
                                    "ActiveResistancePEN", "ReactiveResistancePEN", "ContactResistanceKZ")
                VALUES (250, 'Шинопровод распределительный 250 А', 0.21, 0.21, 0.21, 0.21, -1);
            INSERT INTO "ElFider" ("id", "Name", "SafeAutomat", "Uzo", "KnifeSwitch", "SafeFuse")
                VALUES (64, 'Без аппаратов', 0, 0, 0, 0);
        )");
        f.m.Set(f.M, {{"CountOutFider", 2}});
        f.m.Set(f.MI, {{"idWireTable", 17}, {"LengthRoute", 0.0}, {"CountCable", 1}, {"idFiderTable", 64}});
        const int o = f.m.OutFider(f.M, 1, {{"ParentInFiderIndex", 0}, {"TableName", table}, {"idWireTable", wire},
                                            {"LengthRoute", length}, {"CountCable", 1}, {"idFiderTable", 64},
                                            {"dcComutation", 0}, {"isConnectionFider", true}, {"CountPhase", 3},
                                            {"Name", "Линия"}});
        const int group = f.m.Row({{"Type", 7}, {"Parent", f.M}, {"idConnectionToFider", o}});
        f.m.Set(o, {{"idConnectionToFider", group}});
        BuildNetworkModel();
        return o;
    }

private slots:
    void init() { script_ = std::make_unique<MessageScript>(); }
    void cleanup() { script_.reset(); }

    void groupFeederSumsThePathInOrder()
    {
        SupplyPathFixture f;
        BuildNetworkModel();
        QVERIFY(TEquipmentElectrics::CalcShortCircuit(f.G));
        // Own cable 50 m: R 150 + contact 0.5, X 5, R0 4·150 = 600 + contact 0.5, X0 20;
        // own breaker R 1.1, X 0.5; board input knife switch R 0.05 (no X); MO cable
        // 100 m: R 100, X 8, R0 400, X0 32, contact −1 adds nothing; MO breaker R 1.1, X 0.5;
        // MI cable 20 m over two cables: R 6.4/2 = 3.2 + contact 0.1 (not halved),
        // X 1.2/2 = 0.6, R0 25.6/2 = 12.8 + 0.1, X0 4.8/2 = 2.4; MI breaker R 0.12, X 0.13;
        // transformer R 5.5, X 17.1, R0 55.6, X0 148.7. Devices and contacts enter the
        // zero sequence as the direct one (ГОСТ 28249-93: R0Σ holds them too).
        // R1 = 150 + 0.5 + 1.1 + 0.05 + 100 + 1.1 + 3.2 + 0.1 + 0.12 + 5.5 = 261.67
        // X1 = 5 + 0.5 + 8 + 0.5 + 0.6 + 0.13 + 17.1 = 31.83
        // R0 = 600 + 0.5 + 1.1 + 0.05 + 400 + 1.1 + 12.8 + 0.1 + 0.12 + 55.6 = 1071.37
        // X0 = 20 + 0.5 + 32 + 0.5 + 2.4 + 0.13 + 148.7 = 204.23
        compareSums(f, f.G, 261.67, 31.83, 1071.37, 204.23);
        compareSums(f, f.L, 261.67, 31.83, 1071.37, 204.23);  // the connected consumer row
    }

    // Fault guarded: a group's 18,5 m route reached its feeder's row, which
    // the calculations read, cut to 18 m: the fault current came out high
    // and the loss low. The group connects through its own operation and the
    // line is 18,5 m of ElWire 3 (R 3.0, X 0.1, PEN alike: R0 = 4·R):
    // own cable R 55.5, X 1.85, R0 222, X0 7.4; the rest of the path as
    // summed above, the cable's contact 0.5 included (R1 111.67, X1 26.83,
    // R0 471.37, X0 184.23):
    //   R1 = 55.5 + 111.67 = 167.17, X1 = 1.85 + 26.83 = 28.68,
    //   R0 = 222 + 471.37 = 693.37, X0 = 7.4 + 184.23 = 191.63.
    // Minimum three-phase current at 380 V with the system at Skz_Min 100 MVA,
    // the cables heated by the fault (their records name no insulation: 250 °C,
    // 1 + 0.004·230 = 1.92) on the cables' 55.5 + 100 + 3.2 = 158.7:
    //   R1 = 167.17 + 0.92·158.7 = 313.174, X = 28.68 + 1.444 = 30.124,
    //   Z = √(313.174² + 30.124²) = 314.619, 380/(314.619·√3) = 0.69733 → 0.70 kA
    //   (18 m: R1 165.67 + 0.92·157.2 = 310.294, 0.70375, also 0.70: the sums
    //   above and the loss below tell the lengths apart).
    // Loss of the line at 10 kW, cos 0.8 (tan 0.75), 1e5/380² = 0.692521:
    //   10·0.0185·(3.0 + 0.1·0.75)·0.692521 = 0.393958 (18 m: 0.383310); above it
    //   MO 1.438707 and MI 0.505540 as the loss tests work them.
    void groupRouteOfAFractionReachesTheCalculations()
    {
        SupplyPathFixture f;
        BuildNetworkModel();
        TERozetka group;
        group.id = f.L;
        group.ShieldId = f.B;
        group.idFiderTable = 2;
        group.LengthRoute = 18.5;
        QVERIFY(group.ConnectToFider(100));
        QCOMPARE(f.Value(f.G, "LengthRoute"), 18.5);
        f.m.Set(f.G, {{"Pp", 10.0}, {"SpCos", 0.8}});
        f.m.Set(f.MO, {{"Pp", 20.0}, {"SpCos", 0.9}});
        f.m.Set(f.MI, {{"Pp", 200.0}, {"SpCos", 0.8}, {"CosMain", 0.8}});
        BuildNetworkModel();
        QVERIFY(TEquipmentElectrics::CalcShortCircuit(f.G));
        compareSums(f, f.G, 167.17, 28.68, 693.37, 191.63);
        QCOMPARE(*CalcShortCircuitCurrent3Min(f.Fider(f.G)), 0.70);
        const std::optional<double> loss = TEquipmentElectrics::CalcLossVoltage(f.G);
        QVERIFY2(loss && near(*loss, 0.393958 + 1.438707 + 0.505540, 5e-6),  // three addends rounded to 1e-6
                 qPrintable(QString::number(loss.value_or(-1.0), 'f', 6)));
    }

    // Guards a line to a board showing the currents of its own bus (its
    // cable left out), too high for the check that its breaker disconnects
    // a fault at the line's end.
    void feederOfABoardCountsItsLine()
    {
        SupplyPathFixture f;
        BuildNetworkModel();
        QVERIFY(TEquipmentElectrics::CalcShortCircuit(f.MO));
        // MO's line 100 m of ElWire 2: R 100, X 8, R0 = 100 + 3·100 = 400, X0 = 8 + 3·8 = 32;
        // MO breaker R 1.1, X 0.5; MI cable and breaker; transformer: at M's bus
        // R1 = 1.1 + 3.2 + 0.1 + 0.12 + 5.5 = 10.02; X1 = 0.5 + 0.6 + 0.13 + 17.1 = 18.33;
        // R0 = 1.1 + 12.8 + 0.1 + 0.12 + 55.6 = 69.72; X0 = 0.5 + 2.4 + 0.13 + 148.7 = 151.73;
        // with the line: R1 110.02, X1 26.33, R0 469.72, X0 183.73.
        compareSums(f, f.MO, 110.02, 26.33, 469.72, 183.73);
        // The board's input keeps its own walk: nothing is copied into it.
        verifyNullSums(f, f.BI);
    }

    // Guards a board's input showing the currents of the feeding board's bus
    // (its line left out) when the feeding feeder is calculated last, and the
    // feeder's own row changing with the order.
    void boardInputCountsItsLineWhateverTheOrder_data()
    {
        QTest::addColumn<QString>("order");
        QTest::newRow("input, then its feeder") << QStringLiteral("input-feeder");
        QTest::newRow("feeder, then the input") << QStringLiteral("feeder-input");
        QTest::newRow("whole-project run") << QStringLiteral("run");
    }

    void boardInputCountsItsLineWhateverTheOrder()
    {
        QFETCH(QString, order);
        SupplyPathFixture f;
        // The input carries the line's cable, as the cable choice of MO writes it.
        f.m.Set(f.BI, {{"TableName", "ElWire"}, {"idWireTable", 2}});
        BuildNetworkModel();
        if (order == QLatin1String("run")) {
            TCalcFailures failures;
            TEquipmentElectrics::CalcDisposableLossVoltages(failures);
        } else {
            const bool inputFirst = order == QLatin1String("input-feeder");
            QVERIFY(TEquipmentElectrics::CalcShortCircuit(inputFirst ? f.BI : f.MO));
            QVERIFY(TEquipmentElectrics::CalcShortCircuit(inputFirst ? f.MO : f.BI));
        }
        // BI: knife switch R 0.05 (no X); MO's line 100 m of ElWire 2: R 1.0·100 = 100,
        // X 0.08·100 = 8, R0 = 100 + 3·100 = 400, X0 = 8 + 3·8 = 32, contact −1 adds
        // nothing; then MO's path at M's bus (R1 10.02, X1 18.33, R0 69.72, X0 151.73):
        // R1 = 0.05 + 100 + 10.02 = 110.07; X1 = 8 + 18.33 = 26.33;
        // R0 = 0.05 + 400 + 69.72 = 469.77; X0 = 32 + 151.73 = 183.73.
        compareSums(f, f.BI, 110.07, 26.33, 469.77, 183.73);
        // MO's own row: its own walk, the line's end without BI's switch
        // (R1 110.02, R0 469.72), whatever the order.
        compareSums(f, f.MO, 110.02, 26.33, 469.72, 183.73);
    }

    void boardInputCountsItsDeviceOnce()
    {
        SupplyPathFixture f;
        BuildNetworkModel();
        QVERIFY(TEquipmentElectrics::CalcShortCircuit(f.BI));
        // BI has no cable of its own (idWireTable 0): zero sums, the system reactances stay.
        compareSums(f, f.BI, 0, 0, 0, 0);
        f.m.Set(f.BI, {{"idWireTable", 4}});
        BuildNetworkModel();
        QVERIFY(TEquipmentElectrics::CalcShortCircuit(f.BI));
        // Knife switch 0.05 once (not again as MO's downstream input), then MO's path:
        // R1 = 0.05 + 100 + 10.02 = 110.07; X1 = 8 + 18.33 = 26.33;
        // R0 = 0.05 + 400 + 69.72 = 469.77; X0 = 32 + 151.73 = 183.73.
        compareSums(f, f.BI, 110.07, 26.33, 469.77, 183.73);
    }

    // ЩР-1 (B, fed by MO) heads a trunk; ЩР-3 hangs on it 30 m further, the
    // run of MO's cable (ElWire 2), behind its input knife switch (R 0.05);
    // its feeder G3: the ВА-100 (R 1.1, X 0.5) and 10 m of ElWire 4 (R 1,
    // X 0.08). A fault at G3's end passes the knife switch as it leaves the
    // trunk. Guards the trunk board's input device left out of its feeders'
    // sums (the shipped file's sums held it; a recalculation dropped it), and
    // a feeder of the trunk's head writing its sums into the trunk's feeder.
    void trunkBoardFeederHoldsItsInputDevice()
    {
        SupplyPathFixture f;
        f.m.Set(f.B, {{"isMainMagistral", true}});
        f.m.Set(f.MO, {{"idChild", f.B}});
        const int b3 = f.m.Shield(1, 1, {{"Alias", "ЩР-3"}, {"IndexFiderMainShield", 0}, {"CountPhase", 3},
                                         {"isMagistral", true}, {"ParentShield", f.B}, {"LengthRoute", 30.0},
                                         {"idWireTable", 2}});
        f.m.Set(f.BI, {{"idChild", b3}});
        f.m.InFider(b3, 0, {{"idFiderTable", 3}, {"dcComutation", 2}, {"LengthRoute", 30.0}, {"CountPhase", 3},
                            {"TableName", "ElWire"}, {"idWireTable", 2}});
        const int g3 = f.m.OutFider(b3, 0, {{"ParentInFiderIndex", 0}, {"TableName", "ElWire"}, {"idWireTable", 4},
                                            {"LengthRoute", 10.0}, {"CountCable", 1}, {"idFiderTable", 2},
                                            {"dcComutation", 0}, {"isConnectionFider", true}, {"CountPhase", 3},
                                            {"Name", "Станок"}});
        const int machine = f.m.Row({{"Type", 4}, {"Parent", b3}, {"idConnectionToFider", g3}});
        f.m.Set(g3, {{"idConnectionToFider", machine}});
        BuildNetworkModel();
        QVERIFY(TEquipmentElectrics::CalcShortCircuit(g3));
        // G3's line R 10, X 0.8, R0 40, X0 3.2; its breaker 1.1/0.5; ЩР-3's knife switch
        // R 0.05; the run 30 m: R 30, X 2.4, R0 120, X0 9.6; MO's line R 100, X 8, R0 400,
        // X0 32, its breaker 1.1/0.5; M's bus as in feederOfABoardCountsItsLine (R1 = 3.2 + 0.1
        // + 0.12 + 5.5, X1 0.6 + 0.13 + 17.1, R0 12.8 + 0.1 + 0.12 + 55.6, X0 2.4 + 0.13 + 148.7):
        // R1 = 10 + 1.1 + 0.05 + 30 + 100 + 1.1 + 8.92 = 151.17 (151.12 without the switch);
        // X1 = 0.8 + 0.5 + 2.4 + 8 + 0.5 + 17.83 = 30.03;
        // R0 = 40 + 1.1 + 0.05 + 120 + 400 + 1.1 + 68.62 = 630.87; X0 = 3.2 + 0.5 + 9.6 + 32 + 0.5 + 151.23 = 197.03.
        compareSums(f, g3, 151.17, 30.03, 630.87, 197.03);
        // The head's group feeder G passes ЩР-1's knife switch as before (groupFeederSumsThePathInOrder),
        // and writes nothing into the trunk's feeder MO, which keeps its own walk.
        QVERIFY(TEquipmentElectrics::CalcShortCircuit(f.G));
        compareSums(f, f.G, 261.67, 31.83, 1071.37, 204.23);
        verifyNullSums(f, f.MO);
        // A whole-project run gives G3 the same.
        TCalcFailures failures;
        TEquipmentElectrics::CalcDisposableLossVoltages(failures);
        compareSums(f, g3, 151.17, 30.03, 630.87, 197.03);
        compareSums(f, f.MO, 110.02, 26.33, 469.72, 183.73);
    }

    void deviceKinds_data()
    {
        QTest::addColumn<int>("fiderRecord");
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("r");
        QTest::addColumn<double>("x");
        QTest::newRow("breaker") << 2 << 0 << 1.1 << 0.5;
        QTest::newRow("knife switch: R only") << 3 << 2 << 0.05 << 0.0;
        QTest::newRow("fuse adds its own impedance") << 5 << 3 << 0.4 << 0.2;
        QTest::newRow("breaker + RCD") << 7 << 4 << 1.4 << 0.6;
        QTest::newRow("knife switch + breaker: both") << 4 << 5 << 1.15 << 0.5;
        QTest::newRow("knife switch + fuse: both") << 6 << 6 << 0.45 << 0.2;
        QTest::newRow("none") << 4 << 7 << 0.0 << 0.0;
        QTest::newRow("missing feeder record") << 42 << 0 << 0.0 << 0.0;
    }

    void deviceKinds()
    {
        QFETCH(int, fiderRecord);
        QFETCH(int, kind);
        QFETCH(double, r);
        QFETCH(double, x);
        SupplyPathFixture f;
        f.m.Set(f.G, {{"idFiderTable", fiderRecord}});
        f.m.Get(f.G, QStringLiteral("id"));  // BDEClient on the feeder row
        double outR = -1, outX = -1;
        TEquipmentElectrics::ReadFiderDeviceImpedance(kind, outR, outX);
        QVERIFY(near(outR, r, 1e-12));
        QVERIFY(near(outX, x, 1e-12));
    }

    // A table without PEN fields (an old wire table) has a return conductor
    // of the phase's section: the PEN values read are the phase's, and the
    // zero sequence R0 = R + 3·R = 4·R.
    void cableWithoutPenFieldsTakesAReturnOfThePhaseSection()
    {
        SupplyPathFixture f;
        f.base.Sql(R"(
            CREATE TABLE "OldCable" ("id" INTEGER PRIMARY KEY, "ActiveResistanceMain" DOUBLE,
                                     "ReactiveResistanceMain" DOUBLE, "ContactResistanceKZ" DOUBLE);
            INSERT INTO "OldCable" VALUES (1, 2.0, 0.1, -1);
        )");
        TTable table(nullptr, QStringLiteral("OldCable"), QStringLiteral("OldCable"));
        table.SetDatabase(ApplicationData->Database1);
        double r, rPen, x, xPen, rk;
        TEquipmentElectrics::ReadWireImpedance(&table, r, rPen, x, xPen, rk, 10.0, 1);
        QCOMPARE(r, 20.0);
        QCOMPARE(rPen, 20.0);
        QCOMPARE(x, 1.0);
        QCOMPARE(xPen, 1.0);
        QCOMPARE(rk, 0.0);
        double r0, x0;
        TEquipmentElectrics::ReadLineSequences(&table, r, r0, x, x0, rk, 10.0, 1);
        QCOMPARE(r, 20.0);
        QCOMPARE(r0, 80.0);
        QCOMPARE(x, 1.0);
        QCOMPARE(x0, 4.0);
        TEquipmentElectrics::ReadLineSequences(&table, r, r0, x, x0, rk, 10.0, 9);
        QVERIFY(r == 0 && r0 == 0 && x == 0 && x0 == 0 && rk == 0);
    }

    // The single-phase current of a line follows the phase-zero loop of
    // ГОСТ 28249-93: I(1) = √3·U/|2·Z1 + Z0| with every element's own zero
    // sequence. Guards the fault where a cable's PEN core was taken as its
    // whole zero sequence, which gave about twice the loop's current.
    //
    // Main board M: transformer ТМГ-400/10/0,4 Д/Yн-11 (R1 = R0 = 5.5, X1 = X0 = 17.1),
    // input of no length and no device, no system power given; M's feeder O:
    // breaker ВА 3P C63 (ГОСТ 28249 row 70 A: R 3.5, X 2.0) and a line of
    // `length` metres. Loop Zп = (2·Z1 + Z0)/3 = Zт + Zвыкл + Zк + Zлинии(петля).
    void phaseZeroLoop_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("wire");
        QTest::addColumn<bool>("emptyPen");
        QTest::addColumn<double>("length");
        QTest::addColumn<double>("r1");
        QTest::addColumn<double>("x1");
        QTest::addColumn<double>("r0");
        QTest::addColumn<double>("x0");
        QTest::addColumn<double>("current");
        // The loop method's answer where one was worked (0: none); the current lies within 3 % of it.
        QTest::addColumn<double>("loopMethod");
        // ВВГнг 4x16 (ГОСТ 22483: r = r_PEN = 1.15; x = x_PEN = 0.078 Ω/km; termination 0.085 mΩ), 100 m:
        //   line R 115, X 7.8; R0 = 115 + 3·115 = 460, X0 = 7.8 + 3·7.8 = 31.2;
        //   R1 = 5.5 + 3.5 + 115 + 0.085 = 124.085; X1 = 17.1 + 2.0 + 7.8 = 26.9;
        //   R0 = 5.5 + 3.5 + 460 + 0.085 = 469.085; X0 = 17.1 + 2.0 + 31.2 = 50.3;
        //   loop = √((2·124.085 + 469.085)² + (2·26.9 + 50.3)²)/3 = √(717.255² + 104.1²)/3
        //        = 724.770/3 = 241.590 mΩ (the same as Zт + Zвыкл + Zк + Zпетли summed as
        //        complex numbers: R 239.085, X 34.7);
        //   I(1) = 380/√3/241.590 = 219.393/241.590 = 0.90812 kA (the loop method: 0.911 kA, 0.3 % apart).
        QTest::newRow("ВВГнг 4x16, 100 m") << "ElWire" << 16 << false << 100.0 << 124.085 << 26.9 << 469.085 << 50.3 << 0.90812 << 0.911;
        // 200 m: R1 = 239.085, X1 = 34.7, R0 = 929.085, X0 = 81.5;
        //   loop = √(1407.255² + 150.9²)/3 = 1415.322/3 = 471.774; I(1) = 219.393/471.774 = 0.46504 kA
        //   (the loop method: 0.466).
        QTest::newRow("ВВГнг 4x16, 200 m") << "ElWire" << 16 << false << 200.0 << 239.085 << 34.7 << 929.085 << 81.5 << 0.46504 << 0.466;
        // ВВГнг 3x16+1x10, 100 m: the PEN core of 10 mm² (1.83; 0.082 Ω/km): line R 115, X 7.8,
        //   R0 = 115 + 3·183 = 664, X0 = 7.8 + 3·8.2 = 32.4; R0 = 5.5 + 3.5 + 664 + 0.085 = 673.085,
        //   X0 = 17.1 + 2.0 + 32.4 = 51.5; loop = √(921.255² + 105.3²)/3 = 309.084
        //   (= √(307.085² + 35.1²): Zт + Zвыкл + Zк + 115 + 183 and j(7.8 + 8.2));
        //   I(1) = 219.393/309.084 = 0.70982 kA.
        QTest::newRow("ВВГнг 3x16+1x10, 100 m") << "ElWire" << 18 << false << 100.0 << 124.085 << 26.9 << 673.085 << 51.5 << 0.70982 << 0.0;
        // A wire run ПВ1 1x10 whose record leaves the PEN fields empty: the
        // return wire is not known, so the feeder is refused, never summed
        // as if the return wire were of the phase's section (or of 0 Ohm).
        QTest::newRow("wire run, PEN fields empty: refused") << "PWire" << 16 << true << 50.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
        // A wire run ПВ1 1x10 in the wire table, whose PEN fields hold the return
        // wire of the same section, 50 m (r 1.83, x 0.082 Ω/km): line R 91.5,
        //   X 4.1, R0 = 4·91.5 = 366, X0 = 16.4; R1 = 5.5 + 3.5 + 91.5 = 100.5, X1 = 23.2;
        //   R0 = 5.5 + 3.5 + 366 = 375, X0 = 17.1 + 2.0 + 16.4 = 35.5;
        //   loop = √((201 + 375)² + (46.4 + 35.5)²)/3 = √(576² + 81.9²)/3 = 581.793/3 = 193.931
        //   (the loop 2·91.5 + 9 = 192 and X 27.3: √(192² + 27.3²) = 193.931);
        //   I(1) = 219.393/193.931 = 1.13129 kA.
        QTest::newRow("wire run, PEN fields") << "PWire" << 16 << false << 50.0 << 100.5 << 23.2 << 375.0 << 35.5 << 1.13129 << 0.0;
        // Distribution bus duct 250 A (ГОСТ 28249: phase r1 = x1 = 0.21, loop 0.42/0.42 mΩ/m;
        //   the PEN fields hold the loop less the phase, 0.21/0.21), 50 m: line R 10.5, X 10.5,
        //   z0 = 3·z_loop − 2·z1 = 3·21 − 2·10.5 = 42 (R and X);
        //   R1 = 5.5 + 3.5 + 10.5 = 19.5, X1 = 17.1 + 2.0 + 10.5 = 29.6;
        //   R0 = 5.5 + 3.5 + 42 = 51, X0 = 17.1 + 2.0 + 42 = 61.1;
        //   loop = √((39 + 51)² + (59.2 + 61.1)²)/3 = √(90² + 120.3²)/3 = 150.240/3 = 50.080
        //   (Zт + Zвыкл + 21 + j21 = 30 + j40.1: √(30² + 40.1²) = 50.080);
        //   I(1) = 219.393/50.080 = 4.38086 kA.
        QTest::newRow("bus duct 250 A") << "EBusWire" << 16 << false << 50.0 << 19.5 << 29.6 << 51.0 << 61.1 << 4.38085 << 0.0;
    }

    void phaseZeroLoop()
    {
        QFETCH(QString, table);
        QFETCH(int, wire);
        QFETCH(bool, emptyPen);
        QFETCH(double, length);
        QFETCH(double, r1);
        QFETCH(double, x1);
        QFETCH(double, r0);
        QFETCH(double, x0);
        QFETCH(double, current);
        QFETCH(double, loopMethod);
        SupplyPathFixture f;
        f.base.Sql(R"(
            INSERT INTO "ElWire" ("id", "Name", "ActiveResistanceMain", "ReactiveResistanceMain",
                                  "ActiveResistancePEN", "ReactiveResistancePEN", "ContactResistanceKZ")
                VALUES (16, 'ВВГнг 4x16', 1.15, 0.078, 1.15, 0.078, 0.085), (17, 'Ввод', 1.0, 0.1, 1.0, 0.1, -1),
                       (18, 'ВВГнг 3x16+1x10', 1.15, 0.078, 1.83, 0.082, 0.085);
            INSERT INTO "PWire" ("id", "Name", "ActiveResistanceMain", "ReactiveResistanceMain",
                                 "ActiveResistancePEN", "ReactiveResistancePEN", "ContactResistanceKZ")
                VALUES (16, 'ПВ1 1x10', 1.83, 0.082, 1.83, 0.082, -1);
            INSERT INTO "EBusWire" ("id", "Name", "ActiveResistanceMain", "ReactiveResistanceMain",
                                    "ActiveResistancePEN", "ReactiveResistancePEN", "ContactResistanceKZ")
                VALUES (16, 'ШРА 250', 0.21, 0.21, 0.21, 0.21, -1);
            INSERT INTO "ElAutomat" ("id", "Name", "ActiveResistance", "InductiveResistance")
                VALUES (63, 'ВА 3P C63', 3.5, 2.0);
            INSERT INTO "ElFider" ("id", "Name", "SafeAutomat", "Uzo", "KnifeSwitch", "SafeFuse")
                VALUES (63, 'C63', 63, 0, 0, 0), (64, 'Без аппаратов', 0, 0, 0, 0);
            UPDATE "ElTransformer" SET "Name" = 'ТМГ-400/10/0,4 Д/Yн-11', "ActiveResistanceNull" = 5.5,
                                       "ReactiveResistanceNull" = 17.1 WHERE "id" = 1;
        )");
        if (emptyPen)
            f.base.Sql(R"(UPDATE "PWire" SET "ActiveResistancePEN" = NULL, "ReactiveResistancePEN" = NULL;)");
        // M's second feeder O feeds a group straight from the main board.
        f.m.Set(f.M, {{"Skz_Max", 0.0}, {"Skz_Min", 0.0}, {"CountOutFider", 2}});
        f.m.Set(f.MI, {{"idWireTable", 17}, {"LengthRoute", 0.0}, {"CountCable", 1}, {"idFiderTable", 64}});
        const int o = f.m.OutFider(f.M, 1, {{"ParentInFiderIndex", 0}, {"TableName", table},
                                            {"idWireTable", wire}, {"LengthRoute", length}, {"CountCable", 1},
                                            {"idFiderTable", 63}, {"dcComutation", 0}, {"isConnectionFider", true},
                                            {"CountPhase", 3}, {"Name", "Линия"}});
        const int group = f.m.Row({{"Type", 7}, {"Parent", f.M}, {"idConnectionToFider", o}});
        f.m.Set(o, {{"idConnectionToFider", group}});
        BuildNetworkModel();
        if (emptyPen) {
            TCalcFailures failures;
            QVERIFY(!TEquipmentElectrics::CalcShortCircuit(o, &failures));
            QVERIFY2(failures.Message().contains(QStringLiteral(
                         "в записи «ПВ1 1x10» (Провода) не задано «Активное сопротивление нулевой (PEN) жилы, мОм/м»")),
                     qPrintable(failures.Message()));
            QVERIFY(f.IsNull(o, "RDirect"));
            return;
        }
        QVERIFY(TEquipmentElectrics::CalcShortCircuit(o));
        const double sumR1 = f.Value(o, "RDirect"), sumX1 = f.Value(o, "XDirect");
        const double sumR0 = f.Value(o, "RNull"), sumX0 = f.Value(o, "XNull");
        QVERIFY2(near(sumR1, r1, 1e-9) && near(sumX1, x1, 1e-9) && near(sumR0, r0, 1e-9) && near(sumX0, x0, 1e-9),
                 qPrintable(QStringLiteral("%1 %2 %3 %4").arg(sumR1).arg(sumX1).arg(sumR0).arg(sumX0)));
        const double i1 = TEquipmentElectrics::ShortCircuitCurrent1(sumR1, sumX1, sumR0, sumX0, 380.0);
        QVERIFY2(near(i1, current, 5e-5), qPrintable(QString::number(i1, 'f', 6)));
        if (loopMethod > 0.0)
            QVERIFY(std::abs(i1 - loopMethod) <= 0.03 * loopMethod);
    }

    // The smallest single-phase current at the end of a line straight from
    // the ТМГ-400 bus (an input of no length and no device, transformer R1
    // 5.5, X1 17.1, R0 55.6, X0 148.7 mΩ; no device on the line; the minimum's
    // system 380²/(100·1000) = 1.444 mΩ in X1, 380 V), worked by hand after
    // ГОСТ 28249-93: I(1) = √3·U/|2·Z1 + Z0|, the arc's factor of the steady
    // state K = 0.55 − 0.002·Z + 0.1·√Z − 0.12·∛Z (0.7 above 700 mΩ) at the
    // fault's own circuit, the loop Z = |2·Z1 + Z0|/3, and the conductors
    // heated by the fault to their insulation's limit, R_ϑ = R20·(1 + 0.004·(ϑ − 20)):
    // PVC 160 °C 1.56, XLPE 250 °C 1.92, aluminium bars 200 °C 1.72 (the
    // transformer, the termination and the reactances stay).
    // Guards the arc factor taken at the three-phase path's impedance and the
    // conductors taken at 20 °C: both overstated the weak lines' current.
    void minimumSinglePhaseCurrent_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("wire");
        QTest::addColumn<double>("length");
        QTest::addColumn<double>("metallic");  // at 20 °C from the stored sums, kA: as before
        QTest::addColumn<double>("r1Hot");
        QTest::addColumn<double>("r0Hot");
        QTest::addColumn<double>("arcFactor");  // at the heated loop
        QTest::addColumn<double>("minimum");    // the single-phase current shown, kA
        QTest::addColumn<double>("minimum3");   // the minimum three-phase current shown, kA
        // ВВГнг 3x1,5 (r = r_PE = 12.1, x 0.092 Ω/km; no termination value), 30 m: line R 363,
        //   X 2.76, R0 = 4·363 = 1452, X0 = 11.04.
        //   20 °C: R1 368.5, X1 19.86 + 1.444 = 21.304, R0 1507.6, X0 159.74;
        //   loop √(2244.6² + 202.348²)/3 = 751.234, I = 380/(√3·751.234) = 0.29204 kA.
        //   Heated: R1 = 5.5 + 1.56·363 = 571.78, R0 = 55.6 + 1.56·1452 = 2320.72;
        //   loop √(3464.28² + 202.348²)/3 = 1156.728, I = 0.18967; K (above 700) 0.7;
        //   0.13277 → 0.13 (the arc's factor at the three-phase path, z1 = 369.07: 0.87222,
        //   and 20 °C showed 0.25). Three-phase: 380/(√3·√(571.78² + 21.304²)) = 0.38344 → 0.38.
        QTest::newRow("ВВГнг 3x1,5, 30 m") << "ElWire" << 15 << 30.0 << 0.29204 << 571.78 << 2320.72 << 0.7 << 0.13
                                           << 0.38;
        // ВВГнг 4x16 (r = r_PEN = 1.15, x 0.078 Ω/km, termination 0.085 mΩ), 100 m: line R 115,
        //   X 7.8, R0 460, X0 31.2.
        //   20 °C: R1 120.585, X1 26.344, R0 515.685, X0 179.9; loop √(756.855² + 232.588²)/3
        //   = 263.929, I = 0.83126.
        //   Heated: R1 = 5.5 + 179.4 + 0.085 = 184.985, R0 = 55.6 + 717.6 + 0.085 = 773.285;
        //   loop √(1143.255² + 232.588²)/3 = 388.892, I = 0.56415; ∛388.892 = 7.2992,
        //   K = 0.55 − 0.77778 + 1.97203 − 0.87590 = 0.86835; 0.48988 → 0.49 (before:
        //   0.83126 × K(z1 123.28) 0.81652 = 0.68). Three-phase: √(184.985² + 26.344²) = 186.851,
        //   1.17416 → 1.17.
        QTest::newRow("ВВГнг 4x16, 100 m") << "ElWire" << 16 << 100.0 << 0.83126 << 184.985 << 773.285 << 0.86835
                                           << 0.49 << 1.17;
        // The same cable in XLPE (ПвВГ): 1.92. R1 = 5.5 + 220.8 + 0.085 = 226.385,
        //   R0 = 55.6 + 883.2 + 0.085 = 938.885; loop √(1391.655² + 232.588²)/3 = 470.319,
        //   I = 0.46648; ∛ 7.7767, K = 0.55 − 0.94064 + 2.16868 − 0.93320 = 0.84484;
        //   0.39410 → 0.39. Three-phase: √(226.385² + 26.344²) = 227.913, 0.96262 → 0.96.
        QTest::newRow("ПвВГ 4x16, 100 m") << "ElWire" << 161 << 100.0 << 0.83126 << 226.385 << 938.885 << 0.84484
                                          << 0.39 << 0.96;
        // Distribution bus duct 250 A (phase 0.21/0.21, loop 0.42/0.42 mΩ/m; aluminium), 50 m:
        //   line R 10.5, X 10.5, R0 = X0 = 42.
        //   20 °C: R1 16.0, X1 29.044, R0 97.6, X0 190.7; loop √(129.6² + 248.788²)/3 = 93.507,
        //   I = 2.34628.
        //   Heated: R1 = 5.5 + 1.72·10.5 = 23.56, R0 = 55.6 + 1.72·42 = 127.84;
        //   loop √(174.96² + 248.788²)/3 = 101.383, I = 2.16400; ∛ 4.6628,
        //   K = 0.55 − 0.20277 + 1.00689 − 0.55954 = 0.79459; 1.71949 → 1.72 (before: 2.34628 ×
        //   K(z1 32.53) 0.67222 = 1.58). Three-phase: √(23.56² + 29.044²) = 37.399, 5.86640 → 5.87.
        QTest::newRow("bus duct 250 A, 50 m") << "EBusWire" << 250 << 50.0 << 2.34628 << 23.56 << 127.84 << 0.79459
                                              << 1.72 << 5.87;
    }

    void minimumSinglePhaseCurrent()
    {
        QFETCH(QString, table);
        QFETCH(int, wire);
        QFETCH(double, length);
        QFETCH(double, metallic);
        QFETCH(double, r1Hot);
        QFETCH(double, r0Hot);
        QFETCH(double, arcFactor);
        QFETCH(double, minimum);
        QFETCH(double, minimum3);
        SupplyPathFixture f;
        const int o = minimumCurrentLine(f, table, wire, length);
        QVERIFY(TEquipmentElectrics::CalcShortCircuit(o));
        // The stored sums stay at 20 °C: the metallic current of the maximum's path as before.
        const double xc = 1.444;
        const double i1 = TEquipmentElectrics::ShortCircuitCurrent1(f.Value(o, "RDirect"), f.Value(o, "XDirect") + xc,
                                                                   f.Value(o, "RNull"), f.Value(o, "XNull"), 380.0);
        QVERIFY2(near(i1, metallic, 5e-5), qPrintable(QString::number(i1, 'f', 6)));
        const std::optional<TEquipmentElectrics::TFaultSums> hot = TEquipmentElectrics::HeatedFaultSums(o);
        QVERIFY(hot);
        QVERIFY2(near(hot->R1, r1Hot, 1e-6) && near(hot->R0, r0Hot, 1e-6),
                 qPrintable(QStringLiteral("%1 %2").arg(hot->R1).arg(hot->R0)));
        QVERIFY(near(hot->X1, f.Value(o, "XDirect")) && near(hot->X0, f.Value(o, "XNull")));
        const double rLoop = (2.0 * hot->R1 + hot->R0) / 3.0, xLoop = (2.0 * (hot->X1 + xc) + hot->X0) / 3.0;
        QVERIFY2(near(TEquipmentElectrics::ArcFactor(false, xLoop, rLoop), arcFactor, 5e-5),
                 qPrintable(QString::number(TEquipmentElectrics::ArcFactor(false, xLoop, rLoop), 'f', 6)));
        TEFider* fider = f.Fider(o);
        QCOMPARE(*CalcShortCircuitCurrent1(fider), minimum);
        QCOMPARE(*CalcShortCircuitCurrent3Min(fider), minimum3);
    }

    // The minimum currents read the heated sums of the short-circuit run's own
    // walk while the catalogue and the model are those it walked; after the
    // cable's mark changes its insulation (PVC to XLPE, the figures of
    // minimumSinglePhaseCurrent's rows ВВГнг and ПвВГ 4x16, 100 m) and after a
    // model build they are walked again. Guards heated sums kept past the
    // catalogue they were read from.
    void minimumCurrentsFollowTheCatalogueAfterTheRun()
    {
        SupplyPathFixture f;
        const int o = minimumCurrentLine(f, QStringLiteral("ElWire"), 16, 100.0);
        QVERIFY(TEquipmentElectrics::CalcShortCircuit(o));
        QCOMPARE(*CalcShortCircuitCurrent1(f.Fider(o)), 0.49);
        QCOMPARE(*CalcShortCircuitCurrent3Min(f.Fider(o)), 1.17);
        BuildNetworkModel();
        QCOMPARE(*CalcShortCircuitCurrent1(f.Fider(o)), 0.49);
        // The mark's insulation changed through the project base, as the catalogue's windows write it.
        WriteProjectBaseRecord("ElWireMark", 901, "isolationMaterialId", 902);
        QCOMPARE(*CalcShortCircuitCurrent1(f.Fider(o)), 0.39);
        QCOMPARE(*CalcShortCircuitCurrent3Min(f.Fider(o)), 0.96);
    }

    void unknownCableTableNullsTheSums()
    {
        SupplyPathFixture f;
        f.m.Set(f.MO, {{"TableName", "Шинопровод?"}});
        BuildNetworkModel();
        TEquipmentElectrics::CalcShortCircuit(f.G);  // stored sums from before
        f.m.Set(f.G, {{"RDirect", 5.0}});
        TCalcFailures failures;
        QVERIFY(!TEquipmentElectrics::CalcShortCircuit(f.G, &failures));
        verifyNullSums(f, f.G);
        verifyNullSums(f, f.L);
        QCOMPARE(failures.Count(), 1);
        QVERIFY2(failures.Message().contains(QStringLiteral("«Шинопровод?»")), qPrintable(failures.Message()));
        QVERIFY(failures.Message().contains(QStringLiteral("«Розетки»")));
        QVERIFY(!CalcShortCircuitCurrent3Max(f.Fider(f.G)));
        QVERIFY(!CalcShortCircuitCurrent1(f.Fider(f.G)));

        // The nulls survive saving and reopening the project's element table.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("Project.xml"));
        f.m.Table.SaveToFile(file);
        f.m.Table.Close();
        f.m.Table.LoadFromFile(file);
        verifyNullSums(f, f.G);
        QVERIFY(!CalcShortCircuitCurrent3Min(f.Fider(f.G)));
    }

    // Guards the refusal "…нет таблицы кабеля «»" for a line left without a cable.
    void cableRefusalNamesTheLineAndWhatIsMissing_data()
    {
        QTest::addColumn<QString>("tableName");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no cable chosen") << QString()
                                         << QStringLiteral("для линии фидера «Линия ЩР-1» не выбран кабель");
        QTest::newRow("blank name") << QStringLiteral("  ")
                                    << QStringLiteral("для линии фидера «Линия ЩР-1» не выбран кабель");
        QTest::newRow("no cable table") << QStringLiteral("Шинопровод?")
                                        << QStringLiteral("у линии фидера «Линия ЩР-1» нет таблицы кабеля «Шинопровод?»");
    }

    void cableRefusalNamesTheLineAndWhatIsMissing()
    {
        QFETCH(QString, tableName);
        QFETCH(QString, reason);
        SupplyPathFixture f;
        f.m.Set(f.MO, {{"TableName", tableName}});
        BuildNetworkModel();
        TCalcFailures failures;
        QVERIFY(!TEquipmentElectrics::CalcShortCircuit(f.G, &failures));
        const QString message = failures.Message();
        QVERIFY2(message.endsWith(QLatin1Char('\n') + reason + QStringLiteral(":\n— щит «ЩР-1»: «Розетки»."))
                     && failures.Count() == 1,
                 qPrintable(message));
        QVERIFY2(!message.contains(QStringLiteral("«»")), qPrintable(message));
    }

    // A feeder both calculations of a run refuse, each for a cause of its
    // own (the fault walk at MO's line, whose table is no cable table; the
    // loss at G's own line, 5 kW at no cos), is listed once, under the
    // first (the fault's): the first stop is the one to mend, and the
    // count is of feeders. Guards a feeder told under both causes.
    void aFeederRefusedByBothCalculationsIsListedOnce()
    {
        SupplyPathFixture f;
        f.m.Set(f.MO, {{"TableName", "Шинопровод?"}});
        f.m.Set(f.G, {{"Pp", 5.0}});
        BuildNetworkModel();
        const QString board = QStringLiteral("щит «ЩР-1»");
        const QString fault = QStringLiteral("у линии фидера «Линия ЩР-1» нет таблицы кабеля «Шинопровод?»");
        // The loss alone refuses G too, for its own line.
        TCalcFailures lossAlone;
        QVERIFY(!TEquipmentElectrics::CalcLossVoltage(f.G, &lossAlone));
        const QString loss = lossAlone.Message().split(QLatin1Char('\n')).value(1).chopped(1);
        QVERIFY2(loss != fault && RefusedOn(lossAlone.Message(), loss, board) == QStringLiteral("«Розетки»"),
                 qPrintable(lossAlone.Message()));

        TCalcFailures failures;
        TEquipmentElectrics::CalcDisposableLossVoltages(failures);
        const QString message = failures.Details().isEmpty() ? failures.Message() : failures.Details();
        QVERIFY2(RefusedOn(message, fault, board).contains(QStringLiteral("«Розетки»")), qPrintable(message));
        QVERIFY2(!RefusedOn(message, loss, board).contains(QStringLiteral("«Розетки»")), qPrintable(message));
        QCOMPARE(message.count(QStringLiteral("«Розетки»")), 1);
        QCOMPARE(failures.Fiders().count(f.G), 1);
    }

    void feederWithoutCableHasNoCurrents()
    {
        SupplyPathFixture f;
        f.m.Set(f.G, {{"idWireTable", 0}});
        BuildNetworkModel();
        QVERIFY(TEquipmentElectrics::CalcShortCircuit(f.G));
        compareSums(f, f.G, 0, 0, 0, 0);
        TEFider* g = f.Fider(f.G);
        QVERIFY(!CalcShortCircuitCurrent3Max(g));
        QVERIFY(!CalcShortCircuitCurrent3Min(g));
        QVERIFY(!CalcShortCircuitCurrent1(g));
        QVERIFY(!CalcShortCircuitArcInitial3(g));
    }

    // The maximum currents answer from the stored sums; the minimum ones walk
    // the path again with its conductors heated by the fault, whether the
    // sums were written by the feeder's own calculation or by the whole
    // network's run, which seals the walks it kept. Guards a kept or sealed
    // walk taken for a row whose sums were written since.
    void feederAnswersFromStoredSums_data()
    {
        QTest::addColumn<bool>("wholeRun");
        QTest::newRow("the feeder's calculation") << false;
        QTest::newRow("the whole network's run") << true;
    }

    void feederAnswersFromStoredSums()
    {
        QFETCH(bool, wholeRun);
        SupplyPathFixture f;
        BuildNetworkModel();
        if (wholeRun) {
            TCalcFailures failures;
            TEquipmentElectrics::CalcDisposableLossVoltages(failures);
            QVERIFY(failures.IsEmpty());
            QVERIFY(CalcShortCircuitCurrent1(f.Fider(f.G)));  // read once from the sealed walk
        } else {
            QVERIFY(TEquipmentElectrics::CalcShortCircuit(f.G));
        }
        f.m.Set(f.G, {{"RDirect", 10.0}, {"XDirect", 20.0}, {"RNull", 30.0}, {"XNull", 60.0}});
        f.m.Set(f.M, {{"Skz_Max", 10.0}, {"Skz_Min", 5.0}});
        TEFider* g = f.Fider(f.G);
        // The maximum at 400 V (ГОСТ 28249-93), the system at the larger power referred to it:
        // X = 20 + 400²/(10·1000) = 36, Z = √(100 + 1296) = 37.3631, 400/(37.3631·√3) = 6.1810 → 6.18
        // (at 380 V it was 6.12).
        QCOMPARE(*CalcShortCircuitCurrent3Max(g), 6.18);
        QCOMPARE(*CalcXDirectSkzMax(g), 36.0);
        QCOMPARE(*CalcXDirectSkzMin(g), 20.0 + 28.88);  // 380²/(5·1000)
        // Swapped powers keep the maximum at the larger one.
        f.m.Set(f.M, {{"Skz_Max", 5.0}, {"Skz_Min", 10.0}});
        QCOMPARE(*CalcShortCircuitCurrent3Max(g), 6.18);
        // Peak i_уд = √2·K_уд·I_п0 on the maximum (R 10, X 36): φ = atan 3.6 = 1.29985,
        // t = (φ + π/2)·0.01/π = 0.0091375, Ta = 36/(314·10) = 0.011465,
        // K_уд = 1 + 0.96352·exp(−0.79700) = 1.43424; 1.41421·1.43424·6.1810 = 12.537 → 12.54
        // (without √2, at 380 V, it showed 8.68).
        QCOMPARE(*CalcShortCircuitPeakFactor3(g), 12.54);
        // Initial arc current on the maximum: K_с at Z 37.3631 (cube root 3.3430):
        // 0.6 − 0.09341 + 0.69683 − 0.43459 = 0.76883, 6.1810·0.76883 = 4.7521 → 4.75;
        // its peak √2·1.43424·4.7521 = 9.639 → 9.64.
        QCOMPARE(*CalcShortCircuitArcInitial3(g), 4.75);
        QCOMPARE(*CalcShortCircuitPeakArc3(g), 9.64);
        // The minimum currents: G's path (groupFeederSumsThePathInOrder: R1 261.67, X1 31.83,
        // R0 1071.37, X0 204.23) with its cables heated; their records name no insulation,
        // so the highest limit, 250 °C: 1 + 0.004·230 = 1.92 on the cables' 150 + 100 + 3.2
        // = 253.2 (R1) and 600 + 400 + 12.8 = 1012.8 (R0):
        //   R1 = 261.67 + 0.92·253.2 = 494.614, R0 = 1071.37 + 0.92·1012.8 = 2003.146;
        //   X1 = 31.83 + 380²/(5·1000) = 60.71.
        // Three-phase: 380/(√3·√(494.614² + 60.71²)) = 380/(√3·498.326) = 0.44026 → 0.44.
        QCOMPARE(*CalcShortCircuitCurrent3Min(g), 0.44);
        // Single phase: loop √(2992.374² + 325.65²)/3 = 1003.347 mΩ, I = 0.21866 kA; the
        // arc's factor above 700 mΩ 0.7: 0.15306 → 0.15.
        QCOMPARE(*CalcShortCircuitCurrent1(g), 0.15);
        QVERIFY(*CalcShortCircuitCurrent3Min(g) <= *CalcShortCircuitCurrent3Max(g));
    }

    // The maximum three-phase current and its peak current at ГОСТ 28249-93's
    // 400 V, the minimum at 380 V, at a ТМГ-400 bus and at the end of 100 m of
    // ВВГнг 4x95 (ГОСТ 22483: r 0.193; ГОСТ 28249: x 0.057 mΩ/m, termination
    // 0.027 mΩ). Guards the maximum taken at 380 V (5 % low) and the peak
    // current without its √2. The fixture's system: Skz_Max 200, Skz_Min 100 MVA,
    // xc = 400²/(200·1000) = 0.8 for the maximum, 380²/(100·1000) = 1.444 for the minimum.
    void maximumAndPeakAtTheStandardsVoltage_data()
    {
        QTest::addColumn<bool>("lineEnd");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<double>("peak");
        QTest::addColumn<double>("minimum");
        // The bus: transformer R 5.5, X 17.1 (an input of no length and no device).
        //   Maximum: X = 17.9, Z = √(5.5² + 17.9²) = 18.7259, I = 400/(√3·18.7259) = 400/32.4342
        //   = 12.3326 → 12.33 (at 380 V: 11.76).
        //   φ = atan(17.9/5.5) = 1.27269, t = (φ + π/2)·0.01/π = 0.0090511, Ta = 17.9/(314·5.5) = 0.0103648,
        //   K_уд = 1 + sin φ·exp(−t/Ta) = 1 + 0.95589·exp(−0.87325) = 1 + 0.95589·0.41759 = 1.39917;
        //   i_уд = √2·1.39917·12.3326 = 24.403 → 24.40 (at 380 V without √2: 16.44).
        //   Minimum: X = 18.544, Z = 19.3424, I = 380/(√3·19.3424) = 11.3426 → 11.34, as before.
        QTest::newRow("ТМГ-400 bus") << false << 12.33 << 24.40 << 11.34;
        // The end of the line: R = 5.5 + 0.193·100 + 0.027 = 24.827, X = 17.1 + 0.057·100 = 22.8.
        //   Maximum: X = 23.6, Z = 34.2540, I = 400/(√3·34.2540) = 400/59.3298 = 6.7420 → 6.74 (at 380 V: 6.41).
        //   φ = atan(23.6/24.827) = 0.76007, t = 0.0074194, Ta = 23.6/(314·24.827) = 0.0030273,
        //   K_уд = 1 + 0.68897·exp(−2.45080) = 1 + 0.68897·0.086224 = 1.05941;
        //   i_уд = √2·1.05941·6.7420 = 10.101 → 10.10 (at 380 V without √2: 6.79).
        //   Minimum: the cable heated by the fault (its record names no insulation: 250 °C,
        //   1 + 0.004·230 = 1.92): R = 5.5 + 1.92·19.3 + 0.027 = 42.583, X = 24.244, Z = 49.0009,
        //   I = 380/(√3·49.0009) = 4.4773 → 4.48 (6.32 at 20 °C).
        QTest::newRow("end of 100 m of ВВГнг 4x95") << true << 6.74 << 10.10 << 4.48;
    }

    void maximumAndPeakAtTheStandardsVoltage()
    {
        QFETCH(bool, lineEnd);
        QFETCH(double, maximum);
        QFETCH(double, peak);
        QFETCH(double, minimum);
        SupplyPathFixture f;
        f.base.Sql(R"(
            INSERT INTO "ElWire" ("id", "Name", "ActiveResistanceMain", "ReactiveResistanceMain",
                                  "ActiveResistancePEN", "ReactiveResistancePEN", "ContactResistanceKZ")
                VALUES (17, 'Ввод', 1.0, 0.1, 1.0, 0.1, -1), (95, 'ВВГнг 4x95', 0.193, 0.057, 0.193, 0.057, 0.027);
            INSERT INTO "ElFider" ("id", "Name", "SafeAutomat", "Uzo", "KnifeSwitch", "SafeFuse")
                VALUES (64, 'Без аппаратов', 0, 0, 0, 0);
        )");
        f.m.Set(f.M, {{"CountOutFider", 2}});
        f.m.Set(f.MI, {{"idWireTable", 17}, {"LengthRoute", 0.0}, {"CountCable", 1}, {"idFiderTable", 64}});
        const int o = f.m.OutFider(f.M, 1, {{"ParentInFiderIndex", 0}, {"TableName", "ElWire"}, {"idWireTable", 95},
                                            {"LengthRoute", 100.0}, {"CountCable", 1}, {"idFiderTable", 64},
                                            {"dcComutation", 0}, {"isConnectionFider", true}, {"CountPhase", 3},
                                            {"Name", "Линия"}});
        const int group = f.m.Row({{"Type", 7}, {"Parent", f.M}, {"idConnectionToFider", o}});
        f.m.Set(o, {{"idConnectionToFider", group}});
        BuildNetworkModel();
        const int row = lineEnd ? o : f.MI;
        QVERIFY(TEquipmentElectrics::CalcShortCircuit(row));
        TEFider* fider = f.Fider(row);
        QVERIFY(fider != nullptr);
        QCOMPARE(*CalcShortCircuitCurrent3Max(fider), maximum);
        QCOMPARE(*CalcShortCircuitPeakFactor3(fider), peak);
        QCOMPARE(*CalcShortCircuitCurrent3Min(fider), minimum);
    }

    void currentsNeverRise_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("onMain");
        QTest::newRow("longer group cable") << "LengthRoute" << QVariant(80.0) << false;
        QTest::newRow("further device: knife switch + breaker") << "idFiderTable" << QVariant(4) << false;
        QTest::newRow("lower maximum system power") << "Skz_Max" << QVariant(120.0) << true;
        QTest::newRow("lower minimum system power") << "Skz_Min" << QVariant(20.0) << true;
    }

    void currentsNeverRise()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(bool, onMain);
        SupplyPathFixture f;
        BuildNetworkModel();
        QVERIFY(TEquipmentElectrics::CalcShortCircuit(f.G));
        TEFider* g = f.Fider(f.G);
        const double i3max = *CalcShortCircuitCurrent3Max(g), i3min = *CalcShortCircuitCurrent3Min(g);
        const double i1 = *CalcShortCircuitCurrent1(g);
        QVERIFY(i3min <= i3max);
        f.m.Set(onMain ? f.M : f.G, {{field, value}});
        if (field == QLatin1String("idFiderTable"))
            f.m.Set(f.G, {{"dcComutation", 5}});
        BuildNetworkModel();
        QVERIFY(TEquipmentElectrics::CalcShortCircuit(f.G));
        g = f.Fider(f.G);
        QVERIFY(*CalcShortCircuitCurrent3Max(g) <= i3max);
        QVERIFY(*CalcShortCircuitCurrent3Min(g) <= i3min);
        QVERIFY(*CalcShortCircuitCurrent1(g) <= i1);
        QVERIFY(*CalcShortCircuitCurrent3Min(g) <= *CalcShortCircuitCurrent3Max(g));
    }

    void fiftyFailingFeedersGiveOneMessage()
    {
        SupplyPathFixture f;
        const int board = f.m.Shield(1, 50, {{"Alias", "ЩР-50"}, {"IndexFiderMainShield", 0}});
        const int in = f.m.InFider(board, 0, {{"idFiderTable", 3}, {"dcComutation", 2}});
        f.m.Set(f.MO, {{"idConnectionToFider", in}});
        f.m.Set(in, {{"idConnectionToFider", f.MO}});
        for (int i = 0; i < 50; ++i) {
            const int out = f.m.OutFider(board, i, {{"isConnectionFider", true}, {"Name", QString("Н%1").arg(i)},
                                                    {"TableName", ""}, {"idWireTable", 0}});
            const int group = f.m.Row({{"Type", 7}, {"Parent", board}, {"idConnectionToFider", out}});
            f.m.Set(out, {{"idConnectionToFider", group}});
        }
        BuildNetworkModel();
        script_->Answer(mrOk);
        TEquipmentElectrics::CalcDisposableLossVoltages();
        QCOMPARE(script_->Asked().size(), 1);
        // The box names the first of them; its details, every one.
        const QString text = script_->Asked().first().text;
        const QString details = script_->Asked().first().details;
        QVERIFY2(text.count(QLatin1Char('\n')) < TCalcFailures::BoxLines, qPrintable(text));
        for (int i = 0; i < 50; ++i)
            QVERIFY2(details.contains(QStringLiteral("«Н%1»").arg(i)), qPrintable(details));
        QVERIFY(!details.contains(QStringLiteral("«Линия ЩР-1»")));  // the main line itself was calculated
    }

    // Guards the run's refusal list naming «щит …, фидер «Отходящий: ВА 1P
    // C50»» once per flat, the cause last: three flats' feeders of one name
    // on ЩР-1 and a fourth on the main board, each group named; Квартира 1,
    // 3 and 4 refuse for a line without a cable, Квартира 2 for a cable
    // table that is none. Each cause is told once, first, each board once
    // under it, each feeder by its group; a group left unnamed leaves the
    // feeder its own name.
    void refusalListTellsEachCauseOnceAndFeedersByTheirGroups()
    {
        SupplyPathFixture f;
        const QString feeder = QStringLiteral("Отходящий: ВА 1P C50");
        const auto flat = [&](int board, int index, const QString& table, const QString& group) {
            const int out = f.m.OutFider(board, index, {{"isConnectionFider", true}, {"Name", feeder},
                                                        {"TableName", table}, {"idWireTable", 0}});
            const int row = f.m.Row({{"Type", 7}, {"Parent", board}, {"idConnectionToFider", out}, {"Alias", group}});
            f.m.Set(out, {{"idConnectionToFider", row}});
        };
        f.m.Set(f.B, {{"CountOutFider", 4}});
        flat(f.B, 1, "", QStringLiteral("Квартира 1"));
        flat(f.B, 2, QStringLiteral("Шинопровод?"), QStringLiteral("Квартира 2"));
        flat(f.B, 3, "", QStringLiteral("Квартира 3"));
        f.m.Set(f.M, {{"CountOutFider", 3}});
        flat(f.M, 1, "", QStringLiteral("Квартира 4"));
        flat(f.M, 2, "", QString());
        BuildNetworkModel();
        TCalcFailures failures;
        TEquipmentElectrics::CalcDisposableLossVoltages(failures);
        QCOMPARE(failures.Count(), 5);
        // The feeders' own lines: the reasons name no feeder, the list does.
        const QString noCable = QStringLiteral("для линии фидера не выбран кабель:");
        const QString noTable = QStringLiteral("у линии фидера нет таблицы кабеля «Шинопровод?»:");
        const QStringList lines = failures.Message().split(QLatin1Char('\n'));
        // The run goes branch by branch of the main board: ЩР-1 hangs on its
        // first feeder, the main board's own flats are its second and third.
        QCOMPARE(lines, QStringList({
                            QStringLiteral("Токи короткого замыкания и потери напряжения не рассчитаны для фидеров:"),
                            noCable,
                            QStringLiteral("— щит «ЩР-1»: «Квартира 1», «Квартира 3»;"),
                            QStringLiteral("— щит «ГРЩ»: «Квартира 4», «Отходящий: ВА 1P C50»."),
                            noTable,
                            QStringLiteral("— щит «ЩР-1»: «Квартира 2»."),
                        }));
    }

    // The run's refusal box for risers of flats without cables: boards fed
    // from the main board, each with its flats' feeders, all of one cable
    // table or one table per board. One cause of many feeders is told once
    // (guards a reason naming each flat's own line, so that 12 000 flats
    // gave 12 000 reasons and a box of 24 000 lines); a list longer than
    // the box, in its causes, its boards or one board's feeders, is cut to
    // «и ещё N» and given whole in the box's details.
    void refusalBoxTellsEachCauseOnce_data()
    {
        QTest::addColumn<int>("boards");
        QTest::addColumn<int>("flats");
        QTest::addColumn<bool>("tablePerBoard");
        QTest::addColumn<QStringList>("box");
        QTest::addColumn<int>("detailLines");
        const QString head = QStringLiteral("Токи короткого замыкания и потери напряжения не рассчитаны для фидеров");
        const QString noCable = QStringLiteral("для линии фидера не выбран кабель");
        const QString whole = QStringLiteral("Весь список — в подробностях сообщения.");
        QTest::newRow("one cause, many feeders")
            << 3 << 4 << false
            << QStringList{head + ':', noCable + ':',
                           QStringLiteral("— щит «Щ1»: «Кв. 1.1», «Кв. 1.2», «Кв. 1.3», «Кв. 1.4»;"),
                           QStringLiteral("— щит «Щ2»: «Кв. 2.1», «Кв. 2.2», «Кв. 2.3», «Кв. 2.4»;"),
                           QStringLiteral("— щит «Щ3»: «Кв. 3.1», «Кв. 3.2», «Кв. 3.3», «Кв. 3.4».")}
            << 0;
        QTest::newRow("many causes")
            << 3 << 1 << true
            << QStringList{head + ':', QStringLiteral("у линии фидера нет таблицы кабеля «Шина 1»:"),
                           QStringLiteral("— щит «Щ1»: «Кв. 1.1»."),
                           QStringLiteral("у линии фидера нет таблицы кабеля «Шина 2»:"),
                           QStringLiteral("— щит «Щ2»: «Кв. 2.1»."),
                           QStringLiteral("у линии фидера нет таблицы кабеля «Шина 3»:"),
                           QStringLiteral("— щит «Щ3»: «Кв. 3.1».")}
            << 0;
        // 1 + 1 + 40 lines whole: the box keeps three boards.
        QTest::newRow("boards over the line limit")
            << 40 << 1 << false
            << QStringList{head + QStringLiteral(" (всего 40):"), noCable + QStringLiteral(" (фидеров: 40):"),
                           QStringLiteral("— щит «Щ1»: «Кв. 1.1»;"), QStringLiteral("— щит «Щ2»: «Кв. 2.1»;"),
                           QStringLiteral("— щит «Щ3»: «Кв. 3.1»;"),
                           QStringLiteral("— и ещё щитов: 37 (фидеров: 37)."), whole}
            << 42;
        // 1 + 21 × 2 lines whole: the box keeps seven causes.
        QStringList causes{head + QStringLiteral(" (всего 21):")};
        for (int b = 1; b <= 7; ++b)
            causes << QStringLiteral("у линии фидера нет таблицы кабеля «Шина %1» (фидеров: 1):").arg(b)
                   << QStringLiteral("— щит «Щ%1»: «Кв. %1.1».").arg(b);
        causes << QStringLiteral("И ещё причин: 14 (фидеров: 14).") << whole;
        QTest::newRow("causes over the line limit") << 21 << 1 << true << causes << 43;
        QTest::newRow("one board's feeders over a line")
            << 1 << 12 << false
            << QStringList{head + QStringLiteral(" (всего 12):"), noCable + QStringLiteral(" (фидеров: 12):"),
                           QStringLiteral("— щит «Щ1»: «Кв. 1.1», «Кв. 1.2», «Кв. 1.3», «Кв. 1.4», «Кв. 1.5», "
                                          "«Кв. 1.6», «Кв. 1.7», «Кв. 1.8», «Кв. 1.9», «Кв. 1.10» и ещё 2."),
                           whole}
            << 3;
    }

    void refusalBoxTellsEachCauseOnce()
    {
        QFETCH(int, boards);
        QFETCH(int, flats);
        QFETCH(bool, tablePerBoard);
        QFETCH(QStringList, box);
        QFETCH(int, detailLines);
        SupplyPathFixture f;
        f.m.Set(f.M, {{"CountOutFider", boards + 1}});
        for (int b = 1; b <= boards; ++b) {
            const int board = f.m.Shield(1, flats, {{"Alias", QStringLiteral("Щ%1").arg(b)},
                                                    {"IndexFiderMainShield", b}, {"CountPhase", 3}});
            const int feed = f.m.OutFider(f.M, b, {{"ParentInFiderIndex", 0}, {"TableName", "ElWire"},
                                                   {"idWireTable", 2}, {"LengthRoute", 10.0}, {"CountCable", 1},
                                                   {"idFiderTable", 2}, {"dcComutation", 0},
                                                   {"isConnectionFider", true}, {"CountPhase", 3}});
            const int in = f.m.InFider(board, 0, {{"idConnectionToFider", feed}, {"idFiderTable", 3},
                                                  {"dcComutation", 2}, {"CountPhase", 3}});
            f.m.Set(feed, {{"idConnectionToFider", in}});
            const QString table = tablePerBoard ? QStringLiteral("Шина %1").arg(b) : QString();
            for (int i = 1; i <= flats; ++i) {
                const int out = f.m.OutFider(board, i - 1, {{"isConnectionFider", true}, {"Name", "Отходящий"},
                                                            {"TableName", table}, {"idWireTable", 0}});
                const int flat = f.m.Row({{"Type", 7}, {"Parent", board}, {"idConnectionToFider", out},
                                          {"Alias", QStringLiteral("Кв. %1.%2").arg(b).arg(i)}});
                f.m.Set(out, {{"idConnectionToFider", flat}});
            }
        }
        BuildNetworkModel();
        TCalcFailures failures;
        TEquipmentElectrics::CalcDisposableLossVoltages(failures);
        QCOMPARE(failures.Count(), boards * flats);
        QCOMPARE(failures.Message().split(QLatin1Char('\n')), box);
        QVERIFY(box.size() <= TCalcFailures::BoxLines);
        const QStringList details = failures.Details().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(details.size(), detailLines);
        if (detailLines > 0) {
            // The whole list: every cause, board and flat.
            const QString last = QStringLiteral("— щит «Щ%1»: ").arg(boards);
            QVERIFY2(details.last().startsWith(last) && details.last().contains(QStringLiteral("«Кв. %1.%2»").arg(boards).arg(flats)),
                     qPrintable(details.last()));
        }
        // The box shows the text and carries the whole list in its details.
        script_->Answer(mrOk);
        failures.Show();
        QCOMPARE(script_->Asked().size(), 1);
        QCOMPARE(script_->Asked().first().text, failures.Message());
        QCOMPARE(script_->Asked().first().details, failures.Details());
    }

    // A generated network's run against the plain path: boards in a tree of
    // three levels under ЩР-1, three children and four groups a board, one
    // group of each board without a cable, a second input on the last
    // board fed from its sibling. The whole-project run (the feeds through
    // its index, the device table read once) writes what each feeder's own
    // calculation, outside any run, writes: every sum and loss alike.
    void wholeRunWritesWhatEachFeederAloneWrites()
    {
        SupplyPathFixture f;
        QList<int> boards{f.B};
        QList<int> rows;
        int made = 0;
        for (int level = 0, first = 0; level < 3; ++level) {
            const int last = int(boards.size());
            for (int p = first; p < last; ++p) {
                f.m.Set(boards[p], {{"CountOutFider", 1 + 3 + 4}});
                for (int c = 0; c < 3 && level < 2; ++c) {
                    const int board = f.m.Shield(1, 0, {{"Alias", QStringLiteral("Щ%1").arg(++made)},
                                                        {"IndexFiderMainShield", 0}, {"CountPhase", 3}});
                    const int feed = f.m.OutFider(boards[p], 1 + c, {{"ParentInFiderIndex", 0},
                                                                     {"TableName", "ElWire"}, {"idWireTable", 2},
                                                                     {"LengthRoute", 10.0 + c}, {"CountCable", 1},
                                                                     {"idFiderTable", 4}, {"dcComutation", 5},
                                                                     {"isConnectionFider", true}, {"CountPhase", 3},
                                                                     {"Pp", 20.0}, {"SpCos", 0.9}, {"CosMain", 0.9}});
                    const int in = f.m.InFider(board, 0, {{"idConnectionToFider", feed}, {"idFiderTable", 3},
                                                          {"dcComutation", 2}, {"CountPhase", 3}, {"Pp", 20.0}});
                    f.m.Set(feed, {{"idConnectionToFider", in}});
                    boards.append(board);
                }
                for (int g = 0; g < 4; ++g) {
                    const bool cable = g != 2;
                    const int out = f.m.OutFider(boards[p], 4 + g, {{"ParentInFiderIndex", 0},
                                                                    {"TableName", cable ? "ElWire" : ""},
                                                                    {"idWireTable", cable ? 3 : 0},
                                                                    {"LengthRoute", 15.0 + g}, {"CountCable", 1},
                                                                    {"idFiderTable", 5 + g % 3},
                                                                    {"dcComutation", 3 + g % 2 * 3},
                                                                    {"isConnectionFider", true},
                                                                    {"CountPhase", g == 1 ? 1 : 3}, {"Pp", 2.0 + g}, {"SpCos", 0.85},
                                                                    {"CosMain", 0.85}});
                    const int group = f.m.Row({{"Type", 7}, {"Parent", boards[p]}, {"idConnectionToFider", out},
                                               {"Alias", QStringLiteral("Гр. %1.%2").arg(p).arg(g)}});
                    f.m.Set(out, {{"idConnectionToFider", group}});
                }
            }
            first = last;
        }
        // The last board's second input, fed from the board beside it.
        const int twin = boards.last(), sibling = boards[boards.size() - 2];
        f.m.Set(twin, {{"CountInFider", 2}});
        f.m.Set(sibling, {{"CountOutFider", 9}});
        const int link = f.m.OutFider(sibling, 8, {{"ParentInFiderIndex", 0}, {"TableName", "ElWire"},
                                                   {"idWireTable", 2}, {"LengthRoute", 5.0}, {"CountCable", 1},
                                                   {"idFiderTable", 2}, {"dcComutation", 0},
                                                   {"isConnectionFider", true}, {"CountPhase", 3}});
        const int second = f.m.InFider(twin, 1, {{"idConnectionToFider", link}, {"idFiderTable", 3},
                                                 {"dcComutation", 2}, {"CountPhase", 3}});
        f.m.Set(link, {{"idConnectionToFider", second}});
        BuildNetworkModel();

        const auto results = [&] {
            QStringList out;
            for (int id = 1; id <= f.m.Table.RecordCount() + 1; ++id)
                for (const char* field : {"RDirect", "XDirect", "RNull", "XNull", "Xc_Max", "Xc_Min", "LossVoltage"})
                    out << QStringLiteral("%1 %2 %3").arg(id).arg(QLatin1String(field),
                                                              f.m.Get(id, QLatin1String(field)).toString());
            return out;
        };
        TCalcFailures failures;
        TEquipmentElectrics::CalcDisposableLossVoltages(failures);
        // One group of each board refuses for its own line; the rest hold numbers.
        QVERIFY2(failures.Count() == int(boards.size()), qPrintable(failures.Details() + failures.Message()));
        QVERIFY(!f.IsNull(f.G, "RDirect") && !f.IsNull(second, "RDirect"));
        const QStringList run = results();
        QList<int> fiders;
        f.m.Table.SetIndexFieldNames(QStringLiteral("id"));
        for (f.m.Table.First(); !f.m.Table.Eof(); f.m.Table.Next())
            if (f.m.Table.FieldByName(QStringLiteral("Type"))->AsInteger() == 2)  // a feeder
                fiders.prepend(f.m.Table.FieldByName(QStringLiteral("id"))->AsInteger());
        for (const int id : fiders)
            f.m.Set(id, {{"RDirect", QVariant()}, {"XDirect", QVariant()}, {"RNull", QVariant()},
                         {"XNull", QVariant()}, {"Xc_Max", QVariant()}, {"Xc_Min", QVariant()},
                         {"LossVoltage", QVariant()}});
        // As the run does: every feeder's sums and loss, the main board's
        // input's too (its page reads them as the run stored them).
        TCalcFailures alone;
        for (const int id : fiders) {
            TEquipmentElectrics::CalcShortCircuit(id, &alone);
            TEquipmentElectrics::CalcLossVoltage(id, &alone);
        }
        // The run ends by clearing what a refused line holds (its feeder's
        // row and the row showing its line), whichever calculation refused
        // it: a feeder alone keeps the loss its walk found beside its fault
        // refusal. Those rows are compared empty, the rest as written.
        QCOMPARE(alone.Count(), failures.Count());
        for (const int id : failures.Fiders()) {
            QList<int> shown{id};
            if (const int connected = f.m.Get(id, QLatin1String("idConnectionToFider")).toInt();
                connected != 0 && f.m.Get(connected, QLatin1String("Type")).toInt() != 2)
                shown << connected;
            for (const int row : shown) {
                QVERIFY2(run.contains(QStringLiteral("%1 LossVoltage ").arg(row)), qPrintable(QString::number(row)));
                f.m.Set(row, {{"RDirect", QVariant()}, {"XDirect", QVariant()}, {"RNull", QVariant()},
                              {"XNull", QVariant()}, {"Xc_Max", QVariant()}, {"Xc_Min", QVariant()},
                              {"LossVoltage", QVariant()}});
            }
        }
        QCOMPARE(results(), run);
    }

    // The zone a feeder's breaker must clear (ПУЭ 1.7.79) runs on to the bus
    // of the board it feeds wherever no device of that board's input
    // disconnects a short circuit: no device, a knife switch alone, a
    // residual-current device without an overcurrent release. Guards an RCD
    // of that kind stopping the zone at the line's end (its bus is weaker,
    // the RCD's contacts in the loop), and a bus behind an input with no
    // device left unnamed. MO feeds ЩР-1 through BI, which carries MO's
    // cable (as the cable choice writes it). ГОСТ 28249-93 at the minimum
    // current: the fixture's marks name no insulation, so the lines are
    // heated to 250 °C, 1 + 0,004·230 = 1,92; system reactance 380²/100 000
    // = 1,444 on X1; the arc's factor K = 0,55 − 0,002·Z + 0,1·√Z − 0,12·∛Z
    // with ∛Z to the ten-thousandth below. The line's end, MO's breaker
    // 1,1/0,5 and M's bus (feederOfABoardCountsItsLine) with MI's 3,2 / 12,8
    // and MO's 100 / 400 heated: R1 = 1,1 + 192 + 6,144 + 0,1 + 0,12 + 5,5 =
    // 204,964, R0 = 1,1 + 768 + 24,576 + 0,1 + 0,12 + 55,6 = 849,496, X1
    // 26,33 + 1,444 = 27,774, X0 183,73; loop ((2·204,964 + 849,496) +
    // j(2·27,774 + 183,73))/3 = 419,808 + j79,7593, |Z| 427,3176; I =
    // 380/(√3·427,3176) = 0,513419 kA; K = 0,55 − 0,854635 + 2,067166 −
    // 0,12·7,5321 = 0,858679: 0,44086 kA.
    //   Knife switch (R 0,05): R1 205,014, R0 849,546; |Z| 427,3667, I
    //   0,513360, ∛ 7,5324, K 0,858664: 0,44080 kA. RCD ВД (R 0,3, X 0,1):
    //   R1 205,264, R0 849,796, X1 27,874, X0 183,83; loop 420,108 +
    //   j79,8593, |Z| 427,6310, I 0,513043, ∛ 7,5339, K 0,858594: 0,44050 kA.
    //   No device: the line's end, 0,44086 kA, at the bus.
    void zoneRunsToTheBusPastAnInputThatClearsNoFault_data()
    {
        QTest::addColumn<int>("kind");    // the input's dcComutation
        QTest::addColumn<int>("record");  // its ElFider record
        QTest::addColumn<double>("zone"); // kA
        QTest::addColumn<bool>("atBus");  // the zone's current at ЩР-1's bus, else at the line's end
        QTest::newRow("no device") << 7 << 3 << 0.44086 << true;
        QTest::newRow("knife switch") << 2 << 3 << 0.44080 << true;
        QTest::newRow("RCD without a release") << 1 << 8 << 0.44050 << true;
        // An RCD with its own overcurrent release (characteristic C 40 A) and a
        // breaker clear a fault on the bus themselves: the line's end.
        QTest::newRow("RCD with a release") << 1 << 9 << 0.44086 << false;
        QTest::newRow("breaker") << 0 << 2 << 0.44086 << false;
    }
    void zoneRunsToTheBusPastAnInputThatClearsNoFault()
    {
        QFETCH(int, kind);
        QFETCH(int, record);
        QFETCH(double, zone);
        QFETCH(bool, atBus);
        SupplyPathFixture f;
        f.base.Sql(R"(
            INSERT INTO "ElUzo" ("id", "Name", "ActiveResistance", "InductiveResistance", "ChoiceType", "NominalCurrent")
                VALUES (2, 'АВДТ C40', 0.3, 0.1, 2, 40);
            INSERT INTO "ElFider" ("id", "Name", "SafeAutomat", "Uzo", "KnifeSwitch", "SafeFuse")
                VALUES (8, 'УЗО', 0, 1, 0, 0), (9, 'АВДТ', 0, 2, 0, 0);
        )");
        f.m.Set(f.BI, {{"TableName", "ElWire"}, {"idWireTable", 2}, {"dcComutation", kind}, {"idFiderTable", record}});
        BuildNetworkModel();
        TCalcFailures failures;
        TEquipmentElectrics::CalcDisposableLossVoltages(failures);
        TEFider* feeder = f.Fider(f.MO);
        QVERIFY(near(*MinimumSinglePhaseCurrent(feeder), 0.44086, 5e-6));
        const std::optional<TZoneCurrent> least = ProtectedZoneMinimumCurrent(feeder);
        QVERIFY(least);
        QVERIFY2(near(least->Current, zone, 5e-6), qPrintable(QString::number(least->Current, 'f', 6)));
        QCOMPARE(least->ShieldId, atBus ? f.B : 0);
        QCOMPARE(ZoneRunsPastItsLine(feeder), atBus);
    }

    // Where the zone's far point cannot be judged, the zone's least current
    // is not known: never the line's end (0,44086 kA above) on the
    // optimistic side of the check. Guards a bus whose input's sums the run
    // left null being passed over, a board fed without an input object
    // being ended at the line, and an input whose device record the
    // catalogue does not hold being taken as clearing the fault.
    void zoneWithAFarPointNotKnownIsNotKnown_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("bus without a current") << "bus";
        QTest::newRow("board fed without an input") << "no input";
        QTest::newRow("input's breaker not in the catalogue") << "breaker";
        QTest::newRow("input's residual-current device not in the catalogue") << "rcd";
    }
    void zoneWithAFarPointNotKnownIsNotKnown()
    {
        QFETCH(QString, fault);
        SupplyPathFixture f;
        // Records 10 and 11 name devices the catalogue does not hold.
        f.base.Sql(R"(
            INSERT INTO "ElFider" ("id", "Name", "SafeAutomat", "Uzo", "KnifeSwitch", "SafeFuse")
                VALUES (10, 'Автомат?', 99, 0, 0, 0), (11, 'УЗО?', 0, 98, 0, 0);
        )");
        // ЩР-1's input carries MO's cable (as the cable choice writes it); no
        // device but where the row asks for one.
        f.m.Set(f.BI, {{"TableName", "ElWire"}, {"idWireTable", 2}, {"dcComutation", 7}, {"idFiderTable", 3}});
        if (fault == QLatin1String("breaker"))
            f.m.Set(f.BI, {{"dcComutation", 0}, {"idFiderTable", 10}});
        else if (fault == QLatin1String("rcd"))
            f.m.Set(f.BI, {{"dcComutation", 1}, {"idFiderTable", 11}});
        else if (fault == QLatin1String("no input"))
            f.m.Set(f.MO, {{"idConnectionToFider", f.B}});  // the board's row, not an input's
        BuildNetworkModel();
        TCalcFailures failures;
        TEquipmentElectrics::CalcDisposableLossVoltages(failures);
        if (fault == QLatin1String("bus"))
            f.m.Set(f.BI, {{"RDirect", QVariant()}, {"XDirect", QVariant()}, {"RNull", QVariant()},
                           {"XNull", QVariant()}});
        TEFider* feeder = f.Fider(f.MO);
        if (fault == QLatin1String("no input")) {
            const auto* out = dynamic_cast<TEOutFider*>(feeder);
            QVERIFY(out != nullptr && out->DownShield != nullptr && out->DownInFider == nullptr);
        }
        // The line's end has its current; the zone has none.
        QVERIFY(MinimumSinglePhaseCurrent(feeder));
        const std::optional<TZoneCurrent> least = ProtectedZoneMinimumCurrent(feeder);
        QVERIFY2(!least, qPrintable(least ? QString::number(least->Current, 'f', 6) : QString()));
    }

    void loopingSupplyEnds()
    {
        SupplyPathFixture f;
        // B feeds itself: its only supply is one of its own outgoing feeders.
        const int back = f.m.OutFider(f.B, 1, {{"isConnectionFider", true}, {"TableName", "ElWire"},
                                               {"idWireTable", 2}, {"idConnectionToFider", f.BI}});
        f.m.Set(f.B, {{"CountOutFider", 2}});
        f.m.Set(f.BI, {{"idConnectionToFider", back}});
        f.m.Set(f.MO, {{"idConnectionToFider", 0}});
        BuildNetworkModel();
        TCalcFailures failures;
        QVERIFY(!TEquipmentElectrics::CalcShortCircuit(f.G, &failures));
        QCOMPARE(failures.Count(), 1);
        verifyNullSums(f, f.G);
    }
};

QTEST_MAIN(TestShortCircuit)
#include "tst_ShortCircuit.moc"
