/*
 * Runs CalcLoads of lighting and socket groups and CalcEquipmentLoad of technological equipment,
 * and compares the powers and currents written to the group's and the feeder's rows with values
 * worked out by hand. makeBoard writes the rows and the catalogue entries, the test fills a group
 * object with the ids of those rows, and num reads the results back. Socket groups also need
 * BuildNetworkModel before the calculation, because they work from the board in the model.
 * Equipment objects are given a GroupRowId alone and find their ratings through the row's
 * idConsumerTable. Powers are in kW, apart from a lamp's UnitPower in W.
 */
#include "model/AEquipment.h"
#include "model/ModelHost.h"
#include "model/GroupCatalog.h"
#include "model/ModelFixture.h"
#include "model/NetworkModel.h"

#include <QtTest>

#include <cmath>

// Catalogue records of the group calculations of one test.
class FakeGroupCatalog : public TGroupCatalog {
public:
    // Registers itself for the calculations under test, so it has to stay alive until the last of
    // them has run; the destructor unregisters it.
    FakeGroupCatalog() { SetGroupCatalog(this); }
    ~FakeGroupCatalog() override { SetGroupCatalog(nullptr); }
    std::optional<int> FiderPoleCount(int id) override
    {
        return Poles.contains(id) ? std::optional<int>(Poles.value(id)) : std::nullopt;
    }
    std::optional<int> SocketPhaseCount(int id) override
    {
        return SocketPhases.contains(id) ? std::optional<int>(SocketPhases.value(id)) : std::nullopt;
    }
    std::optional<TTechnoRatings> TechnoRecord(int id) override
    {
        return Techno.contains(id) ? std::optional<TTechnoRatings>(Techno.value(id)) : std::nullopt;
    }
    // Poles is keyed by the catalogue feeder id, SocketPhases and Techno by the group's
    // idConsumerTable.
    QMap<int, int> Poles;
    QMap<int, int> SocketPhases;
    QMap<int, TTechnoRatings> Techno;
};

// Loads of lighting, socket and technological groups, checked against
// numbers worked out by hand from the formulas.
class TestGroupLoads : public QObject {
    Q_OBJECT

    // A switchboard with its supply of `supplyPhases`, one outgoing feeder on
    // catalogue feeder 50 (phase code `code`, `poles` poles) and a group row
    // connected to it with the counts.
    struct Board {
        int shield = 0, fider = 0, group = 0;
    };
    // Builds the rows of one line. The digits of `code` name the phases it uses, 1 for A, 2 for B
    // and 3 for C, so 23 is B and C and 123 is all three. Both inputs get the same supply, and
    // `section` picks the one the feeder belongs to. The group starts as lighting (Type 5); socket
    // and equipment tests overwrite Type. The code and the pole count sit in two different
    // catalogues under the same id 50, and both are needed.
    static Board makeBoard(ModelFixture& f, FakeGroupCatalog& g, int supplyPhases, int code, int poles,
                           int nA, int nB, int nC, int section = 0)
    {
        Board b;
        b.shield = f.Shield(2, 1);
        f.InFider(b.shield, 0, {{"CountPhase", supplyPhases}});
        f.InFider(b.shield, 1, {{"CountPhase", supplyPhases}});
        b.fider = f.OutFider(b.shield, 0, {{"idFiderTable", 50}, {"ParentInFiderIndex", section}});
        b.group = f.Row({{"Type", 5}, {"Parent", b.shield}, {"idConnectionToFider", b.fider},
                         {"CountLampA", nA}, {"CountLampB", nB}, {"CountLampC", nC}});
        f.Catalog.Phases.insert(50, code);
        g.Poles.insert(50, poles);
        return b;
    }

