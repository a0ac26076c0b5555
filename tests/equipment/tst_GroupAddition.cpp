// Adding consumer groups to a project: row, connection, loads, bill-of-
// materials item and project-tree node together, over a project base made
// from the template; refused additions leave the project as it was.
#include "support/BdeClientRows.h"
#include "data/ApplicationBases.h"
#include "data/ProjectDatasets.h"
#include "calc/BillOfMaterials.h"
#include "loads/SpParameter.h"
#include "equipment/MasterEquipment.h"
#include "model/AEquipment.h"
#include "platform/ClientDataSet.h"
#include "platform/DataSet.h"
#include "scheme/ProjectBase.h"
#include "support/CatalogueBases.h"

#include <QtTest>

#include <cmath>
#include <memory>
#include <vector>

class TestGroupAddition : public QObject {
    Q_OBJECT

    std::unique_ptr<CatalogueBases> bases_;
    int shield = 0, input = 0, fider = 0;

    TClientDataSet* bde() { return FormBase->BDEClient; }
    TClientDataSet* bom() { return FormBase->SpecificationClient; }

    int row(const QVariantMap& values)
    {
        bde()->SetIndexFieldNames(QString());
        bde()->Append();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            bde()->FieldByName(it.key())->SetValue(it.value());
        bde()->Post();
        return bde()->FieldByName("id")->AsInteger();
    }
    QVariant get(int id, const char* name)
    {
        bde()->SetIndexFieldNames("id");
        return bde()->FindKey({id}) ? bde()->FieldByName(name)->Value() : QVariant();
    }
    int countOf(const QString& name)
    {
        bom()->SetIndexFieldNames("Name");
        return bom()->FindKey({name}) ? bom()->FieldByName("Count")->AsInteger() : -1;
    }

    // The bill of materials, row by row in id order: Наименование|Марка|Количество.
    QStringList bomRows()
    {
        QStringList rows;
        bom()->SetIndexFieldNames("id");
        for (bom()->First(); !bom()->Eof(); bom()->Next())
            rows << QStringLiteral("%1|%2|%3").arg(bom()->FieldByName("SpecDescription")->AsString(),
                                                   bom()->FieldByName("Name")->AsString(),
                                                   bom()->FieldByName("Count")->AsString());
        return rows;
    }

    // A three-phase motor item of the technological list: its machine's
    // mark is АИР90L4 unless told, its motor record chosen when machine is not 0.
    void addMotorItem(int id, const QString& idText, const QString& name, double power, int machine,
                      const QString& mark = QStringLiteral("АИР90L4"))
    {
        bases_->Project(QStringLiteral(R"(
            INSERT INTO "TechnoEquipment" ("id", "IdText", "Name", "MarkEquipment", "idConsumerTable",
                "TypeEquipment", "Power", "Voltage", "CountPhase", "Cos", "CosConsumer", "Ku", "Kpd",
                "StateWorkingEngine")
                VALUES (%1, '%2', '%3', '%4', %5, 1, %6, 380, 3, 0.85, 0.8, 0.7, 0.9, 1);)")
                            .arg(id)
                            .arg(idText, name, mark)
                            .arg(machine)
                            .arg(power));
    }

    // The item's group added on the switchboard's feeder.
    bool addTechno(TETechno& group, int item)
    {
        group.ShieldId = shield;
        group.idFiderTable = 50;
        group.idConsumerTable = item;
        group.UseSpTable = false;
        group.Kc = 0.6;
        group.SpTableName = "\\PowerEquipment_5.xml";
        return group.AddToProject();
    }

    // The feeder free again for the next group, the model rebuilt from the rows.
    void freeFeeder()
    {
        ClearNetworkModel();
        bde()->SetIndexFieldNames("id");
        QVERIFY(bde()->FindKey({fider}));
        bde()->Edit();
        bde()->FieldByName("isConnectionFider")->SetAsBoolean(false);
        bde()->Post();
        BuildNetworkModel();
    }

