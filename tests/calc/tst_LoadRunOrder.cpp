#include "calc/LoadCalculationRun.h"
#include "model/ModelFixture.h"

#include <QtTest>

#include <functional>

// The order in which both design-load runs take the consumer switchboards:
// made once by the run and handed to its consumer pass, not kept aside
// for whoever asks next.
class TestLoadRunOrder : public QObject {
    Q_OBJECT

    // The main switchboard with two outgoing feeders; A and C hang from
    // feeder 0, B from feeder 1. The order is by feeder, then by
    // descending id: C, A, B.
    struct Boards {
        int main = 0, a = 0, b = 0, c = 0;
    };
    static Boards boards(ModelFixture& m)
    {
        Boards s;
        s.main = m.Shield(0, 2, {{"MainShield", true}, {"Alias", "ГРЩ"}});
        s.a = m.Shield(1, 0, {{"Alias", "А"}, {"IndexFiderMainShield", 0}});
        s.b = m.Shield(1, 0, {{"Alias", "Б"}, {"IndexFiderMainShield", 1}});
        s.c = m.Shield(1, 0, {{"Alias", "В"}, {"IndexFiderMainShield", 0}});
        return s;
    }

    // The switchboards one run's consumer pass visits, in its order; `during`
    // runs at the first of them.
    static QList<int> visited(const std::function<void()>& during = {})
    {
        QList<int> seen;
        const auto visit = [&](int shield) {
            if (seen.isEmpty() && during)
                during();
            seen.append(shield);
        };
        LoadCalculationRun::MarkAndCalculate(
            [&](const TConsumerMarking::ShieldOrder& order) {
                LoadCalculationRun::ForEachConsumerShield(order, visit, visit);
            },
            [] {});
        return seen;
    }

private slots:
    // A pass goes through the order its run made, whatever the pass writes
    // (here B moved to feeder 0 at the first board); the next run makes its
    // order again from the rows: C, B, A.
    void aRunTakesItsOwnOrderAndTheNextOneTheRows()
    {
        ModelFixture m;
        const Boards s = boards(m);
        QCOMPARE(visited([&] { m.Set(s.b, {{"IndexFiderMainShield", 0}}); }), (QList<int>{s.c, s.a, s.b}));
        QCOMPARE(visited(), (QList<int>{s.c, s.b, s.a}));
    }
};

QTEST_MAIN(TestLoadRunOrder)
#include "tst_LoadRunOrder.moc"