    // A null field reads as 0.0 here, so a zero by itself does not show that the calculation wrote
    // it.
    static double num(ModelFixture& f, int row, const char* name) { return f.Get(row, name).toDouble(); }

private slots:
    void lightingSinglePole_data()
    {
        QTest::addColumn<int>("supplyPhases");
        QTest::addColumn<double>("pp");
        // A single-phase line carries its own phase on either supply (the
        // phase rule's 3 × PB belongs to the board's sum; it showed 3 kW).
        QTest::newRow("three-phase supply: PB") << 3 << 1.0;
        QTest::newRow("single-phase supply: PB") << 1 << 1.0;
    }
    void lightingSinglePole()
    {
        QFETCH(int, supplyPhases);
        QFETCH(double, pp);
        ModelFixture f;
        FakeGroupCatalog g;
        const Board b = makeBoard(f, g, supplyPhases, 2, 1, 0, 10, 0);
        TELamp lamp;
        lamp.id = b.group;
        lamp.ShieldId = b.shield;
        lamp.idFiderTable = 50;
        lamp.UnitPower = 100.0;  // W
        lamp.CosMain = 1.0;
        lamp.CalcLoads();
        // 10 x 100 W = 1 kW on B; IB = 1000 / 220.
        QCOMPARE(num(f, b.group, "PowerB"), 1.0);
        QCOMPARE(num(f, b.group, "PowerA"), 0.0);
        QVERIFY(std::abs(num(f, b.group, "IB") - 1000.0 / 220.0) < 1e-4);
        QVERIFY(std::abs(num(f, b.group, "Ip") - 1000.0 / 220.0) < 1e-4);
        QVERIFY(std::abs(num(f, b.group, "Pp") - pp) < 1e-6);
        // Fault guarded: one-pole groups took Qp and Sp from a phase, not from Pp.
        QVERIFY(std::abs(num(f, b.group, "Sp") - pp) < 1e-6);
        QCOMPARE(num(f, b.group, "Qp"), 0.0);
        QCOMPARE(f.Get(b.group, "CountLampB").toInt(), 10);
        QVERIFY(std::abs(num(f, b.fider, "Pp") - pp) < 1e-6);
        QVERIFY(std::abs(num(f, b.fider, "Ip") - 1000.0 / 220.0) < 1e-4);
        // The feeder's row takes the lamp's CosMain in all three cos fields.
        QCOMPARE(num(f, b.fider, "CosMain"), 1.0);
        QCOMPARE(num(f, b.fider, "SpCos"), 1.0);
        QCOMPARE(num(f, b.fider, "RtmCos"), 1.0);
    }

    void lightingReactiveFromDesignLoad()
    {
        ModelFixture f;
        FakeGroupCatalog g;
        const Board b = makeBoard(f, g, 3, 1, 1, 10, 0, 0);
        TELamp lamp;
        lamp.id = b.group;
        lamp.ShieldId = b.shield;
        lamp.idFiderTable = 50;
        lamp.UnitPower = 100.0;
        // A cos of 0.8 goes with a sin of 0.6, so tg is 0.6 / 0.8 = 0.75.
        lamp.CosMain = 0.8;
        lamp.CalcLoads();
        // PA = 1 kW, the line's own Pp = 1 kW, Qp = 1 * 0.75 = 0.75 kvar,
        // Sp = 1.25 kVA; IA = SA / 0.22 = 1.25 / 0.22.
        QVERIFY(std::abs(num(f, b.group, "Pp") - 1.0) < 1e-4);
        QVERIFY(std::abs(num(f, b.group, "Qp") - 0.75) < 1e-4);
        QVERIFY(std::abs(num(f, b.group, "Sp") - 1.25) < 1e-4);
        QVERIFY(std::abs(num(f, b.group, "IA") - 1250.0 / 220.0) < 1e-3);
        QVERIFY(std::abs(num(f, b.group, "CosMain") - 0.8) < 1e-6);
    }

