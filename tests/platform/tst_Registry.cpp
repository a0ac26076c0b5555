#include "platform/Registry.h"
#include "support/TestRuntime.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <functional>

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

    // Writes of a store whose file could not take them were once lost
    // without a word. The failures are ones root meets too.
    void failedWriteThrowsNamingTheFile_data()
    {
        QTest::addColumn<QString>("blocked");  // a directory where the store's file goes, or a file where its folder goes
        QTest::addColumn<bool>("folderIsAFile");
        QTest::newRow("the store's file is a directory") << ".registry/registry.ini" << false;
        QTest::newRow("the store's folder is a file") << ".registry" << true;
    }
    void failedWriteThrowsNamingTheFile()
    {
        QFETCH(QString, blocked);
        QFETCH(bool, folderIsAFile);
        TestRuntime runtime;
        const QString store = runtime.Path(".registry/registry.ini");
        TRegistry reg;
        QVERIFY(reg.OpenKey("Software\\Kelvora12\\Files1", true));
        reg.WriteString("0", "/p/a.kvr");
        QVERIFY(QFile::remove(store));
        if (folderIsAFile) {
            QVERIFY(QDir(runtime.Path(blocked)).removeRecursively());
            QFile file(runtime.Path(blocked));
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else {
            QVERIFY(QDir().mkpath(runtime.Path(blocked)));
        }

        const QString because = QStringLiteral("файл настроек «%1» недоступен для записи или на диске нет места.").arg(store);
        auto expectFailure = [&](const std::function<void()>& write, const QString& what) {
            try {
                write();
                QFAIL(qPrintable("no failure: " + what));
            } catch (const ERegistryException& e) {
                QCOMPARE(e.Message(), QStringLiteral("Не удалось сохранить настройки программы (%1): %2").arg(what, because));
            }
        };
        expectFailure([&] { reg.WriteString("1", "/p/b.kvr"); },
                      QStringLiteral("значение «1» раздела «Software\\Kelvora12\\Files1»"));
        expectFailure([&] { reg.WriteBool("Flag", true); },
                      QStringLiteral("значение «Flag» раздела «Software\\Kelvora12\\Files1»"));
        TRegistry other;
        expectFailure([&] { other.OpenKey("Software\\StartKelvora12\\Start1", true); },
                      QStringLiteral("раздел «Software\\StartKelvora12\\Start1»"));
    }

    // Guards: a key written value by value being read half written after a
    // crash between its writes: the key and all its values are one write of
    // the store's file (which the store writes beside it and renames).
    void writeKeyIsOneWrite()
    {
        TestRuntime runtime;
        const QString key = QStringLiteral("Software\\StartKelvora12\\Base1");
        TRegistry reg;
        TRegistry::EndAfterWrite(0);
        reg.WriteKey(key, {{"0", "/b/Old.mdb"}, {"1", "Old"}, {"2", "extra"}}, false);
        QCOMPARE(TRegistry::WritesMade(), 1);
        QVERIFY(reg.KeyHolds(key, {"0", "1"}));
        reg.WriteKey(key, {{"0", "/b/New.mdb"}, {"1", ""}}, true);
        QCOMPARE(TRegistry::WritesMade(), 2);
        QVERIFY(reg.OpenKey(key, false));
        QStringList names = reg.GetValueNames();
        names.sort();
        QCOMPARE(names, QStringList({"0", "1"}));
        QCOMPARE(reg.ReadString("0"), QStringLiteral("/b/New.mdb"));
        // An empty value does not make the key whole.
        QVERIFY(!reg.KeyHolds(key, {"0", "1"}));
        QVERIFY(reg.KeyHolds(key, {"0"}));
    }
};

QTEST_MAIN(TestRegistry)
#include "tst_Registry.moc"
