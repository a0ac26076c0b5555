#include "calc/BillOfMaterials.h"
#include "data/ApplicationBases.h"
#include "data/BaseData.h"
#include "data/ProjectDatasets.h"
#include "platform/ClientDataSet.h"
#include "platform/DataSet.h"
#include "support/CatalogueData.h"

#include <QtTest>

// Bill-of-materials upkeep: counting items down and out, and the device
// currents of a feeder type, over a project base made from the template.
class TestBillOfMaterials : public QObject {
    Q_OBJECT

    std::unique_ptr<CatalogueData> bases_;

    TClientDataSet* bom() { return BaseData->SpecificationClient; }

    // BDEClient with one feeder row (Type 2) of `phases` phases, standing on it.
    void feederRow(int phases)
    {
        TClientDataSet* bde = BaseData->BDEClient;
        bde->Close();
        bde->SetFieldDefs(ProjectDatasets::BDEClientFields());
        bde->CreateDataSet();
        bde->Append();
        bde->FieldByName("Type")->SetAsInteger(2);
        bde->FieldByName("CountPhase")->SetAsInteger(phases);
        bde->Post();
    }

    int countOf(const QString& name)
    {
        bom()->SetIndexFieldNames("Name");
        return bom()->FindKey({name}) ? bom()->FieldByName("Count")->AsInteger() : -1;
    }

    TTable* positioned(TTable* t, int id)
    {
        t->OpenIfClosed();
        t->SetIndexFieldNames("id");
        return t->FindKey({id}) ? t : nullptr;
    }

private slots:
    // A power prints with the program's decimal comma, as the program shows it.
    void initTestCase() { UseProgramLocale(); }
    void init()
    {
        bases_ = std::make_unique<CatalogueData>();
        bases_->Project(R"(
            INSERT INTO "ElAutomat" ("id", "Name", "SpecDescription", "Manufacturer", "NominalCurrent", "CurrentChoice")
                VALUES (3, 'ВА 25', 'Выключатель', 'З1', 25, 20);
            INSERT INTO "ElUzo" ("id", "Name", "SpecDescription", "Manufacturer", "NominalCurrent", "CurrentChoice")
                VALUES (4, 'УЗО 40', 'УЗО', 'З2', 40, 0.03);
            INSERT INTO "ElKnifeSwitch" ("id", "Name", "SpecDescription", "Manufacturer", "NominalCurrent", "CurrentChoice")
                VALUES (5, 'Р 100', 'Рубильник', 'З3', 100, 90);
            INSERT INTO "ElFider" ("id", "Name", "SafeAutomat", "Uzo", "KnifeSwitch") VALUES (9, 'Ф', 3, 4, 5);
        )");
        bom()->Close();
        bom()->SetFieldDefs(ProjectDatasets::SpecificationFields());
        bom()->CreateDataSet();
        feederRow(3);
    }
    void cleanup() { bases_.reset(); }

    void addedTwiceRemovedTwice()
    {
        TTable* breakers = positioned(ApplicationData->AutomatTable, 3);
        QVERIFY(breakers);
        BillOfMaterials::AddToSpecification(breakers, "ВА 25", 2);
        positioned(breakers, 3);
        BillOfMaterials::AddToSpecification(breakers, "ВА 25", 2);
        QCOMPARE(countOf("ВА 25"), 2);
        BillOfMaterials::RemoveFromSpecification(breakers, 3);
        QCOMPARE(countOf("ВА 25"), 1);
        BillOfMaterials::RemoveFromSpecification(breakers, 3);
        QCOMPARE(countOf("ВА 25"), -1);
        QCOMPARE(bom()->RecordCount(), 0);
        BillOfMaterials::RemoveFromSpecification(nullptr, 3);  // no table: nothing
        BillOfMaterials::RemoveFromSpecification(breakers, 77);  // no record: nothing
    }

    // Fault guarded: removing more than was counted left a row of negative count.
    void removingMoreThanCountedDeletesTheRow()
    {
        bases_->Project(R"(INSERT INTO "ElFuze" ("id", "Name", "SpecDescription", "Manufacturer")
                           VALUES (6, 'ПН 63', 'Предохранитель', 'З4');)");
        TTable* fuses = positioned(ApplicationData->FuzeTable, 6);
        QVERIFY(fuses);
        feederRow(1);
        BillOfMaterials::AddToSpecification(fuses, "ПН 63", 2);  // one insert on a single-phase feeder
        QCOMPARE(countOf("ПН 63"), 1);
        feederRow(3);
        BillOfMaterials::RemoveFromSpecification(fuses, 6);  // three inserts of a three-phase one
        QCOMPARE(countOf("ПН 63"), -1);
    }