    void socketSplits_data()
    {
        QTest::addColumn<int>("poles");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("typePhases");
        QTest::addColumn<QList<int>>("countsIn");
        QTest::addColumn<QList<double>>("powers");
        QTest::addColumn<QList<int>>("countsOut");
        QTest::addColumn<double>("pp");
        // Three-phase sockets are the same three devices on all phases, so the count is 3 and not
        // 9: 3 × 0.3 = 0.9 kW, 0.3 kW a phase, and the counts stay 3, 3, 3.
        QTest::newRow("3 poles, three-phase type: a third each")
            << 3 << 123 << 3 << QList<int>{3, 3, 3} << QList<double>{0.3, 0.3, 0.3} << QList<int>{3, 3, 3} << 0.9;
        // Single-phase sockets load their own phase: 1, 2 and 3 × 0.3 kW. Pp is three times the
        // heaviest phase, 3 × 0.9 = 2.7, and not the sum of 1.8.
        QTest::newRow("3 poles, single-phase type")
            << 3 << 123 << 1 << QList<int>{1, 2, 3} << QList<double>{0.3, 0.6, 0.9} << QList<int>{1, 2, 3} << 2.7;
        // Code 23 has no phase A, so the 4 sockets counted on A move to C: B carries 6 × 0.3 = 1.8
        // and C 4 × 0.3 = 1.2. Pp is 3 × 1.8 = 5.4, and the moved counts are written back to the
        // row.
        QTest::newRow("2 poles, code 23: A count to C")
            << 2 << 23 << 1 << QList<int>{4, 6, 0} << QList<double>{0, 1.8, 1.2} << QList<int>{0, 6, 4} << 5.4;
        // Here B is the unused phase, so its 6 sockets go to C and A keeps its 4.
        QTest::newRow("2 poles, code 13: B count to C")
            << 2 << 13 << 1 << QList<int>{4, 6, 0} << QList<double>{1.2, 0, 1.8} << QList<int>{4, 0, 6} << 5.4;
        // Code 1 names no pair of phases for two poles: the powers and Pp are 0 and the counts
        // stay as they were.
        QTest::newRow("2 poles, code 1: nothing loaded")
            << 2 << 1 << 1 << QList<int>{4, 6, 2} << QList<double>{0, 0, 0} << QList<int>{4, 6, 2} << 0.0;
    }
    void socketSplits()
    {
        QFETCH(int, poles);
        QFETCH(int, code);
        QFETCH(int, typePhases);
        QFETCH(QList<int>, countsIn);
        QFETCH(QList<double>, powers);
        QFETCH(QList<int>, countsOut);
        QFETCH(double, pp);
        ModelFixture f;
        FakeGroupCatalog g;
        const Board b = makeBoard(f, g, 3, code, poles, countsIn[0], countsIn[1], countsIn[2]);
        // The type has to be changed before BuildNetworkModel, which reads the rows.
        f.Set(b.group, {{"Type", 7}});
        g.SocketPhases.insert(9, typePhases);
        BuildNetworkModel();
        TERozetka socket;
        socket.id = b.group;
        socket.ShieldId = b.shield;
        socket.FiderRowId = b.fider;
        socket.idFiderTable = 50;
        socket.idConsumerTable = 9;
        socket.UnitPower = 0.3;  // kW
        socket.CosMain = 1.0;
        socket.CalcLoads();
        const char* P[] = {"PowerA", "PowerB", "PowerC"};
        const char* N[] = {"CountLampA", "CountLampB", "CountLampC"};
        const char* I[] = {"IA", "IB", "IC"};
        for (int k = 0; k < 3; ++k) {
            QVERIFY2(std::abs(num(f, b.group, P[k]) - powers[k]) < 1e-5, P[k]);
            QCOMPARE(f.Get(b.group, N[k]).toInt(), countsOut[k]);
            // The row holds no cos here, so the current is P / U: 1.8 kW gives 1800 / 220 = 8.18
            // A.
            QVERIFY2(std::abs(num(f, b.group, I[k]) - powers[k] * 1000.0 / 220.0) < 1e-3, I[k]);
        }
        QVERIFY(std::abs(num(f, b.group, "Pp") - pp) < 1e-5);
        QVERIFY(std::abs(num(f, b.fider, "Pp") - pp) < 1e-5);
    }

