/*
 * Checks the feeder lookups against a small project base filled with a few catalogue records. Most
 * tests add feeder rows through ModelFixture, give a feeder object only its RowId and ask the
 * lookup functions, which follow the row's links to the catalogue. The wire and switch tests also
 * fill the object's own slots, since there the answer is one of the objects it holds. Data tables
 * pair each ordinary case with missing records, zero divisors and unsupported phase counts, where
 * the expected answer is zero, empty or null. The base must exist before a fixture is used, so it
 * is rebuilt around each test run.
 */
#include "model/AEquipment.h"
#include "model/AEquipment_Lookups.h"
#include "model/ModelFixture.h"
#include "support/MessageScript.h"
#include "support/ProjectBaseData.h"

#include <QtTest>

#include <cmath>
#include <memory>

// What a feeder carries (cable, device, transformer), the technological
// consumer behind it and the catalogue data of its line.
class TestFiderLookups : public QObject {
    Q_OBJECT

    std::unique_ptr<ProjectBaseData> base_;
    // Declared after base_, so implicit destruction would drop it first; cleanup() resets the two
    // explicitly to keep the opposite order.
    std::unique_ptr<MessageScript> script_;

private slots:
    // Qt Test calls this before each test function and again before each of its data rows, so no
    // run sees rows left by another.
    void init()
    {
        script_ = std::make_unique<MessageScript>();
        base_ = std::make_unique<ProjectBaseData>();
        QVERIFY(base_->IsValid());
        // The ids here are the ones the data rows name. Consumers 1 to 3 differ only in
        // TypeEquipment, so any difference in their results comes from the type; consumer 4 has a
        // cosine of 0. Cable 2 points to mark 99, which is not inserted, and cable 3 has a NULL
        // SectionVeinPEN.
        base_->Sql(R"(
            INSERT INTO "ElTransformer" ("id", "Name", "Power") VALUES (3, 'ТМГ-400', 400);
            INSERT INTO "TechnoEquipment" ("id", "TypeEquipment", "Power", "CosConsumer", "Kpd", "KIpyckEngine",
                                           "KEngineMechanism", "StateWorkingEngine")
                VALUES (1, 1, 10, 0.85, 0.9, 7, 0.4, 2), (2, 2, 10, 0.85, 0.9, 7, 0.4, 2),
                       (3, 3, 10, 0.85, 0.9, 7, 0.4, 2), (4, 1, 10, 0, 0.9, 7, 0.4, 1);
            INSERT INTO "ElWireMark" ("id", "markName") VALUES (5, 'ВВГнг');
            INSERT INTO "ElWire" ("id", "CountAndSection", "AmountVeins", "SectionVein", "SectionVeinPEN",
                                  "PossibleLongCurrent", "wireMark")
                VALUES (1, '5х16', 5, 16, 10, 75, 5), (2, '4х25', 4, 25, 16, 95, 99),
                       (3, '4х2,5', 4, 2.5, NULL, 25, 5);
            INSERT INTO "PWire" ("id", "CountAndSection", "AmountVeins", "SectionVein", "PossibleLongCurrent", "wireMark")
                VALUES (1, '1х35', 1, 35, 130, 5);
            INSERT INTO "EBus" ("id", "Name", "AmountVeins", "SectionVein", "PossibleLongCurrent")
                VALUES (1, 'ШМА 100х10', 4, 1000, 1600);
        )");
    }

    // Runs after each data row, also when a check failed and returned early. A test's ModelFixture
    // is a local, so it is already gone when the base is dropped here.
    void cleanup()
    {
        base_.reset();
        script_.reset();
    }