    std::unique_ptr<TELamp> lamp(int countB)
    {
        auto g = std::make_unique<TELamp>();
        g->ShieldId = shield;
        g->idFiderTable = 50;
        g->idConsumerTable = 17;
        g->CountLampB = countB;
        g->UnitPower = 100.0;  // W
        g->CosMain = 1.0;
        return g;
    }

private slots:
    // A power prints with the program's decimal comma, as the program shows it.
    void initTestCase() { UseProgramLocale(); }
    void init()
    {
        bases_ = std::make_unique<CatalogueBases>();
        bases_->Project(R"(
            INSERT INTO "ElFider" ("id", "Name", "PoleCount", "ConnectionToPhase") VALUES (50, 'Ф1', 1, 2);
            INSERT INTO "MdbLighting" ("id", "Name") VALUES (17, 'ЛПО 2х36');
        )");
        SpParameterForm = new TSpParameterForm;
        AMasterEquipment = new TAMasterEquipment;
        ProjectBS = new TProjectBS;
        BdeClientRows::CreateEmptyDatasets();
        // A switchboard at Y 1200 with a three-phase input and one feeder at X 700.
        shield = row({{"Type", 1}, {"CountInFider", 1}, {"CountOutFider", 1}, {"Y", 1200}});
        input = row({{"Type", 2}, {"TypeFider", 1}, {"Parent", shield}, {"IndexInFider", 0}, {"CountPhase", 3}});
        fider = row({{"Type", 2}, {"TypeFider", 2}, {"Parent", shield}, {"IndexOutFider", 0},
                     {"idFiderTable", 50}, {"XConnect", 700}, {"ParentInFiderIndex", 0}, {"dcComutation", 7}});
        BuildNetworkModel();
        ProjectBS->BuildNewProjectTree("П");
        ProjectBS->CurrentNode = ProjectBS->TreeView1->Item(TProjectBS::EquipmentIndex);
    }
    void cleanup()
    {
        ClearNetworkModel();
        delete ProjectBS;
        ProjectBS = nullptr;
        delete AMasterEquipment;
        AMasterEquipment = nullptr;
        delete SpParameterForm;
        SpParameterForm = nullptr;
        bases_.reset();
    }

    void lightingGroupArrivesWhole()
    {
        AMasterEquipment->PendingKind = 5;
        auto g = lamp(10);
        QVERIFY(g->AddToProject());
        QCOMPARE(AMasterEquipment->PendingKind, -1);
        const int id = g->GetId();
        QCOMPARE(get(id, "Type").toInt(), 5);
        QCOMPARE(get(id, "TableName").toString(), QString("MdbLighting"));
        QCOMPARE(get(id, "Parent").toInt(), shield);
        QCOMPARE(get(id, "LengthRoute").toDouble(), 1.0);  // 0 becomes 1 m
        QCOMPARE(get(id, "XConnect").toInt(), 700);
        QCOMPARE(get(id, "YConnect").toInt(), 1300);
        QCOMPARE(get(fider, "isConnectionFider").toBool(), true);
        QCOMPARE(get(fider, "idChild").toInt(), id);
        QCOMPARE(get(fider, "idConnectionToFider").toInt(), id);
        // 10 x 100 W on B = 1 kW; the one-pole line carries its own 1 kW on
        // a three-phase supply too (it showed 3 x 1 = 3 kW); IB = 1000 / 220 = 4.545 A.
        QVERIFY(std::abs(get(id, "PowerB").toDouble() - 1.0) < 1e-6);
        QVERIFY(std::abs(get(id, "Pp").toDouble() - 1.0) < 1e-6);
        QVERIFY(std::abs(get(id, "IB").toDouble() - 1000.0 / 220.0) < 1e-4);
        QVERIFY(std::abs(get(fider, "Pp").toDouble() - 1.0) < 1e-6);
        QVERIFY(std::abs(get(fider, "Ip").toDouble() - 1000.0 / 220.0) < 1e-4);
        QCOMPARE(get(shield, "isConsumer").toBool(), true);
        QCOMPARE(get(shield, "CountConnectConsumer").toInt(), 1);
        QCOMPARE(countOf("ЛПО 2х36"), 10);
        QCOMPARE(bom()->FieldByName("MeasurementUnit")->AsString(), QString("шт"));
        QCOMPARE(bom()->FieldByName("Type")->AsInteger(), 5);

        // The node: empty caption -> "Гр.", kept in the group.
        ProjectBS->ConsumerCounter = 0;
        g->AddTreeNode();
        TTreeNode* node = ProjectBS->CurrentNode;
        QCOMPARE(node->Text(), QString("Гр."));
        QCOMPARE(g->Caption, QString("Гр."));
        const auto* rec = node->Data<RecDataProject>();
        QVERIFY(rec);
        QCOMPARE(rec->TableName, QString("MdbLighting"));
        QCOMPARE(rec->Type, 5);
        QCOMPARE(rec->idConsumer, id);
        QCOMPARE(rec->idConnectionToFider, fider);
        QCOMPARE(rec->idTable, 17);
        QCOMPARE(rec->CountPhase, 1);
        QCOMPARE(ProjectBS->ConsumerCounter, 1);
        QCOMPARE(ProjectBS->ShieldCounter, 0);
        QVERIFY(ProjectBS->ConsumerAdded);

        // A second group of the type adds to the same item; its node hangs
        // under the first when the current node is left as it is.
        freeFeeder();
        auto second = lamp(4);
        second->Caption = "Гр.2";
        QVERIFY(second->AddToProject());
        QCOMPARE(countOf("ЛПО 2х36"), 14);
        second->AddTreeNode();
        QCOMPARE(ProjectBS->CurrentNode->Text(), QString("Гр.2"));
        QCOMPARE(ProjectBS->CurrentNode->Parent(), node);
    }