    // Fault: a motor's row had an empty name beside its brand («M1»), and
    // Exemple3's pumps of 11 and 22 kW were one row. A technological item's
    // «Наименование» is what it is, with its power: its text for the bill of
    // materials, else its name, else its category; the editor's
    // placeholders name nothing.
    void technologicalItemCarriesItsName_data()
    {
        QTest::addColumn<QString>("idText");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("specDescription");
        QTest::addColumn<double>("power");
        QTest::addColumn<QString>("named");
        QTest::newRow("its text for the bill") << "Насосы" << "Насос" << "Насос К 80-50" << 15.0
                                               << "Насос К 80-50, 15 кВт";
        QTest::newRow("its name") << "Насосы" << "Насос" << "" << 5.5 << "Насос, 5,5 кВт";
        QTest::newRow("its category without a name") << "Вентиляторы" << "Не заданно" << "" << 0.75
                                                     << "Вентиляторы, 0,75 кВт";
        QTest::newRow("the editor's placeholders name nothing")
            << "Новое оборудование" << "" << "" << 2.2 << "Технологическое оборудование, 2,2 кВт";
        QTest::newRow("no power given") << "" << "Насос" << "" << 0.0 << "Насос";
    }
    void technologicalItemCarriesItsName()
    {
        QFETCH(QString, idText);
        QFETCH(QString, name);
        QFETCH(QString, specDescription);
        QFETCH(double, power);
        QFETCH(QString, named);
        bases_->Project(QStringLiteral(R"(INSERT INTO "TechnoEquipment" ("id", "idText", "Name", "SpecDescription",
                                           "MarkEquipment", "TypeEquipment", "Power")
                                           VALUES (7, '%1', '%2', '%3', 'АИР100L4', 1, %4);)")
                            .arg(idText, name, specDescription)
                            .arg(power));
        TTable* techno = positioned(ApplicationData->TechnoTable, 7);
        QVERIFY(techno);
        BillOfMaterials::AddToSpecification(techno, "АИР100L4", SpecificationGroup::Techno);
        bom()->SetIndexFieldNames("Name");
        QVERIFY(bom()->FindKey({"АИР100L4"}));
        QCOMPARE(bom()->FieldByName("SpecDescription")->AsString(), named);
        QCOMPARE(bom()->FieldByName("Count")->AsInteger(), 1);
    }

    // Fault guarded: every route went to the nearest whole metre, a half to
    // the even one, so 18,5 + 35 m of one cable were listed as 53 m and
    // 22,5 m as 22 m: whoever ordered from the bill was short on every line.
    // A line counts its route times its runs, rounded up to the metre; taking
    // the lines out again takes off exactly what they put in.
    void cableLinesAreCountedRoundedUp_data()
    {
        QTest::addColumn<QList<double>>("routes");
        QTest::addColumn<int>("cables");
        QTest::addColumn<int>("veins");
        QTest::addColumn<int>("phases");
        QTest::addColumn<int>("metres");
        // 18,5 → 19, and 35: 54 m for 53,5 m of route.
        QTest::newRow("18,5 + 35 m") << QList<double>{18.5, 35.0} << 1 << 5 << 3 << 54;
        QTest::newRow("22,5 m") << QList<double>{22.5} << 1 << 3 << 1 << 23;
        // 40,5 → 41, and 30: 71 m.
        QTest::newRow("40,5 + 30 m") << QList<double>{40.5, 30.0} << 1 << 4 << 3 << 71;
        // Two cables of 18,5 m are 37 m whole: the route is not rounded before it is doubled.
        QTest::newRow("two parallel cables") << QList<double>{18.5} << 2 << 4 << 3 << 37;
        // Single-core on three phases after the main board, L1–L3, N and PE:
        // 12,7 × 5 conductors = 63,5 → 64 m.
        QTest::newRow("single-core conductors") << QList<double>{12.7} << 1 << 1 << 3 << 64;
        // Whole metres count as before: 25 × 2 cables × 5 conductors.
        QTest::newRow("whole metres") << QList<double>{25.0} << 2 << 1 << 3 << 250;
        // 1,1 × 10 comes out of the arithmetic a hair above 11: no 12th metre.
        QTest::newRow("no metre from arithmetic") << QList<double>{1.1} << 10 << 3 << 1 << 11;
    }
    void cableLinesAreCountedRoundedUp()
    {
        QFETCH(QList<double>, routes);
        QFETCH(int, cables);
        QFETCH(int, veins);
        QFETCH(int, phases);
        QFETCH(int, metres);
        bases_->Project(QStringLiteral(R"(INSERT INTO "ElWire" ("id", "Name", "SpecDescription", "Manufacturer",
                                           "AmountVeins") VALUES (8, 'ВВГнг', 'Кабель', 'З5', %1);)")
                            .arg(veins));
        TTable* wires = positioned(ApplicationData->EWireTable, 8);
        QVERIFY(wires);
        const auto line = [&](double route) {
            feederRow(phases);
            TClientDataSet* bde = BaseData->BDEClient;
            bde->Edit();
            bde->FieldByName("LengthRoute")->SetAsFloat(route);
            bde->FieldByName("CountCable")->SetAsInteger(cables);
            bde->Post();
        };
        for (const double route : routes) {
            line(route);
            BillOfMaterials::AddToSpecification(positioned(wires, 8), "ВВГнг", SpecificationGroup::Cables);
        }
        QCOMPARE(countOf("ВВГнг"), metres);
        QCOMPARE(bom()->FieldByName("MeasurementUnit")->AsString(), QString("м"));
        for (const double route : routes) {
            line(route);
            BillOfMaterials::RemoveFromSpecification(wires, 8);
        }
        QCOMPARE(countOf("ВВГнг"), -1);
    }

    void feederDevicesOfAKind()
    {
        TTable* breakers = positioned(ApplicationData->AutomatTable, 3);
        BillOfMaterials::AddToSpecification(breakers, "ВА 25", 2);
        BillOfMaterials::AddToSpecification(positioned(breakers, 3), "ВА 25", 2);
        BillOfMaterials::AddToSpecification(positioned(ApplicationData->UzoTable, 4), "УЗО 40", 2);
        BillOfMaterials::AddToSpecification(positioned(ApplicationData->KnifeSwitchTable, 5), "Р 100", 2);
        BillOfMaterials::RemoveFiderDevicesFromSpecification(4, 9);  // breaker, then RCD
        QCOMPARE(countOf("ВА 25"), 1);
        QCOMPARE(countOf("УЗО 40"), -1);
        QCOMPARE(countOf("Р 100"), 1);
        BillOfMaterials::RemoveFiderDevicesFromSpecification(0, 99);  // missing feeder type
        QCOMPARE(countOf("ВА 25"), 1);
    }

    void deviceCurrents_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<float>>("outputs");
        // Outputs start at -1: what a kind does not name keeps it.
        QTest::newRow("breaker") << 0 << QList<float>{25, 20, -1, -1};
        QTest::newRow("knife switch: no setting") << 2 << QList<float>{100, -1, -1, -1};
        QTest::newRow("breaker with RCD") << 4 << QList<float>{25, 20, 40, 0.03f};
        QTest::newRow("knife switch with breaker") << 5 << QList<float>{100, -1, 25, 20};
        QTest::newRow("none") << 7 << QList<float>{-1, -1, -1, -1};
    }
    void deviceCurrents()
    {
        QFETCH(int, kind);
        QFETCH(QList<float>, outputs);
        float n1 = -1, s1 = -1, n2 = -1, s2 = -1;
        BillOfMaterials::GetFiderDeviceCurrents(kind, 9, n1, s1, n2, s2);
        QCOMPARE((QList<float>{n1, s1, n2, s2}), outputs);
        BillOfMaterials::GetFiderDeviceCurrents(kind, 99, n1, s1, n2, s2);  // missing feeder type
        QCOMPARE((QList<float>{n1, s1, n2, s2}), outputs);
    }
};

QTEST_MAIN(TestBillOfMaterials)
#include "tst_BillOfMaterials.moc"