    // A socket group's current is at its power factor, P/(U·cos φ), the cos
    // its row holds for sockets under the project's method. Guards the
    // current worked as P/U, as if every socket load were at cos 1.
    void socketCurrentAtItsPowerFactor_data()
    {
        QTest::addColumn<bool>("rtm");
        QTest::addColumn<double>("spCos");
        QTest::addColumn<double>("rtmCos");
        QTest::addColumn<double>("current");
        // 10 sockets of 0,3 kW on phase B: 3 000 / (220 × 0,93) = 14,663 A.
        QTest::newRow("SP: SpCos 0,93") << false << 0.93 << 0.8 << 3000.0 / (220.0 * 0.93);
        // The other method's cos is 0.8 in both cases; reading the wrong field would give 3000 /
        // (220 × 0.8) = 17.05 A.
        QTest::newRow("RTM: RtmCos 0,93") << true << 0.8 << 0.93 << 3000.0 / (220.0 * 0.93);
        // No cos set: 3 000 / 220 = 13,636 A.
        QTest::newRow("SP: no cos") << false << 0.0 << 0.93 << 3000.0 / 220.0;
    }
    void socketCurrentAtItsPowerFactor()
    {
        QFETCH(bool, rtm);
        QFETCH(double, spCos);
        QFETCH(double, rtmCos);
        QFETCH(double, current);
        // Answers with exactly one of the two methods switched on, SP first and RTM second.
        struct MethodHost : TModelHost {
            bool Rtm = false;
            std::optional<TCalcMethodSwitches> CalcMethod() override { return TCalcMethodSwitches{!Rtm, Rtm}; }
        } host;
        host.Rtm = rtm;
        SetModelHost(&host);
        // A failing QVERIFY returns from the test at once, so the host is unregistered by a guard
        // and not by a last line. The guard is declared after host and is therefore destroyed
        // before it, which leaves no moment when the registered pointer dangles.
        const auto unset = qScopeGuard([] { SetModelHost(nullptr); });
        ModelFixture f;
        FakeGroupCatalog g;
        const Board b = makeBoard(f, g, 3, 2, 1, 0, 10, 0);
        f.Set(b.group, {{"Type", 7}, {"RtmCos", rtmCos}});
        // With spCos 0 the field is not written at all, which is the case of a row without a cos.
        if (spCos > 0.0)
            f.Set(b.group, {{"SpCos", spCos}});
        g.SocketPhases.insert(9, 1);
        BuildNetworkModel();
        // CosMain is not set on the object: the cos of the current has to come from the row.
        TERozetka socket;
        socket.id = b.group;
        socket.ShieldId = b.shield;
        socket.FiderRowId = b.fider;
        socket.idFiderTable = 50;
        socket.idConsumerTable = 9;
        socket.UnitPower = 0.3;  // kW
        socket.CalcLoads();
        QVERIFY2(std::abs(num(f, b.group, "IB") - current) < 1e-3, qPrintable(f.Get(b.group, "IB").toString()));
        QVERIFY(std::abs(num(f, b.group, "Ip") - current) < 1e-3);
        // Its line's checks and cable read the feeder's current.
        QVERIFY(std::abs(num(f, b.fider, "Ip") - current) < 1e-3);
        // The design load stays the active power, the line's own: 10 × 0,3 = 3 kW
        // (one pole, so not the phase rule's 3 × 3 kW of a board's totals).
        QVERIFY(std::abs(num(f, b.group, "Pp") - 3.0) < 1e-5);
    }

    // A socket group takes the supply of its feeder's section.
    void socketSupplyOfItsSection()
    {
        ModelFixture f;
        FakeGroupCatalog g;
        // The last argument puts the feeder in section 1. Both inputs start with a three-phase
        // supply, and only the one of section 1 is then made single-phase.
        const Board b = makeBoard(f, g, 3, 1, 1, 2, 0, 0, 1);
        f.Set(b.group, {{"Type", 7}});
        // FindKey matches its values against the index fields in order, so the two-field index
        // must be chosen first. It leaves the cursor on the found row, from which the id is read.
        f.Table.SetIndexFieldNames("Parent;IndexInFider");
        QVERIFY(f.Table.FindKey({b.shield, 1}));
        f.Set(f.Table.FieldByName("id")->AsInteger(), {{"CountPhase", 1}});
        BuildNetworkModel();
        TERozetka socket;
        socket.id = b.group;
        socket.ShieldId = b.shield;
        socket.FiderRowId = b.fider;
        socket.idFiderTable = 50;
        socket.UnitPower = 0.5;
        socket.CalcLoads();
        QVERIFY(std::abs(num(f, b.group, "Pp") - 1.0) < 1e-6);  // single-phase section: PA
    }

    void socketWithoutModelShieldWritesNothing()
    {
        ModelFixture f;
        FakeGroupCatalog g;
        const Board b = makeBoard(f, g, 3, 123, 3, 1, 1, 1);
        // With no model the board cannot be found, and CalcLoads has to leave before its first
        // write. The row never held a result, so both a null and a 0 mean untouched.
        ClearNetworkModel();
        TERozetka socket;
        socket.id = b.group;
        socket.ShieldId = b.shield;
        socket.idFiderTable = 50;
        socket.UnitPower = 1.0;
        socket.CalcLoads();
        QCOMPARE(num(f, b.group, "Pp"), 0.0);
        QVERIFY(f.Get(b.group, "PowerA").isNull() || num(f, b.group, "PowerA") == 0.0);
    }

    // --- Technological equipment ---

