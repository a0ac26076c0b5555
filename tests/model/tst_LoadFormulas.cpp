/*
 * Runs the load formulas for reactive power, tg φ and cos φ, currents, full power and phase
 * splitting on tabled inputs. A _data slot fills the table and Qt Test runs the slot of the same
 * name once per row, reading the columns by name with QFETCH. For reactive power and the two
 * currents the result from the group object is first held against the hand-worked value and then
 * used as the expected value for the static twin, so a change made on one side alone fails. The tg
 * φ and cos φ slots call LoadFormulas directly.
 */
#include "model/AEquipment.h"
#include "model/EquipmentCalculations.h"
#include "model/LoadFormulas.h"

#include <QtTest>

#include <cmath>
#include <limits>

// The group load formulas and their twins on the Equipment object (its
// calculations without a window, TEquipmentCalculations, which TEquipment
// inherits), against values worked out by hand from the formulas. Every
// case asks both: they must agree exactly.
class TestLoadFormulas : public QObject {
    Q_OBJECT

    TELamp group;  // any group: no class overrides the formulas

private slots:
    // The value types streamed into a row must match the column types and the QFETCH types, hence
    // the f suffix on P and cos and the plain double for Q.
    void reactivePower_data()
    {
        QTest::addColumn<float>("P");
        QTest::addColumn<float>("cos");
        QTest::addColumn<double>("Q");
        // 10 * sqrt(1/0.8^2 - 1) = 10 * 0.75; 0.8 is held in single precision.
        QTest::newRow("10 kW at 0.8") << 10.0f << 0.8f << 7.5;
        // 1/1^2 - 1 is exactly 0, so the root is 0 without any special case.
        QTest::newRow("cos 1") << 10.0f << 1.0f << 0.0;
        QTest::newRow("P 0") << 0.0f << 0.8f << 0.0;
        QTest::newRow("cos 0") << 10.0f << 0.0f << 0.0;
        // Guards the formula against a root of a negative number and a division by 0.
        QTest::newRow("cos above 1 counts as 1") << 10.0f << 1.2f << 0.0;
        // Squaring would hide the sign: 10 * sqrt(1/0.25 - 1) is about 17.3. The 0 expected here
        // needs a test of cos before it is squared.
        QTest::newRow("negative cos gives 0") << 10.0f << -0.5f << 0.0;
        // 4 * sqrt(1/0.6^2 - 1) = 4 * 4/3
        QTest::newRow("4 kW at 0.6") << 4.0f << 0.6f << 16.0 / 3.0;
    }

    void reactivePower()
    {
        QFETCH(float, P);
        QFETCH(float, cos);
        QFETCH(double, Q);
        const long double q = group.CalcReactivePower(P, cos);
        // The bound leaves room for cos in single precision: 0.8f is off by about 1e-8, which
        // moves Q by some 3e-7. Being absolute, it also works for the rows that expect 0.
        QVERIFY2(std::fabs(double(q) - Q) < 1e-5, qPrintable(QString::number(double(q), 'g', 12)));
        QCOMPARE(TEquipmentCalculations::CalcReactivePower(P, cos), q);
    }

    // tg φ, worked by hand from sqrt(1/cos^2 - 1): the right triangles of
    // 0,8 (3-4-5: 0,75) and 0,6 (4/3), 0,96 (7-24-25: 7/24); a cos outside
    // (0, 1] gives 0, never a root of a negative number or a division by 0.
    // Both precisions agree.
    void tanPhi_data()
    {
        // Double columns, unlike the float ones above: a cos of 0.8f would already miss the 1e-12
        // bound.
        QTest::addColumn<double>("cos");
        QTest::addColumn<double>("tg");
        QTest::newRow("0,8") << 0.8 << 0.75;
        QTest::newRow("0,6") << 0.6 << 4.0 / 3.0;
        QTest::newRow("0,96") << 0.96 << 7.0 / 24.0;
        QTest::newRow("1") << 1.0 << 0.0;
        QTest::newRow("0") << 0.0 << 0.0;
        QTest::newRow("negative") << -0.5 << 0.0;
        QTest::newRow("above 1") << 1.2 << 0.0;
        // Comparisons of NaN with a number are false, so a guard that only rejects cos <= 0 and
        // cos > 1 would let it through to the root.
        QTest::newRow("no number") << std::nan("") << 0.0;
    }
    void tanPhi()
    {
        QFETCH(double, cos);
        QFETCH(double, tg);
        QVERIFY(std::fabs(LoadFormulas::TanPhi(cos) - tg) < 1e-12);
        // The cast selects the long double version. It widens the same double value, so both calls
        // start from one cos.
        QVERIFY(std::fabs(double(LoadFormulas::TanPhi(static_cast<long double>(cos))) - tg) < 1e-12);
    }

