// The normative base as the whole program connects it at start-up.
#include "data/ApplicationBases.h"
#include "data/MainBaseData.h"
#include "normbase/dbBase.h"
#include "platform/Database.h"
#include "widgets/Dialogs.h"
#include "platform/Registry.h"
#include "platform/Table.h"
#include "support/GlobalObjectsFixture.h"

#include <QFile>
#include <QtTest>

class TestBaseStartup : public QObject {
    Q_OBJECT

private slots:
    void programConnectsTheBaseRecordedInBase1()
    {
        Dialogs::Script script;
        QString other;
        GlobalObjectsFixture objects([&](TestRuntime& rt) {
            other = rt.Path("Base/Shop.mdb");
            QVERIFY(QFile::copy(rt.Path("Base/NormaBase.mdb"), other));
            TRegistry r;
            QVERIFY(r.OpenKey("Software\\StartKelvora12\\Start1", true));
            r.WriteBool("FirstStart", true);  // not the first start: the main window keeps Base1
            QVERIFY(r.OpenKey("Software\\StartKelvora12\\Base1", true));
            r.WriteString("0", other);
            r.WriteString("1", "Shop");
        });
        QVERIFY(MainData->NormativeBaseConnected);
        QCOMPARE(MainData->Database1->ConnectedFile(), other);
        for (TTable* t : MainData->BindingOrder()) {
            QVERIFY2(t->Active(), qPrintable(t->Name()));
            QCOMPARE(t->DatabaseName(), QString("Shop"));
        }
        QVERIFY(FormBase->TableExists("ElFider"));
        QVERIFY(!ApplicationData->Database1->Connected());
        QVERIFY(script.Messages().isEmpty());
    }

    void programConnectsTheShippedBaseByDefault()
    {
        Dialogs::Script script;
        GlobalObjectsFixture objects;
        QVERIFY(MainData->NormativeBaseConnected);
        QCOMPARE(MainData->Database1->ConnectedFile(), objects.Runtime.Path("Base/NormaBase.mdb"));
        QCOMPARE(MainData->Database1->DatabaseName(), QString("NormaBase"));
        QVERIFY(script.Messages().isEmpty());
    }
};

QTEST_MAIN(TestBaseStartup)
#include "tst_BaseStartup.moc"
