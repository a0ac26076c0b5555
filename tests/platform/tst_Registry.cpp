#include "platform/Registry.h"
#include "support/TestRuntime.h"

#include <QtTest>

class TestRegistry : public QObject {
    Q_OBJECT
private slots:
    void openWithoutCreatingFailsOnAMissingKey()
    {
        TestRuntime runtime;
        TRegistry reg;
        QVERIFY(!reg.OpenKey("Software\\StartKelvora12\\Start1", false));
        QVERIFY(reg.OpenKey("Software\\StartKelvora12\\Start1", true));
        QVERIFY(!reg.ReadBool("FirstStart"));
        reg.WriteBool("FirstStart", true);
        TRegistry again;
        QVERIFY(again.OpenKey("Software\\StartKelvora12\\Start1", false));
        QVERIFY(again.ReadBool("FirstStart"));
        QVERIFY(again.KeyExists("Software\\StartKelvora12"));
    }

    void emptyKeyExistsAndListsNoValues()
    {
        TestRuntime runtime;
        TRegistry reg;
        QVERIFY(reg.OpenKey("Software\\Kelvora12\\Files1", true));
        QVERIFY(reg.GetValueNames().isEmpty());
        QVERIFY(reg.KeyExists("Software\\Kelvora12\\Files1"));
        QCOMPARE(reg.ReadString("0"), QString());
    }

    void deleteKeyRemovesSubkeysAndValues()
    {
        TestRuntime runtime;
        TRegistry reg;
        QVERIFY(reg.OpenKey("Software\\Kelvora12\\Files1", true));
        reg.WriteString("0", "/p/а.kvr");
        reg.WriteString("1", "/p/b.kvr");
        QCOMPARE(reg.GetValueNames().size(), 2);
        QVERIFY(reg.DeleteValue("0"));
        QCOMPARE(reg.GetValueNames(), QStringList({"1"}));
        QVERIFY(reg.DeleteKey("Software\\Kelvora12"));
        QVERIFY(!reg.KeyExists("Software\\Kelvora12\\Files1"));
        QVERIFY(!reg.OpenKey("Software\\Kelvora12\\Files1", false));
        QVERIFY(reg.OpenKey("Software\\Kelvora12\\Files1", true));
        QVERIFY(reg.GetValueNames().isEmpty());
    }
};

QTEST_MAIN(TestRegistry)
#include "tst_Registry.moc"