    // cos φ back from tg φ, sqrt(1 / (tg² + 1)), by hand on the same right
    // triangles: 0,75 → 1/√(1,5625) = 1/1,25 = 0,8; 4/3 → 1/√(25/9) = 0,6;
    // 7/24 → 1/√(625/576) = 24/25 = 0,96; tg 0 → 1; an infinite tg (a purely
    // reactive load) → 0, not a refusal.
    void cosPhiOfTan_data()
    {
        QTest::addColumn<double>("tg");
        QTest::addColumn<double>("cos");
        QTest::newRow("0,75") << 0.75 << 0.8;
        QTest::newRow("4/3") << 4.0 / 3.0 << 0.6;
        QTest::newRow("7/24") << 7.0 / 24.0 << 0.96;
        QTest::newRow("0") << 0.0 << 1.0;
        // tg is squared, so the sign of Q is lost: 0.5625 + 1 = 1.5625 gives 0.8 as for +0.75.
        QTest::newRow("negative Q") << -0.75 << 0.8;
        // 1 / (∞ + 1) is 0 and so is its root; the formula needs the infinity let through.
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 0.0;
    }
    void cosPhiOfTan()
    {
        QFETCH(double, tg);
        QFETCH(double, cos);
        QVERIFY(std::fabs(LoadFormulas::CosPhiOfTan(tg) - cos) < 1e-12);
    }

    // P is in kilowatts, hence the factor 1000 in the worked values. The phase count selects the
    // divisor: √3 * U * cos * efficiency for three phases, U * cos * efficiency for one.
    void motorCurrent_data()
    {
        QTest::addColumn<int>("phases");
        QTest::addColumn<float>("U");
        QTest::addColumn<float>("P");
        QTest::addColumn<float>("cos");
        QTest::addColumn<float>("eff");
        QTest::addColumn<double>("I");
        // 10000 / (sqrt3 * 380 * 0.9 * 0.85) = 10000 / 503.5075 = 19.8607
        QTest::newRow("three phases") << 3 << 380.0f << 10.0f << 0.85f << 0.9f << 19.8607;
        // 2000 / (220 * 0.8 * 0.5) = 22.7273
        QTest::newRow("one phase") << 1 << 220.0f << 2.0f << 0.5f << 0.8f << 22.7273;
        QTest::newRow("two phases give 0") << 2 << 380.0f << 10.0f << 0.85f << 0.9f << 0.0;
        QTest::newRow("zero voltage gives 0") << 3 << 0.0f << 10.0f << 0.85f << 0.9f << 0.0;
        QTest::newRow("zero efficiency gives 0") << 3 << 380.0f << 10.0f << 0.85f << 0.0f << 0.0;
        // Unguarded, this row would give a negative current, about -22.7.
        QTest::newRow("negative cos gives 0") << 1 << 220.0f << 2.0f << -0.5f << 0.8f << 0.0;
        // cos 1.5 counts as 1: 2000 / (220 * 1 * 0.8) = 11.3636
        QTest::newRow("cos above 1 counts as 1") << 1 << 220.0f << 2.0f << 1.5f << 0.8f << 11.3636;
    }

    // The argument order is (phase count, U, P, cos, efficiency).
    void motorCurrent()
    {
        QFETCH(int, phases);
        QFETCH(float, U);
        QFETCH(float, P);
        QFETCH(float, cos);
        QFETCH(float, eff);
        QFETCH(double, I);
        const float i = group.CalcCurrent(phases, U, P, cos, eff);
        // The expected values are rounded to four decimals and the result is a float, so a tighter
        // bound would test the rounding and not the formula.
        QVERIFY2(std::fabs(i - I) < 1e-3, qPrintable(QString::number(i, 'g', 9)));
        QCOMPARE(TEquipmentCalculations::CalcCurrent(phases, U, P, cos, eff), i);
    }

