// The first start of the program writes its settings (the example projects
// as the recent list, the shipped normative base, the first-start flag).
// Cut short at any of those writes, the next start completes it and reaches
// the main window with the base attached.
#include "data/MainBaseData.h"
#include "platform/Database.h"
#include "platform/Registry.h"
#include "platform/SafeFile.h"
#include "widgets/Dialogs.h"
#include "support/GlobalObjectsFixture.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QtTest>

#include <cerrno>

#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString kStart = QStringLiteral("Software\\StartKelvora12\\Start1");
const QString kBase = QStringLiteral("Software\\StartKelvora12\\Base1");
const QString kFiles = QStringLiteral("Software\\Kelvora12\\Files1");

// A start as the program makes it: the global objects, the main window
// shown.
void start()
{
    CreateGlobalObjects();
    Form1->show();
    QApplication::processEvents();
}

void stop()
{
    ClearNetworkModel();
    DestroyGlobalObjects();
}

}  // namespace

class TestFirstStart : public QObject {
    Q_OBJECT
private:
    // A start over the runtime reaches the main window with the shipped
    // base attached and says nothing.
    static void verifyStartsWithTheBase(const TestRuntime& runtime, const QString& at)
    {
        Dialogs::Script script;
        start();
        const QStringList told = script.Messages();
        const bool shown = Form1->isVisible();
        const bool connected = MainData->NormativeBaseConnected;
        const QString file = connected ? MainData->Database1->ConnectedFile() : QString();
        stop();
        QVERIFY2(told.isEmpty(), qPrintable(at + ": " + told.join(';')));
        QVERIFY2(shown, qPrintable(at));
        QVERIFY2(connected, qPrintable(at));
        QCOMPARE(file, runtime.Path(QStringLiteral("Base/NormaBase.mdb")));
    }

    // A start in a child process, which the settings store ends right after
    // its n-th write: whether it ended there.
    static bool startEndsAfterWrite(int n)
    {
        const pid_t child = ::fork();
        if (child == 0) {
            TRegistry::EndAfterWrite(n);
            start();
            ::_exit(1);
        }
        int status = 0;
        const bool ended = ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        TRegistry::EndAfterWrite(0);
        return ended;
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        QApplication::setQuitOnLastWindowClosed(false);
    }

    // Guards: a first start killed between its settings writes leaving the
    // flag set and the base key missing or half written, so that every
    // later start stopped on «Невозможно скопировать базу данных».
    void startCutShortAtEveryWriteCompletesNextTime()
    {
        int writes = 0;
        {
            TestRuntime runtime;
            Dialogs::Script script;
            TRegistry::EndAfterWrite(0);
            start();
            writes = TRegistry::WritesMade();
            stop();
            QCOMPARE(script.Messages(), QStringList());
        }
        QVERIFY(writes >= 3);
        for (int n = 1; n <= writes; ++n) {
            const QString at = QStringLiteral("start cut after write %1 of %2").arg(n).arg(writes);
            TestRuntime runtime;
            QVERIFY2(startEndsAfterWrite(n), qPrintable(at));
            verifyStartsWithTheBase(runtime, at);
            if (QTest::currentTestFailed())
                return;
            // The first start is done: flag set, the examples listed.
            TRegistry reg;
            QVERIFY2(reg.OpenKey(kStart, false) && reg.ReadBool(QStringLiteral("FirstStart")), qPrintable(at));
            QVERIFY2(reg.OpenKey(kFiles, false) && !reg.GetValueNames().isEmpty(), qPrintable(at));
        }
    }

    // Guards: a later start that drops a missing project from the recent
    // list, cut short between its settings writes, leaving the list cut off
    // after its first entries (or with a gap that hid the entries after it).
    void recentListIsRewrittenWhole()
    {
        const auto seed = [](const TestRuntime& runtime) {
            TRegistry reg;
            reg.WriteKey(kStart, {{QStringLiteral("FirstStart"), QStringLiteral("1")}}, true);
            reg.WriteKey(kBase, {{QStringLiteral("0"), runtime.Path(QStringLiteral("Base/NormaBase.mdb"))},
                                 {QStringLiteral("1"), QStringLiteral("NormaBase")}},
                         true);
            reg.WriteKey(kFiles, {{QStringLiteral("0"), runtime.Path(QStringLiteral("Projects/Exemple1/Exemple1.kvr"))},
                                  {QStringLiteral("1"), runtime.Path(QStringLiteral("Projects/Gone/Gone.kvr"))},
                                  {QStringLiteral("2"), runtime.Path(QStringLiteral("Projects/Exemple3/Exemple3.kvr"))}},
                         true);
        };
        const auto listed = [] {
            TRegistry reg;
            QStringList out;
            if (reg.OpenKey(kFiles, false))
                for (QString name : reg.GetValueNames())
                    out << name + '=' + QFileInfo(reg.ReadString(name)).fileName();
            out.sort();
            return out;
        };
        const QStringList before{"0=Exemple1.kvr", "1=Gone.kvr", "2=Exemple3.kvr"};
        const QStringList after{"0=Exemple1.kvr", "1=Exemple3.kvr"};
        int writes = 0;
        {
            TestRuntime runtime;
            seed(runtime);
            Dialogs::Script script;
            TRegistry::EndAfterWrite(0);
            start();
            writes = TRegistry::WritesMade();
            stop();
            QCOMPARE(listed(), after);
        }
        QVERIFY(writes >= 1);
        for (int n = 1; n <= writes; ++n) {
            const QString at = QStringLiteral("start cut after write %1 of %2").arg(n).arg(writes);
            TestRuntime runtime;
            seed(runtime);
            QVERIFY2(startEndsAfterWrite(n), qPrintable(at));
            const QStringList left = listed();
            QVERIFY2(left == before || left == after, qPrintable(at + ": " + left.join(';')));
        }
    }

