#include "SupplyPathFixture.h"
#include "support/MessageScript.h"
#include "calc/EquipmentElectrics.h"
#include "calc/FiderShortCircuit.h"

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
        // Xc_Max from the smaller power: 380²/(100·1000); Xc_Min from the larger: 380²/(200·1000).
        QVERIFY(near(f.Value(row, "Xc_Max"), 1.444));
        QVERIFY(near(f.Value(row, "Xc_Min"), 0.722));
    }

    static void verifyNullSums(SupplyPathFixture& f, int row)
    {
        for (const char* field : {"RDirect", "XDirect", "RNull", "XNull", "Xc_Max", "Xc_Min"})
            QVERIFY2(f.IsNull(row, field), field);
    }

private slots:
    void init() { script_ = std::make_unique<MessageScript>(); }
    void cleanup() { script_.reset(); }

    void groupFeederSumsThePathInOrder()
    {
        SupplyPathFixture f;
        BuildNetworkModel();
        QVERIFY(TEquipmentElectrics::CalcShortCircuit(f.G));
        // Own cable 50 m: R 150 + contact 0.5, X 5, R0 300, X0 10; own breaker R 1.1, X 0.5;
        // board input knife switch R 0.05 (no X); MO cable 100 m: R 100, X 8, R0 200, X0 16,
        // contact −1 adds nothing; MO breaker R 1.1, X 0.5; MI cable 20 m over two cables:
        // R 6.4/2 = 3.2 + contact 0.1 (not halved), X 1.2/2 = 0.6, R0 25.6/2 = 12.8, X0 4.8/2 = 2.4;
        // MI breaker R 0.12, X 0.13; transformer R 5.5, X 17.1, R0 55.6, X0 148.7.
        // R1 = 150 + 0.5 + 1.1 + 0.05 + 100 + 1.1 + 3.2 + 0.1 + 0.12 + 5.5 = 261.67
        // X1 = 5 + 0.5 + 8 + 0.5 + 0.6 + 0.13 + 17.1 = 31.83
        // R0 = 300 + 200 + 12.8 + 55.6 = 568.4; X0 = 10 + 16 + 2.4 + 148.7 = 177.1
        compareSums(f, f.G, 261.67, 31.83, 568.4, 177.1);
        compareSums(f, f.L, 261.67, 31.83, 568.4, 177.1);  // the connected consumer row
    }

    void feederOfABoardAddsItsDeviceNotItsCable()
    {
        SupplyPathFixture f;
        BuildNetworkModel();
        QVERIFY(TEquipmentElectrics::CalcShortCircuit(f.MO));
        // MO breaker R 1.1, X 0.5; MI cable and breaker; transformer:
        // R1 = 1.1 + 3.2 + 0.1 + 0.12 + 5.5 = 10.02; X1 = 0.5 + 0.6 + 0.13 + 17.1 = 18.33;
        // R0 = 12.8 + 55.6 = 68.4; X0 = 2.4 + 148.7 = 151.1.
        compareSums(f, f.MO, 10.02, 18.33, 68.4, 151.1);
        compareSums(f, f.BI, 10.02, 18.33, 68.4, 151.1);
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
        // R1 = 0.05 + 100 + 10.02 = 110.07; X1 = 8 + 18.33 = 26.33; R0 = 200 + 68.4; X0 = 16 + 151.1.
        compareSums(f, f.BI, 110.07, 26.33, 268.4, 167.1);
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

    void cableWithoutPenFieldsUsesThePhaseValues()
    {
        SupplyPathFixture f;
        f.base.Sql(R"(
            CREATE TABLE "OldCable" ("id" INTEGER PRIMARY KEY, "ActiveResistanceMain" DOUBLE,
                                     "ReactiveResistanceMain" DOUBLE, "ContactResistanceKZ" DOUBLE);
            INSERT INTO "OldCable" VALUES (1, 2.0, 0.1, -1);
        )");
        TTable table(nullptr, QStringLiteral("OldCable"), QStringLiteral("OldCable"));
        table.SetDatabase(ApplicationData->Database1);
        double r, r0, x, x0, rk;
        TEquipmentElectrics::ReadWireImpedance(&table, r, r0, x, x0, rk, 10.0, 1);
        QCOMPARE(r, 20.0);
        QCOMPARE(r0, 20.0);
        QCOMPARE(x, 1.0);
        QCOMPARE(x0, 1.0);
        QCOMPARE(rk, 0.0);
        TEquipmentElectrics::ReadWireImpedance(&table, r, r0, x, x0, rk, 10.0, 9);
        QVERIFY(r == 0 && r0 == 0 && x == 0 && x0 == 0 && rk == 0);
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
        QVERIFY2(message.contains(QStringLiteral("щит «ЩР-1», фидер «Розетки»: ") + reason + "."), qPrintable(message));
        QVERIFY2(!message.contains(QStringLiteral("«»")), qPrintable(message));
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

    void feederAnswersFromStoredSums()
    {
        SupplyPathFixture f;
        BuildNetworkModel();
        f.m.Set(f.G, {{"RDirect", 10.0}, {"XDirect", 20.0}, {"RNull", 30.0}, {"XNull", 60.0}});
        f.m.Set(f.M, {{"Skz_Max", 10.0}, {"Skz_Min", 5.0}});
        TEFider* g = f.Fider(f.G);
        // X at Skz_Max: 20 + 14.44 = 34.44, Z = √(100 + 1186.11) = 35.862, 380/(35.862·√3) = 6.118 → 6.12.
        QCOMPARE(*CalcShortCircuitCurrent3Max(g), 6.12);
        // X at Skz_Min: 20 + 28.88 = 48.88, Z = √(100 + 2389.25) = 49.892, 380/(49.892·√3) = 4.397 → 4.40.
        QCOMPARE(*CalcShortCircuitCurrent3Min(g), 4.40);
        QCOMPARE(*CalcXDirectSkzMax(g), 34.44);
        // Swapped or missing powers keep I3min <= I3max.
        f.m.Set(f.M, {{"Skz_Max", 5.0}, {"Skz_Min", 10.0}});
        QCOMPARE(*CalcShortCircuitCurrent3Max(g), 6.12);
        QCOMPARE(*CalcShortCircuitCurrent3Min(g), 4.40);
        f.m.Set(f.M, {{"Skz_Max", 10.0}, {"Skz_Min", 0.0}});
        QCOMPARE(*CalcShortCircuitCurrent3Min(g), 6.12);
        QCOMPARE(*CalcShortCircuitCurrent3Max(g), 6.12);
        // Peak: 6.118·PeakFactor(10, 34.44); φ = atan 3.444 = 1.28873, t = 0.0091022,
        // Ta = 34.44/3140 = 0.010968, 1 + 0.96034·exp(−0.82988) = 1.41895 → 8.68.
        QCOMPARE(*CalcShortCircuitPeakFactor3(g), 8.68);
        // Single phase: loop √((20 + 30)² + (2·48.88 + 60)²)/3 = 165.49/3 = 55.164 → 3.977 kA;
        // arc factor of the steady state at Z 35.862 (cube root 3.2987): 0.55 − 0.0717 + 0.5989 − 0.3958 = 0.6813
        // → 2.71.
        f.m.Set(f.M, {{"Skz_Max", 10.0}, {"Skz_Min", 5.0}});
        QCOMPARE(*CalcShortCircuitCurrent1(g), 2.71);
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
        const QString text = script_->Asked().first().text;
        for (int i = 0; i < 50; ++i)
            QVERIFY2(text.contains(QStringLiteral("«Н%1»").arg(i)), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("«Линия ЩР-1»")));  // the main line itself was calculated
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
