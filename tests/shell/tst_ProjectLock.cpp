// Two copies of the program on one project: the second open of a project
// another copy holds is read-only or nothing, a save goes on only with the
// project's lock, and a save that loses its staged files to another never
// says it saved them. The other copy is a child process holding the lock.
#include "data/ApplicationBases.h"
#include "data/OpenProject.h"
#include "platform/Database.h"
#include "platform/ProjectLock.h"
#include "platform/ProjectSetHold.h"
#include "platform/Table.h"
#include "platform/SafeFile.h"
#include "shell/MainForm.h"
#include "shell/RasSxema12.h"
#include "support/FolderState.h"
#include "support/GlobalObjectsFixture.h"
#include "support/NewProjectDialog.h"
#include "support/OtherSqlite.h"
#include "support/SmallDisk.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QToolButton>
#include <QStatusBar>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <functional>
#include <memory>
#include <optional>

#include <sqlite3.h>

#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QStringList kProjectSuffixes = {".kvr", ".xml", "Cable.xml", "Specification.xml", "Techno.xml", ".mdb"};

// A copy of the program elsewhere: a child process that takes the
// project's lock (after `before` ran in it) and holds it until it is
// killed, never letting it go.
class TOtherCopy : public TChildCopy {
public:
    explicit TOtherCopy(const QString& projectFile, const std::function<void()>& before = {})
        : TChildCopy(
              [projectFile, before] {
                  if (before)
                      before();
                  ProjectLock::TAttempt attempt = ProjectLock::Take(projectFile);
                  static std::unique_ptr<ProjectLock::TLock> held;
                  held = std::move(attempt.Lock);
                  return attempt.Outcome == ProjectLock::TOutcome::Taken;
              },
              [] {
                  for (;;)
                      ::pause();
              })
    {
        Taken = Ready;
    }
    bool Taken = false;
};

// Another copy on the project's files as the program's agreement has it:
// a child process that holds the folder (ProjectLock::TSetHold) reading,
// as an open does, or writing, as a save does (and then the project's lock
// too, as the copy that saves has), until it is killed.
class TSetHolder : public TChildCopy {
public:
    TSetHolder(const QString& projectFile, ProjectLock::TSetHold::TSide side)
        : TChildCopy(
              [projectFile, side] {
                  static std::unique_ptr<ProjectLock::TLock> lock;
                  if (side == ProjectLock::TSetHold::TSide::Writing) {
                      ProjectLock::TAttempt attempt = ProjectLock::Take(projectFile);
                      lock = std::move(attempt.Lock);
                      if (!lock)
                          return false;
                  }
                  static std::unique_ptr<ProjectLock::TSetHold> hold;
                  hold = std::make_unique<ProjectLock::TSetHold>(projectFile, side, 0);
                  return hold->Held();
              },
              [] {
                  for (;;)
                      ::pause();
              })
    {
    }
};

// Runs `act` once, the first time the main window's status bar shows words
// that contain `waiting` while events are processed: a wait that keeps the
// window painting and says so. Whether it acted.
class TWhileWaiting : public QObject {
public:
    TWhileWaiting(const QString& waiting, std::function<void(const QString& shown)> act)
        : waiting_(waiting), act_(std::move(act))
    {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, [this] {
            const QString now = Form1->StatusBar1->currentMessage();
            if (!Shown.isEmpty() || !now.contains(waiting_))
                return;
            Shown = now;
            act_(now);
        });
        timer_.start();
    }
    QString Shown;

private:
    QString waiting_;
    std::function<void(const QString&)> act_;
    QTimer timer_;
};

// In a forked copy: the project opened for change through File > Open. The
// lock of the project open before is the parent's, not the copy's: it stays
// when the copy opens another.
bool openForChangeInCopy(const QString& projectFile)
{
    (void)OpenProject().Lock.release();
    Dialogs::Script script;
    script.AnswerPath(projectFile);
    Form1->Open1Click();
    return OpenProject().FileName == projectFile && !OpenProject().ReadOnly;
}

// A copy of the program that holds the project for change: a child process
// (this program forked, its windows and all) that opens the project through
// File > Open and, given a climate, appends it to the project base at once
// (held, as every base write is, until the save); told to, it writes `text`
// as the title block's «Разработал», saves through File > Save and quits,
// letting its lock go.
class TWritingCopy {
public:
    TWritingCopy(const QString& projectFile, const QString& text, const QString& climate = QString())
    {
        int up[2], down[2];
        if (::pipe(up) != 0 || ::pipe(down) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(up[0]);
            ::close(down[1]);
            char done = openForChangeInCopy(projectFile) ? 'y' : 'n';
            if (done == 'y' && !climate.isEmpty()) {
                try {
                    appendClimate(climate);
                } catch (const std::exception&) {
                    done = 'n';
                }
            }
            (void)!::write(up[1], &done, 1);
            char go = 0;
            if (done == 'y' && ::read(down[0], &go, 1) == 1) {
                OpenProject().Settings.HasDev = text;
                markModified();
                // A refused save is answered, so that it tells "not saved".
                Dialogs::Script script;
                script.Answer(mrOk);
                Form1->Save1Click();
                done = OpenProject().Saved() ? 'y' : 'n';
                OpenProject().ReleaseLock();
                (void)!::write(up[1], &done, 1);
            }
            ::_exit(0);
        }
        ::close(up[1]);
        ::close(down[0]);
        up_ = up[0];
        down_ = down[1];
        char opened = 'n';
        Opened = ::read(up_, &opened, 1) == 1 && opened == 'y';
    }
    ~TWritingCopy()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(up_);
        ::close(down_);
    }
    TWritingCopy(const TWritingCopy&) = delete;
    TWritingCopy& operator=(const TWritingCopy&) = delete;

    // Saves and quits: whether it said it saved.
    bool SaveAndQuit()
    {
        const char go = 'g';
        char saved = 'n';
        const bool told = ::write(down_, &go, 1) == 1 && ::read(up_, &saved, 1) == 1;
        ::waitpid(pid_, nullptr, 0);
        pid_ = 0;
        return told && saved == 'y';
    }
    bool Opened = false;

private:
    pid_t pid_ = 0;
    int up_ = -1, down_ = -1;
};

// --- Lock files as other copies leave them ---

QByteArray thisPidSpace()
{
    char target[128] = {};
    const ssize_t n = ::readlink("/proc/self/ns/pid", target, sizeof target - 1);
    return n > 0 ? QByteArray(target, int(n)) : QByteArray();
}

// Field 22 of a process's stat line: when it started.
QByteArray startOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 19 ? fields[19] : QByteArray();
}

// The id of a process that has ended.
qint64 deadPid()
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

struct TLockFields {
    QByteArray Host = QSysInfo::machineHostName().toUtf8();
    QByteArray Machine = QSysInfo::machineUniqueId();
    QByteArray Boot = QSysInfo::bootUniqueId();
    QByteArray PidSpace = thisPidSpace();
    qint64 Pid = 0;
    QByteArray Start;
    bool Identity = true;  // false: as a version before machine identities wrote it
};

