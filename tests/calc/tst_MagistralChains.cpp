#include "model/EquipmentCalculations.h"
#include "model/AEquipment.h"
#include "model/ModelFixture.h"

#include <QtTest>

// Trunk-chain queries, trunk load sums and the feeders' loads over trunks,
// from small BDEClient fixtures; sums checked against hand-added loads.
class TestMagistralChains : public QObject {
    Q_OBJECT

    using Calc = TEquipmentCalculations;

    // A trunk: the main board's outgoing feeder 0 feeds the head; each
    // switchboard's first input row links to the next (idChild), each member
    // names the previous one as ParentShield.
    struct Trunk {
        int main = 0;
        int feed = 0;
        QList<int> boards;  // head first
        QList<int> inputs;  // first input row of each board
    };

    static Trunk trunk(ModelFixture& m, const QList<double>& pp, const QList<double>& qp = {})
    {
        Trunk t;
        t.main = m.Shield(0, 1, {{"MainShield", true}, {"Alias", "ГРЩ"}});
        for (int i = 0; i < pp.size(); ++i) {
            QVariantMap values{{"Pp", pp[i]}, {"Qp", qp.value(i, 0.0)}, {"Alias", QStringLiteral("Щ%1").arg(i + 1)}};
            if (i == 0)
                values.insert("isMainMagistral", true);
            else
            {
                values.insert("isMagistral", true);
                values.insert("ParentShield", t.boards.last());
                values.insert("isConnectionMagistral", true);
            }
            t.boards.append(m.Shield(1, 0, values));
            t.inputs.append(m.InFider(t.boards.last(), 0, {{"idChild", 0}}));
            if (i > 0)
                m.Set(t.inputs[i - 1], {{"idChild", t.boards.last()}});
        }
        t.feed = m.OutFider(t.main, 0, {{"idChild", t.boards.first()}, {"idConnectionToFider", t.inputs.first()},
                                         {"isConnectionFider", true}, {"CountPhase", 3}, {"Ip", 7.0},
                                         {"Pp", 1.0}, {"idFiderTable", 40}, {"idWireTable", 12},
                                         {"TableName", "ElWire"}});
        return t;
    }

    static void at(ModelFixture& m, int rowId)
    {
        m.Table.SetIndexFieldNames(QStringLiteral("id"));
        QVERIFY(m.Table.FindKey({rowId}));
    }

    static int currentId(ModelFixture& m) { return m.Table.FieldByName(QStringLiteral("id"))->AsInteger(); }

private slots:
    void walkingDownTheChain()
    {
        ModelFixture m;
        const Trunk t = trunk(m, {0, 0, 5, 0});
        at(m, t.boards[0]);
        QCOMPARE(Calc::FindMagistralEnd(), t.boards[3]);
        at(m, t.boards[0]);
        QCOMPARE(Calc::FindLoadedMagistralShield(), t.boards[2]);
        at(m, t.boards[1]);
        QCOMPARE(Calc::FindMagistralEnd(), t.boards[3]);
        at(m, t.main);
        QCOMPARE(Calc::FindMagistralEnd(), 0);

        // The current switchboard's own load is not asked: the walk runs to the end.
        ModelFixture m2;
        const Trunk u = trunk(m2, {5, 0, 0});
        at(m2, u.boards[0]);
        QCOMPARE(Calc::FindLoadedMagistralShield(), u.boards[2]);
    }

    void aHeadAloneEndsOnItself()
    {
        ModelFixture m;
        const Trunk t = trunk(m, {4});
        at(m, t.boards[0]);
        QCOMPARE(Calc::FindMagistralEnd(), t.boards[0]);
        at(m, t.boards[0]);
        QCOMPARE(Calc::GetMagistralFeedFiderId(), t.feed);
    }

    // The first input row holds the next link; the board's own idChild only
    // counts when it has no input row.
    void theFirstInputsLinkWins()
    {
        ModelFixture m;
        const Trunk t = trunk(m, {1, 2, 3});
        m.Set(t.inputs[1], {{"idChild", 0}});
        m.Set(t.boards[1], {{"idChild", t.boards[2]}});
        at(m, t.boards[0]);
        QCOMPARE(Calc::FindMagistralEnd(), t.boards[1]);
    }