    // Sound behaviour: a refused connection leaves the switchboard's counts,
    // the feeder and every dataset as before (the raw connection leaves the
    // switchboard counted).
    void refusedConnectionLeavesNothing()
    {
        AMasterEquipment->PendingKind = 5;
        const int rows = bde()->RecordCount();
        auto g = lamp(10);
        g->idFiderTable = 99;  // no such feeder on the switchboard
        QVERIFY(!g->AddToProject());
        QCOMPARE(bde()->RecordCount(), rows);
        QCOMPARE(get(shield, "isConsumer").toBool(), false);
        QCOMPARE(get(shield, "CountConnectConsumer").toInt(), 0);
        QCOMPARE(bom()->RecordCount(), 0);
        QCOMPARE(bases_->Dialog().Asked().size(), 0);  // no message for a refused connection
    }

    // A building: P and cos into the row; a building without load is refused
    // before anything is written and the wizard keeps its pending kind.
    void buildingLoad()
    {
        AMasterEquipment->PendingKind = 8;
        const int rows = bde()->RecordCount();
        TEShieldPower empty;
        empty.ShieldId = shield;
        empty.idFiderTable = 50;
        QVERIFY(!empty.AddToProject());
        QCOMPARE(bde()->RecordCount(), rows);
        QCOMPARE(AMasterEquipment->PendingKind, 8);

        TEShieldPower b;
        b.ShieldId = shield;
        b.idFiderTable = 50;  // phase B
        b.HasEliteFlats = false;
        b.HasFlats = false;
        b.Sanitary = std::make_unique<TESanitaryEquipment>();
        b.Sanitary->UseSpTable = false;
        b.Sanitary->Kc = 1.0;
        b.Sanitary->InstalledPower = 11.0 / 0.9;  // P = 11 kW
        QVERIFY(b.AddToProject());
        QCOMPARE(AMasterEquipment->PendingKind, -1);
        // Code 2: IB = 11000 / 220 = 50 A; cos 1.
        QVERIFY(std::abs(get(b.id, "Pp").toDouble() - 11.0) < 1e-5);
        QCOMPARE(get(b.id, "CosMain").toDouble(), 1.0);
        QVERIFY(std::abs(get(b.id, "IB").toDouble() - 50.0) < 1e-3);
        QCOMPARE(get(b.id, "TableName").toString(), QString("None"));
        QCOMPARE(get(b.id, "Alias").toString(), QString("Щит"));
        b.Name.clear();
        b.AddTreeNode();
        QCOMPARE(ProjectBS->CurrentNode->Text(), QString("Щит"));
        QCOMPARE(ProjectBS->CurrentNode->Data<RecDataProject>()->idTable, 0);
        QCOMPARE(ProjectBS->CurrentNode->Data<RecDataProject>()->Type, 8);
    }

    // Q = P gives cos 0.7071.
    void buildingCosFromPAndQ()
    {
        TEShieldPower b;
        b.ShieldId = shield;
        b.idFiderTable = 50;
        b.HasEliteFlats = false;
        b.HasFlats = false;
        b.Sanitary = std::make_unique<TESanitaryEquipment>();
        b.Sanitary->UseSpTable = false;
        b.Sanitary->InstalledPower = 1.0;
        b.Sanitary->Cos = std::sqrt(0.5);  // Q = P
        QVERIFY(b.AddToProject());
        QVERIFY(std::abs(get(b.id, "CosMain").toDouble() - 0.70710678) < 1e-6);
    }

