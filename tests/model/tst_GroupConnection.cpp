/*
 * Connects lighting, socket, building and technological groups to a switchboard's outgoing feeders
 * and checks what is written to the rows of the group, the feeder, the board and its inputs. The
 * connection tests fill a ModelFixture with rows, call BuildNetworkModel so that the model holds
 * them, then fill a group object and call ConnectToFider; the results are read back from the rows.
 * PropagateSpParameters, which carries Kc on to the rows of matching groups, is checked as a
 * separate step.
 */
#include "model/AEquipment.h"
#include "model/GroupCatalog.h"
#include "model/ModelFixture.h"
#include "model/NetworkModel.h"

#include <QtTest>

#include <cmath>

namespace {

// TechnoEquipment records of one test.
class TechnoCatalog : public TGroupCatalog {
public:
    // Registers the object for as long as it lives; the destructor clears the registration, so
    // later tests cannot reach a destroyed catalogue.
    TechnoCatalog() { SetGroupCatalog(this); }
    ~TechnoCatalog() override { SetGroupCatalog(nullptr); }
    std::optional<int> FiderPoleCount(int) override { return std::nullopt; }
    std::optional<int> SocketPhaseCount(int) override { return std::nullopt; }
    std::optional<TTechnoRatings> TechnoRecord(int id) override
    {
        // QMap::value gives a default record for an unknown id, so the contains check is what
        // tells a missing record from an empty one.
        return Techno.contains(id) ? std::optional<TTechnoRatings>(Techno.value(id)) : std::nullopt;
    }
    QMap<int, TTechnoRatings> Techno;
};

// A switchboard at Y 1200 with two inputs and three outgoing feeders on
// catalogue feeders 50, 51, 52 (sections 0, 1 and 2), X 700, 800, 900.
struct Board {
    int shield = 0;
    int in[2] = {0, 0};
    int fider[3] = {0, 0, 0};
};

// Feeder k gets catalogue id 50 + k, section k and X 700 + 100 * k, so k = 2 gives 52, section 2
// and X 900. Only sections 0 and 1 have an input row; section 2 is the case without one.
Board makeBoard(ModelFixture& f, bool mainShield = false)
{
    Board b;
    b.shield = f.Shield(2, 3, {{"Y", 1200}, {"MainShield", mainShield}});
    for (int k = 0; k < 2; ++k)
        b.in[k] = f.InFider(b.shield, k);
    for (int k = 0; k < 3; ++k)
        b.fider[k] = f.OutFider(b.shield, k, {{"idFiderTable", 50 + k}, {"ParentInFiderIndex", k},
                                              {"XConnect", 700 + 100 * k}});
    return b;
}

// Fills the keys by which ConnectToFider finds its rows: the group's own row, the board and the
// catalogue feeder. FiderRowId is left alone, since finding the feeder's row is part of what is
// tested. The base of 50 must stay the one used in makeBoard.
template <class Group>
void place(Group& g, int row, const Board& b, int feederIndex)
{
    g.id = row;
    g.ShieldId = b.shield;
    g.idFiderTable = 50 + feederIndex;
}

}  // namespace

