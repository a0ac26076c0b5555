#include "model/AEquipment.h"
#include "model/ModelFixture.h"
#include "support/MessageScript.h"
#include "support/ProjectBaseData.h"

#include <QtTest>

#include <memory>

// What switching devices and transformers answer from the project base.
class TestSwitchingDevices : public QObject {
    Q_OBJECT

    std::unique_ptr<ProjectBaseData> base_;
    std::unique_ptr<MessageScript> script_;

private slots:
    void init()
    {
        script_ = std::make_unique<MessageScript>();
        base_ = std::make_unique<ProjectBaseData>();
        QVERIFY(base_->IsValid());
        base_->Sql(R"(
            INSERT INTO "CurrentKratnostScaleKz" ("id", "Scale") VALUES (1, 10);
            INSERT INTO "CurrentScaleKz" ("id", "Scale") VALUES (1, 400);
            INSERT INTO "CurrentTypeScaleKz" ("id", "ScaleType", "Scale") VALUES (1, 'C', 7);
            INSERT INTO "CurrentScale" ("id", "Scale") VALUES (1, '16/20/25'), (2, '16//25'), (3, '16/20/'),
                                                              (4, ''), (5, '0.5/1');
            INSERT INTO "ElAutomat" ("id", "Name", "NominalCurrent", "CurrentChoice", "K_Pic", "ChoiceType",
                                     "CurrentReleaseScale", "CurScale")
                VALUES (1, 'ВА 47-29', 32, 25, 1.2, 0, 1, 1), (2, 'ВА 88', 32, 25, 1.3, 1, 1, 2),
                       (3, 'ВА тип C', 32, 25, 1.1, 2, 1, 3), (4, 'ВА тип ?', 32, 25, 1.1, 3, 1, 4),
                       (5, 'ВА без шкалы', 32, 25, 1.1, 0, 9, 9);
            INSERT INTO "ElKnifeSwitch" ("id", "Name", "NominalCurrent", "CurrentChoice", "K_Pic", "ChoiceType",
                                         "CurrentReleaseScale", "CurScale")
                VALUES (1, 'ВР 32', 100, 80, 1.5, 0, 1, 1);
            INSERT INTO "ElFuze" ("id", "Name", "NominalCurrent", "CurrentChoice", "K_Pic", "ChoiceType",
                                  "CurrentReleaseScale", "CurScale")
                VALUES (1, 'ПН-2', 100, 63, 1.0, 1, 1, 5);
            INSERT INTO "ElUzo" ("id", "Name", "NominalCurrent", "CurrentChoice", "K_Pic", "ChoiceType",
                                 "CurrentReleaseScale", "CurScale")
                VALUES (1, 'ВД1-63', 40, 40, 1.0, 2, 1, 1);
            INSERT INTO "ElTransformer" ("id", "Name", "Power") VALUES (3, 'ТМГ-400', 400);
        )");
    }

    void cleanup()
    {
        base_.reset();
        script_.reset();
    }

    void releaseCurrent_data()
    {
        QTest::addColumn<int>("automat");
        QTest::addColumn<double>("current");
        QTest::newRow("multiple of the setting: 10·25") << 1 << 250.0;
        QTest::newRow("current itself") << 2 << 400.0;
        QTest::newRow("multiple by release type: 7·25") << 3 << 175.0;
        QTest::newRow("ChoiceType 3") << 4 << 0.0;
        QTest::newRow("missing scale record") << 5 << 0.0;
        QTest::newRow("missing device") << 42 << 0.0;
    }

    void releaseCurrent()
    {
        QFETCH(int, automat);
        QFETCH(double, current);
        TEAutomat a;
        a.SafeAutomat = automat;
        QCOMPARE(a.GetReleaseCurrent(), current);
    }

    void deviceAnswers()
    {
        TEAutomat a;
        a.SafeAutomat = 1;
        QCOMPARE(a.GetRowId(), 1);
        QCOMPARE(a.GetNameText(), QStringLiteral("ВА 47-29"));
        QCOMPARE(a.GetNominalCurrent(), 32.0);
        QCOMPARE(a.GetCurrentChoice(), 25.0);
        QCOMPARE(a.GetKPic(), 1.2);

        TEUzo u;
        u.Uzo = 1;
        QCOMPARE(u.GetReleaseCurrent(), 280.0);  // 7·40
        TEFuze f;
        f.SafeFuse = 1;
        QCOMPARE(f.GetReleaseCurrent(), 400.0);
        QCOMPARE(f.GetCurrentChoice(), 63.0);

        // A knife switch has no setting or release, but its scale list fills.
        TEKnifeSwitch k;
        k.KnifeSwitch = 1;
        QCOMPARE(k.GetNameText(), QStringLiteral("ВР 32"));
        QCOMPARE(k.GetCurrentChoice(), 0.0);
        QCOMPARE(k.GetKPic(), 0.0);
        QCOMPARE(k.GetReleaseCurrent(), 0.0);
        QStringList scale;
        k.FillCurrentScale(scale);
        QCOMPARE(scale, QStringList({"16", "20", "25"}));

        TEAutomat missing;
        missing.SafeAutomat = 42;
        QCOMPARE(missing.GetNameText(), QString());
        QCOMPARE(missing.GetNominalCurrent(), 0.0);
        QStringList none{"keep"};
        missing.FillCurrentScale(none);
        QCOMPARE(none, QStringList{"keep"});
        QCOMPARE(script_->Messages(), QStringList());
    }

    void badScaleTextAppendsNothing_data()
    {
        QTest::addColumn<int>("automat");
        QTest::newRow("16//25") << 2;
        QTest::newRow("16/20/") << 3;
        QTest::newRow("empty") << 4;
    }

    void badScaleTextAppendsNothing()
    {
        QFETCH(int, automat);
        script_->Answer(mrOk);
        TEAutomat a;
        a.SafeAutomat = automat;
        QStringList scale{"first"};
        a.FillCurrentScale(scale);
        QCOMPARE(scale, QStringList{"first"});
        QCOMPARE(script_->Messages(), QStringList{"|Образец 2/3/4/5"});
    }

    void scaleValuesInTheUsersFormat()
    {
        TEFuze f;
        f.SafeFuse = 1;
        QStringList scale;
        f.FillCurrentScale(scale);
        QCOMPARE(scale, QStringList({FormatReal(0.5), "1"}));
    }

    void transformerAnswers()
    {
        ModelFixture m;
        TETransformer t;
        t.RowId = 77;
        t.SetRowId(3);
        QCOMPARE(t.GetRowId(), 77);
        QCOMPARE(t.GetPower(), 400.0);
        t.SetRowId(9);
        QCOMPARE(t.GetPower(), 0.0);
        // No main switchboard row: no system powers.
        m.Shield(1, 1, {{"MainShield", false}, {"Skz_Max", 300}});
        QCOMPARE(t.GetSkzMax(), 0.0);
        QCOMPARE(t.GetSkzMin(), 0.0);
        m.Shield(1, 1, {{"MainShield", true}, {"Skz_Max", 250}, {"Skz_Min", 150}});
        QCOMPARE(t.GetSkzMax(), 250.0);
        QCOMPARE(t.GetSkzMin(), 150.0);
    }
};

QTEST_MAIN(TestSwitchingDevices)
#include "tst_SwitchingDevices.moc"