    static TTechnoRatings motor()
    {
        // Power is the rated output, so the power drawn is Power / Kpd. The duty fields keep their
        // defaults, which motorContinuous relies on; motorIntermittentAndTwoPhase sets them
        // itself.
        TTechnoRatings r;
        r.TypeEquipment = 1;
        r.Power = 10.0;
        r.Kpd = 0.9;
        r.CosConsumer = 0.8;
        r.Voltage = 380.0;
        r.CountPhase = 3;
        r.KIpyckEngine = 7.0;
        r.KEngineMechanism = 0.85;
        return r;
    }
    // Ties the row to record 70, the only way the equipment object reaches its ratings. Lamp
    // counts are 0, since the load comes from the record and not from counts. A test can change
    // the ratings later by inserting another record under the same id.
    static Board technoBoard(ModelFixture& f, FakeGroupCatalog& g, const TTechnoRatings& r, int code)
    {
        Board b = makeBoard(f, g, 3, code, 3, 0, 0, 0);
        f.Set(b.group, {{"Type", 4}, {"idConsumerTable", 70}});
        g.Techno.insert(70, r);
        return b;
    }

    void motorContinuous()
    {
        ModelFixture f;
        FakeGroupCatalog g;
        const Board b = technoBoard(f, g, motor(), 123);
        TETechnoEngine engine;
        engine.GroupRowId = b.group;
        engine.CalcEquipmentLoad();
        // Pin = 10 / 0.9 = 11.111; Q = Pin * 0.75 = 8.333; S = Pin / 0.8 = 13.889;
        // I = 10000 / (sqrt3 * 380 * 0.9 * 0.8) = 21.1007, written as 21.10.
        const double I = 10000.0 / (std::sqrt(3.0) * 380.0 * 0.9 * 0.8);
        // The group's Pp is the power its Qp and Sp stand on, Pin 11,11 (the
        // scheme's label «Pр» prints it; before: the rated 10 beside them).
        QCOMPARE(num(f, b.group, "Pp"), 11.11);
        QVERIFY(std::abs(num(f, b.group, "Qp") - 8.3333) < 1e-3);
        QVERIFY(std::abs(num(f, b.group, "Sp") - 13.8889) < 1e-3);
        // Ip is rounded to two decimals, hence the tight tolerance; the phase currents below are
        // compared with the unrounded I.
        QVERIFY(std::abs(num(f, b.group, "Ip") - 21.10) < 1e-9);
        QVERIFY(std::abs(num(f, b.group, "Tg") - 0.75) < 1e-6);
        for (const char* p : {"PowerA", "PowerB", "PowerC"})
            QVERIFY(std::abs(num(f, b.group, p) - 10.0 / 3.0) < 1e-4);
        for (const char* i : {"IA", "IB", "IC"})
            QVERIFY(std::abs(num(f, b.group, i) - I) < 1e-3);
        // The starting current is KIpyckEngine times the running current, about 147.7 A.
        QVERIFY(std::abs(num(f, b.group, "I_StartEngine") - 7.0 * I) < 1e-2);
        QVERIFY(std::abs(num(f, b.fider, "Ip") - 21.10) < 1e-9);
        // The motor's line carries what it draws, Pin = 10 / 0.9 = 11.111 → 11.11 kW (the
        // line's voltage loss takes it); the phase powers stay rated.
        QCOMPARE(num(f, b.fider, "Pp"), 11.11);
        QVERIFY(std::abs(num(f, b.fider, "SpCos") - 0.8) < 1e-6);
        QVERIFY(std::abs(num(f, b.fider, "KEngineMechanism") - 0.85) < 1e-6);
    }

    void motorIntermittentAndTwoPhase()
    {
        ModelFixture f;
        FakeGroupCatalog g;
        TTechnoRatings r = motor();
        r.StateWorkingEngine = 2;
        // The 0.5 below is the square root of 0.25. It enters the current twice, once through the
        // reduced power of 5 kW and once as a factor of its own next to 8/7.
        r.PVEngine = 0.25;
        const Board b = technoBoard(f, g, r, 123);
        TETechnoEngine engine;
        engine.GroupRowId = b.group;
        engine.CalcEquipmentLoad();
        // P = 0.5 * 10 = 5, drawn 5 / 0.9 = 5.556 → 5.56;
        // I = 5000 / (sqrt3 * 380 * 0.72) * 0.5 * 8/7 = 6.03.
        QCOMPARE(num(f, b.group, "Pp"), 5.56);
        QVERIFY(std::abs(num(f, b.group, "Ip") - 6.03) < 1e-9);

        r = motor();
        r.CountPhase = 2;
        // The insert replaces record 70, and the second run works on the row the first one filled.
        // The zeros below therefore show that a two-phase motor overwrites the old 6.03 A and does
        // not just skip the row.
        g.Techno.insert(70, r);
        engine.CalcEquipmentLoad();
        QCOMPARE(num(f, b.group, "Ip"), 0.0);
        QCOMPARE(num(f, b.group, "I_StartEngine"), 0.0);
    }