    // Slots are filled one by one, with the busbar kept when the cable is added, so the second
    // check proves that ElWire wins over EBus. A feeder with no wire, a switchgear panel's input
    // and a null pointer all give null.
    void fiderWire()
    {
        TEInFider in;
        in.EBus = std::make_unique<TEBus>();
        QCOMPARE(GetFiderWire(&in), static_cast<TECustomWire*>(in.EBus.get()));
        in.ElWire = std::make_unique<TELWire>();
        QCOMPARE(GetFiderWire(&in), static_cast<TECustomWire*>(in.ElWire.get()));
        TEOutFider out;
        QCOMPARE(GetFiderWire(&out), nullptr);
        TEInFiderShieldKpy kpy;
        QCOMPARE(GetFiderWire(&kpy), nullptr);
        QCOMPARE(GetFiderWire(nullptr), nullptr);
    }

    // Both classes take the row id from idWireTable, but only the busbar reports FiderRowId as its
    // number; the wire answers 0 even with FiderRowId set.
    void wireSlots()
    {
        TEBus bus;
        bus.idWireTable = 12;
        bus.FiderRowId = 40;
        QCOMPARE(bus.GetRowId(), 12);
        QCOMPARE(bus.GetNumber(), 40);
        TEPWire wire;
        wire.idWireTable = 3;
        wire.FiderRowId = 40;
        QCOMPARE(wire.GetRowId(), 3);
        QCOMPARE(wire.GetNumber(), 0);
        QCOMPARE(wire.GetWireClass(), QStringLiteral("PWire"));
    }

    // The row's dcComutation chooses the slot and the object supplies the device: 4 leads to
    // AutomatUzo, while 3 and 7 lead to slots left empty here.
    void switchDevice()
    {
        ModelFixture m;
        const int sh = m.Shield(1, 1);
        const int row = m.OutFider(sh, 0, {{"idFiderTable", 8}, {"dcComutation", 4}});
        TEOutFider out;
        out.RowId = row;
        out.AutomatUzo = std::make_unique<TEAutomatUzo>();
        out.AutomatUzo->Automat = std::make_unique<TEAutomat>();
        out.AutomatUzo->Uzo = std::make_unique<TEUzo>();
        // Differs from the row's idFiderTable of 8, so a lookup that copied the row's id into the
        // object would show up below.
        out.AutomatUzo->Automat->SafeAutomat = 1;
        // The object the model holds, its ids as they were: asking writes nothing.
        QCOMPARE(GetFiderSwitchDevice(&out), static_cast<TECustomSwitch*>(out.AutomatUzo.get()));
        QCOMPARE(out.AutomatUzo->Automat->SafeAutomat, 1);
        QCOMPARE(out.AutomatUzo->Uzo->Uzo, 0);

        // An empty slot for the row's kind answers nothing.
        m.Set(row, {{"dcComutation", 3}});
        QCOMPARE(GetFiderSwitchDevice(&out), nullptr);
        m.Set(row, {{"dcComutation", 7}});
        QCOMPARE(GetFiderSwitchDevice(&out), nullptr);

        // A switchgear panel's feeder has no device object.
        TEOutFiderShieldKpy kpy;
        kpy.RowId = row;
        // Back to the kind that found a device for the plain feeder, so the null answer is due to
        // the feeder's class and not to the row.
        m.Set(row, {{"dcComutation", 4}});
        QCOMPARE(GetFiderSwitchDevice(&kpy), nullptr);
    }

    // The link leads from the input's row to a row of Type 3, whose idTransformerTable finds the
    // catalogue record with its power of 400. The caller owns the returned object.
    void transformer()
    {
        ModelFixture m;
        const int tr = m.Row({{"Type", 3}, {"idTransformerTable", 3}});
        const int sh = m.Shield(1, 1);
        const int out = m.OutFider(sh, 0);
        const int in = m.InFider(sh, 0, {{"idConnectionToFider", tr}});
        TEInFider input;
        input.RowId = in;
        std::unique_ptr<TETransformer> t = GetFiderTransformer(&input);
        QVERIFY(t != nullptr);
        QCOMPARE(t->RowId, tr);
        QCOMPARE(t->idTransformerTable, 3);
        QCOMPARE(t->GetPower(), 400.0);
        // The same column can link to another feeder, which must not be taken for a transformer;
        // 999 below matches no row at all.
        m.Set(in, {{"idConnectionToFider", out}});
        QVERIFY(GetFiderTransformer(&input) == nullptr);
        m.Set(in, {{"idConnectionToFider", 999}});
        QVERIFY(GetFiderTransformer(&input) == nullptr);
    }