    void walkingUpWithALoadTest()
    {
        ModelFixture m;
        const Trunk t = trunk(m, {0, 0, 0});
        // Start = stop: true exactly when that board carries a load.
        QVERIFY(!Calc::ChainHasLoadAbove(t.boards[2], t.boards[2]));
        m.Set(t.boards[2], {{"Pp", 2.0}});
        QVERIFY(Calc::ChainHasLoadAbove(t.boards[2], t.boards[2]));
        m.Set(t.boards[2], {{"Pp", 0.0}});
        m.Set(t.boards[1], {{"Pp", 3.0}});
        QVERIFY(Calc::ChainHasLoadAbove(t.boards[0], t.boards[2]));
        // The stop board itself is not tested.
        QVERIFY(!Calc::ChainHasLoadAbove(t.boards[1], t.boards[2]));
        QVERIFY(!Calc::ChainHasLoadAbove(t.boards[0], 999));
    }

    void feedFeederAndPhaseCount()
    {
        ModelFixture m;
        m.Catalog.Phases.insert(40, 123);
        const Trunk t = trunk(m, {1, 2, 3});
        at(m, t.boards[2]);
        QCOMPARE(Calc::GetMagistralFeedFiderId(), t.feed);

        int code = -5;
        at(m, t.boards[2]);
        QCOMPARE(Calc::GetMagistralPhaseCount(code), 3);
        QCOMPARE(code, 123);
        // On the head the phase code stays as the caller set it.
        code = -5;
        at(m, t.boards[0]);
        QCOMPARE(Calc::GetMagistralPhaseCount(code), 3);
        QCOMPARE(code, -5);
        at(m, t.main);
        QCOMPARE(Calc::GetMagistralPhaseCount(code), 0);
        at(m, t.main);
        QCOMPARE(Calc::GetMagistralFeedFiderId(), 0);
    }

    void freeAndConnectedOutgoingFeeders()
    {
        ModelFixture m;
        const int none = m.Shield(0, 0);
        QVERIFY(!Calc::HasFreeOutFider(none));
        QVERIFY(!Calc::HasFreeOutFider(999));

        const int a = m.Shield(0, 3);
        m.OutFider(a, 0, {{"isConnectionFider", true}});
        m.OutFider(a, 2, {{"isConnectionFider", true}});
        QVERIFY(Calc::HasFreeOutFider(a));  // position 1 has no row: free
        QCOMPARE(currentId(m), a);
        const int b = m.Shield(0, 2);
        m.OutFider(b, 0, {{"isConnectionFider", true}});
        m.OutFider(b, 1, {{"isConnectionFider", true}});
        QVERIFY(!Calc::HasFreeOutFider(b));

        at(m, a);
        QCOMPARE(Calc::FindConnectedOutFider(a, 1), 2);
        QCOMPARE(currentId(m), a);
        QCOMPARE(Calc::FindConnectedOutFider(a, 0), 0);
        QCOMPARE(Calc::FindConnectedOutFider(a, 3), -1);
    }

    void previousSwitchboardOfAChain()
    {
        ModelFixture m;
        const Trunk t = trunk(m, {1, 2});
        const int next = m.Shield(0, 0, {{"ParentShield", t.boards[1]}, {"isConnectionMagistral", true}});
        int link = -1, shield = -1;
        at(m, next);
        Calc::FindMagistralFeed(link, shield);
        QCOMPARE(shield, t.boards[1]);
        QCOMPARE(link, 0);  // its first input's idChild

        // A ParentShield naming a deleted row ends the walk at once, outs
        // unchanged (a walk that never ends meets the test's limit; no clock
        // decides it, as a loaded machine may stop the test for any time).
        const int orphan = m.Shield(0, 0, {{"ParentShield", 999}, {"isConnectionMagistral", true}});
        link = -1, shield = -1;
        at(m, orphan);
        Calc::FindMagistralFeed(link, shield);
        QCOMPARE(link, -1);
        QCOMPARE(shield, -1);

        // Two plain boards naming each other: the walk ends on the repeat.
        const int x = m.Shield(0, 0, {{"isConnectionMagistral", true}});
        const int y = m.Shield(0, 0, {{"ParentShield", x}});
        m.Set(x, {{"ParentShield", y}});
        at(m, x);
        Calc::FindMagistralFeed(link, shield);
        QCOMPARE(link, -1);
        QCOMPARE(shield, -1);
    }