    // Fault guarded: an efficiency of 0 wrote an infinite input power.
    void motorWithoutEfficiencyWritesNothing()
    {
        ModelFixture f;
        FakeGroupCatalog g;
        TTechnoRatings r = motor();
        // Kpd is a divisor in both the input power and the current, so at 0 the calculation has to
        // stop before it writes.
        r.Kpd = 0.0;
        const Board b = technoBoard(f, g, r, 123);
        TETechnoEngine engine;
        engine.GroupRowId = b.group;
        engine.CalcEquipmentLoad();
        QVERIFY(f.Get(b.group, "Sp").isNull() || num(f, b.group, "Sp") == 0.0);
        QVERIFY(std::isfinite(num(f, b.group, "Qp")));
    }

    void heaterAndComplex()
    {
        ModelFixture f;
        FakeGroupCatalog g;
        TTechnoRatings heater;
        heater.TypeEquipment = 2;
        heater.Power = 2.2;
        heater.Voltage = 220.0;
        heater.CountPhase = 1;
        // A heater on code 2 loads phase B alone. Its load is purely active, so Qp is 0 and Sp
        // equals Pp.
        const Board b = technoBoard(f, g, heater, 2);
        TETechnoHeater h;
        h.GroupRowId = b.group;
        h.CalcEquipmentLoad();
        // 2200 / 220 = 10 A on B.
        QVERIFY(std::abs(num(f, b.group, "PowerB") - 2.2) < 1e-6);
        QVERIFY(std::abs(num(f, b.group, "IB") - 10.0) < 1e-5);
        QCOMPARE(num(f, b.group, "Qp"), 0.0);
        QVERIFY(std::abs(num(f, b.group, "Sp") - 2.2) < 1e-6);
        QCOMPARE(num(f, b.fider, "RtmCos"), 1.0);

        // The complex is worked at 220 V a phase, 3 × 220 = 660, and not by √3 × 380 = 658.2 as
        // the motor is; that would give 10.03 A and miss the tolerance below.
        TTechnoRatings complex;
        complex.TypeEquipment = 3;
        complex.Power = 6.6;
        complex.CosConsumer = 1.0;
        complex.Voltage = 380.0;
        complex.CountPhase = 3;
        complex.KIpyckEngine = 2.0;
        g.Techno.insert(70, complex);
        // The same board now serves a three-phase load, so the phase code has to follow the
        // record; code 2 from the heater would name phase B only.
        f.Catalog.Phases.insert(50, 123);
        TETechnoComplex c;
        c.GroupRowId = b.group;
        c.CalcEquipmentLoad();
        // 6600 / 660 = 10 A a phase; start 20 A; mechanism factor 0.1.
        for (const char* i : {"IA", "IB", "IC", "Ip"})
            QVERIFY(std::abs(num(f, b.group, i) - 10.0) < 1e-5);
        QVERIFY(std::abs(num(f, b.group, "I_StartEngine") - 20.0) < 1e-4);
        // The record sets no KEngineMechanism in this test, yet the feeder's row has to end with
        // 0.1.
        QVERIFY(std::abs(num(f, b.fider, "KEngineMechanism") - 0.1) < 1e-6);
    }

    void technoWithoutRecordWritesNothing()
    {
        ModelFixture f;
        FakeGroupCatalog g;
        const Board b = technoBoard(f, g, motor(), 123);
        // The row still names record 70, but the catalogue now answers nullopt. The heater and the
        // motor both run on the same row, so one check at the end covers a write by either.
        g.Techno.clear();
        TETechnoHeater h;
        h.GroupRowId = b.group;
        h.CalcEquipmentLoad();
        TETechnoEngine e;
        e.GroupRowId = b.group;
        e.CalcEquipmentLoad();
        QVERIFY(f.Get(b.group, "Pp").isNull() || num(f, b.group, "Pp") == 0.0);
    }
};

// The calculations need no window, so the test runs on a QCoreApplication. The moc output is
// included after the class because Q_OBJECT is used in a .cpp.
QTEST_GUILESS_MAIN(TestGroupLoads)
#include "tst_GroupLoads.moc"