    // A missing table: a message naming the file, the project unchanged.
    void missingTableChangesNothing()
    {
        QVERIFY(QFile::remove(bases_->Runtime.Path("Data/Sp/Lighting_7kpk.xml")));
        AMasterEquipment->PendingKind = 8;
        const int rows = bde()->RecordCount();
        TEShieldPower b;
        b.ShieldId = shield;
        b.idFiderTable = 50;
        b.HasFlats = false;
        auto flats = std::make_unique<TEEliteHouse>();
        flats->UseSpTable = true;
        flats->FlatPower = 1.0;  // a group with a declared power reads the table
        b.EliteHouses.Add(std::move(flats));
        bases_->Dialog().Answer(1);
        QVERIFY(!b.AddToProject());
        QCOMPARE(bases_->Dialog().Asked().size(), 1);
        QVERIFY(bases_->Dialog().Asked()[0].text.contains("Lighting_7kpk.xml"));
        QCOMPARE(bde()->RecordCount(), rows);
        QCOMPARE(AMasterEquipment->PendingKind, 8);
    }

    void technologicalGroups()
    {
        bases_->Project(R"(
            INSERT INTO "TechnoEquipment" ("id", "IdText", "Name", "TypeEquipment", "Power", "Voltage",
                "CountPhase", "Cos", "CosConsumer", "Ku", "Kpd", "StateWorkingEngine")
                VALUES (3, 'М1', 'Насос', 1, 10, 380, 3, 0.85, 0.8, 0.7, 0.9, 1);
            INSERT INTO "TechnoEquipment" ("id", "IdText", "Name", "TypeEquipment", "Power", "Voltage",
                "CountPhase", "Cos", "CosConsumer", "Ku", "Kpd", "StateWorkingEngine")
                VALUES (4, 'М2', 'Вентилятор', 1, 10, 380, 3, 0.85, 0.8, 0.7, 0, 1);
        )");
        TETechno motor;
        motor.ShieldId = shield;
        motor.idFiderTable = 50;
        motor.idConsumerTable = 3;
        motor.UseSpTable = false;
        motor.Kc = 0.6;
        motor.SpTableName = "\\PowerEquipment_5.xml";
        QVERIFY(motor.AddToProject());
        QVERIFY(motor.Engine);
        QCOMPARE(motor.Engine->GroupRowId, motor.id);
        QCOMPARE(get(motor.id, "Name").toString(), QString("М1 (Насос)"));
        QCOMPARE(get(motor.id, "TableName").toString(), QString("TechnoEquipment"));
        QCOMPARE(get(motor.id, "SpCos").toDouble(), 0.85);
        QCOMPARE(get(motor.id, "CosMain").toDouble(), 0.8);
        QCOMPARE(get(motor.id, "Ku").toDouble(), 0.7);
        QCOMPARE(get(motor.id, "Kc").toDouble(), 0.6);
        QVERIFY(get(motor.id, "SpName").toString().startsWith("Сантехнического"));
        // 10 kW motor, three phases: I = 10000 / (√3 · 380 · 0.9 · 0.8) = 21.10 A.
        QCOMPARE(get(motor.id, "Ip").toDouble(), 21.10);
        QCOMPARE(get(fider, "idConsumerTable").toInt(), 3);

        // A missing type: added without a sub-object or a load.
        freeFeeder();
        TETechno unknown;
        unknown.ShieldId = shield;
        unknown.idFiderTable = 50;
        unknown.idConsumerTable = 999;
        QVERIFY(unknown.AddToProject());
        QVERIFY(!unknown.Engine && !unknown.Heater && !unknown.Complex);
        QCOMPARE(get(unknown.id, "Name").toString(), QString());
        QCOMPARE(get(unknown.id, "Ip").toDouble(), 0.0);

        // Sound behaviour: an efficiency of 0 is refused with the item named.
        const int rows = bde()->RecordCount();
        TETechno broken;
        broken.ShieldId = shield;
        broken.idFiderTable = 50;
        broken.idConsumerTable = 4;
        bases_->Dialog().Answer(1);
        QVERIFY(!broken.AddToProject());
        QVERIFY(bases_->Dialog().Asked().last().text.contains("М2 (Вентилятор)"));
        QCOMPARE(bde()->RecordCount(), rows);
    }

