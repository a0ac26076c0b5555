// The normative base as the whole program connects it at start-up.
#include "data/ApplicationBases.h"
#include "data/MainBaseData.h"
#include "normbase/dbBase.h"
#include "platform/Database.h"
#include "widgets/Dialogs.h"
#include "platform/Registry.h"
#include "platform/Table.h"
#include "support/GlobalObjectsFixture.h"

#include "shell/MainForm.h"
#include "support/TestRuntime.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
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

    // Guards: a profile remembering a base the start cannot work on: the
    // base of another copy of the program (an upgrade, a move: its
    // NormaBase.mdb lies in that copy's folder, and the copy into this base
    // folder is refused) was read and edited where it lay after «Невозможно
    // скопировать базу данных» at every start; once that copy was gone, or
    // a base remembered in this base folder was removed, the program ran
    // with no base. The start takes the program's own base, says so once
    // naming both files and the command that connects another, and
    // remembers it: the next start says nothing. The other copy's base is
    // never written; its projects in the recent list go once they are gone,
    // as a missing project always went.
    void startNeverWorksOnAnotherCopysBase_data()
    {
        QTest::addColumn<QString>("remembered");
        QTest::newRow("another copy's base") << "another copy";
        QTest::newRow("another copy gone") << "gone";
        QTest::newRow("a base of this copy removed") << "removed";
    }

    void startNeverWorksOnAnotherCopysBase()
    {
        QFETCH(QString, remembered);
        TestRuntime runtime;
        QTemporaryDir otherCopy;
        const QString otherBase = otherCopy.filePath("Base/NormaBase.mdb");
        const QString otherProject = otherCopy.filePath("Projects/P/P.kvr");
        QVERIFY(QDir().mkpath(otherCopy.filePath("Base")) && QDir().mkpath(otherCopy.filePath("Projects/P")));
        QVERIFY(QFile::copy(runtime.Path("Base/NormaBase.mdb"), otherBase));
        QFile project(otherProject);
        QVERIFY(project.open(QIODevice::WriteOnly));
        project.close();
        const QString base = remembered == "removed" ? runtime.Path("Base/Shop.mdb") : otherBase;
        {
            TRegistry r;
            QVERIFY(r.OpenKey("Software\\StartKelvora12\\Start1", true));
            r.WriteBool("FirstStart", true);
            QVERIFY(r.OpenKey("Software\\StartKelvora12\\Base1", true));
            r.WriteString("0", base);
            r.WriteString("1", remembered == "removed" ? "Shop" : "NormaBase");
            QVERIFY(r.OpenKey("Software\\Kelvora12\\Files1", true));
            r.WriteString("0", otherProject);
        }
        const QByteArray otherBytes = [&] {
            QFile f(otherBase);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        if (remembered == "gone")
            QVERIFY(otherCopy.remove());
        const QString own = runtime.Path("Base/NormaBase.mdb");
        for (const char* start : {"first", "second"}) {
            const bool first = QLatin1String(start) == QLatin1String("first");
            Dialogs::Script script;
            script.Answer(mrOk);
            CreateGlobalObjects();
            const bool connected = MainData->NormativeBaseConnected;
            const QString file = connected ? MainData->Database1->ConnectedFile() : QString();
            QStringList recent;
            for (const ProjectsFileList& entry : Form1->RecentProjects)
                recent << entry.FileName;
            DestroyGlobalObjects();
            QVERIFY2(connected, start);
            QCOMPARE(file, own);
            const QStringList told = script.Messages();
            if (first) {
                QCOMPARE(told.size(), 1);
                QVERIFY2(told[0].contains(QDir::toNativeSeparators(base)) && told[0].contains(QDir::toNativeSeparators(own))
                             && told[0].contains(QStringLiteral("«Подключение базы данных»"))
                             && !told[0].contains(QStringLiteral("Невозможно")),
                         qPrintable(told[0]));
            } else {
                QCOMPARE(told, QStringList());
            }
            QCOMPARE(recent, remembered == "gone" ? QStringList() : QStringList{otherProject});
        }
        TRegistry r;
        QVERIFY(r.OpenKey("Software\\StartKelvora12\\Base1", false));
        QCOMPARE(r.ReadString("0"), own);
        if (remembered != "gone") {
            QFile f(otherBase);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), otherBytes);
        }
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
