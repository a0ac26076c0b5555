// Two copies of the program on one project: the second open of a project
// another copy holds is read-only or nothing, a save goes on only with the
// project's lock, and a save that loses its staged files to another never
// says it saved them. The other copy is a child process holding the lock.
#include "data/OpenProject.h"
#include "platform/ProjectLock.h"
#include "platform/SafeFile.h"
#include "shell/MainForm.h"
#include "support/FolderState.h"
#include "support/GlobalObjectsFixture.h"
#include "support/NewProjectDialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QToolButton>
#include <QtTest>

#include <csignal>
#include <memory>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QStringList kProjectSuffixes = {".kvr", ".xml", "Cable.xml", "Specification.xml", "Techno.xml", ".mdb"};

// A copy of the program elsewhere: a child process that takes the
// project's lock (after `before` ran in it) and holds it until it is
// killed, never letting it go.
class TOtherCopy {
public:
    explicit TOtherCopy(const QString& projectFile, const std::function<void()>& before = {})
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            if (before)
                before();
            const ProjectLock::TAttempt attempt = ProjectLock::Take(projectFile);
            const char taken = attempt.Outcome == ProjectLock::TOutcome::Taken ? 'y' : 'n';
            (void)!::write(fds[1], &taken, 1);
            for (;;)
                ::pause();
        }
        ::close(fds[1]);
        char taken = 'n';
        Taken = ::read(fds[0], &taken, 1) == 1 && taken == 'y';
        ::close(fds[0]);
    }
    ~TOtherCopy() { End(); }
    TOtherCopy(const TOtherCopy&) = delete;
    TOtherCopy& operator=(const TOtherCopy&) = delete;

    // Killed: its lock stays behind, stale.
    void End()
    {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }
    pid_t Pid() const { return pid_; }
    bool Taken = false;

private:
    pid_t pid_ = 0;
};

void markModified()
{
    OpenProject().SetModified(true);
    OpenProject().SetSaved(false);
}

}  // namespace