    // The start value is the rated current times KIpyckEngine, and the phase count selects both
    // the formula and the voltage, 380 or 220.
    void consumer_data()
    {
        QTest::addColumn<int>("record");
        QTest::addColumn<int>("countPhase");
        QTest::addColumn<bool>("engine");
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("kMechanism");
        QTest::addColumn<int>("state");
        QTest::addColumn<double>("start");
        // 10 kW, η 0.9, cos 0.85, K 7: 10000/(√3·380·0.9·0.85) = 19.861 A · 7
        QTest::newRow("three-phase motor") << 1 << 3 << true << 1 << 0.4 << 2 << 139.03;
        // 10000/(220·0.9·0.85) = 59.418 A · 7
        QTest::newRow("single-phase motor") << 1 << 1 << true << 1 << 0.4 << 2 << 415.92;
        QTest::newRow("two phases: no current") << 1 << 2 << true << 1 << 0.4 << 2 << 0.0;
        // The record itself holds 0.4 and state 2, yet for this type both are expected as 0.
        QTest::newRow("heater") << 2 << 3 << false << 2 << 0.0 << 0 << 0.0;
        QTest::newRow("complex load: motor values, no motor") << 3 << 3 << false << 3 << 0.4 << 2 << 139.03;
        QTest::newRow("cos 0: no infinity") << 4 << 3 << true << 1 << 0.4 << 1 << 0.0;
        QTest::newRow("missing record") << 42 << 3 << false << 0 << 0.0 << 0 << 0.0;
    }

    void consumer()
    {
        QFETCH(int, record);
        QFETCH(int, countPhase);
        QFETCH(bool, engine);
        QFETCH(int, type);
        QFETCH(double, kMechanism);
        QFETCH(int, state);
        QFETCH(double, start);
        ModelFixture m;
        // The consumer is reached in two steps: the feeder's idConnectionToFider finds this row,
        // and its idConsumerTable finds the TechnoEquipment record.
        const int group = m.Row({{"Type", 4}, {"idConsumerTable", record}});
        const int sh = m.Shield(1, 1);
        const int row = m.OutFider(sh, 0, {{"idConnectionToFider", group}, {"CountPhase", countPhase},
                                           {"StartItseftEngine", true}});
        TEOutFider out;
        out.RowId = row;
        QCOMPARE(IsFiderEngineConsumer(&out), engine);
        QCOMPARE(GetFiderTechnoType(&out), type);
        QCOMPARE(GetFiderKEngineMechanism(&out), kMechanism);
        QCOMPARE(GetFiderStateWorkingEngine(&out), state);
        const double current = GetFiderTechnoData(&out);
        // Checked apart from the tolerance so that a division by the zero cosine is reported as
        // such.
        QVERIFY(std::isfinite(current));
        QVERIFY2(std::abs(current - start) < 0.01, qPrintable(QString::number(current)));
        QVERIFY(GetFiderStartItself(&out));
        // The row sets only StartItseftEngine, so this answer must not follow from that flag.
        QVERIFY(!GetFiderPossibilityStartItself(&out));
    }

    // The formula alone, with no tables read: a phase count other than 1 or 3, or a zero divisor,
    // gives 0.
    void ratedCurrent_data()
    {
        QTest::addColumn<int>("phases");
        QTest::addColumn<double>("kpd");
        QTest::addColumn<double>("cos");
        QTest::addColumn<double>("voltage");
        QTest::addColumn<double>("current");
        QTest::newRow("three phases") << 3 << 0.9 << 0.85 << 380.0 << 19.861;
        QTest::newRow("one phase") << 1 << 0.9 << 0.85 << 220.0 << 59.418;
        QTest::newRow("two phases") << 2 << 0.9 << 0.85 << 380.0 << 0.0;
        QTest::newRow("efficiency 0") << 3 << 0.0 << 0.85 << 380.0 << 0.0;
        QTest::newRow("voltage 0") << 1 << 0.9 << 0.85 << 0.0 << 0.0;
    }

