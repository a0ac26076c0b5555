#include "calc/EquipmentElectrics.h"

#include <QtTest>

#include <algorithm>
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

    // A three-phase line's loss is its worst phase's: on each phase the
    // projection on its own voltage of its current's drop and of the
    // neutral's, the neutral carrying the phasor sum of the phase currents
    // at their own angles. p = 20 kW is 3 × the most loaded phase, so that
    // phase carries 6 667 W: I = 6 667/(219,393·cos φ), U_ф = 380/√3 =
    // 219,393 V; phase A at 0°, B at −120°, C at +120°; a drop's projection
    // 100·I·L·(r·cos α + x·sin α)/U_ф with α the angle by which the current
    // lags the phase's voltage (L in km). The formula before took the
    // neutral's current at the load's angle, 3·P_N·L·(r_N + x_N·tg φ)
    // ·10⁵/380² with P_N = √(Pa² + Pb² + Pc² − PaPb − PbPc − PcPa).
    void threePhaseLineLoss_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("c");
        QTest::addColumn<double>("cos");
        QTest::addColumn<double>("length");
        QTest::addColumn<double>("r");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("rN");
        QTest::addColumn<double>("xN");
        QTest::addColumn<int>("worst");  // 0, 1, 2: A, B, C
        QTest::addColumn<double>("loss");
        // 4x16, 50 m, r = r_N 1,15, x = x_N 0,0675 Ω/km, cos 0,8 (sin 0,6):
        // I_A = 37,9836 A ∠−36,870°, I_C = 18,9918 A ∠(120 − 36,870) = 83,130°;
        // I_N = I_A + I_C = (30,3869 − j22,7902) + (2,2726 + j18,8553)
        //     = 32,6595 − j3,9349 = 32,8947 A ∠−6,870°, not ∠−36,87°.
        // A: own 37,9836·0,05·(1,15·0,8 + 0,0675·0,6)·100/219,393
        //      = 37,9836·0,05·0,9605·0,455803 = 0,831458;
        //    the neutral's, α = 6,870°: 32,8947·0,05·(1,15·0,992820 + 0,0675·0,119617)
        //      ·0,455803 = 32,8947·0,05·1,149817·0,455803 = 0,861990; 1,693448.
        // C: own 0,415729; neutral α = 6,870 − 120 = −113,130° (the current leads):
        //    32,8947·0,05·(1,15·(−0,392837) + 0,0675·(−0,919611))·0,455803 = −0,476794;
        //    −0,061065. B: neutral α = 6,870 + 120 = 126,870°: −0,385196.
        // Worst A 1,693448 (before 0,831458·(1 + √3/2) = 1,551521, 8,4 % below).
        QTest::newRow("4x16 50 m, 2 : 0 : 1") << 2.0 << 0.0 << 1.0 << 0.8 << 50.0 << 1.15 << 0.0675 << 1.15 << 0.0675 << 0
                                               << 1.693448;
        // I_A 37,9836 ∠−36,870°, I_B 12,6612 ∠−156,870°, I_C 25,3224 ∠83,130°:
        // I_N = (30,3869 − j22,7902) + (−11,6429 − j4,9744) + (3,0289 + j25,1388)
        //     = 21,7729 − j2,6258 = 21,9298 A ∠−6,870°;
        // A: own 0,831458, neutral 21,9298·0,05·1,149817·0,455803 = 0,574660: 1,406118;
        // B: own 0,277153, neutral α 126,870°: −0,256798; C: 0,554305 − 0,317863.
        // (Before 0,831458 + 0,480042 = 1,311500, 6,7 % below.)
        QTest::newRow("4x16 50 m, 3 : 1 : 2") << 3.0 << 1.0 << 2.0 << 0.8 << 50.0 << 1.15 << 0.0675 << 1.15 << 0.0675 << 0
                                               << 1.406118;
        // 5x10, 60 m, r = r_N 1,83, x = x_N 0,082 (the catalogue's), the
        // currents of the first row: A own 37,9836·0,06·(1,83·0,8 + 0,082·0,6)
        // ·0,455803 = 37,9836·0,06·1,5132·0,455803 = 1,571884; neutral
        // 32,8947·0,06·(1,83·0,992820 + 0,082·0,119617)·0,455803 = 32,8947·0,06
        // ·1,826672·0,455803 = 1,643292; 3,215176 (before 1,571884·1,866025 =
        // 2,933175, 8,8 % below).
        QTest::newRow("5x10 60 m, 2 : 0 : 1") << 2.0 << 0.0 << 1.0 << 0.8 << 60.0 << 1.83 << 0.082 << 1.83 << 0.082 << 0
                                               << 3.215176;
        // One loaded phase: I_N = I_A, the loop 2·I·L·(r·cos φ + x·sin φ)/U_ф
        // = 2·0,831458 = 1,662916 (exact before too).
        QTest::newRow("one phase: the loop") << 1.0 << 0.0 << 0.0 << 0.8 << 50.0 << 1.15 << 0.0675 << 1.15 << 0.0675 << 0
                                              << 1.662916;
        // 2 : 1 : 1: I_N = I_A/2 at the load's angle, 0,831458·1,5 = 1,247187
        // (the formula before is exact here).
        QTest::newRow("2 : 1 : 1") << 2.0 << 1.0 << 1.0 << 0.8 << 50.0 << 1.15 << 0.0675 << 1.15 << 0.0675 << 0
                                    << 1.247187;
        // Equal phases: no neutral current, the three-phase formula
        // 20·0,05·(1,15 + 0,0675·0,75)·10⁵/380² = 1,200625·0,692521 = 0,831458.
        QTest::newRow("equal phases") << 1.0 << 1.0 << 1.0 << 0.8 << 50.0 << 1.15 << 0.0675 << 1.15 << 0.0675 << 0
                                       << 0.831458;
        // No phase shares given: equal phases.
        QTest::newRow("no shares") << 0.0 << 0.0 << 0.0 << 0.8 << 50.0 << 1.15 << 0.0675 << 1.15 << 0.0675 << 0
                                    << 0.831458;
        // cos 1: I_A 30,3869 ∠0°, I_C 15,1934 ∠120°, I_N = 30,3869 − 7,5967 +
        // j13,1579 = 26,3158 A ∠30°; A own 30,3869·0,05·1,15·0,455803 = 0,796399,
        // neutral α −30°: 26,3158·0,05·(1,15·0,866025 − 0,0675·0,5)·0,455803 =
        // 26,3158·0,05·0,962179·0,455803 = 0,577058; 1,373457 (before 0,796399 ·
        // 1,866025 = 1,486098 took the neutral in phase with A: too high here).
        QTest::newRow("2 : 0 : 1, cos 1") << 2.0 << 0.0 << 1.0 << 1.0 << 50.0 << 1.15 << 0.0675 << 1.15 << 0.0675 << 0
                                           << 1.373457;
        // cos 0,5 (sin 0,866025): I_A 60,7737 ∠−60°, I_C 30,3869 ∠60°, I_N =
        // 52,6316 A ∠−30°; A own 60,7737·0,05·(0,575 + 0,058457)·0,455803 =
        // 0,877364, neutral α 30°: 52,6316·0,05·(0,995929 + 0,03375)·0,455803 =
        // 1,235081; 2,112445.
        QTest::newRow("2 : 0 : 1, cos 0,5") << 2.0 << 0.0 << 1.0 << 0.5 << 50.0 << 1.15 << 0.0675 << 1.15 << 0.0675 << 0
                                             << 2.112445;
        // The first row turned by a phase: B carries 2, A 1; I_N 32,8947 A
        // ∠−126,870°, on B (−120°) α 6,870° again: B 1,693448, A −0,061065.
        QTest::newRow("1 : 2 : 0, B worst") << 1.0 << 2.0 << 0.0 << 0.8 << 50.0 << 1.15 << 0.0675 << 1.15 << 0.0675 << 1
                                             << 1.693448;
        // A and B alike, C empty: I_N = −I_C's would-be = 37,9836 A ∠−96,870°.
        // On A α 96,870°: 37,9836·0,05·(1,15·(−0,119617) + 0,0675·0,992820)
        // ·0,455803 = −0,061065, A 0,770393; on B α −23,130°: 37,9836·0,05·
        // (1,15·0,919611 − 0,0675·0,392837)·0,455803 = 0,892523, B 1,723980: the
        // lagging one of two equal phases is the worst.
        QTest::newRow("1 : 1 : 0, B worst") << 1.0 << 1.0 << 0.0 << 0.8 << 50.0 << 1.15 << 0.0675 << 1.15 << 0.0675 << 1
                                             << 1.723980;
        // A thinner neutral, 4x16 + 1x10 (r_N 1,83, x_N 0,082): on A
        // 32,8947·0,05·(1,83·0,992820 + 0,082·0,119617)·0,455803 = 1,369410;
        // 0,831458 + 1,369410 = 2,200868.
        QTest::newRow("2 : 0 : 1, neutral 10 mm²") << 2.0 << 0.0 << 1.0 << 0.8 << 50.0 << 1.15 << 0.0675 << 1.83 << 0.082
                                                    << 0 << 2.200868;
        // Shares at another scale (RTM keeps them so): the first row again.
        QTest::newRow("2 : 0 : 1 at a third") << 2.0 / 3.0 << 0.0 << 1.0 / 3.0 << 0.8 << 50.0 << 1.15 << 0.0675 << 1.15
                                               << 0.0675 << 0 << 1.693448;
        QTest::newRow("cos 0 under load") << 2.0 << 0.0 << 1.0 << 0.0 << 50.0 << 1.15 << 0.0675 << 1.15 << 0.0675 << 0
                                           << kNone;
    }

    void threePhaseLineLoss()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(double, c);
        QFETCH(double, cos);
        QFETCH(double, length);
        QFETCH(double, r);
        QFETCH(double, x);
        QFETCH(double, rN);
        QFETCH(double, xN);
        QFETCH(int, worst);
        QFETCH(double, loss);
        const std::optional<double> got = F::ThreePhaseLineLossVoltage(20.0, {a, b, c}, length, cos, r, x, {rN, xN});
        QCOMPARE(got.has_value(), !std::isnan(loss));
        if (!got)
            return;
        QVERIFY2(near(*got, loss, 1e-6), qPrintable(QString::number(*got, 'f', 6)));
        const F::TPhaseLosses phases =
            F::PhaseLossVoltages(20.0, {a, b, c}, length, std::tan(std::acos(cos)), r, x, {rN, xN});
        QCOMPARE(int(std::max_element(phases.begin(), phases.end()) - phases.begin()), worst);
    }

    // Each phase at its own cos: ΔU_k = F·(P_k·r + Q_k·x + Re{S_N·(r_N + jx_N)·e^(−jθ_k)}),
    // F = 3·L·10⁻³·10⁵/380² (L m, P kW, Q kvar, r, x Ω/km), θ_k = 0, −120°,
    // +120° for A, B, C, S_N = Σ (P_j − jQ_j)·e^(jθ_j) the neutral's current
    // as a power, Q_k = P_k·tg φ_k. The line carries p = 3 × its most loaded
    // phase's P and Q = 3 × the most loaded phase's Q (the load calculation's
    // phase rule), so its tg φ is max Q / max P and each phase's share of
    // p·tg φ/3 is its own Q. Checks on the rule: equal phases give the
    // three-phase formula, 15·0,05·(1,15 + 0,078·0,75)·10⁵/380² = 0,627684;
    // one loaded phase the loop 2·(P·r + Q·x)·F, 2·7,524·0,103878 = 1,563158.
    // "at the line's tg alone" is what each phase at the line's cos gave
    // (the phases looked balanced: no neutral current with equal P).
    void eachPhaseAtItsOwnCos_data()
    {
        QTest::addColumn<double>("pA");
        QTest::addColumn<double>("pB");
        QTest::addColumn<double>("pC");
        QTest::addColumn<double>("cosA");
        QTest::addColumn<double>("cosB");
        QTest::addColumn<double>("cosC");
        QTest::addColumn<double>("length");
        QTest::addColumn<double>("r");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("rN");
        QTest::addColumn<double>("xN");
        QTest::addColumn<double>("lossA");
        QTest::addColumn<double>("lossB");
        QTest::addColumn<double>("lossC");
        // 4x16 80 m, 8 kW at cos 1 / 0,7 / 0,7: Q = 0,000000, 8,161632, 8,161632; F = 0,16620499;
        //   S_N = 0,000000 + j8,161632 (|S_N| 8,161632);
        //   A: P·r + Q·x = 9,200000, neutral -0,636607 → 1,423279
        //   B: P·r + Q·x = 9,836607, neutral -7,810105 → 0,336815
        //   C: P·r + Q·x = 9,836607, neutral 8,446712 → 3,038779
        //   worst 3,038779; at the line's tg 1,020204 alone 1,634893
        QTest::newRow("4x16 80 m, 8 kW at cos 1 / 0,7 / 0,7")
            << 8.0 << 8.0 << 8.0 << 1.0 << 0.7 << 0.7
            << 80.0 << 1.15 << 0.078 << 1.15 << 0.078
            << 1.423279 << 0.336815 << 3.038779;

        // 4x50 100 m, 20 kW at cos 1 / 0,8 / 0,6: Q = 0,000000, 15,000000, 26,666667; F = 0,20775623;
        //   S_N = 10,103630 + j20,833333 (|S_N| 23,154073);
        //   A: P·r + Q·x = 7,740000, neutral 2,660105 → 2,160687
        //   B: P·r + Q·x = 8,640000, neutral -8,837382 → -0,041007
        //   C: P·r + Q·x = 9,340000, neutral 6,177277 → 3,223811
        //   worst 3,223811; at the line's tg 1,333333 alone 1,940443
        QTest::newRow("4x50 100 m, 20 kW at cos 1 / 0,8 / 0,6")
            << 20.0 << 20.0 << 20.0 << 1.0 << 0.8 << 0.6
            << 100.0 << 0.387 << 0.06 << 0.387 << 0.06
            << 2.160687 << -0.041007 << 3.223811;

        // 4x16 50 m, equal P and cos 0,8: Q = 3,750000, 3,750000, 3,750000; F = 0,10387812;
        //   S_N = 0,000000 − j0,000000 (|S_N| 0,000000);
        //   A: P·r + Q·x = 6,042500, neutral 0,000000 → 0,627684
        //   B: P·r + Q·x = 6,042500, neutral 0,000000 → 0,627684
        //   C: P·r + Q·x = 6,042500, neutral -0,000000 → 0,627684
        //   worst 0,627684; at the line's tg 0,750000 alone 0,627684
        QTest::newRow("4x16 50 m, equal P and cos 0,8")
            << 5.0 << 5.0 << 5.0 << 0.8 << 0.8 << 0.8
            << 50.0 << 1.15 << 0.078 << 1.15 << 0.078
            << 0.627684 << 0.627684 << 0.627684;

        // 4x16 50 m, 5 kW at cos 0,8 / 1 / 1: Q = 3,750000, 0,000000, 0,000000; F = 0,10387812;
        //   S_N = 0,000000 − j3,750000 (|S_N| 3,750000);
        //   A: P·r + Q·x = 6,042500, neutral 0,292500 → 0,658068
        //   B: P·r + Q·x = 5,750000, neutral 3,588485 → 0,970064
        //   C: P·r + Q·x = 5,750000, neutral -3,880985 → 0,194150
        //   worst 0,970064; at the line's tg 0,750000 alone 0,627684
        QTest::newRow("4x16 50 m, 5 kW at cos 0,8 / 1 / 1")
            << 5.0 << 5.0 << 5.0 << 0.8 << 1.0 << 1.0
            << 50.0 << 1.15 << 0.078 << 1.15 << 0.078
            << 0.658068 << 0.970064 << 0.194150;

        // 4x16 50 m, 5 kW at cos 1 / 1 / 0,5: Q = 0,000000, 0,000000, 8,660254; F = 0,10387812;
        //   S_N = 7,500000 + j4,330127 (|S_N| 8,660254);
        //   A: P·r + Q·x = 5,750000, neutral 8,287250 → 1,458163
        //   B: P·r + Q·x = 5,750000, neutral -8,962750 → -0,333734
        //   C: P·r + Q·x = 6,425500, neutral 0,675500 → 0,737638
        //   worst 1,458163; at the line's tg 1,732051 alone 0,667469
        QTest::newRow("4x16 50 m, 5 kW at cos 1 / 1 / 0,5")
            << 5.0 << 5.0 << 5.0 << 1.0 << 1.0 << 0.5
            << 50.0 << 1.15 << 0.078 << 1.15 << 0.078
            << 1.458163 << -0.333734 << 0.737638;

        // 4x25 60 m, 10 / 5 / 5 kW at cos 0,9 / 0,6 / 0,95: Q = 4,843221, 6,666667, 1,643421; F = 0,12465374;
        //   S_N = 0,649741 − j0,688177 (|S_N| 0,946442);
        //   A: P·r + Q·x = 7,570280, neutral 0,515029 → 1,007864
        //   B: P·r + Q·x = 4,048333, neutral 0,140875 → 0,522201
        //   C: P·r + Q·x = 3,736892, neutral -0,655904 → 0,384057
        //   worst 1,007864; at the line's tg 0,666667 alone 1,436634
        QTest::newRow("4x25 60 m, 10 / 5 / 5 kW at cos 0,9 / 0,6 / 0,95")
            << 10.0 << 5.0 << 5.0 << 0.9 << 0.6 << 0.95
            << 60.0 << 0.727 << 0.062 << 0.727 << 0.062
            << 1.007864 << 0.522201 << 0.384057;

        // 4x25 60 m, 4 / 10 / 0 kW at cos 0,5 / 0,9 / 1: Q = 6,928203, 4,843221, 0,000000; F = 0,12465374;
        //   S_N = -5,194352 − j13,166847 (|S_N| 14,154404);
        //   A: P·r + Q·x = 3,337549, neutral -2,959950 → 0,047069
        //   B: P·r + Q·x = 7,570280, neutral 10,048731 → 2,196276
        //   C: P·r + Q·x = 0,000000, neutral -7,088781 → -0,883643
        //   worst 2,196276; at the line's tg 0,692820 alone 1,918323
        QTest::newRow("4x25 60 m, 4 / 10 / 0 kW at cos 0,5 / 0,9 / 1")
            << 4.0 << 10.0 << 0.0 << 0.5 << 0.9 << 1.0
            << 60.0 << 0.727 << 0.062 << 0.727 << 0.062
            << 0.047069 << 2.196276 << -0.883643;

        // 5x10 30 m, 3 / 6 / 3 kW at cos 0,7 / 0,85 / 1: Q = 3,060612, 3,718466, 0,000000; F = 0,06232687;
        //   S_N = -4,720286 − j3,799455 (|S_N| 6,059452);
        //   A: P·r + Q·x = 5,740970, neutral -8,326568 → -0,161152
        //   B: P·r + Q·x = 11,284914, neutral 10,519968 → 1,359030
        //   C: P·r + Q·x = 5,490000, neutral -2,193400 → 0,205467
        //   worst 1,359030; at the line's tg 0,619744 alone 1,055030
        QTest::newRow("5x10 30 m, 3 / 6 / 3 kW at cos 0,7 / 0,85 / 1")
            << 3.0 << 6.0 << 3.0 << 0.7 << 0.85 << 1.0
            << 30.0 << 1.83 << 0.082 << 1.83 << 0.082
            << -0.161152 << 1.359030 << 0.205467;

        // 4x16+1x10 40 m, 6 / 6 / 6 kW at cos 1 / 0,6 / 0,9: Q = 0,000000, 8,000000, 2,905933; F = 0,08310249;
        //   S_N = -4,411592 + j5,452966 (|S_N| 7,014056);
        //   A: P·r + Q·x = 6,900000, neutral -8,520356 → -0,134656
        //   B: P·r + Q·x = 7,524000, neutral -4,068542 → 0,287157
        //   C: P·r + Q·x = 7,126663, neutral 12,588898 → 1,638412
        //   worst 1,638412; at the line's tg 1,333333 alone 0,625263
        QTest::newRow("4x16+1x10 40 m, 6 / 6 / 6 kW at cos 1 / 0,6 / 0,9")
            << 6.0 << 6.0 << 6.0 << 1.0 << 0.6 << 0.9
            << 40.0 << 1.15 << 0.078 << 1.83 << 0.082
            << -0.134656 << 0.287157 << 1.638412;

        // 4x50 120 m, 30 / 25 / 20 kW at cos 0,75 / 0,85 / 0,95: Q = 26,457513, 15,493608, 6,573682; F = 0,24930748;
        //   S_N = -0,224883 − j19,753995 (|S_N| 19,755275);
        //   A: P·r + Q·x = 13,197451, neutral 1,098210 → 3,564015
        //   B: P·r + Q·x = 10,604617, neutral 6,083168 → 4,160389
        //   C: P·r + Q·x = 8,134421, neutral -7,181378 → 0,237601
        //   worst 4,160389; at the line's tg 0,881917 alone 3,809104
        QTest::newRow("4x50 120 m, 30 / 25 / 20 kW at cos 0,75 / 0,85 / 0,95")
            << 30.0 << 25.0 << 20.0 << 0.75 << 0.85 << 0.95
            << 120.0 << 0.387 << 0.06 << 0.387 << 0.06
            << 3.564015 << 4.160389 << 0.237601;

        // 4x35 70 m, 0 / 12 / 12 kW at cos 1 / 0,5 / 1: Q = 0,000000, 20,784610, 0,000000; F = 0,14542936;
        //   S_N = -30,000000 + j10,392305 (|S_N| 31,749016);
        //   A: P·r + Q·x = 0,000000, neutral -16,353931 → -2,378342
        //   B: P·r + Q·x = 7,555861, neutral 5,045792 → 1,832650
        //   C: P·r + Q·x = 6,288000, neutral 11,308139 → 2,558995
        //   worst 2,558995; at the line's tg 1,732051 alone 2,927764
        QTest::newRow("4x35 70 m, 0 / 12 / 12 kW at cos 1 / 0,5 / 1")
            << 0.0 << 12.0 << 12.0 << 1.0 << 0.5 << 1.0
            << 70.0 << 0.524 << 0.061 << 0.524 << 0.061
            << -2.378342 << 1.832650 << 2.558995;

        // 4x16 50 m, one phase: 6 kW on C at cos 0,6: Q = 0,000000, 0,000000, 8,000000; F = 0,10387812;
        //   S_N = 3,928203 + j9,196152 (|S_N| 10,000000);
        //   A: P·r + Q·x = 0,000000, neutral 3,800134 → 0,394751
        //   B: P·r + Q·x = 0,000000, neutral -11,324134 → -1,176330
        //   C: P·r + Q·x = 7,524000, neutral 7,524000 → 1,563158
        //   worst 1,563158; at the line's tg 1,333333 alone 1,563158
        QTest::newRow("4x16 50 m, one phase: 6 kW on C at cos 0,6")
            << 0.0 << 0.0 << 6.0 << 1.0 << 1.0 << 0.6
            << 50.0 << 1.15 << 0.078 << 1.15 << 0.078
            << 0.394751 << -1.176330 << 1.563158;
    }

    void eachPhaseAtItsOwnCos()
    {
        QFETCH(double, pA);
        QFETCH(double, pB);
        QFETCH(double, pC);
        QFETCH(double, cosA);
        QFETCH(double, cosB);
        QFETCH(double, cosC);
        QFETCH(double, length);
        QFETCH(double, r);
        QFETCH(double, x);
        QFETCH(double, rN);
        QFETCH(double, xN);
        QFETCH(double, lossA);
        QFETCH(double, lossB);
        QFETCH(double, lossC);
        const F::TPhasePowers p{pA, pB, pC};
        const auto tg = [](double cos) { return std::sqrt(1.0 / (cos * cos) - 1.0); };
        const F::TPhasePowers q{pA * tg(cosA), pB * tg(cosB), pC * tg(cosC)};
        const double maxP = *std::max_element(p.begin(), p.end());
        const double maxQ = *std::max_element(q.begin(), q.end());
        const double lineCos = std::cos(std::atan(maxQ / maxP));
        const std::optional<F::TPhaseLosses> got =
            F::ThreePhaseLineLosses(3.0 * maxP, {p, q}, length, lineCos, r, x, {rN, xN});
        QVERIFY(got);
        const F::TPhaseLosses want{lossA, lossB, lossC};
        for (int k = 0; k < 3; ++k)
            QVERIFY2(near((*got)[k], want[k], 2e-6),
                     qPrintable(QStringLiteral("%1: %2").arg(QChar('A' + k)).arg((*got)[k], 0, 'f', 6)));
        // The same phases at another scale (RTM keeps them at Ki·P): only
        // their shares count.
        const F::TPhasePowers third{pA / 3, pB / 3, pC / 3}, qThird{q[0] / 3, q[1] / 3, q[2] / 3};
        const F::TPhaseLosses scaled = *F::ThreePhaseLineLosses(3.0 * maxP, {third, qThird}, length, lineCos, r, x,
                                                                {rN, xN});
        QVERIFY(near(scaled[0], lossA, 2e-6) && near(scaled[1], lossB, 2e-6) && near(scaled[2], lossC, 2e-6));
    }

    // A load added to the line's worst phase never lowers its loss: that
    // phase's drop grows by 3·ΔP·L·10⁻³·((r + x·tg φ) + (r_N + x_N·tg φ))
    // ·10⁵/380² (ΔP kW, L m, Ω/km), both terms at least 0 (its own current
    // and the neutral's share of it both lag its voltage by φ), and the
    // line's loss, the worst phase's, is at least that phase's drop. A
    // load on another phase may lower it (2 : 0 : 1 → 2 : 1 : 1 takes the
    // line of the first row above from 1,693448 to 1,247187: the neutral's
    // current falls), so the rule is the worst phase's. The powers are the
    // phases' own, kW; p = 3 × the largest of them.
    void aLoadOnTheWorstPhaseNeverLowersTheLoss_data()
    {
        QTest::addColumn<double>("a");
        QTest::addColumn<double>("b");
        QTest::addColumn<double>("c");
        QTest::addColumn<double>("cos");
        QTest::addColumn<double>("rN");
        QTest::addColumn<double>("added");
        QTest::newRow("2 : 0 : 1, A grows") << 6.667 << 0.0 << 3.333 << 0.8 << 1.15 << 0.5;
        QTest::newRow("1 : 1 : 0, B (not the first) grows") << 5.0 << 5.0 << 0.0 << 0.8 << 1.15 << 2.0;
        QTest::newRow("one phase grows") << 5.0 << 0.0 << 0.0 << 0.8 << 1.15 << 10.0;
        QTest::newRow("equal phases, one grows") << 5.0 << 5.0 << 5.0 << 0.8 << 1.15 << 0.1;
        QTest::newRow("3 : 1 : 2, cos 0,3") << 3.0 << 1.0 << 2.0 << 0.3 << 1.15 << 1.0;
        QTest::newRow("2 : 0 : 1, cos 1") << 2.0 << 0.0 << 1.0 << 1.0 << 1.15 << 1.0;
        QTest::newRow("thin neutral, 1 : 2 : 0") << 1.0 << 2.0 << 0.0 << 0.8 << 1.83 << 3.0;
        QTest::newRow("a small load on one phase") << 0.01 << 0.0 << 0.0 << 0.5 << 1.15 << 0.01;
    }

    void aLoadOnTheWorstPhaseNeverLowersTheLoss()
    {
        QFETCH(double, a);
        QFETCH(double, b);
        QFETCH(double, c);
        QFETCH(double, cos);
        QFETCH(double, rN);
        QFETCH(double, added);
        const auto loss = [&](F::TPhasePowers p) {
            return *F::ThreePhaseLineLossVoltage(3.0 * std::max({p[0], p[1], p[2]}), p, 50.0, cos, 1.15, 0.0675,
                                                 {rN, 0.0675});
        };
        F::TPhasePowers phases{a, b, c};
        const F::TPhaseLosses each = F::PhaseLossVoltages(3.0 * std::max({a, b, c}), phases, 50.0,
                                                          std::tan(std::acos(cos)), 1.15, 0.0675, {rN, 0.0675});
        const double before = loss(phases);
        // The grown phase is the worst one, and the line's loss is its.
        const auto worst = std::size_t(std::max_element(each.begin(), each.end()) - each.begin());
        QVERIFY(near(each[worst], before, 1e-12));
        // Grown in steps: the phase's own drop grows at each, so none of them
        // takes the line below where it stood.
        for (int step = 0; step < 10; ++step) {
            phases[worst] += added / 10.0;
            const double after = loss(phases);
            QVERIFY2(after >= before - 1e-12, qPrintable(QStringLiteral("%1 < %2").arg(after).arg(before)));
        }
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