// Connecting consumer groups to their feeders and aligning the SP
// parameters of neighbouring groups.
class TestGroupConnection : public QObject {
    Q_OBJECT

private slots:
    void lightingTakesItsPlaceAndItsSection()
    {
        ModelFixture f;
        const Board b = makeBoard(f);
        // Starts at -1 so that the 0 checked below can only come from the connection.
        const int row = f.Row({{"Type", 5}, {"Parent", b.shield}, {"IndexConnectionFider", -1}});
        BuildNetworkModel();
        TEEShield* shield = FindShield(b.shield);
        // set1 is a local copy: the changes reach the board only through SetSpGroupParameters.
        // Index 0 is the section of feeder 0.
        SpGroupParameters set1 = shield->GetSpGroupParameters(0);
        set1.LightingByTable = true;
        set1.LightingKc = 0.6;
        set1.LightingSpCos = 0.95;
        set1.LightingTable = "\\Lighting_3.xml";
        shield->SetSpGroupParameters(0, set1);
        TELamp lamp;
        place(lamp, row, b, 0);
        lamp.idConsumerTable = 17;
        lamp.LengthRoute = 12.7;
        QVERIFY(lamp.ConnectToFider(100));

        QCOMPARE(lamp.FiderRowId, b.fider[0]);
        QCOMPARE(lamp.ParentInFiderIndex, 0);
        QCOMPARE(f.Get(row, "XConnect").toInt(), 700);
        QCOMPARE(f.Get(row, "YConnect").toInt(), 1300);  // 1200 + 100
        QCOMPARE(f.Get(row, "IndexConnectionFider").toInt(), 0);
        QCOMPARE(f.Get(row, "idConnectionToFider").toInt(), b.fider[0]);
        QCOMPARE(f.Get(row, "SpTableName").toString(), QString("\\Lighting_3.xml"));
        QCOMPARE(f.Get(row, "SpName").toString().left(36), QString("Организации и учреждения управления,"));
        QCOMPARE(f.Get(row, "SpCos").toDouble(), 0.95);
        QCOMPARE(f.Get(row, "Kc").toDouble(), 1.0);  // the table gives Kc while it is on
        // The link is kept on both sides: the group's row names the feeder, and the feeder's row
        // names the group in both idConnectionToFider and idChild.
        QCOMPARE(f.Get(b.fider[0], "isConnectionFider").toBool(), true);
        QCOMPARE(f.Get(b.fider[0], "idConnectionToFider").toInt(), row);
        QCOMPARE(f.Get(b.fider[0], "idChild").toInt(), row);
        QCOMPARE(f.Get(b.fider[0], "idConsumerTable").toInt(), 17);
        // Fault guarded: the feeder row cut the route to 12 m, and the journal
        // rebuilt on open and the calculations reading the row took 12 m.
        QCOMPARE(f.Get(b.fider[0], "LengthRoute").toDouble(), 12.7);
        // The model object must agree with the row without a rebuild. The static_cast checks
        // nothing, so the id has to be that of an outgoing feeder.
        QCOMPARE(static_cast<TEOutFider*>(FindFider(shield, b.fider[0]))->LengthRoute, 12.7);
        // On an ordinary board the consumer is counted on the board's row and not on the input;
        // mainShieldCountsOnTheSectionInput has the opposite case.
        QCOMPARE(f.Get(b.shield, "isConsumer").toBool(), true);
        QCOMPARE(f.Get(b.shield, "CountConnectConsumer").toInt(), 1);
        QCOMPARE(f.Get(b.in[0], "CountConnectConsumer").toInt(), 0);

        // The propagation gives the section's Kc to the lighting groups of
        // section 0 only.
        const int otherSection = f.Row({{"Type", 5}, {"Kc", 0.3}});
        const int socket = f.Row({{"Type", 7}, {"Kc", 0.3}});
        f.Set(b.fider[1], {{"isConnectionFider", true}, {"idConnectionToFider", otherSection}});
        // Feeder 2 is moved to section 0, so this group is kept out by its type alone, while
        // otherSection is kept out by its section alone.
        f.Set(b.fider[2], {{"isConnectionFider", true}, {"idConnectionToFider", socket}, {"ParentInFiderIndex", 0}});
        lamp.PropagateSpParameters();
        // The connection left 1.0 here; the 0.6 is LightingKc of the section's set.
        QCOMPARE(f.Get(row, "Kc").toDouble(), 0.6);
        QCOMPARE(f.Get(otherSection, "Kc").toDouble(), 0.3);
        QCOMPARE(f.Get(socket, "Kc").toDouble(), 0.3);
    }

    void socketsCopyTheSetOfTheirSection_data()
    {
        QTest::addColumn<int>("feeder");
        QTest::addColumn<double>("kc");
        QTest::addColumn<QString>("table");
        QTest::addColumn<double>("spCos");
        // Feeder 1 lies in section 1, whose set has index 1, so the set's 0.4 and 0.85 replace the
        // 0.9 and 0.7 given to the group object.
        QTest::newRow("section 1: set 2") << 1 << 0.4 << "\\Set2.xml" << 0.85;
        // Nothing is copied for section 2, so the values of the socket object reach the row
        // unchanged.
        QTest::newRow("section 2: the group's own") << 2 << 0.9 << "\\Own.xml" << 0.7;
    }
    void socketsCopyTheSetOfTheirSection()
    {
        QFETCH(int, feeder);
        QFETCH(double, kc);
        QFETCH(QString, table);
        QFETCH(double, spCos);
        ModelFixture f;
        const Board b = makeBoard(f);
        const int row = f.Row({{"Type", 7}, {"Parent", b.shield}});
        BuildNetworkModel();
        TEEShield* shield = FindShield(b.shield);
        SpGroupParameters set2 = shield->GetSpGroupParameters(1);
        set2.SocketsByTable = false;
        set2.SocketsKc = 0.4;
        set2.SocketsSpCos = 0.85;
        set2.SocketsTable = "\\Set2.xml";
        shield->SetSpGroupParameters(1, set2);
        TERozetka socket;
        place(socket, row, b, feeder);
        socket.UseSpTable = false;
        socket.Kc = 0.9;
        socket.SpCos = 0.7;
        socket.SpTableName = "\\Own.xml";
        QVERIFY(socket.ConnectToFider(100));
        QCOMPARE(f.Get(row, "Kc").toDouble(), kc);
        QCOMPARE(f.Get(row, "SpTableName").toString(), table);
        QCOMPARE(f.Get(row, "SpCos").toDouble(), spCos);
        QCOMPARE(f.Get(b.fider[feeder], "SpCos").toDouble(), spCos);
        QCOMPARE(f.Get(row, "XConnect").toInt(), 700 + 100 * feeder);
    }