    // Links that loop must not hang any walk.
    void aCyclicChainGetsAnswers()
    {
        ModelFixture m;
        const Trunk t = trunk(m, {1, 2, 3});
        m.Set(t.inputs[2], {{"idChild", t.boards[1]}});                      // end links back down
        m.Set(t.boards[1], {{"ParentShield", t.boards[2]}});                 // and up
        m.Set(t.boards[2], {{"isMainMagistral", true}, {"isConnectionMagistral", true}});
        at(m, t.boards[0]);
        const int end = Calc::FindMagistralEnd();
        QVERIFY(end == t.boards[1] || end == t.boards[2]);
        at(m, t.boards[0]);
        Calc::FindLoadedMagistralShield();
        Calc::ChainHasLoadAbove(999, t.boards[1]);
        at(m, t.boards[1]);
        Calc::GetMagistralFeedFiderId();
        int code = 0;
        at(m, t.boards[1]);
        Calc::GetMagistralPhaseCount(code);
        int link = 0, shield = 0;
        m.Set(t.boards[1], {{"isMainMagistral", false}});
        at(m, t.boards[1]);
        Calc::FindMagistralFeed(link, shield);
        BuildNetworkModel();
        at(m, t.boards[1]);
        Calc::SumMagistralLoad(t.boards[1]);
        at(m, t.boards[1]);
        Calc::GetMagistralPp(t.boards[1]);
        TEOutFider* feed = FindShield(t.main)->OutFiders[0];
        feed->GetPp();
        feed->GetIp();
        feed->HasConsumers();
    }

    void trunkSumsFromTheFarEndUp()
    {
        ModelFixture m;
        const Trunk t = trunk(m, {10, 20, 30}, {1, 2, 3});
        BuildNetworkModel();
        at(m, t.boards[1]);
        Calc::TMagistralLoads sums = Calc::SumMagistralLoad(t.boards[1]);
        QCOMPARE(currentId(m), t.boards[1]);
        QCOMPARE(sums.value(t.boards[0]).Pp, 60.0);
        QCOMPARE(sums.value(t.boards[1]).Pp, 50.0);
        QCOMPARE(sums.value(t.boards[2]).Pp, 30.0);
        QCOMPARE(sums.value(t.boards[0]).Qp, 6.0);
        // cos = sqrt(1 / ((6/60)^2 + 1)) = sqrt(1/1.01)
        QCOMPARE(sums.value(t.boards[0]).Cos, std::sqrt(1.0 / 1.01));

        // Each sum starts from zero: a board whose run now carries no power
        // reads 0, not what an earlier sum gave it.
        for (int b : t.boards)
            m.Set(b, {{"Pp", 0.0}, {"Qp", 0.0}});
        at(m, t.boards[0]);
        sums = Calc::SumMagistralLoad(t.boards[0]);
        QVERIFY(sums.isEmpty());
        QCOMPARE(sums.value(t.boards[2]).Pp, 0.0);
        at(m, t.boards[0]);
        QCOMPARE(Calc::GetMagistralPp(t.boards[0]), 0.0);

        // Only the far end loaded: 5 kW up the whole chain, no reactive power.
        m.Set(t.boards[2], {{"Pp", 5.0}});
        at(m, t.boards[0]);
        sums = Calc::SumMagistralLoad(t.boards[0]);
        QCOMPARE(sums.value(t.boards[0]).Pp, 5.0);
        QCOMPARE(sums.value(t.boards[0]).Qp, 0.0);
        QCOMPARE(sums.value(t.boards[0]).Cos, 1.0);
    }

    // Every switchboard counts once in the indicator.
    void trunkLoadIndicator()
    {
        ModelFixture m;
        const Trunk t = trunk(m, {10, 20, 30});
        at(m, t.boards[0]);
        // Own 10, then up from the first loaded member: 20.
        QCOMPARE(Calc::GetMagistralPp(t.boards[0]), 30.0);
        QCOMPARE(currentId(m), t.boards[0]);
        at(m, t.boards[1]);
        // Own 20, then up from the first loaded member below it: 30; the walk
        // ends on the board itself without counting it twice.
        QCOMPARE(Calc::GetMagistralPp(t.boards[1]), 50.0);
    }