    void ratedCurrent()
    {
        QFETCH(int, phases);
        QFETCH(double, kpd);
        QFETCH(double, cos);
        QFETCH(double, voltage);
        QFETCH(double, current);
        // Power is fixed at 10 kW, so 10000/(220·0.9·0.85) gives 59.4177, within 0.001 of the
        // 59.418 listed.
        const float i = CalcRatedCurrent(phases, kpd, cos, 10.0, voltage);
        QVERIFY(std::isfinite(i));
        QVERIFY2(std::abs(i - current) < 0.001, qPrintable(QString::number(i)));
    }

    // TableName decides which catalogue idWireTable refers to, so id 1 means a cable, a wire or a
    // busbar in different rows.
    void lineData_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("wire");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<int>("veins");
        QTest::addColumn<double>("current");
        QTest::addColumn<double>("section");
        QTest::addColumn<double>("pen");
        QTest::newRow("cable") << "ElWire" << 1 << "5х16" << "ВВГнг" << 5 << 75.0 << 16.0 << 10.0;
        // Only the mark is lost; the rest of the record is still read.
        QTest::newRow("cable of a missing mark") << "ElWire" << 2 << "4х25" << "" << 4 << 95.0 << 25.0 << 16.0;
        // Guards a neutral section of 0 shown for a cable whose cores are all alike.
        QTest::newRow("cable with cores all alike: the neutral is a phase core")
            << "ElWire" << 3 << "4х2,5" << "ВВГнг" << 4 << 25.0 << 2.5 << 2.5;
        QTest::newRow("wire: SectionVein twice") << "PWire" << 1 << "1х35" << "ВВГнг" << 1 << 130.0 << 35.0 << 35.0;
        // The record has a SectionVein of 1000, but a busbar is expected to report 0 for both
        // sections.
        QTest::newRow("busbar: its Name, no sections, no mark field")
            << "EBus" << 1 << "ШМА 100х10" << "" << 4 << 1600.0 << 0.0 << 0.0;
        QTest::newRow("None") << "None" << 1 << "" << "" << 0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("empty") << "" << 1 << "" << "" << 0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("missing record") << "ElWire" << 9 << "" << "" << 0 << 0.0 << 0.0 << 0.0;
    }

    void lineData()
    {
        QFETCH(QString, table);
        QFETCH(int, wire);
        QFETCH(QString, size);
        QFETCH(QString, mark);
        QFETCH(int, veins);
        QFETCH(double, current);
        QFETCH(double, section);
        QFETCH(double, pen);
        ModelFixture m;
        const int sh = m.Shield(1, 1);
        const int row = m.OutFider(sh, 0, {{"TableName", table}, {"idWireTable", wire},
                                           {"MarkingCable", "М-1"}, {"CountCable", 2}});
        TEOutFider out;
        out.RowId = row;
        QCOMPARE(GetLineWireSizeText(&out), size);
        QCOMPARE(GetLineWireMarkName(&out), mark);
        QCOMPARE(GetLineWireVeins(&out), veins);
        QCOMPARE(GetLineWirePermissibleCurrent(&out), current);
        QCOMPARE(GetLineWireSection(&out), section);
        QCOMPARE(GetLineWirePenSection(&out), pen);
        // Marking and cable count come from the feeder's own row, so they hold in every data row,
        // even where no catalogue record is found.
        QCOMPARE(GetLineMarkingCable(&out), QStringLiteral("М-1"));
        QCOMPARE(GetLineCableCount(&out), 2);
    }
};

QTEST_MAIN(TestFiderLookups)
#include "tst_FiderLookups.moc"
