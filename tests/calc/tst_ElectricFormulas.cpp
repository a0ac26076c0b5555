#include "calc/EquipmentElectrics.h"

#include <QtTest>

#include <cmath>
#include <limits>

// The short-circuit and voltage-loss formulas against values worked out by
// hand from their definitions (U 380 V, impedances in milliohms).
using F = TEquipmentElectrics;

namespace {
const double kNone = std::numeric_limits<double>::quiet_NaN();  // "no number" in the tables below

bool near(double a, double b, double tolerance) { return std::abs(a - b) <= tolerance; }
}  // namespace

class TestElectricFormulas : public QObject {
    Q_OBJECT
private slots:
    void cubeRoot_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("root");
        QTest::newRow("exact cube") << 27.0 << 3.0;
        QTest::newRow("16: 2.5198³ = 15.9991, 2.5199³ = 16.0010") << 16.0 << 2.5198;
        QTest::newRow("5: 1.7099³ = 4.9993, 1.71³ = 5.0005") << 5.0 << 1.7099;
        QTest::newRow("100: 4.6415³ = 99.9949") << 100.0 << 4.6415;
        // Below 1 and above 999³ the definition holds all the same.
        QTest::newRow("0.5: 0.7937³ = 0.499999") << 0.5 << 0.7937;
        QTest::newRow("zero") << 0.0 << 0.0;
        QTest::newRow("1000³") << 1e9 << 1000.0;
        QTest::newRow("just below 1001³") << 1003003000.0 << 1000.9999;
    }

    void cubeRoot()
    {
        QFETCH(double, x);
        QFETCH(double, root);
        const double r = F::CubeRoot(x);
        QVERIFY2(near(r, root, 1e-9), qPrintable(QString::number(r, 'f', 6)));
        // The largest step of 0.0001 whose cube is not above x.
        QVERIFY(r * r * r <= x);
        const double next = r + 0.0001;
        QVERIFY(next * next * next > x);
    }

    void arcFactor_data()
    {
        QTest::addColumn<double>("r");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("initial");
        QTest::addColumn<double>("steady");
        // Z 100: 0.6 − 0.25 + 1.14 − 0.13·4.6415 = 0.8866; 0.55 − 0.2 + 1 − 0.12·4.6415 = 0.7930.
        QTest::newRow("Z 100") << 60.0 << 80.0 << 0.8866 << 0.7930;
        // Z 700 still by the formula: 0.6 − 1.75 + 3.0162 − 0.13·8.879 = 0.7119; steady 0.7303.
        QTest::newRow("Z 700") << 0.0 << 700.0 << 0.7119 << 0.7303;
        QTest::newRow("above 700") << 0.0 << 700.5 << 0.7 << 0.7;
    }

    void arcFactor()
    {
        QFETCH(double, r);
        QFETCH(double, x);
        QFETCH(double, initial);
        QFETCH(double, steady);
        QVERIFY(near(F::ArcFactor(true, x, r), initial, 5e-5));
        QVERIFY(near(F::ArcFactor(false, x, r), steady, 5e-5));
    }

    void systemReactance_data()
    {
        QTest::addColumn<double>("skzMax");
        QTest::addColumn<double>("skzMin");
        QTest::addColumn<double>("xcMax");
        QTest::addColumn<double>("xcMin");
        // The maximum currents' reactance at 400 V (FaultSystemReactances).
        QTest::addColumn<double>("xcMinAt400");
        // 380²/(10·1000) = 14.44; 380²/(5·1000) = 28.88; 400²/(10·1000) = 16.
        QTest::newRow("in order") << 10.0 << 5.0 << 28.88 << 14.44 << 16.0;
        QTest::newRow("swapped powers") << 5.0 << 10.0 << 28.88 << 14.44 << 16.0;
        QTest::newRow("only Skz_Max") << 10.0 << 0.0 << 14.44 << 14.44 << 16.0;
        QTest::newRow("only Skz_Min") << -1.0 << 10.0 << 14.44 << 14.44 << 16.0;
        QTest::newRow("none") << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
    }

    void systemReactance()
    {
        QFETCH(double, skzMax);
        QFETCH(double, skzMin);
        QFETCH(double, xcMax);
        QFETCH(double, xcMin);
        QFETCH(double, xcMinAt400);
        double outMax = -1, outMin = -1;
        F::SystemReactance(outMax, outMin, skzMax, skzMin, 380.0);
        QVERIFY(near(outMax, xcMax, 1e-9));
        QVERIFY(near(outMin, xcMin, 1e-9));
        // Each set of currents at its own voltage: the minimum's at 380 V, the maximum's at 400 V.
        outMax = outMin = -1;
        F::FaultSystemReactances(outMax, outMin, skzMax, skzMin);
        QVERIFY(near(outMax, xcMax, 1e-9));
        QVERIFY(near(outMin, xcMinAt400, 1e-9));
    }

    void currents()
    {
        // Z = √(10² + 20²) = 22.3607; 380/(22.3607·√3) = 9.8116 kA.
        QVERIFY(near(F::ShortCircuitCurrent3(10, 20, 380), 9.8116, 1e-4));
        QCOMPARE(F::ShortCircuitCurrent3(0, 0, 380), 0.0);
        // Z = √((2·10+30)² + (2·20+60)²)/3 = 111.8034/3 = 37.2678; 380/(37.2678·√3) = 380/64.5497 = 5.8869 kA.
        QVERIFY(near(F::ShortCircuitCurrent1(10, 20, 30, 60, 380), 5.8869, 1e-4));
        QCOMPARE(F::ShortCircuitCurrent1(0, 0, 0, 0, 380), 0.0);
        // φ = atan 2 = 1.10715; t = (φ + π/2)·0.01/π = 0.0085242; Ta = 20/3140 = 0.0063694;
        // 1 + 0.894427·exp(−1.338270) = 1 + 0.894427·0.262293 = 1.234602.
        QVERIFY(near(F::PeakFactor(10, 20), 1.234602, 1e-6));
        QCOMPARE(F::PeakFactor(0, 20), 1.0);
        QCOMPARE(F::PeakFactor(10, 0), 1.0);
        // ГОСТ 28249-93: i_уд = √2·K_уд·I_п0 = 1.414214·1.234602·9.8116 = 17.1310 kA.
        QVERIFY(near(F::PeakCurrent(9.8116, 10, 20), 17.1310, 1e-4));
        // At 400 V, ГОСТ 28249-93's average voltage of the stage: 400/(22.3607·√3) = 10.3280 kA.
        QVERIFY(near(F::ShortCircuitCurrent3(10, 20, F::MaxCurrentVoltage), 10.3280, 1e-4));
    }

    void lineLossVoltage_data()
    {
        QTest::addColumn<double>("u");
        QTest::addColumn<double>("p");
        QTest::addColumn<double>("cos");
        QTest::addColumn<double>("loss");
        // 100 m, R 1, X 0.08 Ω/km; tan(acos 0.8) = 0.75:
        // 10·0.1·(1 + 0.08·0.75)·1e5/380² = 1.06·0.692521 = 0.734072.
        QTest::newRow("three-phase") << 380.0 << 10.0 << 0.8 << 0.734072;
        // 1.06·2e5/220² = 1.06·4.132231 = 4.380165.
        QTest::newRow("single-phase") << 220.0 << 10.0 << 0.8 << 4.380165;
        QTest::newRow("other voltage") << 400.0 << 10.0 << 0.8 << 0.0;
        QTest::newRow("zero load, cos 0") << 380.0 << 0.0 << 0.0 << 0.0;
        // A cos above 1 counts as 1: 10·0.1·1·0.692521.
        QTest::newRow("cos above 1") << 380.0 << 10.0 << 1.2 << 0.692521;
        QTest::newRow("cos 0 under load") << 380.0 << 10.0 << 0.0 << kNone;
        QTest::newRow("negative cos under load") << 380.0 << 10.0 << -0.5 << kNone;
    }

    void lineLossVoltage()
    {
        QFETCH(double, u);
        QFETCH(double, p);
        QFETCH(double, cos);
        QFETCH(double, loss);
        const std::optional<double> got = F::LineLossVoltage(u, p, 100, cos, 1.0, 0.08);
        QCOMPARE(got.has_value(), !std::isnan(loss));
        if (got)
            QVERIFY2(near(*got, loss, 1e-6), qPrintable(QString::number(*got, 'f', 6)));
    }

    void transformerLossVoltage_data()
    {
        QTest::addColumn<double>("snom");
        QTest::addColumn<double>("beta");
        QTest::addColumn<double>("dPk");
        QTest::addColumn<double>("uk");
        QTest::addColumn<double>("cos");
        QTest::addColumn<double>("loss");
        // ua = 5.5·100/400 = 1.375; ur = √(4.5² − 1.375²) = 4.284784;
        // (1.375 + 0.75·4.284784)·0.5 = 2.294294.
        QTest::newRow("400 kVA at half load") << 400.0 << 0.5 << 5.5 << 4.5 << 0.8 << 2.294294;
        QTest::newRow("rated load, cos 1: ua") << 400.0 << 1.0 << 5.5 << 4.5 << 1.0 << 1.375;
        QTest::newRow("no load") << 400.0 << 0.0 << 5.5 << 4.5 << 0.0 << 0.0;
        QTest::newRow("uk below ua") << 400.0 << 0.5 << 20.0 << 4.5 << 0.8 << kNone;  // ua = 5
        QTest::newRow("no rated power") << 0.0 << 0.5 << 5.5 << 4.5 << 0.8 << kNone;
        QTest::newRow("cos 0 under load") << 400.0 << 0.5 << 5.5 << 4.5 << 0.0 << kNone;
    }

    void transformerLossVoltage()
    {
        QFETCH(double, snom);
        QFETCH(double, beta);
        QFETCH(double, dPk);
        QFETCH(double, uk);
        QFETCH(double, cos);
        QFETCH(double, loss);
        const std::optional<double> got = F::TransformerLossVoltage(snom, beta, dPk, uk, cos);
        QCOMPARE(got.has_value(), !std::isnan(loss));
        if (got)
            QVERIFY2(near(*got, loss, 1e-6), qPrintable(QString::number(*got, 'f', 6)));
    }

    void loadAndDisposableLoss()
    {
        QCOMPARE(*F::LoadFactor(400, 200, 380), 0.5);
        QVERIFY(!F::LoadFactor(0, 200, 380));
        QVERIFY(!F::LoadFactor(-400, 200, 380));
        QVERIFY(near(F::DisposableLossVoltage(380, 1.5, 5), 3.5, 1e-12));
        QCOMPARE(F::DisposableLossVoltage(380, 1.5, 0), 0.0);
        // 400·100/380 − 1.5 − 95 = 8.763158.
        QVERIFY(near(F::DisposableLossVoltage(400, 1.5, 5), 8.763158, 1e-6));
    }
};

QTEST_GUILESS_MAIN(TestElectricFormulas)
#include "tst_ElectricFormulas.moc"