    // A feeder over a trunk answers its own row: the load calculation writes
    // there the whole chain summed by the method in force (the phase rule,
    // or nэ, Ki and Kp), which an arithmetic sum of the boards' rows is not.
    void outgoingFeederOverATrunk()
    {
        ModelFixture m;
        // The boards' own P 10 + 20 + 30 = 60 (Q 10 + 20 + 50): not the feeder's.
        const Trunk t = trunk(m, {10, 20, 30}, {10, 20, 50});
        TEOutFider alone;
        alone.RowId = t.feed;
        QCOMPARE(alone.GetPp(), 1.0);
        BuildNetworkModel();
        TEOutFider* feed = FindShield(t.main)->OutFiders[0];
        QCOMPARE(feed->GetPp(), 1.0);
        const int other = m.Row({{"Type", 5}, {"Name", "другая"}});
        at(m, other);
        QCOMPARE(feed->GetIp(), 7.0);
        QCOMPARE(currentId(m), other);  // the caller's row is given back
        QVERIFY(feed->HasConsumers());
        m.Set(t.feed, {{"Pp", 52.8}, {"Ip", 81.63}});
        QCOMPARE(feed->GetPp(), 52.8);
        QCOMPARE(feed->GetIp(), 81.63);

        // All loads 0: no consumers behind it.
        for (int b : t.boards)
            m.Set(b, {{"Pp", 0.0}});
        QVERIFY(!feed->HasConsumers());

        // A feeder row gone from the table.
        TEOutFider gone;
        gone.RowId = 999;
        QCOMPARE(gone.GetPp(), 0.0);
        QCOMPARE(gone.GetIp(), 0.0);
        QVERIFY(!gone.HasConsumers());
    }

    void switchgearFeedersOverATrunk()
    {
        ModelFixture m;
        const Trunk t = trunk(m, {10, 20, 30});
        const int panel = m.Row({{"Type", -1}});
        const int kpyOut = m.Row({{"Type", 2}, {"TypeFider", 2}, {"ParentShield", panel}, {"IndexOutFider", 0},
                                  {"idChild", t.boards[0]}, {"Pp", 2.5}, {"isConnectionFider", true}});
        TEOutFiderShieldKpy k;
        k.RowId = kpyOut;
        // Its row, where the load calculation writes the chain's load (not
        // the boards' own 10 + 20 + 30 added up).
        QCOMPARE(k.GetPp(), 2.5);
        QVERIFY(k.HasConsumers());
        m.Set(kpyOut, {{"idChild", 0}});
        QCOMPARE(k.GetPp(), 2.5);
        TEOutFiderShieldKpy gone;
        gone.RowId = 999;
        QCOMPARE(gone.GetPp(), 0.0);
        QVERIFY(!gone.HasConsumers());
    }

    // Only the positions below the main board's outgoing-feeder count are summed.
    void switchgearInputSumsItsSection()
    {
        ModelFixture m;
        const int main = m.Shield(0, 4, {{"MainShield", true}});
        Q_UNUSED(main);
        const int panel = m.Row({{"Type", -1}});
        const int lamp = m.Row({{"Type", 5}});
        for (const auto& [index, pp] : QList<QPair<int, double>>{{0, 1.25}, {1, 2.5}, {5, 100.0}})
            m.Row({{"Type", 2}, {"TypeFider", 2}, {"ParentShield", panel}, {"IndexOutFider", index}, {"Pp", pp},
                   {"Ip", pp * 2}, {"isConnectionFider", index == 1}, {"idChild", lamp}});
        const int in = m.Row({{"Type", 2}, {"TypeFider", 1}, {"ParentShield", panel}});
        TEInFiderShieldKpy k;
        k.RowId = in;
        k.ShieldId = panel;
        QCOMPARE(k.GetPp(), 3.75);
        QCOMPARE(k.GetIp(), 7.5);
        QVERIFY(k.HasConsumers());
        QCOMPARE(k.GetNumber(), 0);

        m.Set(main, {{"MainShield", false}});
        QCOMPARE(k.GetPp(), 0.0);
        QCOMPARE(k.GetIp(), 0.0);
        QVERIFY(!k.HasConsumers());
    }

    void inputFeederConsumers()
    {
        ModelFixture m;
        const Trunk t = trunk(m, {0, 0, 0});
        BuildNetworkModel();
        TEInFider* in = FindShield(t.boards[0])->InFiders[0];
        QCOMPARE(in->GetPp(), 0.0);
        QVERIFY(!in->HasConsumers());
        m.Set(t.boards[2], {{"Pp", 4.0}});
        QVERIFY(in->HasConsumers());
        m.Set(t.boards[2], {{"Pp", 0.0}});
        m.Set(t.boards[0], {{"isConsumer", true}});
        QVERIFY(in->HasConsumers());
        m.Set(t.inputs[0], {{"Pp", 1.005}, {"Ip", 3.14159}});
        QCOMPARE(in->GetIp(), 3.14);
        QCOMPARE(in->GetNumber(), 2);  // after the main board's outgoing feeder
        QCOMPARE(in->GetShieldId(), t.boards[0]);
        QCOMPARE(in->GetRowId(), t.inputs[0]);
    }
};

QTEST_GUILESS_MAIN(TestMagistralChains)
#include "tst_MagistralChains.moc"
