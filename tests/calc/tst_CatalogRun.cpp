#include "SupplyPathFixture.h"
#include "support/MessageScript.h"
#include "support/ProjectBaseWrites.h"
#include "calc/EquipmentElectrics.h"
#include "model/CatalogRecords.h"
#include "model/CatalogSwitches.h"
#include "model/ModelRows.h"
#include "model/RunSeal.h"

#include <QtTest>

#include <functional>
#include <memory>

// What a whole-project run keeps of the catalogue (TCatalogRun: records,
// conductors' limit temperatures, feeders' devices, branches' transformer
// losses) against writes made while the run lives, on the supply-path
// fixture.
//
// The branch's transformer loss (ТМГ-400: 400 kVA, ΔPк 5,5 kW, uк 4,5 %) at
// the main input's 200 kW and cos 0,8 (tg 0,75):
//   uа = 5,5·100/400 = 1,375 %, uр = √(4,5² − 1,375²) = √18,359375 = 4,284784 %,
//   β = 200/400 = 0,5: ΔU = (1,375 + 0,75·4,284784)·0,5 = 2,294294 %;
//   at 100 kW β = 0,25: 1,147147 %;
//   on a 630 kVA record: uа = 0,873016, uр = √(20,25 − 0,762154) = 4,414504,
//   β = 200/630 = 0,317460: (0,873016 + 3,310878)·0,317460 = 1,328220 %.
class TestCatalogRun : public QObject {
    Q_OBJECT

    std::unique_ptr<MessageScript> script_;

    using E = TEquipmentElectrics;

    // A fixture whose ElWire 2 is of a PVC mark (ElWireMark 901; 902 is an
    // XLPE one) and whose main input carries 200 kW at cos 0,8.
    static void prepare(SupplyPathFixture& f)
    {
        f.base.Sql(R"(
            INSERT INTO "ElWireIsolationMaterial" ("id", "Name")
                VALUES (901, 'Поливинилхлоридный пластикат'), (902, 'Сшитый полиэтилен');
            INSERT INTO "ElWireMark" ("id", "markName", "isolationMaterialId") VALUES (901, 'ВВГнг', 901), (902, 'ПвВГ', 902);
            UPDATE "ElWire" SET "wireMark" = 901 WHERE "id" = 2;
        )");
        f.m.Set(f.MI, {{"Pp", 200.0}, {"SpCos", 0.8}, {"CosMain", 0.8}});
        BuildNetworkModel();
    }

    // One answer the run keeps, and a write that changes it.
    struct Kept {
        std::function<double()> read;
        std::function<void(SupplyPathFixture&)> write;
    };

    static std::optional<double> branchLoss() { return E::CalcBranchTransformerLossVoltage(0); }

    static Kept kept(const QString& answer)
    {
        using F = SupplyPathFixture;
        if (answer == QLatin1String("cable record's resistance"))
            return {[] { return E::CatalogRecord(E::LineTable(QStringLiteral("ElWire")), 2)->Float("ActiveResistanceMain"); },
                    [](F&) { WriteProjectBaseRecord("ElWire", 2, "ActiveResistanceMain", 2.5); }};
        if (answer == QLatin1String("conductor's insulation"))
            return {[] { return E::ShortCircuitLimitTemperature(E::LineTable(QStringLiteral("ElWire")), 2); },
                    [](F&) { WriteProjectBaseRecord("ElWire", 2, "wireMark", 902); }};
        if (answer == QLatin1String("mark's insulation"))
            return {[] { return E::ShortCircuitLimitTemperature(E::LineTable(QStringLiteral("ElWire")), 2); },
                    [](F&) { WriteProjectBaseRecord("ElWireMark", 901, "isolationMaterialId", 902); }};
        if (answer == QLatin1String("feeder's breaker"))
            return {[] { return double(CatalogRecords::FiderSwitches(2)->SafeAutomat); },
                    [](F&) { WriteProjectBaseRecord("ElFider", 2, "SafeAutomat", 1); }};
        if (answer == QLatin1String("section's load"))
            return {[] { return branchLoss().value_or(-1.0); }, [](F& f) { f.m.Set(f.MI, {{"Pp", 100.0}}); }};
        if (answer == QLatin1String("transformer's power"))
            return {[] { return branchLoss().value_or(-1.0); },
                    [](F&) { WriteProjectBaseRecord("ElTransformer", 1, "Power", 630.0); }};
        return {};
    }

private slots:
    void init() { script_ = std::make_unique<MessageScript>(); }
    void cleanup() { script_.reset(); }

