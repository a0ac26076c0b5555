// Motor start of one motor and the group self-start of a section, against
// numbers worked out by hand from the formulas.
#include "calc/BillOfMaterials.h"
#include "calc/MotorStart.h"
#include "calc/SelfStart.h"
#include "model/EquipmentCalculations.h"
#include "model/ModelFixture.h"
#include "support/MessageScript.h"
#include "support/ProjectBaseData.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

namespace {

bool near(double a, double b, double tolerance) { return std::abs(a - b) <= tolerance; }

// The motor of the worked example and the catalogue around it:
//   TechnoEquipment 1: 7.5 kW, cos 0.85, η 0.88, Ki 7, 380 V, three-phase,
//   mK 2, speeds 1500 and 1450.
//   ElWire 1: R 0.32, X 0.08 Ω/km; ElWire 2: R −1 (not given);
//   ElTransformer 1: 1000 kV·A, ΔPкз 10.8 kW, uк 5.5 %; ElTransformer 2: 160 kV·A,
//   ΔPкз 2.65 kW, uк 4.5 %; neither gives R1, X1, which then follow from the
//   losses (ГОСТ 28249: R1 = ΔPк·0.4²/S²·10⁶, X1 = √(uк² − ua²)·0.4²/S·10⁴ mΩ):
//   1000 kV·A R1 1.728, X1 5.392921·1.6 = 8.628674 mΩ;
//   160 kV·A R1 16.5625, X1 √(4.5² − 1.65625²)·10 = 41.841171 mΩ.
const char* const kCatalogue = R"(
    INSERT INTO "TechnoEquipment" ("id", "Name", "Power", "Cos", "Kpd", "KIpyckEngine", "Voltage", "CountPhase",
                                   "ActivateMomenToNominalMoment", "SynchronousRotationEngine",
                                   "NominalRotationEngine")
        VALUES (1, 'АИР132', 7.5, 0.85, 0.88, 7, 380, 3, 2, 1500, 1450);
    INSERT INTO "ElWire" ("id", "Name", "ActiveResistanceMain", "ReactiveResistanceMain")
        VALUES (1, 'ВВГ 4x50', 0.32, 0.08), (2, 'ВВГ 4x35', -1, 0.08);
    INSERT INTO "ElTransformer" ("id", "Name", "Power", "LossShortCircuit", "KzPower")
        VALUES (1, 'ТМГ-1000', 1000, 10.8, 5.5), (2, 'ТМГ-160', 160, 2.65, 4.5);
)";

// Worked example of the main switchboard's section 0:
//   ua = 10.8·100/1000 = 1.08; ur = √(5.5² − 1.08²) = 5.392921;
//   tan(arccos 0.9) = 0.484322; β = 400/1000 = 0.4;
//   ΔUт = (1.08 + 0.484322·5.392921)·0.4 = 1.476764 %;
//   uup = 1.0526316 − 0.01·(1.476764 + 1) = 1.027864;
//   the start path: transformer R 0.001728 Ω, X 0.008628674 Ω (no system power given)
//   and input 50 m: R = 0.32·50/1000 = 0.016 Ω, X = 0.08·50/1000 = 0.004 Ω;
//   Z = √3·(0.017728·0.35 + 0.012628674·0.94)/380 = √3·0.018075753/380 = 8.238980e-5 per A;
//   Iin 300, Iown 200, M = 100: M/(M·Z + 1) = 99.182835;
//   u = 1.027864/(Z·(200 + 99.182835) + 1) = 1.027864/1.0246496 = 1.003137
//   (without the transformer 1.014893);
//   u²·mK = 2.012568: Kmech 1.8 (1.98) starts, 1.9 (2.09) does not;
//   disposable loss 5 − 1.476764 = 3.523236 %.
const double kMainVoltage = 1.0031370;

}  // namespace

class TestMotorStart : public QObject {
    Q_OBJECT

    std::unique_ptr<ProjectBaseData> base_;
    std::unique_ptr<ModelFixture> m_;
    std::unique_ptr<MessageScript> script_;  // answers nothing: any dialog fails the test

