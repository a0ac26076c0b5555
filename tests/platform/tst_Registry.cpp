#include "platform/Registry.h"
#include "platform/SafeFile.h"
#include "support/MessageScript.h"
#include "support/SmallDisk.h"
#include "support/TestRuntime.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QtTest>

#include <cerrno>
#include <functional>

namespace {

const QString kFiles = QStringLiteral("Software\\Kelvora12\\Files1");

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Everything but the store's file in its folder (staged files left over).
QStringList besideTheStore(const QString& store)
{
    QStringList names = QFileInfo(store).dir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    names.removeAll(QFileInfo(store).fileName());
    return names;
}

void putBack(const QString& path, const QByteArray& bytes)
{
    QFile::remove(path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A store holding a list of two projects.
void seedList()
{
    TRegistry reg;
    reg.WriteKey(kFiles, {{"0", "/p/а.kvr"}, {"1", "/p/b.kvr"}}, true);
}

}  // namespace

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
        // A directory at the store's own name is a store that cannot be
        // read, left unwritten: fullDiskAndUnreadableStoreKeepTheStore.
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

        auto expectFailure = [&](const std::function<void()>& write, const QString& what) {
            try {
                write();
                QFAIL(qPrintable("no failure: " + what));
            } catch (const ERegistryException& e) {
                QVERIFY2(e.Message().startsWith(QStringLiteral("Не удалось сохранить настройки программы (%1)").arg(what)),
                         qPrintable(e.Message()));
                QVERIFY2(e.Message().contains(store) || e.Message().contains(runtime.Path(".registry")),
                         qPrintable(e.Message()));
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

    // Guards: a write of the store failing (full disk, I/O error) at any of
    // its steps putting an empty or half store in place without a word;
    // the recent list's rewrite (a replacing write) emptying the store.
    void failedWriteLeavesThePreviousStore_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("replace");
        QTest::newRow("disk full, a value") << ENOSPC << QStringLiteral("нет места на диске") << false;
        QTest::newRow("input-output error, a value") << EIO << QStringLiteral("ошибка ввода-вывода") << false;
        QTest::newRow("disk full, the list rewritten") << ENOSPC << QStringLiteral("нет места на диске") << true;
        QTest::newRow("input-output error, the list rewritten") << EIO << QStringLiteral("ошибка ввода-вывода") << true;
    }
    void failedWriteLeavesThePreviousStore()
    {
        QFETCH(int, error);
        QFETCH(QString, reason);
        QFETCH(bool, replace);
        TestRuntime runtime;
        seedList();
        const QString store = TRegistry::StoreFile();
        const QByteArray before = bytesOf(store);
        QVERIFY(before.contains("b.kvr"));
        auto change = [replace] {
            TRegistry reg;
            if (replace) {
                reg.WriteKey(kFiles, {{"0", "/p/b.kvr"}}, true);
            } else {
                QVERIFY(reg.OpenKey(kFiles, false));
                reg.WriteString("2", "/p/c.kvr");
            }
        };
        SafeFile::SetFaultPlan({});
        change();
        const int calls = SafeFile::CallCount();
        QVERIFY(calls >= 4);  // staged file created, written, synced, renamed
        putBack(store, before);

        int failed = 0;
        for (int n = 1; n <= calls; ++n) {
            const QString at = QStringLiteral("call %1 of %2").arg(n).arg(calls);
            SafeFile::SetFaultPlan({n, error});
            bool threw = false;
            try {
                change();
            } catch (const ERegistryException& e) {
                threw = true;
                QVERIFY2(e.Message().contains(reason) && e.Message().contains(store), qPrintable(at + ": " + e.Message()));
                QVERIFY2(e.Message().contains(QStringLiteral("Прежние настройки остались")), qPrintable(e.Message()));
            }
            SafeFile::SetFaultPlan({});
            if (!threw) {
                // Past the rename: the new store stands whole.
                QVERIFY2(bytesOf(store) != before, qPrintable(at));
                putBack(store, before);
                continue;
            }
            ++failed;
            QVERIFY2(bytesOf(store) == before, qPrintable(at));
            QVERIFY2(besideTheStore(store).isEmpty(), qPrintable(at + ": " + besideTheStore(store).join(',')));
            TRegistry reg;
            QVERIFY2(reg.OpenKey(kFiles, false) && reg.ReadString("1") == QLatin1String("/p/b.kvr"), qPrintable(at));
        }
        QVERIFY(failed >= 4);
    }

    // Guards: the store on a real full file system put in place empty (the
    // settings' own writer let its failed last write pass), and a store
    // that cannot be read being written over.
    void fullDiskAndUnreadableStoreKeepTheStore()
    {
        TestRuntime runtime;
        SmallDisk disk(64);
        if (!disk.Mounted())
            QSKIP(qPrintable(disk.WhyNot()));
        TRegistry::UseStoreFile(disk.Path(QStringLiteral("settings/registry.ini")));
        seedList();
        const QString store = TRegistry::StoreFile();
        const QByteArray before = bytesOf(store);
        disk.Fill();
        try {
            TRegistry reg;
            QVERIFY(reg.OpenKey(kFiles, false));
            reg.WriteString("2", QString(3000, 'x'));
            QFAIL("the full disk took the write");
        } catch (const ERegistryException& e) {
            QVERIFY2(e.Message().contains(QStringLiteral("нет места на диске")), qPrintable(e.Message()));
        }
        QCOMPARE(bytesOf(store), before);
        QCOMPARE(besideTheStore(store), QStringList());
        disk.Free();
        {
            TRegistry reg;
            QVERIFY(reg.OpenKey(kFiles, false));
            reg.WriteString("2", "/p/c.kvr");
            QCOMPARE(TRegistry().KeyHolds(kFiles, {"0", "1", "2"}), true);
        }

        // A store that cannot be read (here: not a file at all) is not
        // replaced by one holding only the change: the user is told once.
        QVERIFY(QFile::remove(store));
        QVERIFY(QDir().mkpath(store));
        {
            MessageScript told;
            told.Answer(1);
            TRegistry reg;
            reg.WriteKey(kFiles, {{"0", "/p/a.kvr"}}, false);
            reg.WriteKey(kFiles, {{"1", "/p/b.kvr"}}, false);
            QCOMPARE(told.Messages().size(), 1);
            QVERIFY2(told.Messages()[0].contains(store), qPrintable(told.Messages()[0]));
        }
        QVERIFY(QFileInfo(store).isDir());
        TRegistry::UseStoreFile(runtime.Path(".registry/registry.ini"));
    }

    // Guards: one failed read of the store taken as an empty store, and
    // the next change then written over the user's settings.
    void failedReadLeavesTheStoreUnwritten_data()
    {
        QTest::addColumn<int>("error");     // the read fails with it
        QTest::addColumn<bool>("cut");      // the read ends short
        QTest::addColumn<QByteArray>("tail");  // bytes after the store's own
        QTest::newRow("read error") << EIO << false << QByteArray();
        QTest::newRow("short read") << 0 << true << QByteArray();
        QTest::newRow("line cut short") << 0 << false << QByteArray("[Software\\Kelvora12\\Fil");
        QTest::newRow("zeros") << 0 << false << QByteArray(64, '\0');
    }

    void failedReadLeavesTheStoreUnwritten()
    {
        QFETCH(int, error);
        QFETCH(bool, cut);
        QFETCH(QByteArray, tail);
        TestRuntime runtime;
        seedList();
        const QString store = TRegistry::StoreFile();
        if (!tail.isEmpty())
            putBack(store, bytesOf(store) + tail);
        const QByteArray before = bytesOf(store);
        MessageScript told;
        told.Answer(1);
        SafeFile::SetReadFault({store, 1, error, cut});
        TRegistry reg;
        reg.OpenKey(kFiles, false);
        SafeFile::SetReadFault({});
        // Every change of the run after it is left unwritten.
        reg.WriteKey(kFiles, {{"0", "/p/other.kvr"}}, true);
        reg.WriteKey(QStringLiteral("Software\\StartKelvora12\\Start1"), {{"FirstStart", "1"}}, false);
        QVERIFY(TRegistry::StoreUnreadable());
        QCOMPARE(bytesOf(store), before);
        QCOMPARE(besideTheStore(store), QStringList());
        QCOMPARE(told.Messages().size(), 1);
        QVERIFY2(told.Messages()[0].contains(store), qPrintable(told.Messages()[0]));
        // The next run reads it again.
        TRegistry::UseStoreFile(store);
        if (tail.isEmpty())
            QVERIFY(TRegistry().KeyHolds(kFiles, {"0", "1"}));
    }

    // Guards: a store Qt's settings read refused as damaged (and then a
    // warning at every start, the store never written again): a UTF-8
    // byte-order mark, a stray line of text, "\r\n" line ends. Qt's
    // settings read each, and so does the store; a change writes it again.
    void storeReadsWhatQtSettingsRead_data()
    {
        QTest::addColumn<QString>("form");
        QTest::newRow("byte-order mark") << "mark";
        QTest::newRow("stray line") << "stray";
        QTest::newRow("CR LF line ends") << "crlf";
    }

    void storeReadsWhatQtSettingsRead()
    {
        QFETCH(QString, form);
        TestRuntime runtime;
        seedList();
        const QString store = TRegistry::StoreFile();
        QByteArray bytes = bytesOf(store);
        if (form == "mark")
            bytes.prepend("\xEF\xBB\xBF");
        else if (form == "stray")
            bytes.insert(bytes.indexOf('\n') + 1, "written by hand\n");
        else
            bytes.replace("\n", "\r\n");
        putBack(store, bytes);
        {
            QSettings qt(store, QSettings::IniFormat);
            QVERIFY(qt.childGroups().contains("Software"));
        }
        MessageScript told;
        {
            TRegistry reg;
            QVERIFY(reg.OpenKey(kFiles, false));
            QVERIFY(reg.KeyHolds(kFiles, {"0", "1"}));
            reg.WriteString("2", "/p/c.kvr");
        }
        QCOMPARE(told.Messages(), QStringList());
        QVERIFY(!TRegistry::StoreUnreadable());
        QVERIFY(TRegistry().KeyHolds(kFiles, {"0", "1", "2"}));
        QVERIFY(!bytesOf(store).contains("written by hand"));
    }

    // Guards: the store written in a dialect that Qt's settings (which
    // wrote the stores of earlier versions) read otherwise, or the other
    // way round. Values a path or a text may hold.
    void storeIsReadAndWrittenInTheSettingsDialect()
    {
        TestRuntime runtime;
        const QStringList values{"/p/Проект 1/Проект 1.kvr", " leading and trailing ", "a;b,c=d", "@at", "back\\slash",
                                 "quote\"d", "tab\there", "line\nbreak", "100%", "x\x01" "1f", QString()};
        const QString store = TRegistry::StoreFile();
        {
            TRegistry reg;
            QVERIFY(reg.OpenKey("Software\\Kelvora12\\Группа 1", true));
            for (int i = 0; i < values.size(); ++i)
                reg.WriteString(QString::number(i), values[i]);
        }
        {
            QSettings qt(store, QSettings::IniFormat);
            for (int i = 0; i < values.size(); ++i)
                QCOMPARE(qt.value(QStringLiteral("Software/Kelvora12/Группа 1/%1").arg(i)).toString(), values[i]);
        }
        const QString other = runtime.Path(QStringLiteral("qt.ini"));
        {
            QSettings qt(other, QSettings::IniFormat);
            qt.setValue(QStringLiteral("Software/Kelvora12/Files1/.key"), true);
            for (int i = 0; i < values.size(); ++i)
                qt.setValue(QStringLiteral("Software/Kelvora12/Files1/%1").arg(i), values[i]);
            qt.setValue(QStringLiteral("Software/StartKelvora12/Start1/.key"), true);
            qt.setValue(QStringLiteral("Software/StartKelvora12/Start1/FirstStart"), 1);
            qt.sync();
            QCOMPARE(qt.status(), QSettings::NoError);
        }
        TRegistry::UseStoreFile(other);
        TRegistry reg;
        QVERIFY(reg.OpenKey("Software\\StartKelvora12\\Start1", false));
        QVERIFY(reg.ReadBool("FirstStart"));
        QVERIFY(reg.OpenKey(kFiles, false));
        QCOMPARE(reg.GetValueNames().size(), values.size());
        for (int i = 0; i < values.size(); ++i)
            QCOMPARE(reg.ReadString(QString::number(i)), values[i]);
        TRegistry::UseStoreFile(runtime.Path(".registry/registry.ini"));
    }
};

QTEST_MAIN(TestRegistry)
#include "tst_Registry.moc"
