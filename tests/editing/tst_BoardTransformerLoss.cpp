#include "calc/SupplyPathFixture.h"
#include "setup/AdjustmentCalculations.h"
#include "support/MessageScript.h"

#include <QtTest>

// The set-up wizard's transformer loss of a board (TAdjustmentCalculations),
// over the supply path of the calculation tests: the transformer 400 kVA at
// 200 kW, cos 0.8 gives β 0.5, ua 1.375, ur 4.284784 → 2.294294 %.
class TestBoardTransformerLoss : public QObject {
    Q_OBJECT

    static bool near(double a, double b) { return std::abs(a - b) <= 1e-6; }

private slots:
    void boardTakesItsOwnBranch()
    {
        MessageScript script;  // answers nothing: any message fails the test
        SupplyPathFixture f;
        f.LoadPath();
        BuildNetworkModel();
        // A board that is not the main one takes its own branch, whatever index is passed.
        QVERIFY(near(*TAdjustmentCalculations::CalcTransformerLossVoltage(f.B, 7), 2.294294));
        QCOMPARE(*TAdjustmentCalculations::CalcTransformerLossVoltage(f.M, 7), 0.0);  // no such feeder
    }
};

QTEST_MAIN(TestBoardTransformerLoss)
#include "tst_BoardTransformerLoss.moc"
