/*
 * Builds small networks row by row in a ModelFixture and pins what the phase checks of
 * TEquipmentCalculations answer about them. The chain checks take only the id of a feeder: its
 * idChild names the head board, and the members hang on each other through ParentShield. A fresh
 * fixture goes with each network, so rows of one case can't reach the next. Besides plain chains,
 * the tests cover feeders with no head or child, a row that breaks the chain and a chain that
 * loops.
 */
#include "model/EquipmentCalculations.h"
#include "model/ModelFixture.h"

#include <QtTest>

// Whether a trunk below a feeder can follow a change of its phases.
class TestPhaseChecks : public QObject {
    Q_OBJECT

    using Calc = TEquipmentCalculations;

    // Main board, feed feeder, head H and members; `phases` are the boards'
    // CountPhase, `inputs` their first input's CountPhase (-1: no input row).
    struct Trunk {
        int feed = 0;
        QList<int> boards;
    };

    // Both lists run head first and must be equally long and not empty: inputs is read at the
    // index of phases, and the feeder takes the first board. For {1, 1, 3} the third board hangs
    // on the second, the second on the head.
    static Trunk trunk(ModelFixture& m, const QList<int>& phases, const QList<int>& inputs)
    {
        Trunk t;
        const int main = m.Shield(0, 1, {{"MainShield", true}});
        for (int i = 0; i < phases.size(); ++i) {
            QVariantMap v{{"CountPhase", phases[i]}};
            if (i == 0)
                v.insert("isMainMagistral", true);
            else {
                v.insert("isMagistral", true);
                v.insert("ParentShield", t.boards.last());
            }
            t.boards.append(m.Shield(1, 0, v));
            // An input of 0 still makes a row with CountPhase 0, a different case from -1, where
            // the row is absent.
            if (inputs[i] >= 0)
                m.InFider(t.boards.last(), 0, {{"CountPhase", inputs[i]}});
        }
        t.feed = m.OutFider(main, 0, {{"idChild", t.boards.first()}});
        return t;
    }

private slots:
    void inputAndOutgoingPhases()
    {
        ModelFixture m;
        const int bare = m.Shield(0, 0);
        QCOMPARE(Calc::GetInputPhaseCount(bare), 0);
        const int board = m.Shield(1, 3);
        m.InFider(board, 0, {{"CountPhase", 2}});
        m.OutFider(board, 0, {{"CountPhase", 1}});
        m.OutFider(board, 2, {{"CountPhase", 1}});
        QCOMPARE(Calc::GetInputPhaseCount(board), 2);
        QCOMPARE(m.Table.FieldByName("id")->AsInteger(), board);  // left on the board
        // Two single-phase feeders with a gap at index 1 are not enough; the three-phase one put
        // there next turns the answer.
        QVERIFY(!Calc::TestOutFiderPhases(board));
        m.OutFider(board, 1, {{"CountPhase", 3}});
        QVERIFY(Calc::TestOutFiderPhases(board));
        QVERIFY(!Calc::TestOutFiderPhases(4242));
    }

    void chainChecksAll()
    {
        // Every answer of every row above, in one place.
        const struct {
            // The outgoing feeder and the input phases leave allows alone: only a board's own
            // CountPhase of 3 makes it false, on the head or further down.
            QList<int> phases, inputs;
            int out;
            bool phaseCount, threePhase, allows, inputPhase;
        } cases[] = {
            {{1}, {-1}, -1, false, false, true, true},
            {{1}, {0}, -1, false, false, true, true},
            {{1}, {2}, -1, true, false, true, false},
            {{3}, {0}, -1, false, false, false, true},
            {{1, 1, 3}, {0, 0, 0}, -1, false, false, false, true},
            {{1, 1, 1}, {0, 3, 0}, -1, true, false, true, false},
            {{1, 1, 1}, {0, 0, 0}, 2, false, true, true, true},
        };
        for (const auto& c : cases) {
            ModelFixture m;
            const Trunk t = trunk(m, c.phases, c.inputs);
            if (c.out >= 0) {
                m.Set(t.boards[c.out], {{"CountOutFider", 1}});
                m.OutFider(t.boards[c.out], 0, {{"CountPhase", 3}});
            }
            QCOMPARE(Calc::CheckChainPhaseCount(t.feed), c.phaseCount);
            QCOMPARE(Calc::CheckChainThreePhase(t.feed), c.threePhase);
            QCOMPARE(Calc::ChainAllowsPhaseChange(t.feed), c.allows);
            QCOMPARE(Calc::CheckChainInputPhase(t.feed), c.inputPhase);
            QVERIFY(Calc::IsChildMainMagistral(t.feed));
        }
    }

    void childNoHeadOrMissing()
    {
        ModelFixture m;
        const Trunk t = trunk(m, {1, 3}, {0, 3});
        const int main = m.Shield(0, 1);
        const int toMember = m.OutFider(main, 0, {{"idChild", t.boards[1]}});
        // The member has three phases on the board and on its input, yet nothing objects, because
        // the walk starts only at a head.
        QVERIFY(Calc::ChainAllowsPhaseChange(toMember));
        QVERIFY(!Calc::CheckChainPhaseCount(toMember));
        QVERIFY(!Calc::CheckChainThreePhase(toMember));
        // Not simply the opposite of CheckChainPhaseCount, as the table above might suggest:
        // without a head both are false.
        QVERIFY(!Calc::CheckChainInputPhase(toMember));
        QVERIFY(!Calc::IsChildMainMagistral(toMember));
        const int dangling = m.OutFider(main, 1, {{"idChild", 999}});
        // A child that doesn't exist refuses the change, unlike a child that is merely no head.
        QVERIFY(!Calc::ChainAllowsPhaseChange(dangling));
        QVERIFY(!Calc::CheckChainInputPhase(dangling));
        QVERIFY(!Calc::ChainAllowsPhaseChange(4242));
    }

    void nonBoardMemberEndsTheWalk()
    {
        ModelFixture m;
        const Trunk t = trunk(m, {1, 1}, {0, 0});
        // A member row that is no switchboard, and a three-phase board below it.
        const int odd = m.Row({{"Type", 4}, {"isMagistral", true}, {"ParentShield", t.boards[1]}});
        m.Shield(1, 0, {{"isMagistral", true}, {"ParentShield", odd}, {"CountPhase", 3}});
        // Had the walk passed the odd row, the three-phase board would make this false, as {1, 1,
        // 3} does above.
        QVERIFY(Calc::ChainAllowsPhaseChange(t.feed));
    }

    void loopingChainEnds()
    {
        // Guards against a walk that never ends when member links loop.
        ModelFixture m;
        const Trunk t = trunk(m, {1, 1, 1}, {0, 0, 0});
        // Closes the ring: head, second, third, then the head again.
        m.Set(t.boards[0], {{"isMagistral", true}, {"ParentShield", t.boards[2]}});
        QVERIFY(Calc::ChainAllowsPhaseChange(t.feed));
        QVERIFY(Calc::CheckChainInputPhase(t.feed));
    }
};

QTEST_MAIN(TestPhaseChecks)
#include "tst_PhaseChecks.moc"