    // Guards: a base key half written by a first start of an older version
    // (the flag already set) stopping every start.
    void halfWrittenBaseKeyIsWrittenAgain_data()
    {
        QTest::addColumn<QStringList>("values");  // "name=value" under Base1
        QTest::newRow("no values") << QStringList();
        QTest::newRow("name without path") << QStringList{"1=NormaBase"};
        QTest::newRow("path without name") << QStringList{"0=<base>"};
        QTest::newRow("empty path") << QStringList{"0=", "1=NormaBase"};
    }

    void halfWrittenBaseKeyIsWrittenAgain()
    {
        QFETCH(QStringList, values);
        TestRuntime runtime;
        {
            TRegistry reg;
            QVERIFY(reg.OpenKey(kStart, true));
            reg.WriteBool(QStringLiteral("FirstStart"), true);
            QVERIFY(reg.OpenKey(kBase, true));
            for (const QString& value : values)
                reg.WriteString(value.section('=', 0, 0),
                                value.section('=', 1).replace(QStringLiteral("<base>"),
                                                              runtime.Path(QStringLiteral("Base/NormaBase.mdb"))));
        }
        verifyStartsWithTheBase(runtime, QTest::currentDataTag());
    }

    // Guards: a first start whose base key was not written (full disk, I/O
    // error: the store's file put in place empty, no error) setting the
    // flag all the same, so that every later start came up without a base
    // and without a word. Each counted file-system call of the first
    // start's writes fails in turn.
    void firstStartWithAFailedWriteIsAFirstStartAgain_data()
    {
        QTest::addColumn<int>("error");
        QTest::newRow("disk full") << ENOSPC;
        QTest::newRow("input-output error") << EIO;
    }

    void firstStartWithAFailedWriteIsAFirstStartAgain()
    {
        QFETCH(int, error);
        int calls = 0;
        {
            TestRuntime runtime;
            Dialogs::Script script;
            SafeFile::SetFaultPlan({});
            start();
            calls = SafeFile::CallCount();
            stop();
        }
        QVERIFY(calls >= 12);  // three writes of the store
        for (int n = 1; n <= calls; ++n) {
            const QString at = QStringLiteral("call %1 of %2 fails").arg(n).arg(calls);
            TestRuntime runtime;
            QStringList told;
            bool connected = false;
            {
                Dialogs::Script script;
                script.Answer(mrOk);
                SafeFile::SetFaultPlan({n, error});
                start();
                SafeFile::SetFaultPlan({});
                told = script.Messages();
                connected = MainData->NormativeBaseConnected;
                stop();
            }
            // Guards: a first start whose settings were not written running
            // without the base it found.
            QVERIFY2(connected, qPrintable(at));
            TRegistry reg;
            const bool flagged = reg.OpenKey(kStart, false) && reg.ReadBool(QStringLiteral("FirstStart"));
            if (flagged) {
                // The failure came after the flag: the first start was whole.
                QVERIFY2(reg.KeyHolds(kBase, {QStringLiteral("0"), QStringLiteral("1")}), qPrintable(at));
                QVERIFY2(reg.OpenKey(kFiles, false) && !reg.GetValueNames().isEmpty(), qPrintable(at));
            } else {
                // Told in words, and the next start is a first start again.
                QVERIFY2(told.size() == 1 && told[0].contains(QStringLiteral("Не удалось сохранить настройки")),
                         qPrintable(at + ": " + told.join(';')));
            }
            verifyStartsWithTheBase(runtime, at);
            if (QTest::currentTestFailed())
                return;
            QVERIFY2(reg.OpenKey(kStart, false) && reg.ReadBool(QStringLiteral("FirstStart")), qPrintable(at));
        }
    }

    // Guards: one failed read of the settings store taken as an empty
    // store, and the start then writing over it without a word (the base
    // switched to the shipped one, the recent list wiped or cut). A read
    // fails at each of a start's reads in turn: the store stays byte for
    // byte, the user is told once naming it, and the start goes on with
    // what it read (the shipped base where the base key was not read).
    void failedSettingsReadAtEachReadOfAStart_data()
    {
        QTest::addColumn<int>("error");
        QTest::addColumn<bool>("cut");
        QTest::newRow("input-output error") << EIO << false;
        QTest::newRow("short read") << 0 << true;
    }