    TTable* techno() { return BillOfMaterials::TableByName(QStringLiteral("TechnoEquipment")); }

    void setMotor(const char* assignments)
    {
        base_->Sql(QStringLiteral("UPDATE \"TechnoEquipment\" SET %1 WHERE \"id\" = 1;")
                       .arg(QLatin1String(assignments))
                       .toUtf8()
                       .constData());
    }

    bool flag(int rowId, const char* field) { return m_->Get(rowId, QLatin1String(field)).toBool(); }

    // The current row of the element table after a step.
    QPair<int, QString> cursor()
    {
        TDataSet* t = &m_->Table;
        return {t->FieldByName(QStringLiteral("id"))->AsInteger(), t->IndexFieldNames()};
    }

    // A motor feeder of the switchboard: the feeder row and its Type 4 group.
    int motorFider(int shield, int index, int section, QVariantMap fider, QVariantMap group)
    {
        group.insert("Type", 4);
        group.insert("Parent", shield);
        if (!group.contains("idConsumerTable"))
            group.insert("idConsumerTable", 1);
        const int g = m_->Row(group);
        fider.insert("ParentInFiderIndex", section);
        fider.insert("idConnectionToFider", g);
        if (!fider.contains("StartItseftEngine"))
            fider.insert("StartItseftEngine", true);
        return m_->OutFider(shield, index, fider);
    }

    // The main switchboard of the worked example with its transformer and
    // the input of section 0; the switchboard's id.
    int mainShield(int countOut)
    {
        const int main = m_->Shield(2, countOut, {{"MainShield", true}});
        const int t = m_->Row({{"Type", 3}, {"Parent", main}, {"IndexTransformer", 0}, {"idTransformerTable", 1}});
        m_->InFider(main, 0, {{"idConnectionToFider", t}, {"TableName", "ElWire"}, {"idWireTable", 1},
                              {"LengthRoute", 50.0}, {"I_StartEngine", 300.0}, {"Pp", 400.0}, {"CosMain", 0.9},
                              {"LossVoltage", 1.0}});
        return main;
    }

private slots:
    void initTestCase()
    {
        base_ = std::make_unique<ProjectBaseData>();
        QVERIFY(base_->IsValid());
    }

    void cleanupTestCase() { base_.reset(); }

    void init()
    {
        base_->Sql(R"(DELETE FROM "TechnoEquipment"; DELETE FROM "ElWire"; DELETE FROM "ElTransformer";)");
        base_->Sql(kCatalogue);
        m_ = std::make_unique<ModelFixture>();
        SetModelCatalog(nullptr);  // the project base's own records
        script_ = std::make_unique<MessageScript>();
    }

    void cleanup()
    {
        if (script_)
            QCOMPARE(script_->Messages(), QStringList());
        script_.reset();
        m_.reset();
        for (TTable* t : ApplicationData->ProjectTables())
            t->Close();
    }

    // The worked example step by step:
    //   In = 7.5·1000/(0.85·0.88·√3·380) = 15.234 A;
    //   s = (1500 − 1450)/1500 = 0.033333;
    //   c1 = (2/(0.966667·7) + 7·0.12/3)·0.85 = 0.489232;
    //   c2 = 0.88·0.85/0.966667·(2 + 0.025·49)/7 = 0.356498;
    //   cosφ = 0.422865, sinφ = 0.906193;
    //   Z = √3·(0.05·0.422865 + 0.02·0.906193)/380 = 1.789805e-4 per A;
    //   u0 = 1.0526316 − 0.03 = 1.0226316;
    //   u = 1.0226316/(1.789805e-4·15.234·7 + 1) = 1.0226316/1.0190862 = 1.003479;
    //   u²·mK = 2.01394 ≥ 1.1·1 → starts.
    void singleMotorWorkedExample()
    {
        QVERIFY(near(TEquipmentCalculations::CalcCurrent(3, 380.0f, 7.5f, 0.85f, 0.88f), 15.234052, 1e-4));
        const std::optional<double> s = MotorStart::Slip(1500.0, 1450.0);
        QVERIFY(s && near(*s, 0.0333333, 1e-7));
        const std::optional<double> cosPhi = MotorStart::StartPowerFactor(2.0, *s, 7.0, 0.88, 0.85);
        QVERIFY(cosPhi && near(*cosPhi, 0.4228645, 1e-6));
        MotorStart::TMotorPlate plate{7.5, 0.85, 0.88, 7.0, 380.0, 3, 2.0, 1500.0, 1450.0};
        const std::optional<double> u = MotorStart::MotorStartVoltage(plate, 0.05, 0.02, 1.0226316);
        QVERIFY(u && near(*u, 1.003479, 1e-5));

        QVERIFY(SelfStart::CheckEngineSelfStart(1, 1.0, 20.0, 50.0, 3.0));
        // u²·mK = 2.01394 against 1.1·1.83 = 2.013 and 1.1·1.831 = 2.0141.
        QVERIFY(SelfStart::CheckEngineSelfStart(1, 1.83, 20.0, 50.0, 3.0));
        QVERIFY(!SelfStart::CheckEngineSelfStart(1, 1.831, 20.0, 50.0, 3.0));
    }