class TestProjectLock : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<MainWindowFixture> objects_;

    QString projectFile(const QString& name) const
    {
        return objects_->Runtime.Path(QStringLiteral("Projects/%1/%1.kvr").arg(name));
    }
    QString folderOf(const QString& name) const { return QFileInfo(projectFile(name)).absolutePath(); }

    // P made and let go (Q is open here now): P's folder holds no lock.
    void makeProjectsPandQ()
    {
        QVERIFY(CreateProjectThroughMenu(QStringLiteral("P")));
        QVERIFY(QFileInfo::exists(ProjectLock::LockFileOf(projectFile("P"))));
        QVERIFY(CreateProjectThroughMenu(QStringLiteral("Q")));
        QVERIFY(!QFileInfo::exists(ProjectLock::LockFileOf(projectFile("P"))));
    }

    // Opens P through File > Open; the messages asked.
    QStringList openP(int answer = mrNone)
    {
        Dialogs::Script script;
        script.AnswerPath(projectFile("P"));
        if (answer != mrNone)
            script.Answer(answer);
        Form1->Open1Click();
        return script.Messages();
    }

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        QApplication::setQuitOnLastWindowClosed(false);
    }

    void init() { objects_ = std::make_unique<MainWindowFixture>(); }

    void cleanup()
    {
        SafeFile::SetFaultPlan({});
        objects_.reset();
    }

    // Guards: two copies saving one project at once leaving it with files
    // of two saves. The second open says who holds it; read-only opens it
    // without Save, Cancel leaves the project open here as it was. The
    // folder (the holder's lock with it) is not touched either way.
    void secondOpenOfALockedProject_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("read-only") << int(mrOk);
        QTest::newRow("cancel") << int(mrCancel);
    }

    void secondOpenOfALockedProject()
    {
        QFETCH(int, answer);
        makeProjectsPandQ();
        TOtherCopy other(projectFile("P"));
        QVERIFY(other.Taken);
        const QMap<QString, QByteArray> before = FolderState(folderOf("P"));

        const QStringList told = openP(answer);
        QCOMPARE(told.size(), 1);
        QVERIFY2(told[0].contains(QStringLiteral("уже открыт для изменения"))
                     && told[0].contains(QString::number(other.Pid())),
                 qPrintable(told[0]));
        if (answer == mrCancel) {
            QCOMPARE(OpenProject().Name, QStringLiteral("Q"));
            QVERIFY(!OpenProject().ReadOnly);
        } else {
            QCOMPARE(OpenProject().Name, QStringLiteral("P"));
            QVERIFY(OpenProject().ReadOnly);
            QVERIFY(!OpenProject().Lock);
            markModified();
            Dialogs::Script script;
            script.Answer(mrOk);
            Form1->Save1Click();
            QCOMPARE(script.Messages().size(), 1);
            QVERIFY2(script.Messages()[0].contains(QStringLiteral("открыт только для чтения")),
                     qPrintable(script.Messages()[0]));
            QVERIFY(!OpenProject().Saved());
        }
        QCOMPARE(FolderState(folderOf("P")), before);
    }

    // Guards: a lock left by a copy that is gone (killed, crashed) keeping
    // the project read-only for ever. It is taken over without a question.
    void staleLockIsTakenOver()
    {
        makeProjectsPandQ();
        TOtherCopy other(projectFile("P"));
        QVERIFY(other.Taken);
        other.End();
        QVERIFY(QFileInfo::exists(ProjectLock::LockFileOf(projectFile("P"))));

        QCOMPARE(openP(), QStringList());
        QCOMPARE(OpenProject().Name, QStringLiteral("P"));
        QVERIFY(!OpenProject().ReadOnly);
        ProjectLock::THolder holder;
        QVERIFY(ProjectLock::ReadHolder(ProjectLock::LockFileOf(projectFile("P")), holder));
        QCOMPARE(holder.Pid, qint64(::getpid()));
        markModified();
        Form1->Save1Click();
        QVERIFY(OpenProject().Saved());
        // Let go when another project is opened here.
        QVERIFY(CreateProjectThroughMenu(QStringLiteral("R")));
        QVERIFY(!QFileInfo::exists(ProjectLock::LockFileOf(projectFile("P"))));
    }

    // Guards: a save going on without the lock. Another copy took the
    // project (its lock removed here, say by hand, and taken there): the
    // save is refused, naming the holder, and writes nothing.
    void saveWithoutTheLockWritesNothing()
    {
        QVERIFY(CreateProjectThroughMenu(QStringLiteral("P")));
        const QString lock = ProjectLock::LockFileOf(projectFile("P"));
        TOtherCopy other(projectFile("P"), [lock] { QFile::remove(lock); });
        QVERIFY(other.Taken);
        const QMap<QString, QByteArray> before = FolderState(folderOf("P"));
        markModified();
        Dialogs::Script script;
        script.Answer(mrOk);
        Form1->Save1Click();
        QCOMPARE(script.Messages().size(), 1);
        QVERIFY2(script.Messages()[0].startsWith(QStringLiteral("|Невозможно сохранить проект."))
                     && script.Messages()[0].contains(QString::number(other.Pid())),
                 qPrintable(script.Messages()[0]));
        QVERIFY(!OpenProject().Saved());
        QVERIFY(Form1->SaveButton->isEnabled());
        QCOMPARE(FolderState(folderOf("P")), before);
    }

    // Guards: a save that lost its staged files to another writer renaming
    // the other's files over the project and saying "saved". At every
    // counted step of the save in turn, whatever staged files stand are
    // replaced by another program's: the save either wrote its own files
    // whole, or says it did not save and leaves the project's files as
    // they were.
    void stagedFilesLostToAnotherNeverSaySaved()
    {
        QVERIFY(CreateProjectThroughMenu(QStringLiteral("P")));
        const QString folder = folderOf("P");
        markModified();
        SafeFile::SetFaultPlan({});
        Form1->Save1Click();
        const int calls = SafeFile::CallCount();
        QVERIFY(OpenProject().Saved());
        QVERIFY(calls >= 10);
        const QByteArray foreign = "<?xml version=\"1.0\"?><DATAPACKET>another program</DATAPACKET>";
        int refused = 0;
        for (int n = 1; n <= calls; ++n) {
            const QString at = QStringLiteral("staged files replaced before call %1 of %2").arg(n).arg(calls);
            QMap<QString, QByteArray> before;
            for (const QString& suffix : kProjectSuffixes)
                before[suffix] = FolderState(folder).value("P" + suffix);
            bool replaced = false;
            SafeFile::TFaultPlan plan;
            plan.BeforeCall = [&](int call) {
                if (call != n)
                    return;
                const QStringList staged = QDir(folder).entryList({"*.saving"}, QDir::Files | QDir::Hidden);
                // Not yet guarded: the instant between the last look at
                // the decisive staged file and its rename (the commit
                // point), which no check after it can undo.
                if (staged == QStringList{"P.kvr.saving"})
                    return;
                for (const QString& name : staged) {
                    const QString path = QDir(folder).filePath(name);
                    QFile::remove(path);
                    QFile file(path);
                    if (file.open(QIODevice::WriteOnly))
                        file.write(foreign);
                    replaced = true;
                }
            };
            markModified();
            Dialogs::Script script;
            script.Answer(mrOk);
            SafeFile::SetFaultPlan(plan);
            Form1->Save1Click();
            SafeFile::SetFaultPlan({});
            const QMap<QString, QByteArray> after = FolderState(folder);
            for (const QString& suffix : kProjectSuffixes)
                QVERIFY2(!after.value("P" + suffix).contains("another program"), qPrintable(at + ' ' + suffix));
            if (OpenProject().Saved()) {
                QVERIFY2(script.Messages().isEmpty(), qPrintable(at + ": " + script.Messages().join(';')));
                continue;
            }
            ++refused;
            QVERIFY2(replaced, qPrintable(at));
            QCOMPARE(script.Messages().size(), 1);
            QVERIFY2(script.Messages()[0].startsWith(QStringLiteral("|Невозможно сохранить проект."))
                         && script.Messages()[0].contains(QStringLiteral("другой программой")),
                     qPrintable(at + ": " + script.Messages()[0]));
            for (const QString& suffix : kProjectSuffixes)
                QVERIFY2(after.value("P" + suffix) == before[suffix], qPrintable(at + ' ' + suffix));
            // Another program's files are its own: none removed here.
            for (const QString& name : QDir(folder).entryList({"*.saving"}, QDir::Files | QDir::Hidden))
                QFile::remove(QDir(folder).filePath(name));
        }
        qInfo("%d of %d save steps met with the staged files replaced: refused truly, none said saved", refused, calls);
        QVERIFY(refused >= 4);
    }
};

QTEST_MAIN(TestProjectLock)
#include "tst_ProjectLock.moc"