    // The voltage matters with two phases only: P * 1000 / (2 * U). One phase divides by a fixed
    // 220 and three by 3 * 220 = 660.
    void phaseCurrent_data()
    {
        QTest::addColumn<int>("phases");
        QTest::addColumn<float>("P");
        QTest::addColumn<float>("U");
        QTest::addColumn<double>("I");
        QTest::newRow("one phase ignores U") << 1 << 11.0f << 380.0f << 50.0;  // 11000 / 220
        QTest::newRow("two phases") << 2 << 11.0f << 220.0f << 25.0;           // 11000 / 440
        QTest::newRow("three phases ignore U") << 3 << 66.0f << 380.0f << 100.0; // 66000 / 660
        QTest::newRow("four phases give 0") << 4 << 66.0f << 380.0f << 0.0;
        QTest::newRow("two phases at 0 V give 0") << 2 << 11.0f << 0.0f << 0.0;
    }

    // P comes before U here, the reverse of CalcCurrent. Both are floats, so swapped arguments
    // would still compile.
    void phaseCurrent()
    {
        QFETCH(int, phases);
        QFETCH(float, P);
        QFETCH(float, U);
        QFETCH(double, I);
        const double i = group.CalcPhaseCurrent(phases, P, U);
        QVERIFY2(std::fabs(i - I) < 1e-9, qPrintable(QString::number(i, 'g', 17)));
        QCOMPARE(TEquipmentCalculations::CalcPhaseCurrent(phases, P, U), i);
    }

    // Whole-number right triangles, 3-4-5 and 6-8-10, make the root of P² + Q² come out whole.
    void fullPower()
    {
        QCOMPARE(double(group.CalcFullPower(3.0f, 4.0f)), 5.0);
        QCOMPARE(double(TEquipmentCalculations::CalcFullPower(6.0f, 8.0f)), 10.0);
        QCOMPARE(double(group.CalcFullPower(0.0f, 0.0f)), 0.0);
    }

    // With one or two phases the digits of the code name the outputs written: 2 is B, 13 is A and
    // C. The code must have as many digits as there are phases, or nothing is written; with three
    // phases it plays no part.
    void splitByPhases_data()
    {
        QTest::addColumn<int>("phases");
        QTest::addColumn<int>("code");
        QTest::addColumn<float>("value");
        QTest::addColumn<bool>("count");  // SplitCountByPhases instead of SplitByPhases
        QTest::addColumn<QList<float>>("abc");
        const float k = -1.0f;  // what an untouched output keeps
        QTest::newRow("three phases take a third each") << 3 << 1 << 9.0f << false << QList<float>{3, 3, 3};
        QTest::newRow("one phase on B") << 1 << 2 << 9.0f << false << QList<float>{k, 9, k};
        QTest::newRow("two phases AC halve") << 2 << 13 << 9.0f << false << QList<float>{4.5f, k, 4.5f};
        QTest::newRow("one phase code 12 writes nothing") << 1 << 12 << 9.0f << false << QList<float>{k, k, k};
        QTest::newRow("two phases code 1 writes nothing") << 2 << 1 << 9.0f << false << QList<float>{k, k, k};
        // A count is not shared out: the 7 goes whole to A and to C, where SplitByPhases would
        // give 3.5 each.
        QTest::newRow("count: two phases AC keep the value") << 2 << 13 << 7.0f << true << QList<float>{7, k, 7};
        QTest::newRow("count: three phases keep the value") << 3 << 23 << 7.0f << true << QList<float>{7, 7, 7};
        QTest::newRow("count: phase count 0 writes nothing") << 0 << 1 << 7.0f << true << QList<float>{k, k, k};
    }

    void splitByPhases()
    {
        QFETCH(int, phases);
        QFETCH(int, code);
        QFETCH(float, value);
        QFETCH(bool, count);
        QFETCH(QList<float>, abc);
        // All three start at the marker -1, so an output that was wrongly set to 0 differs from
        // one that was left alone.
        float a = -1.0f, b = -1.0f, c = -1.0f;
        if (count)
            group.SplitCountByPhases(phases, code, value, &a, &b, &c);
        else
            group.SplitByPhases(phases, code, value, &a, &b, &c);
        QCOMPARE(QList<float>({a, b, c}), abc);
    }
};

// Starts the tests with a QCoreApplication, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is declared in a .cpp.
QTEST_GUILESS_MAIN(TestLoadFormulas)
#include "tst_LoadFormulas.moc"