QByteArray lockText(const TLockFields& f)
{
    QByteArray text = "Kelvora project lock\nhost=" + f.Host + '\n';
    if (f.Identity)
        text += "machine=" + f.Machine + "\nboot=" + f.Boot + "\npidspace=" + f.PidSpace + '\n';
    return text + "pid=" + QByteArray::number(f.Pid) + "\nstart=" + f.Start
           + "\nuser=ivanov\ntime=2026-12-14T10:05:00Z\ntoken=a1b2c3d4\n";
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile::remove(path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A lock file in one of the forms a copy elsewhere, a crash or a hand may
// leave.
QByteArray lockOfForm(const QString& form)
{
    TLockFields f;
    f.Pid = deadPid();
    if (form == "gone")
        return lockText(f);
    if (form == "pid reused" || form == "alive") {
        f.Pid = ::getppid();
        f.Start = form == "alive" ? startOf(f.Pid) : QByteArray("1");
        return lockText(f);
    }
    if (form == "another machine")
        f.Machine = "0123456789abcdef0123456789abcdef";
    else if (form == "another boot")
        f.Boot = "00000000-1111-2222-3333-444444444444";
    else if (form == "another pid space")
        f.PidSpace = "pid:[1]";
    else if (form == "another host")
        f.Host = "ws-12";
    else if (form == "no identity")
        f.Identity = false;
    else if (form == "empty")
        return QByteArray();
    else if (form == "cut")
        return lockText(f).left(30);
    else if (form == "foreign")
        return "locked by the office suite\n";
    else if (form == "oversized")
        return lockText(f) + QByteArray(8192, 'x');
    return lockText(f);
}

// A lock name that does not read, as a hand, another program or a file
// system may leave it: a link to a lock file elsewhere (`target`) or to
// nothing, a FIFO, a file this user may not read.
void placeUnreadLock(const QString& lock, const QString& form, const QString& target)
{
    QFile::remove(lock);
    const QByteArray at = QFile::encodeName(lock);
    if (form == "link")
        QCOMPARE(::symlink(QFile::encodeName(target).constData(), at.constData()), 0);
    else if (form == "dangling link")
        QCOMPARE(::symlink("nowhere.lock", at.constData()), 0);
    else if (form == "fifo")
        QCOMPARE(::mkfifo(at.constData(), 0644), 0);
    else if (form == "unreadable") {
        writeFile(lock, lockOfForm("another host"));
        SafeFile::SetReadFault({lock, 0, EACCES, false});
    }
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
    // A project's equipment packet damaged: one field's definition taken
    // out, so reading it is refused. False when the packet had no such field.
    bool damagePacketOf(const QString& name) const
    {
        const QString techno = folderOf(name) + "/" + name + "Techno.xml";
        QByteArray bytes = bytesOf(techno);
        const qsizetype at = bytes.indexOf("<FIELD attrname=\"IdText\"");
        if (at < 0)
            return false;
        bytes.remove(at, bytes.indexOf("/>", at) + 2 - at);
        writeFile(techno, bytes);
        return true;
    }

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
        SafeFile::SetReadFault({});
        ProjectLock::SetCreateError(0);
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

    // Guards: a lock judged stale by host name and process id alone (two
    // machines or containers of one name each taking the other's live lock
    // over), and the process-id-reuse branch. Only a lock of this very
    // machine, boot and process id space whose process is gone (or whose
    // id a later process has) is taken over; a live one is held; any other
    // is one the program cannot judge: told with what it says, and taken
    // only when the user chooses (TakeAnyway).
    void lockJudgement_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("told");  // part of what the lock is said to hold
        const int taken = int(ProjectLock::TOutcome::Taken), held = int(ProjectLock::TOutcome::HeldByOther),
                  unknown = int(ProjectLock::TOutcome::Unconfirmed);
        QTest::newRow("this machine, its process gone") << "gone" << taken << "";
        QTest::newRow("this machine, its process id another's now") << "pid reused" << taken << "";
        QTest::newRow("this machine, its process alive") << "alive" << held << "";
        QTest::newRow("same host name, another machine") << "another machine" << unknown << "ivanov";
        QTest::newRow("same machine, another boot") << "another boot" << unknown << "ivanov";
        QTest::newRow("same boot, another process id space") << "another pid space" << unknown << "ivanov";
        QTest::newRow("another host") << "another host" << unknown << "ws-12";
        QTest::newRow("written without machine identity") << "no identity" << unknown << "ivanov";
        QTest::newRow("empty") << "empty" << unknown << QStringLiteral("файл пуст");
        QTest::newRow("cut") << "cut" << unknown << "Kelvora project lock";
        QTest::newRow("foreign") << "foreign" << unknown << "locked by the office suite";
        QTest::newRow("oversized") << "oversized" << unknown << QStringLiteral("слишком велик");
    }

    void lockJudgement()
    {
        QFETCH(QString, form);
        QFETCH(int, outcome);
        QFETCH(QString, told);
        QTemporaryDir dir;
        const QString project = dir.filePath("P.kvr");
        const QString lock = ProjectLock::LockFileOf(project);
        const QByteArray seen = lockOfForm(form);
        writeFile(lock, seen);

        ProjectLock::TAttempt attempt = ProjectLock::Take(project);
        QCOMPARE(int(attempt.Outcome), outcome);
        if (attempt.Outcome == ProjectLock::TOutcome::Taken) {
            ProjectLock::THolder holder;
            QVERIFY(ProjectLock::ReadHolder(lock, holder));
            QCOMPARE(holder.Pid, qint64(::getpid()));
            QVERIFY(attempt.Lock->StillHeld());
            return;
        }
        QCOMPARE(bytesOf(lock), seen);
        if (attempt.Outcome == ProjectLock::TOutcome::HeldByOther) {
            QCOMPARE(attempt.Holder.Pid, qint64(::getppid()));
            return;
        }
        QVERIFY2(attempt.SeenDescribed.contains(told), qPrintable(attempt.SeenDescribed));
        // Another lock by the time the user answers: judged afresh, not taken.
        writeFile(lock, "another copy's lock\n");
        QCOMPARE(int(ProjectLock::TakeAnyway(project, attempt).Outcome), int(ProjectLock::TOutcome::Unconfirmed));
        QCOMPARE(bytesOf(lock), QByteArray("another copy's lock\n"));
        writeFile(lock, seen);
        attempt = ProjectLock::TakeAnyway(project, attempt);
        QCOMPARE(int(attempt.Outcome), int(ProjectLock::TOutcome::Taken));
        QVERIFY(attempt.Lock->StillHeld());
        // Let go before the take-over is kept (an open that failed): the
        // lock told is back, nothing else left.
        attempt.Lock.reset();
        QCOMPARE(bytesOf(lock), seen);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
        attempt = ProjectLock::Take(project);
        QCOMPARE(int(attempt.Outcome), int(ProjectLock::TOutcome::Unconfirmed));
        attempt = ProjectLock::TakeAnyway(project, attempt);
        QCOMPARE(int(attempt.Outcome), int(ProjectLock::TOutcome::Taken));
        attempt.Lock->KeepTakeOver();
        attempt.Lock.reset();
        QVERIFY(!QFileInfo::exists(lock));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // Guards: «Да» to a lock name that does not read (a link, a FIFO, a
    // file that cannot be read) opening read-only, told that the lock had
    // changed when it had not: the project stranded for good. The very
    // file told is removed, never followed (a link's target stays); one
    // put there since is judged afresh.
    void unreadLockIsTakenWhenChosen_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("told");
        QTest::newRow("a link to a lock elsewhere") << "link" << QStringLiteral("стоит ссылка");
        QTest::newRow("a link to nothing") << "dangling link" << QStringLiteral("стоит ссылка");
        QTest::newRow("a FIFO") << "fifo" << QStringLiteral("стоит именованный канал");
        QTest::newRow("a file that cannot be read") << "unreadable" << QStringLiteral("нет доступа");
    }

    void unreadLockIsTakenWhenChosen()
    {
        QFETCH(QString, form);
        QFETCH(QString, told);
        QTemporaryDir dir;
        const QString project = dir.filePath("P.kvr");
        const QString lock = ProjectLock::LockFileOf(project);
        const QString target = dir.filePath("elsewhere.lock");
        const QByteArray targetBytes = lockOfForm("another host");
        writeFile(target, targetBytes);
        placeUnreadLock(lock, form, target);

        ProjectLock::TAttempt seen = ProjectLock::Take(project);
        QCOMPARE(int(seen.Outcome), int(ProjectLock::TOutcome::Unconfirmed));
        QVERIFY2(seen.SeenDescribed.contains(told), qPrintable(seen.SeenDescribed));
        SafeFile::SetReadFault({});
        writeFile(lock, "another copy's lock\n");
        QCOMPARE(int(ProjectLock::TakeAnyway(project, seen).Outcome), int(ProjectLock::TOutcome::Unconfirmed));
        QCOMPARE(bytesOf(lock), QByteArray("another copy's lock\n"));

        placeUnreadLock(lock, form, target);
        // Taken, then let go before it is kept (an open that failed): the
        // very file is back, a link as a link; then taken and kept.
        for (const bool keep : {false, true}) {
            const struct stat none {};
            struct stat was = none;
            QCOMPARE(::lstat(QFile::encodeName(lock).constData(), &was), 0);
            seen = ProjectLock::Take(project);
            ProjectLock::TAttempt attempt = ProjectLock::TakeAnyway(project, seen);
            SafeFile::SetReadFault({});
            QCOMPARE(int(attempt.Outcome), int(ProjectLock::TOutcome::Taken));
            QVERIFY(attempt.Lock->StillHeld());
            QCOMPARE(bytesOf(target), targetBytes);
            if (keep)
                attempt.Lock->KeepTakeOver();
            attempt.Lock.reset();
            if (keep) {
                QVERIFY(!QFileInfo::exists(lock) && !QFileInfo(lock).isSymLink());
                break;
            }
            struct stat back = none;
            QCOMPARE(::lstat(QFile::encodeName(lock).constData(), &back), 0);
            QCOMPARE(back.st_ino, was.st_ino);
            QCOMPARE(back.st_mode, was.st_mode);
            if (form == "unreadable")
                SafeFile::SetReadFault({lock, 0, EACCES, false});
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList({"elsewhere.lock"}));
    }

    // Guards: staged lock files of copies killed while they wrote their
    // lock staying for good. Those whose holder is provably gone, and those
    // older than a lock's write takes, go at the next take; a fresh one (a
    // copy writing its lock now) and another project's stay.
    void staleStagedLockFilesAreRemoved()
    {
        QTemporaryDir dir;
        const QString project = dir.filePath("P.kvr");
        const QString lock = ProjectLock::LockFileOf(project);
        TLockFields gone;
        gone.Pid = deadPid();
        const QString dead = QString::number(gone.Pid);
        const QMap<QString, QByteArray> files{{".P.kvr.lock." + dead + ".0a1b2c3d.tmp", lockText(gone)},
                                              {".P.kvr.lock.4242.1a1b2c3d.tmp", QByteArray()},
                                              {".kvrlock.4242.2a1b2c3d.tmp", QByteArray("Kelvora pro")},
                                              {".P.kvr.lock.4243.3a1b2c3d.tmp", QByteArray()},
                                              {".Q.kvr.lock.4244.4a1b2c3d.tmp", QByteArray()}};
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            writeFile(dir.filePath(it.key()), it.value());
        // Two minutes old: the empty and the cut one of a killed copy.
        for (const char* old : {".P.kvr.lock.4242.1a1b2c3d.tmp", ".kvrlock.4242.2a1b2c3d.tmp", ".Q.kvr.lock.4244.4a1b2c3d.tmp"}) {
            const timeval times[2] = {{::time(nullptr) - 120, 0}, {::time(nullptr) - 120, 0}};
            QCOMPARE(::utimes(QFile::encodeName(dir.filePath(old)).constData(), times), 0);
        }
        const ProjectLock::TAttempt attempt = ProjectLock::Take(project);
        QCOMPARE(int(attempt.Outcome), int(ProjectLock::TOutcome::Taken));
        QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        left.removeAll(QFileInfo(lock).fileName());
        QCOMPARE(left, QStringList({".P.kvr.lock.4243.3a1b2c3d.tmp", ".Q.kvr.lock.4244.4a1b2c3d.tmp"}));
    }

    // Guards: a project name long enough that the staged lock file's name
    // went past the folder's limit (the project never locked, every save
    // refused in English, «File name too long»); one whose lock file itself
    // cannot be named is refused in Russian.
    void longProjectNamesTakeTheirLock()
    {
        QTemporaryDir dir;
        const ProjectLock::TAttempt fits = ProjectLock::Take(dir.filePath(QString(228, 'p') + ".kvr"));
        QCOMPARE(int(fits.Outcome), int(ProjectLock::TOutcome::Taken));
        const ProjectLock::TAttempt tooLong = ProjectLock::Take(dir.filePath(QString(250, 'p') + ".kvr"));
        QCOMPARE(int(tooLong.Outcome), int(ProjectLock::TOutcome::CannotWrite));
        QCOMPARE(tooLong.Reason, QStringLiteral("имя файла слишком длинное"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    // Guards: two of several copies taking one stale lock over both told
    // they hold it (the take-over renamed whatever stood at the lock's name
    // by then, another copy's fresh lock too). Copies started at once on a
    // stale lock, the take-over slowed at its removal as on a loaded
    // machine: exactly one holds the lock, and the lock names it.
    void takeOverRaceHasOneWinner_data()
    {
        // Rounds within a row's minute under the sanitizers (a fork of the
        // whole program is costly there).
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("slowed");
        QTest::addColumn<int>("rounds");
        QTest::newRow("3 copies, slowed") << 3 << true << 20;
        QTest::newRow("8 copies, slowed") << 8 << true << 10;
        QTest::newRow("8 copies") << 8 << false << 10;
    }

    void takeOverRaceHasOneWinner()
    {
        QFETCH(int, copies);
        QFETCH(bool, slowed);
        QFETCH(int, rounds);
        QTemporaryDir dir;
        const QString project = dir.filePath("P.kvr");
        const QString lock = ProjectLock::LockFileOf(project);
        struct TTold {
            char Taken;
            pid_t Pid;
        };
        for (int round = 0; round < rounds; ++round) {
            TLockFields stale;
            stale.Pid = deadPid();
            writeFile(lock, lockText(stale));
            int go[2], told[2];
            QCOMPARE(::pipe(go), 0);
            QCOMPARE(::pipe(told), 0);
            QList<pid_t> children;
            for (int i = 0; i < copies; ++i) {
                const pid_t pid = ::fork();
                if (pid == 0) {
                    ::close(go[1]);
                    char start = 0;
                    (void)!::read(go[0], &start, 1);
                    if (slowed)
                        ProjectLock::SetBeforeRemovingStale([] { ::usleep(20000); });
                    const ProjectLock::TAttempt attempt = ProjectLock::Take(project);
                    const TTold mine{attempt.Outcome == ProjectLock::TOutcome::Taken ? 'y' : 'n', ::getpid()};
                    (void)!::write(told[1], &mine, sizeof mine);
                    if (mine.Taken == 'y')
                        for (;;)
                            ::pause();
                    ::_exit(0);
                }
                children << pid;
            }
            ::close(go[0]);
            ::close(told[1]);
            ::close(go[1]);  // all start at once
            QList<pid_t> winners;
            TTold one{};
            for (int i = 0; i < copies && ::read(told[0], &one, sizeof one) == sizeof one; ++i)
                if (one.Taken == 'y')
                    winners << one.Pid;
            ::close(told[0]);
            ProjectLock::THolder holder;
            const bool named = ProjectLock::ReadHolder(lock, holder);
            for (const pid_t child : children) {
                ::kill(child, SIGKILL);
                ::waitpid(child, nullptr, 0);
            }
            QVERIFY2(winners.size() == 1, qPrintable(QStringLiteral("round %1: %2 copies told they hold the lock")
                                                          .arg(round)
                                                          .arg(winners.size())));
            QVERIFY(named);
            QCOMPARE(holder.Pid, qint64(winners[0]));
        }
    }

    // Guards: a lock the program cannot judge stranding the project (read-
    // only at every open, the lock file unnamed). The question names the
    // lock file and what it says; Yes opens for change, taking it, No opens
    // read-only, Cancel leaves the project open here as it was.
    void unconfirmedLockAtOpen_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("told");
        QTest::newRow("empty, opened anyway") << "empty" << int(mrYes) << QStringLiteral("файл пуст");
        QTest::newRow("another machine's, read-only") << "another machine" << int(mrNo) << "ivanov";
        QTest::newRow("cut, cancelled") << "cut" << int(mrCancel) << "Kelvora project lock";
        QTest::newRow("a link, opened anyway") << "link" << int(mrYes) << QStringLiteral("стоит ссылка");
    }

    void unconfirmedLockAtOpen()
    {
        QFETCH(QString, form);
        QFETCH(int, answer);
        QFETCH(QString, told);
        makeProjectsPandQ();
        const QString lock = ProjectLock::LockFileOf(projectFile("P"));
        const QByteArray seen = lockOfForm(form);
        if (form == "link")
            placeUnreadLock(lock, form, objects_->Runtime.Path("elsewhere.lock"));
        else
            writeFile(lock, seen);

        const QStringList asked = openP(answer);
        QCOMPARE(asked.size(), 1);
        QVERIFY2(asked[0].contains(lock) && asked[0].contains(told) && asked[0].contains(QStringLiteral("все равно")),
                 qPrintable(asked[0]));
        if (answer == mrCancel) {
            QCOMPARE(OpenProject().Name, QStringLiteral("Q"));
            QCOMPARE(bytesOf(lock), seen);
            return;
        }
        QCOMPARE(OpenProject().Name, QStringLiteral("P"));
        QCOMPARE(OpenProject().ReadOnly, answer == mrNo);
        if (answer == mrNo) {
            QCOMPARE(bytesOf(lock), seen);
            return;
        }
        ProjectLock::THolder holder;
        QVERIFY(ProjectLock::ReadHolder(lock, holder));
        QCOMPARE(holder.Pid, qint64(::getpid()));
        // The open completed: the lock taken over is not kept anywhere.
        QCOMPARE(QDir(folderOf("P")).entryList({"*.taken"}, QDir::AllEntries | QDir::Hidden | QDir::System),
                 QStringList());
        markModified();
        Form1->Save1Click();
        QVERIFY(OpenProject().Saved());
    }

    // Guards: «Да» to take over a lock that could not be judged, the open
    // then failing, and the lock the user was told of deleted (its holder,
    // maybe alive on another machine, losing it). The failed open leaves
    // the folder as it found it, that lock (a file, or a link as a link)
    // back in its place; the project before stays open with its own lock.
    void failedOpenPutsBackTheLockTakenOver_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("fault");
        QTest::newRow("another machine's, a packet damaged") << "another machine" << "packet";
        QTest::newRow("empty, the base unreadable") << "empty" << "base";
        QTest::newRow("a link, a packet damaged") << "link" << "packet";
    }

    void failedOpenPutsBackTheLockTakenOver()
    {
        QFETCH(QString, form);
        QFETCH(QString, fault);
        makeProjectsPandQ();
        const QString lock = ProjectLock::LockFileOf(projectFile("P"));
        const QString target = objects_->Runtime.Path("elsewhere.lock");
        if (form == "link") {
            writeFile(target, lockOfForm("another host"));
            placeUnreadLock(lock, form, target);
        } else {
            writeFile(lock, lockOfForm(form));
        }
        if (fault == "packet") {
            QVERIFY(damagePacketOf("P"));
        } else {
            writeFile(folderOf("P") + "/P.mdb", QByteArray(4096, 'x'));
        }
        const QMap<QString, QByteArray> before = FolderState(folderOf("P"));
        const QByteArray lockBefore = bytesOf(lock);

        Dialogs::Script script;
        script.AnswerPath(projectFile("P")).Answer(mrYes).Answer(mrOk);
        Form1->Open1Click();
        QCOMPARE(script.Messages().size(), 2);
        QVERIFY2(script.Messages()[1].contains(QStringLiteral("Невозможно открыть файл.")),
                 qPrintable(script.Messages().join('\n')));
        QCOMPARE(OpenProject().Name, QStringLiteral("Q"));
        QVERIFY(OpenProject().Lock && OpenProject().Lock->StillHeld());
        QCOMPARE(FolderState(folderOf("P")), before);
        QCOMPARE(bytesOf(lock), lockBefore);
        QCOMPARE(QFileInfo(lock).isSymLink(), form == "link");
    }

    // Guards: a read-only window whose holder has gone never saving (Save
    // and «Да» at the next open both refused, only «Нет» getting on). The
    // save takes the lock, tells the user, and writes.
    void readOnlyWindowSavesOnceItsHolderHasGone_data()
    {
        QTest::addColumn<bool>("atNextOpen");
        QTest::newRow("Save") << false;
        QTest::newRow("«Да» at the next open") << true;
    }

    void readOnlyWindowSavesOnceItsHolderHasGone()
    {
        QFETCH(bool, atNextOpen);
        makeProjectsPandQ();
        TOtherCopy other(projectFile("P"));
        QVERIFY(other.Taken);
        openP(mrOk);
        QVERIFY(OpenProject().ReadOnly);
        QVERIFY(Form1->StatusBar1->currentMessage().contains(QStringLiteral("только для чтения")));
        const QByteArray before = bytesOf(projectFile("P"));
        markModified();
        other.End();

        Dialogs::Script script;
        if (atNextOpen) {
            script.Answer(mrYes).Answer(mrOk).AnswerPath(projectFile("Q"));
            Form1->Open1Click();
            QCOMPARE(OpenProject().Name, QStringLiteral("Q"));
        } else {
            script.Answer(mrOk);
            Form1->Save1Click();
            QVERIFY(OpenProject().Saved());
            QVERIFY(!OpenProject().ReadOnly);
            QCOMPARE(Form1->StatusBar1->currentMessage(), projectFile("P"));
            ProjectLock::THolder holder;
            QVERIFY(ProjectLock::ReadHolder(ProjectLock::LockFileOf(projectFile("P")), holder));
            QCOMPARE(holder.Pid, qint64(::getpid()));
        }
        // After the save's question at the next open: the lock taken, told.
        QCOMPARE(script.Messages().size(), atNextOpen ? 2 : 1);
        QVERIFY2(script.Messages().constLast().contains(QStringLiteral("завершилась")),
                 qPrintable(script.Messages().join('\n')));
        QVERIFY(bytesOf(projectFile("P")) != before);
    }

    // Guards: a read-only window whose holder saved and then quit writing
    // its stale project over the holder's save without a word. Copy A holds
    // P, this copy opens it read-only and changes it, A changes it, saves
    // and quits; this copy's save (or «Да» to «Сохранить проект?» at the
    // next open) asks before writing over files saved since its open:
    // «Нет» leaves A's save on disk and the window read-only, «Да» writes.
    // Fault: the question's default (Enter) was «Да», writing over A's save;
    // it is «Нет».
    void readOnlyWindowAsksBeforeWritingOverALaterSave_data()
    {
        QTest::addColumn<bool>("atNextOpen");
        QTest::addColumn<int>("answer");
        QTest::newRow("Save, kept") << false << int(mrNo);
        QTest::newRow("Save, written over") << false << int(mrYes);
        QTest::newRow("«Да» at the next open, kept") << true << int(mrNo);
    }

    void readOnlyWindowAsksBeforeWritingOverALaterSave()
    {
        QFETCH(bool, atNextOpen);
        QFETCH(int, answer);
        makeProjectsPandQ();
        TWritingCopy a(projectFile("P"), QStringLiteral("savedByA"));
        QVERIFY(a.Opened);
        openP(mrOk);
        QVERIFY(OpenProject().ReadOnly);
        OpenProject().Settings.HasDev = QStringLiteral("savedHere");
        markModified();
        QVERIFY(a.SaveAndQuit());
        const QMap<QString, QByteArray> saved = FolderState(folderOf("P"));
        QVERIFY(saved.value("P.kvr").contains("savedByA"));

        QStringList told;
        {
            Dialogs::Script script;
            script.Answer(atNextOpen ? mrYes : answer);  // «Сохранить проект?» first at the next open
            if (atNextOpen)
                script.Answer(answer);
            if (answer == mrYes)
                script.Answer(mrOk);  // the lock taken, told
            if (atNextOpen)
                Form1->Open1Click();
            else
                Form1->Save1Click();
            QCOMPARE(script.Pending(), 0);
            told = script.Messages();
            QCOMPARE(script.Asked().value(atNextOpen ? 1 : 0).defaultAnswer, int(mrNo));
        }
        const QString asked = told.value(atNextOpen ? 1 : 0);
        QVERIFY2(asked.contains(QStringLiteral("изменились после того, как он был открыт здесь"))
                     && asked.contains(QStringLiteral("P.kvr")),
                 qPrintable(asked));
        QCOMPARE(OpenProject().Name, QStringLiteral("P"));
        if (answer == mrNo) {
            QCOMPARE(told.size(), atNextOpen ? 2 : 1);
            QCOMPARE(FolderState(folderOf("P")), saved);
            QVERIFY(OpenProject().ReadOnly && !OpenProject().Lock);
            QVERIFY(!OpenProject().Saved());
            QVERIFY(Form1->StatusBar1->currentMessage().contains(QStringLiteral("только для чтения")));
            return;
        }
        QVERIFY(OpenProject().Saved() && !OpenProject().ReadOnly);
        QVERIFY(OpenProject().Lock && OpenProject().Lock->StillHeld());
        const QByteArray written = bytesOf(projectFile("P"));
        QVERIFY(written.contains("savedHere") && !written.contains("savedByA"));
        // Its own save is no other's: the next one asks nothing.
        markModified();
        Dialogs::Script again;
        Form1->Save1Click();
        QVERIFY(OpenProject().Saved());
        QCOMPARE(again.Messages(), QStringList());
    }

    // Guards: a copy open read-only holding up the project's writer. Its
    // reads and writes of the project base ran in the base's transaction
    // held on the file, never committed: the writer's save could not commit
    // the base and was refused, and the read-only copy's own writes waited
    // for the writer's and failed. The read-only copy works on a snapshot
    // of the base: its write goes there at once, the file stays as it was,
    // and the writer (a forked copy, with a base write of its own held)
    // saves its change.
    void readOnlyCopyNeverHoldsUpTheWriter()
    {
        makeProjectsPandQ();
        const QString base = folderOf("P") + QStringLiteral("/P.mdb");
        TWritingCopy a(projectFile("P"), QStringLiteral("savedByA"), QStringLiteral("written by A"));
        QVERIFY(a.Opened);
        openP(mrOk);
        QVERIFY(OpenProject().ReadOnly);
        TDatabase* database = ApplicationData->Database1;
        QVERIFY(database->OnSnapshot());
        QCOMPARE(database->ConnectedFile(), QFileInfo(base).absoluteFilePath());
        const QByteArray fileBefore = bytesOf(base);

        try {
            appendClimate(QStringLiteral("written here"));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        QCOMPARE(climatesIn(database->Handle()), QStringList{QStringLiteral("written here")});
        QCOMPARE(bytesOf(base), fileBefore);

        QVERIFY(a.SaveAndQuit());
        QCOMPARE(climatesInFile(base), QStringList{QStringLiteral("written by A")});
        // Nothing of the file reaches the snapshot meanwhile.
        QCOMPARE(climatesIn(database->Handle()), QStringList{QStringLiteral("written here")});
    }

    // Guards: a read-only copy that becomes the writer at Save (its holder
    // gone) losing its base changes or writing them half. The save writes
    // the copy's base with the packets, staged beside the file and renamed
    // over it. Another program reading the old file (holding its read lock)
    // no longer stops the save; a full disk stops it, saying so, with every
    // file of the project as it was and nothing left beside them; the next
    // save, room again, writes it. The copy works on its base in memory
    // throughout.
    void readOnlyCopyBecomingTheWriterWritesItsBase_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::newRow("written") << QString();
        QTest::newRow("base file read by another program, written") << QStringLiteral("busy");
        QTest::newRow("disk full, then written") << QStringLiteral("full");
    }

    void readOnlyCopyBecomingTheWriterWritesItsBase()
    {
        QFETCH(QString, failure);
        makeProjectsPandQ();
        QString folder = folderOf("P");
        std::optional<SmallDisk> disk;
        if (failure == QLatin1String("full")) {
            disk.emplace(2048);
            if (!disk->Mounted())
                QSKIP(qPrintable(disk->WhyNot()));
            const QString from = folder;
            folder = disk->Path(QStringLiteral("P"));
            QVERIFY(QDir().mkpath(folder));
            for (const QString& suffix : kProjectSuffixes)
                QVERIFY(QFile::copy(from + "/P" + suffix, folder + "/P" + suffix));
        }
        const QString project = folder + QStringLiteral("/P.kvr");
        const QString base = folder + QStringLiteral("/P.mdb");
        TOtherCopy other(project);
        QVERIFY(other.Taken);
        {
            Dialogs::Script script;
            script.AnswerPath(project).Answer(mrOk);
            Form1->Open1Click();
        }
        QVERIFY(OpenProject().ReadOnly);
        TDatabase* database = ApplicationData->Database1;
        QVERIFY(database->OnSnapshot());
        appendClimate(QStringLiteral("written here"));
        markModified();
        other.End();

        sqlite3* reader = nullptr;
        if (failure == QLatin1String("busy")) {
            QCOMPARE(sqlite3_open_v2(QFile::encodeName(base).constData(), &reader, SQLITE_OPEN_READONLY, nullptr),
                     SQLITE_OK);
            QCOMPARE(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM ClimateTable;", nullptr, nullptr, nullptr),
                     SQLITE_OK);
        }
        if (disk) {
            QMap<QString, QByteArray> before;
            for (const QString& suffix : kProjectSuffixes)
                before[suffix] = bytesOf(folder + "/P" + suffix);
            // Room for the lock file and the packets the save takes, none
            // for the base.
            disk->Fill();
            QFile filler(disk->Path(QStringLiteral(".filler")));
            QVERIFY(filler.resize(filler.size() - 64 * 1024));
            QStringList told;
            {
                Dialogs::Script script;
                script.Answer(mrOk).Answer(mrOk);  // the lock taken, told; the save refused
                Form1->Save1Click();
                told = script.Messages();
            }
            disk->Free();
            QCOMPARE(told.size(), 2);
            QVERIFY2(told[1].contains(QStringLiteral("Невозможно сохранить проект.")) && told[1].contains(base)
                         && told[1].contains(QStringLiteral("места")),
                     qPrintable(told[1]));
            QVERIFY(!OpenProject().Saved());
            for (const QString& suffix : kProjectSuffixes)
                QVERIFY2(bytesOf(folder + "/P" + suffix) == before[suffix], qPrintable(suffix));
            QCOMPARE(QDir(folder).entryList({"*.saving", "*.previous", "*-journal"}, QDir::Files | QDir::Hidden),
                     QStringList());
            QVERIFY(database->OnSnapshot());
        }
        {
            Dialogs::Script script;
            if (!disk)
                script.Answer(mrOk);  // the lock taken, told
            Form1->Save1Click();
            QCOMPARE(script.Pending(), 0);
        }
        QVERIFY(OpenProject().Saved());
        QCOMPARE(climatesInFile(base), QStringList{QStringLiteral("written here")});
        if (reader) {
            // The other program read the file as it was until it let go.
            QCOMPARE(climatesIn(reader), QStringList());
            sqlite3_close(reader);
        }
        QVERIFY(database->OnSnapshot());
        TDatabase::CheckBaseFile(base);

        // A writer now: its next write reaches the file at the next save.
        appendClimate(QStringLiteral("written after"));
        markModified();
        Dialogs::Script again;
        Form1->Save1Click();
        QVERIFY(OpenProject().Saved());
        QCOMPARE(climatesInFile(base), (QStringList{QStringLiteral("written here"), QStringLiteral("written after")}));
        // The project goes before its disk.
        Form1->CloseProjectQuietly();
    }

    // Guards: a project in a folder that cannot be written opening without
    // a word, every Save then refused naming the hidden lock file. The open
    // says so, naming the folder and the cause, and opens read-only; a save
    // refused names them too, and goes on once the folder takes its lock.
    void readOnlyFolderIsToldAtTheOpen()
    {
        makeProjectsPandQ();
        const QString folder = QDir::toNativeSeparators(folderOf("P"));
        ProjectLock::SetCreateError(EROFS);
        const QStringList told = openP(mrOk);
        QCOMPARE(told.size(), 1);
        QVERIFY2(told[0].contains(QStringLiteral("открыт только для чтения")) && told[0].contains(folder)
                     && told[0].contains(QStringLiteral("диск доступен только для чтения")),
                 qPrintable(told[0]));
        QCOMPARE(OpenProject().Name, QStringLiteral("P"));
        QVERIFY(OpenProject().ReadOnly);
        const QMap<QString, QByteArray> before = FolderState(folderOf("P"));
        markModified();
        {
            Dialogs::Script script;
            script.Answer(mrOk);
            Form1->Save1Click();
            QVERIFY2(IsSaveRefusal(script.Messages(), {folder, QStringLiteral("диск доступен только для чтения")}),
                     qPrintable(script.Messages().join(';')));
        }
        QVERIFY(!OpenProject().Saved());
        QCOMPARE(FolderState(folderOf("P")), before);
        ProjectLock::SetCreateError(0);
        Dialogs::Script script;
        script.Answer(mrOk);
        Form1->Save1Click();
        QVERIFY(OpenProject().Saved());
        QVERIFY(!OpenProject().ReadOnly);
    }

    // Guards: a project in a folder that cannot be written, refused as
    // damaged, first told as opened read-only and then refused. Only the
    // refusal is told, and the project before stays open as it was.
    void refusedOpenInAReadOnlyFolderSaysOnlyWhy()
    {
        makeProjectsPandQ();
        QVERIFY(damagePacketOf("P"));
        ProjectLock::SetCreateError(EROFS);
        const QStringList told = openP(mrOk);
        QCOMPARE(told.size(), 1);
        QVERIFY2(told[0].contains(QStringLiteral("Невозможно открыть файл.")), qPrintable(told[0]));
        QCOMPARE(OpenProject().Name, QStringLiteral("Q"));
        QVERIFY(!OpenProject().ReadOnly && OpenProject().Lock && OpenProject().Lock->StillHeld());
    }

    // Guards: a refused open leaving the refused project open, locked and
    // written by the next Save, the project before let go. With P open and
    // changed, Q is opened, «Нет» answered to the save, and Q refused: for
    // a packet lacking a field of its kind (found as it is read), and for
    // its base removed by another program while Q is put in place (the
    // base read at the open is bound only if its file is still there). P stays
    // open and locked here, nothing of Q loaded or locked, and a Save
    // writes P's files, none of Q's.
    void refusedOpenLeavesTheProjectBefore_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("a packet lacking its mark") << "packet";
        QTest::newRow("base removed while put in place") << "base";
    }

    void refusedOpenLeavesTheProjectBefore()
    {
        QFETCH(QString, fault);
        QVERIFY(CreateProjectThroughMenu(QStringLiteral("Q")));
        markModified();
        Form1->Save1Click();
        QVERIFY(CreateProjectThroughMenu(QStringLiteral("P")));
        const QString q = folderOf("Q");
        if (fault == "packet") {
            QByteArray techno = bytesOf(q + "/QTechno.xml");
            const qsizetype at = techno.indexOf("<FIELD attrname=\"IdText\"");
            QVERIFY(at >= 0);
            techno.remove(at, techno.indexOf("/>", at) + 2 - at);
            writeFile(q + "/QTechno.xml", techno);
        } else {
            // A save of Q cut short: its kept journal beside it, to go.
            writeFile(q + "/QCable.xml.previous", bytesOf(q + "/QCable.xml"));
        }
        markModified();
        const QByteArray pBefore = bytesOf(projectFile("P"));
        bool spoiled = false;
        SafeFile::TFaultPlan plan;
        plan.BeforeCall = [&](int) {
            if (fault == "base" && !spoiled) {
                spoiled = true;
                QFile::remove(q + "/Q.mdb");
            }
        };
        {
            Dialogs::Script script;
            script.Answer(mrNo).AnswerPath(projectFile("Q"));
            if (fault == "base")
                script.Answer(mrOk).Answer(mrOk);  // the interrupted save told; the base not found
            script.Answer(mrOk);
            SafeFile::SetFaultPlan(plan);
            Form1->Open1Click();
            SafeFile::SetFaultPlan({});
            QVERIFY2(script.Messages().constLast().contains(QStringLiteral("Невозможно открыть файл.")),
                     qPrintable(script.Messages().join('\n')));
            QCOMPARE(script.Pending(), 0);
        }
        QCOMPARE(spoiled, fault == "base");
        QCOMPARE(OpenProject().Name, QStringLiteral("P"));
        QVERIFY(OpenProject().Lock && OpenProject().Lock->StillHeld());
        QVERIFY(!QFileInfo::exists(ProjectLock::LockFileOf(projectFile("Q"))));
        QCOMPARE(Form1->StatusBar1->currentMessage(), projectFile("P"));
        QVERIFY(Form1->ProjectOpen());
        const QMap<QString, QByteArray> qBefore = FolderState(q);
        markModified();
        Form1->Save1Click();
        QVERIFY(OpenProject().Saved());
        QVERIFY(bytesOf(projectFile("P")) != pBefore);
        QCOMPARE(FolderState(q), qBefore);
    }

    // Guards: a new project made at a name whose lock another copy holds
    // (the project's files removed by hand, its hidden lock left) opening
    // for change without the lock, every Save of it then refused. The name
    // is taken: the message names the lock file and its holder, nothing is
    // made, and the project before stays open with its lock.
    void newProjectAtALockedNameIsRefused_data()
    {
        QTest::addColumn<QString>("holder");
        QTest::newRow("a live copy of this machine") << "live";
        QTest::newRow("another machine's lock") << "another machine";
    }

    void newProjectAtALockedNameIsRefused()
    {
        QFETCH(QString, holder);
        QVERIFY(CreateProjectThroughMenu(QStringLiteral("Q")));
        QVERIFY(QDir().mkpath(folderOf("P")));
        const QString lock = ProjectLock::LockFileOf(projectFile("P"));
        std::unique_ptr<TOtherCopy> other;
        QString told = QStringLiteral("ivanov");
        if (holder == "live") {
            other = std::make_unique<TOtherCopy>(projectFile("P"));
            QVERIFY(other->Taken);
            told = QString::number(other->Pid());
        } else {
            writeFile(lock, lockOfForm(holder));
        }
        const QMap<QString, QByteArray> before = FolderState(folderOf("P"));

        Dialogs::Script script;
        script.AnswerModal([](QWidget*) {
            ConfirmProjectName(QStringLiteral("P"));
            if (FormSaveProject->isVisible())
                FormSaveProject->Button2->click();
            return FormSaveProject->ModalResult;
        });
        script.Answer(mrOk);
        Form1->New1Click();
        QCOMPARE(script.Messages().size(), 1);
        QVERIFY2(script.Messages()[0].contains(lock) && script.Messages()[0].contains(told),
                 qPrintable(script.Messages()[0]));
        QCOMPARE(OpenProject().Name, QStringLiteral("Q"));
        QVERIFY(OpenProject().Lock && OpenProject().Lock->StillHeld());
        QCOMPARE(FolderState(folderOf("P")), before);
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
        QVERIFY2(IsSaveRefusal(script.Messages(), {QString::number(other.Pid())}),
                 qPrintable(script.Messages().join(';')));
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
            QVERIFY2(IsSaveRefusal(script.Messages(), {QStringLiteral("другой программой")}),
                     qPrintable(at + ": " + script.Messages().join(';')));
            for (const QString& suffix : kProjectSuffixes)
                QVERIFY2(after.value("P" + suffix) == before[suffix], qPrintable(at + ' ' + suffix));
            // Another program's files are its own: none removed here.
            for (const QString& name : QDir(folder).entryList({"*.saving"}, QDir::Files | QDir::Hidden))
                QFile::remove(QDir(folder).filePath(name));
        }
        qInfo("%d of %d save steps met with the staged files replaced: refused truly, none said saved", refused, calls);
        QVERIFY(refused >= 4);
    }
    // --- The project base beside other copies ---

    // Guards: a copy that closed the project from the scheme window but ran
    // on still held the base's transaction and its read lock (after «Нет» a
    // new one began): the copy that opened the project next failed every
    // Save, «База данных занята другой программой», for as long as it ran.
    void closedProjectLetsGoOfItsBase()
    {
        makeProjectsPandQ();
        QCOMPARE(openP(), QStringList());
        appendClimate(QStringLiteral("dropped here"));
        markModified();
        {
            Dialogs::Script script;
            script.Answer(mrNo);  // «Сохранить проект?»
            Form2->close();
            QCOMPARE(script.Pending(), 0);
        }
        QVERIFY(!OpenProject().Lock);
        TWritingCopy other(projectFile("P"), QStringLiteral("savedByB"), QStringLiteral("written by B"));
        QVERIFY(other.Opened);
        QVERIFY(other.SaveAndQuit());
        QCOMPARE(climatesInFile(folderOf("P") + QStringLiteral("/P.mdb")), QStringList{QStringLiteral("written by B")});
    }

    // Guards: a journal a writer killed inside its base transaction left
    // beside the base (SQLite's hot journal, its pages already spilled into
    // the file) making the project unopenable: the open's read-only check
    // cannot roll it back and said «повреждён». The open has SQLite roll it
    // back: the project opens as last saved, no journal left.
    void hotJournalOfAKilledWriterIsRolledBack()
    {
        makeProjectsPandQ();
        const QString base = folderOf("P") + QStringLiteral("/P.mdb");
        const QByteArray saved = bytesOf(base);
        QVERIFY(leaveHotJournal(base));
        QVERIFY(bytesOf(base) != saved);

        QCOMPARE(openP(), QStringList());
        QCOMPARE(OpenProject().Name, QStringLiteral("P"));
        QCOMPARE(climatesIn(ApplicationData->Database1->Handle()), QStringList());
        QVERIFY(!QFileInfo::exists(base + QStringLiteral("-journal")));
        QCOMPARE(bytesOf(base), saved);
    }

    // Guards: a journal that appeared beside the base while the project was
    // open (another program killed in its commit) staying when the save
    // renamed the new base over the old file: the next open rolled it back
    // into the saved base (old values back, or the base cut short and
    // refused as damaged). The save settles it first: the saved base opens
    // whole, as saved.
    void journalBesideTheBaseIsSettledBeforeTheSave()
    {
        makeProjectsPandQ();
        QCOMPARE(openP(), QStringList());
        appendClimate(QStringLiteral("saved"));
        markModified();
        const QString base = folderOf("P") + QStringLiteral("/P.mdb");
        QVERIFY(leaveHotJournal(base));
        {
            Dialogs::Script script;
            Form1->Save1Click();
            QCOMPARE(script.Messages(), QStringList());
        }
        QVERIFY(!QFileInfo::exists(base + QStringLiteral("-journal")));
        QVERIFY(baseIsWhole(base));
        QCOMPARE(climatesInFile(base), QStringList{QStringLiteral("saved")});
        Form1->CloseProjectQuietly();
        QCOMPARE(openP(), QStringList());
        QCOMPARE(climatesIn(ApplicationData->Database1->Handle()), QStringList{QStringLiteral("saved")});
    }

    // Guards: a journal beside the base of a killed save staying when the
    // recovery put the kept base back: the first open was whole, the second
    // rolled the journal (written for the base the recovery replaced) into
    // the kept one. Both opens give the previous save.
    void journalBesideAKilledSavesBaseIsSettledByTheRecovery()
    {
        makeProjectsPandQ();
        QCOMPARE(openP(), QStringList());
        setFirstClimate(QStringLiteral("one"));
        QVERIFY(Form1->SaveProject());
        setFirstClimate(QStringLiteral("two"));
        const QString folder = folderOf("P");
        const QString base = folder + QStringLiteral("/P.mdb");
        // A save of "two" ended right after the base's rename, before the
        // project file's (the commit point): the previous save is kept.
        QVERIFY(saveKilledAfterTheBasesRename(base));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/P.kvr.saving")));
        QCOMPARE(climatesInFile(base), QStringList{QStringLiteral("two")});
        QVERIFY(leaveHotJournal(base));
        Form1->CloseProjectQuietly();
        for (const char* open : {"first", "second"}) {
            // The first puts the previous save back and tells it.
            const bool first = QLatin1String(open) == QLatin1String("first");
            const QStringList told = openP(first ? mrOk : mrNone);
            QVERIFY2(told.size() == (first ? 1 : 0) && told.join(';').count(QStringLiteral("предыдущее сохранение")) == told.size(),
                     qPrintable(QLatin1String(open) + ": " + told.join(';')));
            QVERIFY2(OpenProject().FileName == projectFile("P"), open);
            QCOMPARE(climatesIn(ApplicationData->Database1->Handle()), QStringList{QStringLiteral("one")});
            QVERIFY2(!QFileInfo::exists(base + QStringLiteral("-journal")), open);
            QVERIFY2(baseIsWhole(base), open);
            Form1->CloseProjectQuietly();
        }
    }

    // Guards: a journal SQLite leaves cold (not hot: it never rolls it back
    // nor removes it) stopping every save as «занята другой копией
    // программы», and every open of a project with an interrupted save to
    // recover. Judged as SQLite judges it, under the base's write lock: one
    // not hot that no connection holds is removed. Made before the open,
    // before the save, or beside the base of a save killed after the base's
    // rename; the files compared afterwards.
    void coldJournalIsRemoved_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("when");
        for (const char* form : {"killed", "truncate", "persist"})
            for (const char* when : {"before the open", "before the save", "beside an interrupted save"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(form), QLatin1String(when))))
                    << QString::fromLatin1(form) << QString::fromLatin1(when);
    }

    void coldJournalIsRemoved()
    {
        QFETCH(QString, form);
        QFETCH(QString, when);
        makeProjectsPandQ();
        const QString folder = folderOf("P");
        const QString base = folder + QStringLiteral("/P.mdb");
        const QString journal = base + QStringLiteral("-journal");
        if (when == "before the open") {
            const QByteArray saved = bytesOf(base);
            QVERIFY(leaveColdJournal(base, form));
            QCOMPARE(openP(), QStringList());
            QCOMPARE(OpenProject().Name, QStringLiteral("P"));
            QVERIFY(!QFileInfo::exists(journal));
            QCOMPARE(bytesOf(base), saved);
            appendClimate(QStringLiteral("saved"));
            markModified();
            Dialogs::Script script;
            Form1->Save1Click();
            QCOMPARE(script.Messages(), QStringList());
        } else if (when == "before the save") {
            QCOMPARE(openP(), QStringList());
            appendClimate(QStringLiteral("saved"));
            markModified();
            QVERIFY(leaveColdJournal(base, form));
            Dialogs::Script script;
            script.Answer(mrOk);
            Form1->Save1Click();
            QCOMPARE(script.Messages(), QStringList());
        } else {
            QCOMPARE(openP(), QStringList());
            setFirstClimate(QStringLiteral("saved"));
            QVERIFY(Form1->SaveProject());
            setFirstClimate(QStringLiteral("two"));
            // A save of "two" ended right after the base's rename, before the
            // project file's (the commit point): the previous save is kept.
            QVERIFY(saveKilledAfterTheBasesRename(base));
            QVERIFY(QFileInfo::exists(folder + QStringLiteral("/P.kvr.saving")));
            QVERIFY(leaveColdJournal(base, form));
            Form1->CloseProjectQuietly();
            const QStringList told = openP(mrOk);
            QVERIFY2(told.size() == 1 && told[0].contains(QStringLiteral("предыдущее сохранение")),
                     qPrintable(told.join(';')));
            QCOMPARE(OpenProject().FileName, projectFile("P"));
        }
        QVERIFY(OpenProject().Saved());
        QVERIFY(!QFileInfo::exists(journal));
        QVERIFY(baseIsWhole(base));
        QCOMPARE(climatesInFile(base), QStringList{QStringLiteral("saved")});
        QCOMPARE(QDir(folder).entryList({"*.saving", "*.previous", "*-journal"}, QDir::Files | QDir::Hidden),
                 QStringList());
        // Opened again, the files as saved (the lock file aside: each open
        // writes its own).
        const QString lock = QFileInfo(ProjectLock::LockFileOf(projectFile("P"))).fileName();
        QMap<QString, QByteArray> saved = FolderState(folder);
        saved.remove(lock);
        Form1->CloseProjectQuietly();
        QCOMPARE(openP(), QStringList());
        QCOMPARE(climatesIn(ApplicationData->Database1->Handle()), QStringList{QStringLiteral("saved")});
        QMap<QString, QByteArray> after = FolderState(folder);
        after.remove(lock);
        QCOMPARE(after, saved);
    }

    // Guards: a cold journal removed while another connection holds the
    // base's write lock (its journal in use). The save is refused as busy,
    // SQLite saying so, every file as it was; the lock gone, it saves.
    void journalOfAHeldBaseStaysAndTheSaveIsRefused()
    {
        makeProjectsPandQ();
        QCOMPARE(openP(), QStringList());
        appendClimate(QStringLiteral("saved"));
        markModified();
        const QString base = folderOf("P") + QStringLiteral("/P.mdb");
        QVERIFY(leaveColdJournal(base, QStringLiteral("persist")));
        const QMap<QString, QByteArray> before = FolderState(folderOf("P"));
        TChildCopy holder(BeginsWriteOn(base), WaitsUntilKilled);
        QVERIFY(holder.Ready);
        {
            Dialogs::Script script;
            script.Answer(mrOk);
            Form1->Save1Click();
            QVERIFY2(IsSaveRefusal(script.Messages(), {QStringLiteral("занята: в нее записывает изменения другая программа"), base}),
                     qPrintable(script.Messages().join(';')));
        }
        QVERIFY(!OpenProject().Saved());
        QCOMPARE(FolderState(folderOf("P")), before);
        holder.End();
        Dialogs::Script script;
        Form1->Save1Click();
        QCOMPARE(script.Messages(), QStringList());
        QVERIFY(OpenProject().Saved());
        QVERIFY(!QFileInfo::exists(base + QStringLiteral("-journal")));
        QCOMPARE(climatesInFile(base), QStringList{QStringLiteral("saved")});
    }

    // Guards: a save that does not wait for another copy's open reading
    // the files (renaming them under its read), and a wait that froze the
    // window without a word for up to 20 s. A child holds the folder as an
    // open reading it does; while the save waits, the status bar says so
    // and the window keeps painting (the watch runs), the files untouched;
    // the reader gone, the save writes, no message box shown, and the
    // status bar says again what it said.
    void saveWaitsForAnOpenReadingTheFiles()
    {
        makeProjectsPandQ();
        QCOMPARE(openP(), QStringList());
        appendClimate(QStringLiteral("saved"));
        markModified();
        const QString folder = folderOf("P");
        const QMap<QString, QByteArray> before = FolderState(folder);
        const QString statusBefore = Form1->StatusBar1->currentMessage();
        TSetHolder reader(projectFile("P"), ProjectLock::TSetHold::TSide::Reading);
        QVERIFY(reader.Ready);
        bool untouched = false;
        TWhileWaiting watch(QStringLiteral("ждет"), [&](const QString&) {
            untouched = FolderState(folder) == before;
            reader.End();
        });
        {
            Dialogs::Script script;
            Form1->Save1Click();
            QCOMPARE(script.Messages(), QStringList());
        }
        QCOMPARE(watch.Shown, QStringLiteral("Сохранение проекта \"P.kvr\" ждет: его файлы читает другая копия "
                                             "программы, которая открывает проект. Ожидание не дольше 20 с."));
        QVERIFY(untouched);
        QVERIFY(OpenProject().Saved());
        QCOMPARE(climatesInFile(folder + QStringLiteral("/P.mdb")), QStringList{QStringLiteral("saved")});
        QCOMPARE(Form1->StatusBar1->currentMessage(), statusBefore);
    }

    // Guards: an open that does not wait for the copy saving the files
    // (reading them under its renames), and its wait frozen without a word.
    // A child holds P for change and holds its folder as a save does; the
    // open (read-only) waits, telling who it waits for; meanwhile the save
    // puts its files in place (save two's, here by the test) and goes. The
    // open reads the files as that save left them, whole.
    void openWaitsForTheCopySavingTheFiles()
    {
        makeProjectsPandQ();
        QCOMPARE(openP(), QStringList());
        const QString folder = folderOf("P");
        QMap<QString, QByteArray> saves[2];
        for (int i = 0; i < 2; ++i) {
            const QString marker = i == 0 ? QStringLiteral("one") : QStringLiteral("two");
            setFirstClimate(marker);
            OpenProject().Settings.HasDev = marker;
            QVERIFY(Form1->SaveProject());
            for (const QString& suffix : kProjectSuffixes)
                saves[i]["P" + suffix] = bytesOf(folder + "/P" + suffix);
        }
        Form1->CloseProjectQuietly();
        for (auto it = saves[0].cbegin(); it != saves[0].cend(); ++it)
            writeFile(folder + '/' + it.key(), it.value());
        TSetHolder saving(projectFile("P"), ProjectLock::TSetHold::TSide::Writing);
        QVERIFY(saving.Ready);
        const pid_t savingCopy = saving.Pid();
        TWhileWaiting watch(QStringLiteral("ждет"), [&](const QString&) {
            for (auto it = saves[1].cbegin(); it != saves[1].cend(); ++it)
                writeFile(folder + '/' + it.key(), it.value());
            saving.End();
        });
        const QStringList told = openP(mrOk);  // held by the child: read-only
        QCOMPARE(told.size(), 1);
        QVERIFY2(watch.Shown.startsWith(QStringLiteral("Открытие проекта \"P.kvr\" ждет: его файлы записывает другая "
                                                       "копия программы: "))
                     && watch.Shown.contains(QStringLiteral("(процесс %1)").arg(savingCopy))
                     && watch.Shown.endsWith(QStringLiteral("Ожидание не дольше 20 с.")),
                 qPrintable(watch.Shown));
        QCOMPARE(OpenProject().FileName, projectFile("P"));
        QCOMPARE(OpenProject().Settings.HasDev, QStringLiteral("two"));
        QCOMPARE(climatesIn(ApplicationData->Database1->Handle()), QStringList{QStringLiteral("two")});
    }

    // Guards: a recovery that does not wait for another copy's open reading
    // the files (putting the set in place under its read), and one that
    // shows its message while it holds the folder alone (every other copy's
    // open waiting, then refused, while the user reads). A child holds the
    // folder as an open reading it; the recovery waits, saying so, with
    // nothing of the folder changed; the reader gone, the recovery tells
    // which save it kept with the folder held by nobody, and the project
    // opens as that save.
    void recoveryWaitsForAReaderAndTellsWithTheFolderFree()
    {
        makeProjectsPandQ();
        QCOMPARE(openP(), QStringList());
        setFirstClimate(QStringLiteral("saved"));
        QVERIFY(Form1->SaveProject());
        setFirstClimate(QStringLiteral("two"));
        const QString folder = folderOf("P");
        const QString base = folder + QStringLiteral("/P.mdb");
        // A save of "two" ended right after the base's rename, before the
        // project file's (the commit point): the previous save is kept.
        QVERIFY(saveKilledAfterTheBasesRename(base));
        Form1->CloseProjectQuietly();
        const QMap<QString, QByteArray> interrupted = FolderState(folder);
        TSetHolder reader(projectFile("P"), ProjectLock::TSetHold::TSide::Reading);
        QVERIFY(reader.Ready);
        bool untouched = false;
        TWhileWaiting watch(QStringLiteral("Восстановление"), [&](const QString&) {
            QMap<QString, QByteArray> now = FolderState(folder);
            now.remove(QFileInfo(ProjectLock::LockFileOf(projectFile("P"))).fileName());
            untouched = now == interrupted;
            reader.End();
        });
        bool folderHeld = true;
        QStringList told;
        {
            Dialogs::Script script;
            script.AnswerPath(projectFile("P")).Answer(mrOk, [&] {
                const ProjectLock::TSetHold probe(projectFile("P"), ProjectLock::TSetHold::TSide::Reading, 0);
                folderHeld = !probe.Held();
            });
            Form1->Open1Click();
            told = script.Messages();
        }
        QVERIFY2(told.size() == 1 && told[0].contains(QStringLiteral("предыдущее сохранение")), qPrintable(told.join(';')));
        QCOMPARE(watch.Shown, QStringLiteral("Восстановление проекта \"P.kvr\" ждет: его файлы читает другая копия "
                                             "программы, которая открывает проект. Ожидание не дольше 20 с."));
        QVERIFY(untouched);
        QVERIFY(!folderHeld);
        QCOMPARE(OpenProject().FileName, projectFile("P"));
        QCOMPARE(climatesIn(ApplicationData->Database1->Handle()), QStringList{QStringLiteral("saved")});
        QCOMPARE(QDir(folder).entryList({"*.saving", "*.previous", "*-journal"}, QDir::Files | QDir::Hidden),
                 QStringList());
    }

    // Guards: the open's check of a base another copy holds under its
    // commit's write lock said «повреждён» at once (it set no busy
    // timeout). It waits, then names the base busy, never damaged; the
    // lock gone, the project opens.
    void baseUnderAnotherCommitIsNamedBusy()
    {
        makeProjectsPandQ();
        const QString base = folderOf("P") + QStringLiteral("/P.mdb");
        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open_v2(QFile::encodeName(base).constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
                 SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        QElapsedTimer waited;
        waited.start();
        const QStringList told = openP(mrOk);
        const qint64 ms = waited.elapsed();
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        QCOMPARE(told.size(), 1);
        QVERIFY2(told[0].contains(QStringLiteral("занята: в нее записывает изменения другая программа")) && told[0].contains(base)
                     && !told[0].contains(QStringLiteral("повреждён")),
                 qPrintable(told[0]));
        QVERIFY2(ms >= 2500, qPrintable(QString::number(ms)));
        QVERIFY(OpenProject().Name != QLatin1String("P"));
        QCOMPARE(openP(), QStringList());
        QCOMPARE(OpenProject().Name, QStringLiteral("P"));
    }

    // Guards: the open asking SQLite about a FIFO at the journal's name
    // (SQLite opens the journal to read it) and hanging for good. It is
    // refused in words, naming it.
    void fifoAtTheJournalsNameIsRefused()
    {
        makeProjectsPandQ();
        const QString journal = folderOf("P") + QStringLiteral("/P.mdb-journal");
        QCOMPARE(::mkfifo(QFile::encodeName(journal).constData(), 0644), 0);
        ::alarm(60);  // a hang ends the test
        const QStringList told = openP(mrOk);
        ::alarm(0);
        QCOMPARE(told.size(), 1);
        QVERIFY2(told[0].contains(journal) && told[0].contains(QStringLiteral("именованный канал")),
                 qPrintable(told[0]));
        QVERIFY(OpenProject().Name != QLatin1String("P"));
    }

    // Guards: a full disk during an edit leaving the program counting a
    // base transaction SQLite had rolled back: with room again every Save
    // failed («Ошибка при обращении к базе данных») and so did «Нет». The
    // edits go to the project's copy of its base in memory: the full disk
    // meets only the save, which then refuses with every file as it was;
    // with room again the save writes, and a later edit's «Нет» leaves the
    // folder byte for byte as saved.
    void fullDiskDuringAnEditThenRoomAgain()
    {
        SmallDisk disk(4096);
        if (!disk.Mounted())
            QSKIP(qPrintable(disk.WhyNot()));
        makeProjectsPandQ();
        const QString folder = disk.Path(QStringLiteral("P"));
        QVERIFY(QDir().mkpath(folder));
        for (const QString& suffix : kProjectSuffixes)
            QVERIFY(QFile::copy(folderOf("P") + "/P" + suffix, folder + "/P" + suffix));
        const QString project = folder + QStringLiteral("/P.kvr");
        {
            Dialogs::Script script;
            script.AnswerPath(project);
            Form1->Open1Click();
        }
        QCOMPARE(OpenProject().FileName, project);
        const QMap<QString, QByteArray> saved = FolderState(folder);
        disk.Fill();
        try {
            for (int i = 0; i < 200; ++i)
                appendClimate(QStringLiteral("on a full disk %1").arg(i));
        } catch (const std::exception& e) {
            QFAIL(e.what());
        }
        markModified();
        {
            Dialogs::Script script;
            script.Answer(mrOk);
            Form1->Save1Click();
            QVERIFY2(IsSaveRefusal(script.Messages(), {QStringLiteral("нет места на диске")}),
                     qPrintable(script.Messages().join(';')));
        }
        QCOMPARE(FolderState(folder), saved);
        disk.Free();
        {
            Dialogs::Script script;
            Form1->Save1Click();
            QCOMPARE(script.Messages(), QStringList());
        }
        QVERIFY(OpenProject().Saved());
        QCOMPARE(climatesInFile(folder + QStringLiteral("/P.mdb")).size(), 200);
        const QMap<QString, QByteArray> savedAgain = FolderState(folder);
        appendClimate(QStringLiteral("dropped"));
        markModified();
        Form1->DiscardProjectChanges();
        QCOMPARE(climatesIn(ApplicationData->Database1->Handle()).size(), 200);
        QCOMPARE(FolderState(folder), savedAgain);
        Form1->CloseProjectQuietly();
    }

    // Guards: a copy opening while another saves reading the packets of
    // one save and the base of the next (the base was read later, and
    // carries no stamp), and an open refused as files another copy keeps
    // writing when saves follow one another faster than a read (on a loaded
    // machine, under the sanitizers). A child holds P and saves it again and
    // again with no pause, each save writing one number into the project
    // file and the base; this copy opens P read-only again and again: every
    // open succeeds (the save waits for the read, the read for the save)
    // and finds one number in both.
    void openWhileAnotherSavesReadsOneSave()
    {
        makeProjectsPandQ();
        TChildCopy writer([this] { return openForChangeInCopy(projectFile("P")); },
                          [] {
                              for (int i = 1;; ++i) {
                                  const QString number = QString::number(i);
                                  setFirstClimate(number);
                                  OpenProject().Settings.HasDev = number;
                                  Form1->SaveProject();
                              }
                          });
        QVERIFY(writer.Ready);
        QStringList numbers;
        for (int open = 1; open <= 8; ++open) {
            Dialogs::Script script;
            // Held by the child: read-only; a refusal is answered and fails.
            script.AnswerPath(projectFile("P")).Answer(mrOk).Answer(mrOk);
            Form1->Open1Click();
            QVERIFY2(OpenProject().FileName == projectFile("P") && OpenProject().ReadOnly,
                     qPrintable(QStringLiteral("open %1: ").arg(open) + script.Messages().join('\n')));
            const QStringList base = climatesIn(ApplicationData->Database1->Handle());
            const QString number = OpenProject().Settings.HasDev;
            QVERIFY2(base.value(0) == number,
                     qPrintable(QStringLiteral("open %1: the project file of save %2 beside the base of save %3")
                                    .arg(open)
                                    .arg(number, base.value(0))));
            numbers << number;
            Form1->CloseProjectQuietly();
        }
        qInfo("saves read by the opens: %s", qPrintable(numbers.join(',')));
    }

    // Guards: a long session whose held transaction spilled into the base
    // file (about 6 000 new rows) refusing every other copy's open as
    // damaged, and, killed before its save, leaving a hot journal that made
    // the project unopenable. A child holds P and writes 10 000 rows into
    // its base; this copy opens P read-only meanwhile, as last saved; the
    // child killed before its save, P opens as last saved, nothing beside
    // its base.
    void longSessionNeverBlocksOtherCopies()
    {
        makeProjectsPandQ();
        const QString base = folderOf("P") + QStringLiteral("/P.mdb");
        const QMap<QString, QByteArray> saved = FolderState(folderOf("P"));
        TChildCopy writer(
            [this] {
                if (!openForChangeInCopy(projectFile("P")))
                    return false;
                TDatabase* database = ApplicationData->Database1;
                const int rc = sqlite3_exec(database->Handle(),
                                            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                                            "i < 10000) INSERT INTO ClimateTable(Climate) SELECT printf('row %05d %s', "
                                            "i, hex(randomblob(80))) FROM n;",
                                            nullptr, nullptr, nullptr);
                database->MarkChanged();
                return rc == SQLITE_OK;
            },
            [] {
                for (;;)
                    ::pause();
            });
        QVERIFY(writer.Ready);
        {
            Dialogs::Script script;
            script.AnswerPath(projectFile("P")).Answer(mrOk);  // held by the child: read-only
            Form1->Open1Click();
            QCOMPARE(script.Messages().size(), 1);
        }
        QVERIFY(OpenProject().FileName == projectFile("P") && OpenProject().ReadOnly);
        QCOMPARE(climatesIn(ApplicationData->Database1->Handle()), QStringList());
        writer.End();
        Form1->CloseProjectQuietly();

        QCOMPARE(openP(), QStringList());
        QVERIFY(OpenProject().FileName == projectFile("P") && !OpenProject().ReadOnly);
        QCOMPARE(climatesIn(ApplicationData->Database1->Handle()), QStringList());
        Form1->CloseProjectQuietly();
        QMap<QString, QByteArray> after = FolderState(folderOf("P"));
        after.remove(QFileInfo(ProjectLock::LockFileOf(projectFile("P"))).fileName());
        QMap<QString, QByteArray> expected = saved;
        expected.remove(QFileInfo(ProjectLock::LockFileOf(projectFile("P"))).fileName());
        QCOMPARE(after, expected);
    }
};

QTEST_MAIN(TestProjectLock)
#include "tst_ProjectLock.moc"