    void aWriteDuringTheRunIsReadAgain_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<double>("before");
        QTest::addColumn<double>("after");
        QTest::newRow("cable record's resistance") << "cable record's resistance" << 1.0 << 2.5;
        // PVC 160 °C, XLPE 250 °C.
        QTest::newRow("conductor's mark") << "conductor's insulation" << 160.0 << 250.0;
        QTest::newRow("mark's insulation") << "mark's insulation" << 160.0 << 250.0;
        QTest::newRow("feeder's breaker") << "feeder's breaker" << 2.0 << 1.0;
        QTest::newRow("section's load (element row)") << "section's load" << 2.294294 << 1.147147;
        QTest::newRow("transformer's power") << "transformer's power" << 2.294294 << 1.328220;
    }
    // Guards a run answering from the catalogue or the rows as they were
    // before a write made while it lived.
    void aWriteDuringTheRunIsReadAgain()
    {
        QFETCH(QString, answer);
        QFETCH(double, before);
        QFETCH(double, after);
        SupplyPathFixture f;
        prepare(f);
        const Kept k = kept(answer);
        const TCatalogRun run;
        QVERIFY(qAbs(k.read() - before) < 1e-6);
        k.write(f);
        QVERIFY2(qAbs(k.read() - after) < 1e-6, qPrintable(QString::number(k.read(), 'f', 6)));
    }

    void anUnchangedRunReadsOnce_data()
    {
        QTest::addColumn<QString>("between");
        QTest::newRow("nothing") << "nothing";
        QTest::newRow("the run's own results") << "results";
    }
    // A record, a feeder's devices and a branch's loss asked again within a
    // run whose catalogue and rows are unchanged (its own results written
    // between) are the kept ones: the second ask moves no table's cursor,
    // so it read nothing.
    void anUnchangedRunReadsOnce()
    {
        QFETCH(QString, between);
        SupplyPathFixture f;
        prepare(f);
        const TCatalogRun run;
        TTable* wires = E::LineTable(QStringLiteral("ElWire"));
        TTable* fiders = ProjectBaseTable(QStringLiteral("ElFider"));
        const double r = E::CatalogRecord(wires, 2)->Float("ActiveResistanceMain");
        const TFiderSwitchIds switches = *CatalogRecords::FiderSwitches(2);
        const std::optional<double> loss = branchLoss();
        QVERIFY(loss && qAbs(*loss - 2.294294) < 1e-6);
        if (between == QLatin1String("results")) {
            QVERIFY(E::CalcShortCircuit(f.G));
            QVERIFY(E::CalcLossVoltage(f.G).has_value());
        }
        QVERIFY(wires->FindKey({3}) && fiders->FindKey({5}));
        QVERIFY(ModelRows::locateRow(f.L));
        QCOMPARE(E::CatalogRecord(wires, 2)->Float("ActiveResistanceMain"), r);
        QCOMPARE(CatalogRecords::FiderSwitches(2)->SafeAutomat, switches.SafeAutomat);
        QCOMPARE(branchLoss(), loss);
        QCOMPARE(wires->FieldByName(QStringLiteral("id"))->AsInteger(), 3);
        QCOMPARE(fiders->FieldByName(QStringLiteral("id"))->AsInteger(), 5);
        QCOMPARE(ModelRows::currentRowId(), f.L);
    }

    // Guards the seal moving at the end of a run that refused feeders: the
    // run clears each refused feeder's losses and, in a result write of its
    // own, its sums; taken alone, that inner write found the outer's writes
    // before it and moved the rows' version once per refused feeder, so
    // everything sealed with the run (the set-up wizard's figures) counted
    // as stale right after it. Written inside one another the result
    // writes keep the seal; any other write moves it.
    void resultWritesInsideOneAnotherKeepTheSeal()
    {
        SupplyPathFixture f;
        prepare(f);
        const auto writeLoss = [](int row, double loss) {
            QVERIFY(ModelRows::locateRow(row));
            ModelRows::table()->Edit();
            ModelRows::field("LossVoltage")->SetAsFloat(loss);
            ModelRows::table()->Post();
        };
        const RunSeal::TState before = RunSeal::Now();
        {
            const RunSeal::TResultWrite results;
            for (const int row : {f.G, f.L}) {
                writeLoss(row, 1.5);
                E::ClearFaultSums(row);  // a result write of its own inside
            }
        }
        QVERIFY(RunSeal::Now() == before);
        writeLoss(f.G, 2.5);
        QVERIFY(!(RunSeal::Now() == before));
    }
};

QTEST_MAIN(TestCatalogRun)
#include "tst_CatalogRun.moc"
