// Adding consumer groups without any window: the model writes the group's
// row, connection and loads itself and tells its host (model/ModelHost.h)
// what the windows do around it — the addition's start, the automatic cable
// choice, the bill-of-materials item and the project-tree node. The same
// additions with the program's windows: tests/equipment/tst_GroupAddition.
#include "data/ApplicationBases.h"
#include "data/BaseData.h"
#include "data/SpTables.h"
#include "model/AEquipment.h"
#include "model/GroupCatalog.h"
#include "model/ModelFixture.h"
#include "model/ModelHost.h"
#include "platform/Database.h"
#include "platform/Table.h"
#include "support/MessageScript.h"
#include "support/ProjectBaseData.h"

#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// Records what the model tells its host; the item keeper exists unless told otherwise.
class AdditionHost : public TModelHost {
public:
    bool Keeper = true;
    int Starts = 0;
    QList<QPair<int, int>> CableChoices;  // (switchboard, feeder row)
    QStringList Items;                    // "name|kind"
    QList<TGroupTreeNode> Nodes;

    void AdditionStarting() override { ++Starts; }
    void ChooseGroupCable(int shieldId, int fiderRowId) override { CableChoices.append({shieldId, fiderRowId}); }
    bool KeepsSpecification() override { return Keeper; }
    void AddToSpecification(TTable*, const QString& name, int kind) override
    {
        Items.append(QStringLiteral("%1|%2").arg(name).arg(kind));
    }
    void AddGroupNode(const TGroupTreeNode& node, QString& text, const QString& defaultText) override
    {
        Nodes.append(node);
        if (text.isEmpty())
            text = defaultText;
    }
};

// Feeder 50 of the catalogue is single-pole.
class PoleCatalog : public TGroupCatalog {
public:
    PoleCatalog() { SetGroupCatalog(this); }
    ~PoleCatalog() override { SetGroupCatalog(nullptr); }
    std::optional<int> FiderPoleCount(int id) override { return id == 50 ? std::optional<int>(1) : std::nullopt; }
    std::optional<int> SocketPhaseCount(int) override { return std::nullopt; }
    std::optional<TTechnoRatings> TechnoRecord(int) override { return std::nullopt; }
};

}  // namespace

class TestGroupAdditionHost : public QObject {
    Q_OBJECT

    std::unique_ptr<ProjectBaseData> project_;
    std::unique_ptr<MessageScript> messages_;
    std::unique_ptr<TBaseData> baseData_;
    std::unique_ptr<TSpTables> spTables_;
    std::unique_ptr<ModelFixture> m_;
    std::unique_ptr<PoleCatalog> poles_;
    std::unique_ptr<AdditionHost> hostPtr_;
    int shield = 0, fider = 0;

    AdditionHost& host() { return *hostPtr_; }
    double value(int id, const char* field) { return m_->Get(id, QString::fromLatin1(field)).toDouble(); }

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
    void init()
    {
        messages_ = std::make_unique<MessageScript>();
        project_ = std::make_unique<ProjectBaseData>();
        QVERIFY(project_->IsValid());
        project_->Sql(R"(
            INSERT INTO "ElFider" ("id", "Name", "PoleCount", "ConnectionToPhase") VALUES (50, 'Ф1', 1, 2);
            INSERT INTO "MdbLighting" ("id", "Name") VALUES (17, 'ЛПО 2х36');
        )");
        baseData_ = std::make_unique<TBaseData>();
        spTables_ = std::make_unique<TSpTables>();

        m_ = std::make_unique<ModelFixture>();
        m_->Catalog.Phases[50] = 2;  // phase B
        poles_ = std::make_unique<PoleCatalog>();
        hostPtr_ = std::make_unique<AdditionHost>();
        SetModelHost(hostPtr_.get());
        // A switchboard at Y 1200 with a three-phase input and one feeder at X 700.
        shield = m_->Shield(1, 1, {{"Y", 1200}});
        m_->InFider(shield, 0, {{"CountPhase", 3}});
        fider = m_->OutFider(shield, 0, {{"idFiderTable", 50}, {"XConnect", 700}, {"ParentInFiderIndex", 0}});
        BuildNetworkModel();
    }
    void cleanup()
    {
        SetModelHost(nullptr);
        hostPtr_.reset();
        poles_.reset();
        m_.reset();
        spTables_.reset();
        baseData_.reset();
        project_.reset();
        messages_.reset();
    }