    // On the main switchboard the input of the feeder's section counts the consumer.
    void mainShieldCountsOnTheSectionInput()
    {
        ModelFixture f;
        const Board b = makeBoard(f, true);
        const int row = f.Row({{"Type", 8}, {"Parent", b.shield}});
        BuildNetworkModel();
        TEShieldPower building;
        // Feeder 1 belongs to section 1, so input 1 has to count the building and input 0 stays at
        // 0.
        place(building, row, b, 1);
        building.Name = "Дом 1";
        QVERIFY(building.ConnectToFider(100));
        QCOMPARE(f.Get(b.shield, "isConsumer").toBool(), false);
        QCOMPARE(f.Get(b.shield, "CountConnectConsumer").toInt(), 0);
        QCOMPARE(f.Get(b.in[1], "CountConnectConsumer").toInt(), 1);
        QCOMPARE(f.Get(b.in[0], "CountConnectConsumer").toInt(), 0);
        QCOMPARE(f.Get(row, "Alias").toString(), QString("Дом 1"));
        QCOMPARE(f.Get(b.fider[1], "idConsumerTable").toInt(), 0);  // a building writes no type
    }

    void refusals()
    {
        ModelFixture f;
        const Board b = makeBoard(f);
        const int row = f.Row({{"Type", 4}, {"Parent", b.shield}});
        TETechno techno;
        place(techno, row, b, 0);
        // No model yet: a technological group is refused before any write.
        QVERIFY(!techno.ConnectToFider(100));
        QCOMPARE(f.Get(b.shield, "CountConnectConsumer").toInt(), 0);
        QCOMPARE(f.Get(b.fider[0], "isConnectionFider").toBool(), false);
        // A catalogue feeder the switchboard lacks: refused, no feeder marked.
        BuildNetworkModel();
        techno.idFiderTable = 99;
        QVERIFY(!techno.ConnectToFider(100));
        QCOMPARE(f.Get(b.fider[0], "isConnectionFider").toBool(), false);
        QCOMPARE(f.Get(row, "idConnectionToFider").toInt(), 0);
        // A missing switchboard row.
        techno.ShieldId = 12345;
        QVERIFY(!techno.ConnectToFider(100));
    }

    // Every technological group of the switchboard that matches the new one in
    // display name, table and SpCos ends with its Kc.
    void technoPropagationMatchesNameTableAndCos()
    {
        ModelFixture f;
        TechnoCatalog g;
        TTechnoRatings pump;
        pump.IdText = "Н-1";
        pump.Name = "Насос";
        pump.Cos = 0.8;
        g.Techno.insert(3, pump);
        const Board b = makeBoard(f);
        // The Name here has the form GetDisplayName builds from record 3, IdText and then Name in
        // brackets; the match is made on this text.
        const QVariantMap same{{"Type", 4}, {"Name", "Н-1 (Насос)"}, {"SpTableName", "\\PowerEquipment_5.xml"},
                               {"SpCos", 0.8}, {"Kc", 0.3}};
        const int twin = f.Row(same);
        QVariantMap otherName = same;
        otherName["Name"] = "Н-2 (Насос)";
        const int other = f.Row(otherName);
        QVariantMap otherCos = same;
        otherCos["SpCos"] = 0.81;
        const int otherC = f.Row(otherCos);
        // The group rows name no Parent: they are tied to the board only through the feeders'
        // isConnectionFider and idConnectionToFider.
        f.Set(b.fider[0], {{"isConnectionFider", true}, {"idConnectionToFider", twin}});
        f.Set(b.fider[1], {{"isConnectionFider", true}, {"idConnectionToFider", other}});
        f.Set(b.fider[2], {{"isConnectionFider", true}, {"idConnectionToFider", otherC}});
        TETechno techno;
        techno.ShieldId = b.shield;
        techno.idConsumerTable = 3;
        techno.SpTableName = "\\PowerEquipment_5.xml";
        techno.Kc = 0.65;
        QCOMPARE(techno.GetDisplayName(), QString("Н-1 (Насос)"));
        techno.PropagateSpParameters();
        QCOMPARE(f.Get(twin, "Kc").toDouble(), 0.65);
        QCOMPARE(f.Get(other, "Kc").toDouble(), 0.3);
        QCOMPARE(f.Get(otherC, "Kc").toDouble(), 0.3);
        // Missing record: the readers' defaults.
        techno.idConsumerTable = 4;
        // Id 4 is not in the catalogue; the 1.0 given for cos and Ku leaves a product unchanged.
        QCOMPARE(techno.GetDisplayName(), QString());
        QCOMPARE(techno.GetCos(), 1.0);
        QCOMPARE(techno.GetKu(), 1.0);
        QCOMPARE(techno.GetTypeEquipment(), -1);
    }
};

QTEST_MAIN(TestGroupConnection)
#include "tst_GroupConnection.moc"