    void failedSettingsReadAtEachReadOfAStart()
    {
        QFETCH(int, error);
        QFETCH(bool, cut);
        const auto seed = [](const TestRuntime& runtime) {
            QFile::copy(runtime.Path(QStringLiteral("Base/NormaBase.mdb")), runtime.Path(QStringLiteral("Base/Own.mdb")));
            TRegistry reg;
            reg.WriteKey(kStart, {{QStringLiteral("FirstStart"), QStringLiteral("1")}}, true);
            reg.WriteKey(kBase, {{QStringLiteral("0"), runtime.Path(QStringLiteral("Base/Own.mdb"))},
                                 {QStringLiteral("1"), QStringLiteral("Own")}},
                         true);
            QList<QPair<QString, QString>> list;
            for (int i = 0; i < 4; ++i)
                list.append({QString::number(i), runtime.Path(QStringLiteral("Projects/Exemple%1/Exemple%1.kvr").arg(i % 3 + 1))});
            reg.WriteKey(kFiles, list, true);
        };
        int reads = 0;
        {
            TestRuntime runtime;
            seed(runtime);
            Dialogs::Script script;
            SafeFile::SetReadFault({TRegistry::StoreFile(), -1, 0, false});
            start();
            reads = SafeFile::ReadsOfFaultFile();
            SafeFile::SetReadFault({});
            QCOMPARE(MainData->Database1->ConnectedFile(), runtime.Path(QStringLiteral("Base/Own.mdb")));
            stop();
            QCOMPARE(script.Messages(), QStringList());
        }
        qInfo("a clean start reads the settings store %d times", reads);
        QVERIFY(reads >= 5);
        for (int n = 1; n <= reads; ++n) {
            const QString at = QStringLiteral("read %1 of %2 fails").arg(n).arg(reads);
            TestRuntime runtime;
            seed(runtime);
            const QString store = TRegistry::StoreFile();
            QFile file(store);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray before = file.readAll();
            file.close();
            QStringList told;
            QString base;
            {
                Dialogs::Script script;
                script.Answer(mrOk);
                SafeFile::SetReadFault({store, n, error, cut});
                start();
                SafeFile::SetReadFault({});
                told = script.Messages();
                base = MainData->NormativeBaseConnected ? MainData->Database1->ConnectedFile() : QString();
                stop();
            }
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(file.readAll() == before, qPrintable(at));
            file.close();
            QVERIFY2(told.size() == 1 && told[0].contains(store), qPrintable(at + ": " + told.join(';')));
            QVERIFY2(base == runtime.Path(QStringLiteral("Base/Own.mdb"))
                         || base == runtime.Path(QStringLiteral("Base/NormaBase.mdb")),
                     qPrintable(at + ": " + base));
        }
    }

    // Guards: an I/O error at the recent list's rewrite emptying the whole
    // store, so that the start had no base, the next one was a first start
    // again and the user's list was gone.
    void failedRecentListRewriteKeepsTheStore()
    {
        TestRuntime runtime;
        TRegistry reg;
        reg.WriteKey(kStart, {{QStringLiteral("FirstStart"), QStringLiteral("1")}}, true);
        reg.WriteKey(kBase, {{QStringLiteral("0"), runtime.Path(QStringLiteral("Base/NormaBase.mdb"))},
                             {QStringLiteral("1"), QStringLiteral("NormaBase")}},
                     true);
        reg.WriteKey(kFiles, {{QStringLiteral("0"), runtime.Path(QStringLiteral("Projects/Exemple1/Exemple1.kvr"))},
                              {QStringLiteral("1"), runtime.Path(QStringLiteral("Projects/Gone/Gone.kvr"))}},
                     true);
        QFile file(TRegistry::StoreFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        {
            Dialogs::Script script;
            script.Answer(mrOk).Answer(mrOk);
            // Every call fails from the start's first write on: a disk that
            // stopped answering (the base key's write fails too).
            SafeFile::SetFaultPlan({1, EIO, 0, 0, true});
            start();
            SafeFile::SetFaultPlan({});
            const QStringList told = script.Messages();
            const bool connected = MainData->NormativeBaseConnected;
            stop();
            QVERIFY2(!told.filter(QStringLiteral("Files1")).isEmpty(), qPrintable(told.join(';')));
            for (const QString& message : told)
                QVERIFY2(message.contains(QStringLiteral("ошибка ввода-вывода"))
                             && message.contains(QStringLiteral("Прежние настройки остались")),
                         qPrintable(message));
            QVERIFY(connected);
        }
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        file.close();
        verifyStartsWithTheBase(runtime, QStringLiteral("after the failed rewrite"));
    }
};

QTEST_MAIN(TestFirstStart)
#include "tst_FirstStart.moc"