    void lightingGroupArrivesWhole()
    {
        auto g = lamp(10);
        QVERIFY(g->AddToProject());
        QCOMPARE(host().Starts, 1);
        const int id = g->GetId();
        QCOMPARE(m_->Get(id, "Type").toInt(), 5);
        QCOMPARE(m_->Get(id, "TableName").toString(), QStringLiteral("MdbLighting"));
        QCOMPARE(m_->Get(id, "Parent").toInt(), shield);
        QCOMPARE(value(id, "LengthRoute"), 1.0);  // 0 becomes 1 m
        QCOMPARE(m_->Get(id, "XConnect").toInt(), 700);
        QCOMPARE(m_->Get(id, "YConnect").toInt(), 1300);
        QCOMPARE(m_->Get(fider, "isConnectionFider").toBool(), true);
        QCOMPARE(m_->Get(fider, "idChild").toInt(), id);
        QCOMPARE(m_->Get(fider, "idConnectionToFider").toInt(), id);
        // 10 x 100 W on B = 1 kW; the one-pole line carries its own 1 kW on
        // a three-phase supply too (it showed 3 x 1 = 3 kW); IB = 1000 / 220 = 4.545 A.
        QVERIFY(std::abs(value(id, "PowerB") - 1.0) < 1e-6);
        QVERIFY(std::abs(value(id, "Pp") - 1.0) < 1e-6);
        QVERIFY(std::abs(value(id, "IB") - 1000.0 / 220.0) < 1e-4);
        QVERIFY(std::abs(value(fider, "Pp") - 1.0) < 1e-6);
        QVERIFY(std::abs(value(fider, "Ip") - 1000.0 / 220.0) < 1e-4);
        QCOMPARE(m_->Get(shield, "isConsumer").toBool(), true);
        QCOMPARE(m_->Get(shield, "CountConnectConsumer").toInt(), 1);
        QCOMPARE(host().CableChoices, (QList<QPair<int, int>>{{shield, fider}}));
        QCOMPARE(host().Items, QStringList{QStringLiteral("ЛПО 2х36|5")});

        // The node: the catalogue record, feeder row, poles, table, kind and
        // row; an empty caption takes "Гр.", which the group keeps.
        g->AddTreeNode();
        QCOMPARE(host().Nodes.size(), 1);
        const TGroupTreeNode& node = host().Nodes[0];
        QCOMPARE(node.CatalogueId, 17);
        QCOMPARE(node.FiderRowId, fider);
        QCOMPARE(node.PoleCount, 1);
        QCOMPARE(node.TableName, QStringLiteral("MdbLighting"));
        QCOMPARE(node.Type, 5);
        QCOMPARE(node.RowId, id);
        QCOMPARE(g->Caption, QStringLiteral("Гр."));
        QVERIFY(messages_->Asked().isEmpty());
    }

    // Without a keeper of the bill of materials (no Equipment object) the
    // group arrives all the same and no item is counted.
    void noItemWithoutAKeeper()
    {
        host().Keeper = false;
        auto g = lamp(10);
        QVERIFY(g->AddToProject());
        QVERIFY(host().Items.isEmpty());
        QCOMPARE(m_->Get(fider, "idConnectionToFider").toInt(), g->GetId());
    }

    // A refused connection writes nothing, asks nothing and tells the host
    // of no cable, item or node.
    void refusedConnectionLeavesNothing()
    {
        const int rows = m_->Table.RecordCount();
        auto g = lamp(10);
        g->idFiderTable = 99;  // no such feeder on the switchboard
        QVERIFY(!g->AddToProject());
        QCOMPARE(m_->Table.RecordCount(), rows);
        QCOMPARE(m_->Get(shield, "isConsumer").toBool(), false);
        QCOMPARE(m_->Get(shield, "CountConnectConsumer").toInt(), 0);
        QVERIFY(host().CableChoices.isEmpty());
        QVERIFY(host().Items.isEmpty());
        QVERIFY(messages_->Asked().isEmpty());
    }

    // A building without load is refused before the addition starts (the
    // wizard keeps its pending kind); one with load starts it once.
    void buildingLoad()
    {
        const int rows = m_->Table.RecordCount();
        TEShieldPower empty;
        empty.ShieldId = shield;
        empty.idFiderTable = 50;
        QVERIFY(!empty.AddToProject());
        QCOMPARE(m_->Table.RecordCount(), rows);
        QCOMPARE(host().Starts, 0);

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
        QCOMPARE(host().Starts, 1);
        // Code 2: IB = 11000 / 220 = 50 A; cos 1.
        QVERIFY(std::abs(value(b.id, "Pp") - 11.0) < 1e-5);
        QCOMPARE(value(b.id, "CosMain"), 1.0);
        QVERIFY(std::abs(value(b.id, "IB") - 50.0) < 1e-3);
        QCOMPARE(m_->Get(b.id, "TableName").toString(), QStringLiteral("None"));
        QCOMPARE(m_->Get(b.id, "Alias").toString(), QStringLiteral("Щит"));
        QCOMPARE(host().CableChoices, (QList<QPair<int, int>>{{shield, fider}}));
        QVERIFY(host().Items.isEmpty());  // a building is no catalogue item
        b.Name.clear();
        b.AddTreeNode();
        QCOMPARE(host().Nodes.size(), 1);
        QCOMPARE(host().Nodes[0].CatalogueId, 0);
        QCOMPARE(host().Nodes[0].Type, 8);
        QCOMPARE(host().Nodes[0].TableName, QStringLiteral("None"));
        QCOMPARE(host().Nodes[0].RowId, b.id);
        QCOMPARE(b.Name, QStringLiteral("Щит"));
    }

    // A missing SP table: a message naming the file, the project unchanged,
    // the addition never started.
    void missingTableChangesNothing()
    {
        QVERIFY(QFile::remove(project_->Runtime().Path("Data/Sp/Lighting_7kpk.xml")));
        const int rows = m_->Table.RecordCount();
        TEShieldPower b;
        b.ShieldId = shield;
        b.idFiderTable = 50;
        b.HasFlats = false;
        auto flats = std::make_unique<TEEliteHouse>();
        flats->UseSpTable = true;
        flats->FlatPower = 1.0;  // a group with a declared power reads the table
        b.EliteHouses.Add(std::move(flats));
        messages_->Answer(1);
        QVERIFY(!b.AddToProject());
        QCOMPARE(messages_->Asked().size(), 1);
        QVERIFY2(messages_->Asked()[0].text.contains("Lighting_7kpk.xml"), qPrintable(messages_->Messages().join('\n')));
        QCOMPARE(m_->Table.RecordCount(), rows);
        QCOMPARE(host().Starts, 0);
    }
};

QTEST_GUILESS_MAIN(TestGroupAdditionHost)
#include "tst_GroupAdditionHost.moc"
