#include "editing/EquipmentForm.h"
#include "data/OpenProject.h"
#include "model/AEquipment.h"
#include "model/ModelFixture.h"
#include "support/ShellHosts.h"

#include <QtTest>

// The Equipment object as the program creates it: its state after
// construction, the result trees it owns, and the calculation method the
// network model takes, the open project's, asked while the object exists.
class TestEquipmentObject : public QObject {
    Q_OBJECT
private slots:
    // The model asks the Equipment object through the shell's host.
    void initTestCase() { InstallShellHosts(); }

    void equipmentStartsWithTheSpMethod()
    {
        TEquipment equipment;
        QVERIFY(OpenProject().IsSp());
        QVERIFY(!OpenProject().IsRtm());
        QVERIFY(!equipment.SpResults);
        QVERIFY(!equipment.RtmResults);
        QVERIFY(equipment.F20290Cells.isEmpty());
        QCOMPARE(equipment.CurrentShieldId, 0);
        QCOMPARE(equipment.ChosenFiderId, 0);
        QVERIFY(equipment.ChosenFiderName.isEmpty());
        QVERIFY(!equipment.ShieldPlaced);
        QCOMPARE(equipment.Caption(), QStringLiteral("Оборудование"));
    }

    // A result tree is freed through the function of the calculation that built it.
    void equipmentFreesItsResultTrees()
    {
        static int freed = 0;
        freed = 0;
        {
            TEquipment equipment;
            equipment.SpResults = TResultTree<SpList>(new QList<SpList*>, [](QList<SpList*>* list) {
                ++freed;
                delete list;
            });
        }
        QCOMPARE(freed, 1);
    }

    // The model asks the program's host, which reads the open project's
    // switches when asked while the Equipment object exists: a switch
    // changed after the build is the model's at once (no copy kept).
    void calcMethodFollowsTheEquipmentObject()
    {
        ModelFixture m;
        BuildNetworkModel();
        QCOMPARE(NetworkRoot->CalcMethod(), 1);
        TEquipment equipment;
        Equipment = &equipment;
        OpenProject().Method.Sp = false;
        OpenProject().Method.Rtm = true;
        QCOMPARE(NetworkRoot->CalcMethod(), 0);
        BuildNetworkModel();  // replaces the model left from before
        QCOMPARE(NetworkRoot->CalcMethod(), 0);
        Equipment = nullptr;
        QCOMPARE(NetworkRoot->CalcMethod(), 1);  // no switch to ask: SP
        OpenProject().Method = TCalcMethodSwitches{true, false};
    }
};

QTEST_MAIN(TestEquipmentObject)
#include "tst_EquipmentObject.moc"