    void speedTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("speed");  // 0: none
        QTest::newRow("one speed") << "1500" << 1500.0;
        QTest::newRow("two speeds: the last") << "3000/1500" << 1500.0;
        QTest::newRow("decimal comma") << "2900/1450,5" << 1450.5;
        // Guards the quiet reading: none of these may show "Образец 2/3/4/5".
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("abc") << "abc" << 0.0;
        QTest::newRow("nothing after the slash") << "1500/" << 0.0;
        QTest::newRow("nothing before the slash") << "/1500" << 0.0;
    }

    void speedTexts()
    {
        QFETCH(QString, text);
        QFETCH(double, speed);
        const std::optional<double> got = MotorStart::LastSpeed(text);
        QCOMPARE(got.has_value(), speed != 0.0);
        if (got)
            QCOMPARE(*got, speed);
    }

    void singleMotorWithoutData_data()
    {
        QTest::addColumn<QString>("assignments");
        QTest::addColumn<int>("technoId");
        QTest::addColumn<double>("r");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("loss");
        // Each of these once computed NaN or divided by zero, or asked a dialog.
        QTest::newRow("no such motor") << QString() << 7 << 50.0 << 20.0 << 3.0;
        QTest::newRow("u0 below 0: loss 106 %") << QString() << 1 << 50.0 << 20.0 << 106.0;
        QTest::newRow("synchronous speed empty") << R"("SynchronousRotationEngine" = NULL)" << 1 << 50.0 << 20.0
                                                 << 3.0;
        QTest::newRow("nominal speed empty") << R"("NominalRotationEngine" = NULL)" << 1 << 50.0 << 20.0 << 3.0;
        QTest::newRow("voltage 0") << R"("Voltage" = 0)" << 1 << 50.0 << 20.0 << 3.0;
        QTest::newRow("starting current ratio 0") << R"("KIpyckEngine" = 0)" << 1 << 50.0 << 20.0 << 3.0;
        QTest::newRow("synchronous speed 0") << R"("SynchronousRotationEngine" = 0)" << 1 << 50.0 << 20.0 << 3.0;
        QTest::newRow("nominal speed 0: s = 1") << R"("NominalRotationEngine" = 0)" << 1 << 50.0 << 20.0 << 3.0;
        QTest::newRow("efficiency 0") << R"("Kpd" = 0)" << 1 << 50.0 << 20.0 << 3.0;
        QTest::newRow("cos 0") << R"("Cos" = 0)" << 1 << 50.0 << 20.0 << 3.0;
        // c1 = (40/(0.966667·7) + 0.28)·0.85 = 5.262; cosφ above 1.
        QTest::newRow("starting cos above 1") << R"("ActivateMomenToNominalMoment" = 40)" << 1 << 50.0 << 20.0
                                              << 3.0;
        QTest::newRow("negative resistance") << QString() << 1 << -50.0 << 20.0 << 3.0;
        QTest::newRow("NaN loss") << QString() << 1 << 50.0 << 20.0 << std::numeric_limits<double>::quiet_NaN();
    }

    void singleMotorWithoutData()
    {
        QFETCH(QString, assignments);
        QFETCH(int, technoId);
        QFETCH(double, r);
        QFETCH(double, x);
        QFETCH(double, loss);
        if (!assignments.isEmpty())
            setMotor(assignments.toUtf8().constData());
        QVERIFY(!SelfStart::CheckEngineSelfStart(technoId, 0.0, x, r, loss));
    }

    // Guards the test of a feeder whose supply path is not known yet: no
    // answer from the catalogue, which is not even opened.
    void singleMotorWithoutSupplyPath()
    {
        techno()->Close();
        QVERIFY(!SelfStart::CheckEngineSelfStart(1, 0.0, 0.0, 0.0, 3.0));
        QVERIFY(!techno()->Active());
    }

    // With CountPhase 2 the rated current is 0 and u = u0 exactly; with mK
    // 1.1 and Kmech = u0·u0 the two sides are the same double.
    void singleMotorEqualityStarts()
    {
        setMotor(R"("CountPhase" = 2, "ActivateMomenToNominalMoment" = 1.1)");
        const double u0 = MotorStart::NoLoadVoltage - 0.01 * 3.0;
        QVERIFY(SelfStart::CheckEngineSelfStart(1, u0 * u0, 20.0, 50.0, 3.0));
        QVERIFY(!SelfStart::CheckEngineSelfStart(1, std::nextafter(u0 * u0, 2.0), 20.0, 50.0, 3.0));
    }

    // A longer supply path never leaves more voltage at the motor.
    void longerPathNeverRaisesTheVoltage()
    {
        MotorStart::TMotorPlate plate{7.5, 0.85, 0.88, 7.0, 380.0, 3, 2.0, 1500.0, 1450.0};
        double last = MotorStart::NoLoadVoltage;
        for (int metres = 0; metres <= 2000; metres += 25) {
            const double r = 0.32 * metres / 1000.0;
            const double x = 0.08 * metres / 1000.0;
            const std::optional<double> u = MotorStart::MotorStartVoltage(plate, r, x, MotorStart::NoLoadVoltage);
            QVERIFY(u && std::isfinite(*u));
            QVERIFY2(*u <= last, qPrintable(QString::number(metres)));
            last = *u;
            const std::optional<double> section =
                MotorStart::SectionVoltage(1.0, MotorStart::SectionImpedance(r, x), 300.0, 200.0);
            QVERIFY(section && *section <= 1.0);
        }
        double previous = 1.0;
        for (int metres = 0; metres <= 2000; metres += 25) {
            const double z = MotorStart::SectionImpedance(0.32 * metres / 1000.0, 0.08 * metres / 1000.0);
            const double u = *MotorStart::SectionVoltage(1.0, z, 300.0, 200.0);
            QVERIFY(u <= previous);
            previous = u;
        }
    }

    void mainSection()
    {
        const int main = mainShield(6);
        m_->InFider(main, 1, {{"TableName", "ElWire"}, {"idWireTable", 1}, {"LengthRoute", 50.0}});
        // Section 0: own motors 120 + 80 = 200 A.
        const int f1 = motorFider(main, 0, 0, {{"KEngineMechanism", 1.8}, {"LossVoltage", 1.0}},
                                  {{"StartItseftEngine", true}, {"I_StartEngine", 120.0}});
        const int f2 = motorFider(main, 1, 0, {{"KEngineMechanism", 1.9}, {"LossVoltage", 1.0}},
                                  {{"StartItseftEngine", true}, {"I_StartEngine", 80.0}});
        // 3.6 % is above the disposable 3.523236 %.
        const int f3 = motorFider(main, 2, 0, {{"KEngineMechanism", 0.5}, {"LossVoltage", 3.6}},
                                  {{"I_StartEngine", 50.0}, {"PossibilityStartItseftEngine", true}});
        const int f4 = motorFider(main, 3, 0,
                                  {{"KEngineMechanism", 0.5}, {"LossVoltage", 1.0}, {"StartItseftEngine", false},
                                   {"PossibilityStartItseftEngine", true}},
                                  {{"I_StartEngine", 40.0}});
        // Neither counted nor written: a lighting group, a motor of section 1.
        const int lamp = m_->Row({{"Type", 5}, {"StartItseftEngine", true}, {"I_StartEngine", 500.0}});
        const int f5 = m_->OutFider(main, 4, {{"ParentInFiderIndex", 0}, {"idConnectionToFider", lamp},
                                              {"StartItseftEngine", true}, {"PossibilityStartItseftEngine", true}});
        const int f6 = motorFider(main, 5, 1, {{"KEngineMechanism", 9.0}, {"PossibilityStartItseftEngine", true}},
                                  {{"StartItseftEngine", true}, {"I_StartEngine", 1000.0}});

        QCOMPARE(SelfStart::SumSelfStartCurrents(main, 0), 200.0);
        QCOMPARE(cursor(), qMakePair(main, QStringLiteral("id")));
        QCOMPARE(SelfStart::SumSelfStartCurrents(main, 1), 1000.0);

        const double u = SelfStart::MainSectionStartVoltage(main, 0, 200.0);
        QVERIFY2(near(u, kMainVoltage, 1e-6), qPrintable(QString::number(u, 'g', 10)));
        QCOMPARE(cursor(), qMakePair(main, QStringLiteral("id")));

        SelfStart::MarkSelfStartPossibility(main, 0, u);
        QCOMPARE(cursor(), qMakePair(main, QStringLiteral("id")));
        QCOMPARE(flag(f1, "PossibilityStartItseftEngine"), true);
        QCOMPARE(flag(f2, "PossibilityStartItseftEngine"), false);
        QCOMPARE(flag(f3, "PossibilityStartItseftEngine"), false);  // loss above the disposable
        QCOMPARE(flag(f4, "PossibilityStartItseftEngine"), false);  // self-start not wanted
        QCOMPARE(flag(f5, "PossibilityStartItseftEngine"), true);   // not a motor: not written
        QCOMPARE(flag(f6, "PossibilityStartItseftEngine"), true);   // other section: not written

        // At 3.5 % the feeder is within the disposable loss.
        m_->Set(f3, {{"LossVoltage", 3.5}});
        SelfStart::MarkSelfStartPossibility(main, 0, u);
        QCOMPARE(flag(f3, "PossibilityStartItseftEngine"), true);
        // Guards a refused line's null loss read as 0, which promised the start.
        m_->Set(f3, {{"LossVoltage", QVariant()}});
        SelfStart::MarkSelfStartPossibility(main, 0, u);
        QCOMPARE(flag(f3, "PossibilityStartItseftEngine"), false);

        // The whole walk gives the same verdicts.
        m_->Set(f1, {{"PossibilityStartItseftEngine", false}});
        m_->Set(f2, {{"PossibilityStartItseftEngine", true}});
        SelfStart::CalcEngineStart();
        QCOMPARE(flag(f1, "PossibilityStartItseftEngine"), true);
        QCOMPARE(flag(f2, "PossibilityStartItseftEngine"), false);
        QCOMPARE(flag(f5, "PossibilityStartItseftEngine"), true);
    }

    // The start current passes the transformer: the smaller it is, the less
    // voltage is left, and never more than the no-load voltage. Guards the
    // fault where the start path held the input cable alone, so that a small
    // transformer promised the most voltage.
    // Section 0 at 100 kW, cos 0.9 (tan 0.484322), input loss 1 %, all 300 A its own
    // (M = 0: u = uup/(Z·300 + 1)); input 50 m: R 0.016, X 0.004 Ω.
    //   1000 kV·A: β 0.1; ΔUт = (1.08 + 0.484322·5.392921)·0.1 = 0.369191 %;
    //     uup = 1.0526316 − 0.01·1.369191 = 1.038940;
    //     Z = √3·(0.017728·0.35 + 0.012628674·0.94)/380 = 8.238980e-5;
    //     u = 1.038940/(0.02471694 + 1) = 1.013880.
    //   160 kV·A: β 0.625; ua 1.65625, ur √(20.25 − 2.743164) = 4.184117;
    //     ΔUт = (1.65625 + 0.484322·4.184117)·0.625 = 2.301694 %; uup = 1.019615;
    //     R = 0.0325625, X = 0.045841171 Ω: Z = √3·(0.011396875 + 0.043090701)/380 = 2.483559e-4;
    //     u = 1.019615/(0.07450678 + 1) = 0.948914 (the cable alone gave 1.006730).
    void smallerTransformerLeavesLessVoltage_data()
    {
        QTest::addColumn<int>("transformer");
        QTest::addColumn<double>("voltage");
        QTest::newRow("1000 kV·A") << 1 << 1.013880;
        QTest::newRow("160 kV·A") << 2 << 0.948914;
    }

    void smallerTransformerLeavesLessVoltage()
    {
        QFETCH(int, transformer);
        QFETCH(double, voltage);
        const int main = mainShield(0);
        m_->Table.SetIndexFieldNames(QStringLiteral("Parent;IndexInFider"));
        QVERIFY(m_->Table.FindKey({main, 0}));
        const int input = m_->Table.FieldByName(QStringLiteral("id"))->AsInteger();
        m_->Set(input, {{"Pp", 100.0}});
        m_->Table.SetIndexFieldNames(QStringLiteral("IndexTransformer"));
        QVERIFY(m_->Table.FindKey({0}));
        m_->Set(m_->Table.FieldByName(QStringLiteral("id"))->AsInteger(), {{"idTransformerTable", transformer}});
        const double u = SelfStart::MainSectionStartVoltage(main, 0, 300.0);
        QVERIFY2(near(u, voltage, 1e-6), qPrintable(QString::number(u, 'f', 7)));
        QVERIFY(u < MotorStart::NoLoadVoltage);
        QCOMPARE(cursor(), qMakePair(main, QStringLiteral("id")));
    }

    // The direct start adds the system's reactance to the path sums (which
    // hold the transformer): at 10 MVA xc = 380²/(10·1000) = 14.44 mΩ, and
    // the worked example's motor (R 50, X 20 mΩ) sees X 34.44 mΩ:
    //   Z = √3·(0.05·0.422865 + 0.03444·0.906193)/380 = 2.386242e-4;
    //   u = 1.0226316/(2.386242e-4·15.234052·7 + 1) = 1.0226316/1.0254464 = 0.997255;
    //   u²·mK/1.1 = 1.808214: Kmech 1.80 starts, 1.82 no longer does (1.830855 without the system).
    void directStartSeesTheSystem()
    {
        QVERIFY(SelfStart::CheckEngineSelfStart(1, 1.82, 20.0, 50.0, 3.0));
        m_->Shield(1, 0, {{"MainShield", true}, {"Skz_Max", 10.0}, {"Skz_Min", 10.0}});
        const int other = m_->Row({{"Type", 7}});
        // The caller's row and index stay where they were.
        m_->Table.SetIndexFieldNames(QStringLiteral("id"));
        QVERIFY(m_->Table.FindKey({other}));
        m_->Table.SetIndexFieldNames(QStringLiteral("Type"));
        QVERIFY(!SelfStart::CheckEngineSelfStart(1, 1.82, 20.0, 50.0, 3.0));
        QCOMPARE(cursor(), qMakePair(other, QStringLiteral("Type")));
        QVERIFY(SelfStart::CheckEngineSelfStart(1, 1.80, 20.0, 50.0, 3.0));
    }

    // Section 1 has no transformer row: uup = 1.0526316 − 0.01·2 = 1.0326316;
    // own 100 A, Iin 100 A: u = 1.0326316/(Z·100 + 1) = 1.0326316/1.0042663 = 1.028245.
    void mainSectionWithoutTransformer()
    {
        const int main = mainShield(0);
        const int input = m_->InFider(main, 1, {{"TableName", "ElWire"}, {"idWireTable", 1}, {"LengthRoute", 50.0},
                                                {"I_StartEngine", 100.0}, {"LossVoltage", 2.0}});
        QVERIFY(near(SelfStart::MainSectionStartVoltage(main, 1, 100.0), 1.028245, 1e-6));
        QCOMPARE(cursor(), qMakePair(main, QStringLiteral("id")));
        // Guards an input whose loss was refused (null) read as 0: the
        // voltage of a loss of 0 instead of none known.
        m_->Set(input, {{"LossVoltage", QVariant()}});
        QCOMPARE(SelfStart::MainSectionStartVoltage(main, 1, 100.0), 0.0);
    }

    void badTransformerData_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<double>("cos");
        QTest::newRow("uk below ua") << R"(UPDATE "ElTransformer" SET "KzPower" = 1)" << 0.9;
        QTest::newRow("rated power 0") << R"(UPDATE "ElTransformer" SET "Power" = 0)" << 0.9;
        // Guards an empty value read as 0: no ΔPк gave R1 = 0 and a start
        // promised on too high a voltage; R1 without X1 took X1 as 0.
        QTest::newRow("short-circuit losses empty") << R"(UPDATE "ElTransformer" SET "LossShortCircuit" = NULL)" << 0.9;
        QTest::newRow("short-circuit voltage empty") << R"(UPDATE "ElTransformer" SET "KzPower" = NULL)" << 0.9;
        QTest::newRow("rated power empty") << R"(UPDATE "ElTransformer" SET "Power" = NULL)" << 0.9;
        QTest::newRow("R1 given, X1 empty") << R"(UPDATE "ElTransformer" SET "ActiveResistanceDirect" = 1.728)" << 0.9;
        QTest::newRow("cos 0") << QString() << 0.0;
        QTest::newRow("cos above 1") << QString() << 1.2;
    }

    // Bad transformer data is read quietly: the section voltage is 0 and no
    // motor of the section is promised a start.
    void badTransformerData()
    {
        QFETCH(QString, sql);
        QFETCH(double, cos);
        if (!sql.isEmpty())
            base_->Sql(sql.toUtf8().constData());
        const int main = mainShield(1);
        const int f1 = motorFider(main, 0, 0, {{"KEngineMechanism", 0.1}, {"LossVoltage", 0.0},
                                               {"PossibilityStartItseftEngine", true}},
                                  {{"StartItseftEngine", true}, {"I_StartEngine", 200.0}});
        m_->Table.SetIndexFieldNames(QStringLiteral("Parent;IndexInFider"));
        QVERIFY(m_->Table.FindKey({main, 0}));
        m_->Set(m_->Table.FieldByName(QStringLiteral("id"))->AsInteger(), {{"CosMain", cos}});
        QCOMPARE(SelfStart::MainSectionStartVoltage(main, 0, 200.0), 0.0);
        SelfStart::CalcEngineStart();
        QCOMPARE(flag(f1, "PossibilityStartItseftEngine"), false);
    }

    void sectionVoltage_data()
    {
        QTest::addColumn<QVariantMap>("input");
        QTest::addColumn<double>("own");
        QTest::addColumn<double>("expected");
        const QVariantMap line{{"TableName", "ElWire"}, {"idWireTable", 1}, {"LengthRoute", 50.0}};
        auto with = [line](double inputCurrent) {
            QVariantMap v = line;
            v.insert("I_StartEngine", inputCurrent);
            return v;
        };
        // Iin = Iown: u = 1/(Z·200 + 1) = 1/1.0085326 = 0.991540.
        QTest::newRow("no motors further down") << with(200.0) << 200.0 << 0.9915396;
        // Stale currents, Iin below Iown: M counts as 0, as above.
        QTest::newRow("input current below own") << with(100.0) << 200.0 << 0.9915396;
        // M = 100: u = 1/(Z·(200 + 99.575181) + 1) = 1/1.0127809 = 0.987380.
        QTest::newRow("motors further down") << with(300.0) << 200.0 << 0.9873805;
        // Each of these gives 0: no impedance known promises no voltage.
        QVariantMap noTable = with(200.0);
        noTable.insert("TableName", "");
        QTest::newRow("input names no table") << noTable << 200.0 << 0.0;
        QVariantMap device = with(200.0);
        device.insert("TableName", "ElAutomat");
        QTest::newRow("input names a device table") << device << 200.0 << 0.0;
        QVariantMap missing = with(200.0);
        missing.insert("idWireTable", 99);
        QTest::newRow("cable record missing") << missing << 200.0 << 0.0;
        QVariantMap notGiven = with(200.0);
        notGiven.insert("idWireTable", 2);
        QTest::newRow("resistance -1") << notGiven << 200.0 << 0.0;
        QVariantMap negative = with(200.0);
        negative.insert("LengthRoute", -50.0);
        QTest::newRow("negative length") << negative << 200.0 << 0.0;
    }

    void sectionVoltage()
    {
        QFETCH(QVariantMap, input);
        QFETCH(double, own);
        QFETCH(double, expected);
        const int main = mainShield(1);
        const int board = m_->Shield(1, 2);
        m_->OutFider(main, 0, {{"ParentInFiderIndex", 0}, {"idChild", board}});
        m_->InFider(board, 0, input);
        const int motor = motorFider(board, 0, 0, {{"KEngineMechanism", 0.1}, {"LossVoltage", 0.0}},
                                     {{"StartItseftEngine", true}, {"I_StartEngine", own}});
        const int other = motorFider(board, 1, 0, {{"KEngineMechanism", 1.0}, {"LossVoltage", 2.0}},
                                     {{"StartItseftEngine", false}, {"I_StartEngine", 0.0}});

        const double u = SelfStart::SectionStartVoltage(board, 0, 1.0, own);
        QVERIFY2(near(u, expected, 1e-6), qPrintable(QString::number(u, 'g', 10)));
        QCOMPARE(cursor(), qMakePair(board, QStringLiteral("id")));

        // The feeders below get their verdict: 0 voltage denies every one.
        // The main section's disposable loss is 3.523236 %.
        SelfStart::MarkSelfStartPossibility(board, 0, u);
        QCOMPARE(cursor(), qMakePair(board, QStringLiteral("id")));
        QCOMPARE(flag(motor, "PossibilityStartItseftEngine"), expected > 0.0);
        QCOMPARE(flag(other, "PossibilityStartItseftEngine"), expected > 0.0);
    }

    // A section whose input gives no voltage passes 0 to the boards below.
    void zeroVoltagePassesDown()
    {
        const int main = mainShield(1);
        const int board = m_->Shield(1, 1);
        m_->OutFider(main, 0, {{"ParentInFiderIndex", 0}, {"idChild", board}});
        m_->InFider(board, 0, {{"TableName", ""}, {"I_StartEngine", 10.0}});
        const int below = m_->Shield(1, 1);
        m_->OutFider(board, 0, {{"ParentInFiderIndex", 0}, {"idChild", below}});
        m_->InFider(below, 0, {{"TableName", "ElWire"}, {"idWireTable", 1}, {"LengthRoute", 1.0},
                               {"I_StartEngine", 10.0}});
        const int motor = motorFider(below, 0, 0,
                                     {{"KEngineMechanism", 0.0}, {"LossVoltage", 0.0},
                                      {"PossibilityStartItseftEngine", true}},
                                     {{"StartItseftEngine", true}, {"I_StartEngine", 10.0}});
        QCOMPARE(SelfStart::SectionStartVoltage(below, 0, 0.0, 10.0), 0.0);
        SelfStart::CalcEngineStart();
        QCOMPARE(flag(motor, "PossibilityStartItseftEngine"), false);
    }

    // A motor group whose catalogue record is gone gets false.
    void missingMotorRecord()
    {
        const int main = mainShield(1);
        const int f = motorFider(main, 0, 0,
                                 {{"KEngineMechanism", 0.0}, {"LossVoltage", 0.0},
                                  {"PossibilityStartItseftEngine", true}},
                                 {{"StartItseftEngine", true}, {"I_StartEngine", 10.0}, {"idConsumerTable", 42}});
        SelfStart::MarkSelfStartPossibility(main, 0, 1.0);
        QCOMPARE(cursor(), qMakePair(main, QStringLiteral("id")));
        QCOMPARE(flag(f, "PossibilityStartItseftEngine"), false);
    }
};

QTEST_MAIN(TestMotorStart)
#include "tst_MotorStart.moc"