    // Fault guarded: a technological item was «Новое оборудование» on the
    // scheme and in the bill of materials (the editor's placeholder for a
    // designation not given), its type stood in «Марка» and its motor's mark
    // in «Наименование», and an item named by nothing but its motor was
    // counted as its motor alone. Each item is a row of what it is (type and
    // power) under its motor's mark.
    // Fault guarded too: a machine billed twice, the item under its motor's
    // mark and the motor again on a row of its own: «Н1, 5,5 кВт | АИР112M4»
    // and «Электродвигатель АИР112M4 | АИР112M4», now the first alone. The
    // motor has a row of its own only where the item's mark does not name it.
    void technologicalItemNamedByItsTypeWithItsMotor_data()
    {
        QTest::addColumn<QString>("idText");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("power");
        QTest::addColumn<int>("machine");  // the motor's ElDbEngine id, 0: none chosen
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("rows");  // the bill of materials: Наименование|Марка|Количество
        QTest::newRow("a fan with a motor, no designation")
            << "Новое оборудование" << "Вентилятор" << 2.2 << 5 << "АИР90L4" << "Вентилятор"
            << QStringList({"Вентилятор, 2,2 кВт|АИР90L4|1"});
        QTest::newRow("nothing given but the motor: the item's rows all the same")
            << "Новое оборудование" << "Не заданно" << 2.2 << 5 << "АИР90L4" << "АИР90L4"
            << QStringList({"Технологическое оборудование, 2,2 кВт|АИР90L4|1"});
        QTest::newRow("a pump with a motor mark billed once")
            << "Н1" << "Не заданно" << 5.5 << 6 << "АИР112M4" << "Н1 (АИР112M4)"
            << QStringList({"Н1, 5,5 кВт|АИР112M4|1"});
        // Fault guarded: a mark typed with a Cyrillic «М» for the catalogue's
        // Latin one billed the motor again on a row of its own.
        QTest::newRow("the mark typed with a Cyrillic М: billed once")
            << "Н1" << "Не заданно" << 5.5 << 6 << "АИР112М4" << "Н1 (АИР112М4)"
            << QStringList({"Н1, 5,5 кВт|АИР112М4|1"});
        QTest::newRow("the mark typed with Latin A and P for Cyrillic ones: billed once")
            << "Н1" << "Не заданно" << 5.5 << 6 << "AИP112M4" << "Н1 (AИP112M4)"
            << QStringList({"Н1, 5,5 кВт|AИP112M4|1"});
        QTest::newRow("every look-alike typed the other way: billed once")
            << "Н1" << "Не заданно" << 5.5 << 7 << "ABEKMHOPCTX-aeopcx" << "Н1 (ABEKMHOPCTX-aeopcx)"
            << QStringList({"Н1, 5,5 кВт|ABEKMHOPCTX-aeopcx|1"});
        QTest::newRow("another type, look-alikes aside: the motor's own row")
            << "Н1" << "Не заданно" << 5.5 << 6 << "АИР112М6" << "Н1 (АИР112М6)"
            << QStringList({"Н1, 5,5 кВт|АИР112М6|1", "Электродвигатель АИР112M4|АИР112M4|1"});
        QTest::newRow("a motor chosen, the item's mark cleared: the motor's own row")
            << "М1" << "Насос" << 2.2 << 5 << "" << "М1 (Насос)"
            << QStringList({"Насос, 2,2 кВт||1", "Двигатель асинхронный|АИР90L4|1"});
        QTest::newRow("designation and name, no motor chosen")
            << "М1" << "Насос" << 2.2 << 0 << "АИР90L4" << "М1 (Насос)" << QStringList({"Насос, 2,2 кВт|АИР90L4|1"});
    }
    void technologicalItemNamedByItsTypeWithItsMotor()
    {
        QFETCH(QString, idText);
        QFETCH(QString, name);
        QFETCH(double, power);
        QFETCH(int, machine);
        QFETCH(QString, mark);
        bases_->Project(QStringLiteral(R"(
            INSERT INTO "ElDbEngine" ("id", "Name", "SpecDescription")
                VALUES (5, 'АИР90L4', 'Двигатель асинхронный'), (6, 'АИР112M4', 'Электродвигатель АИР112M4'),
                       (7, 'АВЕКМНОРСТХ-аеорсх', 'Двигатель');)"));
        addMotorItem(3, idText, name, power, machine, mark);
        TETechno item;
        QVERIFY(addTechno(item, 3));
        QTEST(get(item.id, "Name").toString(), "title");
        QTEST(item.GetDisplayName(), "title");
        QTEST(bomRows(), "rows");
        // Every row stands in the technological group.
        bom()->SetIndexFieldNames("id");
        for (bom()->First(); !bom()->Eof(); bom()->Next())
            QCOMPARE(bom()->FieldByName("Type")->AsInteger(), 4);
        // Taking the group out takes out what it counted, and nothing else.
        bde()->SetIndexFieldNames("id");
        QVERIFY(bde()->FindKey({item.id}));
        BillOfMaterials::RemoveFromSpecification(ApplicationData->TechnoTable, 3);
        QCOMPARE(bomRows(), QStringList());
    }

    // Fault guarded: Exemple3 counted an 11 kW and a 22 kW pump as «Насос
    // 2 шт» and two fans of 7,5 and 5,5 kW as one row. Items are one row only
    // when their type, power and motor are alike; taking a group out takes
    // its item and its motor out of their rows.
    void technologicalItemsCountedByWhatTheyAre_data()
    {
        QTest::addColumn<double>("secondPower");
        QTest::addColumn<int>("secondMachine");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("two pumps of 11 and 22 kW: two rows")
            << 22.0 << 0 << QStringList({"Насос, 11 кВт||1", "Насос, 22 кВт||1"});
        QTest::newRow("two pumps of 11 kW: one row of 2") << 11.0 << 0 << QStringList({"Насос, 11 кВт||2"});
        QTest::newRow("two pumps of 11 kW, one with a motor: two rows, the motor under its own")
            << 11.0 << 5 << QStringList({"Насос, 11 кВт||1", "Насос, 11 кВт|АИР160S4|1"});
    }
    void technologicalItemsCountedByWhatTheyAre()
    {
        QFETCH(double, secondPower);
        QFETCH(int, secondMachine);
        bases_->Project(R"(INSERT INTO "ElDbEngine" ("id", "Name", "SpecDescription") VALUES (5, 'АИР160S4', 'Двигатель');)");
        addMotorItem(3, "М11", "Насос", 11.0, 0, "");
        addMotorItem(4, "М12", "Насос", secondPower, secondMachine, secondMachine ? "АИР160S4" : "");
        TETechno first;
        QVERIFY(addTechno(first, 3));
        freeFeeder();
        TETechno second;
        QVERIFY(addTechno(second, 4));
        QTEST(bomRows(), "rows");
        // The second group taken out: the first pump's row is left as it was
        // counted alone.
        QVERIFY(ApplicationData->TechnoTable);
        bde()->SetIndexFieldNames("id");
        QVERIFY(bde()->FindKey({second.id}));
        BillOfMaterials::RemoveFromSpecification(ApplicationData->TechnoTable, 4);
        QCOMPARE(bomRows(), QStringList({"Насос, 11 кВт||1"}));
    }

    // Fault guarded: a type typed with look-alike letters was a row of its
    // own: «АИР112М4», «AИP112M4» and «АИР112M4» stood on three rows of
    // technological items, «К80-50-200» and «K80-50-200» on two, and a small
    // «м» («аир112м4») billed the motor АИР112M4 beside its item. A type is
    // one row however its letters are typed (each Cyrillic/Latin look-alike
    // either way, either case); the row shows the form first typed, and
    // taking the later items out leaves the first one's count.
    void lookAlikeTypesAreOneRow_data()
    {
        QTest::addColumn<QStringList>("marks");  // one pump of 11 kW each
        QTest::addColumn<int>("machine");        // the motor each item names, 0: none
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("firstAlone");
        QTest::newRow("АИР112M4 three ways")
            << QStringList({"АИР112М4", "AИP112M4", "АИР112M4"}) << 0 << QStringList({"Насос, 11 кВт|АИР112М4|3"})
            << QStringList({"Насос, 11 кВт|АИР112М4|1"});
        QTest::newRow("К80-50-200 with a Cyrillic and a Latin К")
            << QStringList({"К80-50-200", "K80-50-200"}) << 0 << QStringList({"Насос, 11 кВт|К80-50-200|2"})
            << QStringList({"Насос, 11 кВт|К80-50-200|1"});
        QTest::newRow("small letters name the motor: billed once")
            << QStringList({"АИР112м4", "аир112м4"}) << 6 << QStringList({"Насос, 11 кВт|АИР112м4|2"})
            << QStringList({"Насос, 11 кВт|АИР112м4|1"});
        QTest::newRow("every look-alike both ways, both cases")
            << QStringList({"АВЕКМНОРСТХУ", "ABEKMHOPCTXY", "авекмнорстху", "abekmhopctxy"}) << 0
            << QStringList({"Насос, 11 кВт|АВЕКМНОРСТХУ|4"}) << QStringList({"Насос, 11 кВт|АВЕКМНОРСТХУ|1"});
        // І, Ј, Ѕ of the alphabets beside Russian fold as the Latin I, J, S,
        // small ones too.
        QTest::newRow("І, Ј, Ѕ both ways, both cases")
            << QStringList({"ЅІЈ-100", "SIJ-100", "ѕіј-100", "sij-100"}) << 0
            << QStringList({"Насос, 11 кВт|ЅІЈ-100|4"}) << QStringList({"Насос, 11 кВт|ЅІЈ-100|1"});
        QTest::newRow("another type stays a row of its own")
            << QStringList({"АИР112М4", "AИP112M6"}) << 0
            << QStringList({"Насос, 11 кВт|АИР112М4|1", "Насос, 11 кВт|AИP112M6|1"})
            << QStringList({"Насос, 11 кВт|АИР112М4|1"});
    }
    void lookAlikeTypesAreOneRow()
    {
        QFETCH(QStringList, marks);
        QFETCH(int, machine);
        bases_->Project(R"(INSERT INTO "ElDbEngine" ("id", "Name", "SpecDescription")
                               VALUES (6, 'АИР112M4', 'Электродвигатель АИР112M4');)");
        std::vector<std::unique_ptr<TETechno>> groups;
        for (int i = 0; i < marks.size(); ++i) {
            addMotorItem(3 + i, QStringLiteral("Н%1").arg(i + 1), "Насос", 11.0, machine, marks[i]);
            if (i > 0)
                freeFeeder();
            groups.push_back(std::make_unique<TETechno>());
            QVERIFY(addTechno(*groups.back(), 3 + i));
        }
        QTEST(bomRows(), "rows");
        for (int i = int(marks.size()) - 1; i > 0; --i) {
            bde()->SetIndexFieldNames("id");
            QVERIFY(bde()->FindKey({groups[std::size_t(i)]->id}));
            BillOfMaterials::RemoveFromSpecification(ApplicationData->TechnoTable, 3 + i);
        }
        QTEST(bomRows(), "firstAlone");
    }

    void wizardCaptions()
    {
        QCOMPARE(TAMasterEquipment::GetLightingCategoryCaption("\\Lighting_7kpk.xml"),
                 QString("Квартиры повышенной комфортности"));
        QCOMPARE(TAMasterEquipment::GetLightingCategoryCaption("\\PowerEquipment_1.xml"), QString("None"));
        QVERIFY(TAMasterEquipment::GetPowerCategoryCaption("\\PowerEquipment_17.xml").startsWith("Руко"));
        QCOMPARE(TAMasterEquipment::GetPowerCategoryCaption("\\Lighting_1.xml"), QString());
    }

    // Sound behaviour: a cos of 0 is refused with the item named, nothing written.
    void zeroCosIsRefused()
    {
        const int rows = bde()->RecordCount();
        auto g = lamp(10);
        g->Caption = "Коридор";
        g->CosMain = 0.0;
        bases_->Dialog().Answer(1);
        QVERIFY(!g->AddToProject());
        QVERIFY(bases_->Dialog().Asked()[0].text.contains("Коридор"));
        QCOMPARE(bde()->RecordCount(), rows);
        // A public building whose category 8 line has cos 0.
        TEShieldPower b;
        b.ShieldId = shield;
        b.idFiderTable = 50;
        b.IsResidential = false;
        b.PublicBuildings = std::make_unique<TEPublicBuildings>();
        auto line = std::make_unique<TELinesPower8>();
        line->Cos = 0.0;
        b.PublicBuildings->Lines[std::size_t(TEPublicBuildings::LineIndex(8))] = std::move(line);
        bases_->Dialog().Answer(1);
        QVERIFY(!b.AddToProject());
        QVERIFY(bases_->Dialog().Asked().last().text.contains("категории 8"));
        QCOMPARE(bde()->RecordCount(), rows);
    }
};

QTEST_MAIN(TestGroupAddition)
#include "tst_GroupAddition.moc"
