// Another program's SQLite beside a project's base while the program has
// the project open: its write-ahead log, its journals (hot, cold, made
// during a save), a base file or folder that cannot be changed, a project
// reached through links. Each case is made by SQLite itself in a child
// process, and the files are compared afterwards.
#include "data/ApplicationBases.h"
#include "data/OpenProject.h"
#include "platform/DatabaseJournal.h"
#include "platform/ProjectLock.h"
#include "platform/Registry.h"
#include "platform/SafeFile.h"
#include "shell/MainForm.h"
#include "support/FolderState.h"
#include "support/GlobalObjectsFixture.h"
#include "support/NewProjectDialog.h"
#include "support/OtherSqlite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>
#include <QThread>
#include <QtTest>

#include <sqlite3.h>

#include <cerrno>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Another program commits `climate` to the base in write-ahead-log mode,
// in a child process: killed before any checkpoint (the log and its index
// stay beside the base, the header says log), or closing the base as
// SQLite does (the log checkpointed and removed, the header still says
// log). False when it did not commit.
bool commitInWalMode(const QString& base, const QString& climate, bool close)
{
    const pid_t writer = ::fork();
    if (writer == 0) {
        sqlite3* db = nullptr;
        const QByteArray sql = "PRAGMA journal_mode = WAL; INSERT INTO ClimateTable(Climate) VALUES ('"
                               + climate.toUtf8() + "');";
        const bool done = sqlite3_open_v2(QFile::encodeName(base).constData(), &db, SQLITE_OPEN_READWRITE, nullptr)
                              == SQLITE_OK
                          && sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        if (close)
            sqlite3_close(db);
        ::_exit(done ? 0 : 1);
    }
    int status = 0;
    return ::waitpid(writer, &status, 0) == writer && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A log another program left for a file that stood at the base's name
// before: a copy of the base given `climate` in log mode, its log and
// index moved beside the base (whose header says rollback journal).
bool leaveStrayLog(const QString& base, const QString& climate)
{
    const QString other = base + QStringLiteral(".other");
    QFile::remove(other);
    if (!QFile::copy(base, other) || !commitInWalMode(other, climate, false))
        return false;
    const bool moved = QFile::rename(other + QStringLiteral("-wal"), base + QStringLiteral("-wal"))
                       && QFile::rename(other + QStringLiteral("-shm"), base + QStringLiteral("-shm"));
    QFile::remove(other);
    return moved;
}

// Another program's writer, in a child process: it begins a write without
// waiting (a write lock another holds refuses it at once), spills a large
// insert into the file and is killed before its commit. Whether it began.
bool writerBeganAndDied(const QString& base)
{
    const pid_t writer = ::fork();
    if (writer == 0) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(base).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK
            || sqlite3_exec(db, "PRAGMA cache_size = 2; BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
            ::_exit(1);
        sqlite3_exec(db,
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) INSERT INTO "
                     "ClimateTable(Climate) SELECT printf('spilled %05d %s', i, hex(randomblob(40))) FROM n;",
                     nullptr, nullptr, nullptr);
        ::_exit(0);
    }
    int status = 0;
    return ::waitpid(writer, &status, 0) == writer && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The folder's files but the log's index, which SQLite's readers write
// read marks into, and the project's lock file.
QMap<QString, QByteArray> filesBut(const QString& folder, const QStringList& names)
{
    QMap<QString, QByteArray> state = FolderState(folder);
    for (const QString& name : names)
        state.remove(name);
    return state;
}

// The names SQLite puts beside a base, found in a folder.
QStringList besideBases(const QString& folder)
{
    return QDir(folder).entryList({"*-journal", "*-wal", "*-shm"}, QDir::Files | QDir::Hidden | QDir::System);
}

// The base's header format bytes (1: rollback journal, 2: write-ahead log).
int headerFormat(const QString& base)
{
    QFile file(base);
    const QByteArray header = file.open(QIODevice::ReadOnly) ? file.read(20) : QByteArray();
    return header.size() == 20 ? int(header.at(18)) : -1;
}

}  // namespace

class TestOtherSqlite : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<MainWindowFixture> objects_;

    QString projectFile(const QString& name) const
    {
        return objects_->Runtime.Path(QStringLiteral("Projects/%1/%1.kvr").arg(name));
    }
    QString folderOf(const QString& name) const { return QFileInfo(projectFile(name)).absolutePath(); }
    QString baseOf(const QString& name) const { return folderOf(name) + '/' + name + QStringLiteral(".mdb"); }
    QString lockName() const { return QFileInfo(ProjectLock::LockFileOf(projectFile("P"))).fileName(); }

    // P made and let go (Q is open here now).
    void makeProjectsPandQ()
    {
        QVERIFY(CreateProjectThroughMenu(QStringLiteral("P")));
        QVERIFY(CreateProjectThroughMenu(QStringLiteral("Q")));
    }

    QStringList openAt(const QString& file, int answer = mrNone)
    {
        Dialogs::Script script;
        script.AnswerPath(file);
        if (answer != mrNone)
            script.Answer(answer);
        Form1->Open1Click();
        return script.Messages();
    }
    QStringList openP(int answer = mrNone) { return openAt(projectFile("P"), answer); }

    // P open here with `climate` written to its base, not saved yet.
    void openPWith(const QString& climate)
    {
        QCOMPARE(openP(), QStringList());
        setFirstClimate(climate);
        markModified();
    }

    // P saved, closed and opened again holds `climate` in its base, with
    // nothing beside the base.
    void reopensAs(const QString& climate)
    {
        Form1->CloseProjectQuietly();
        QCOMPARE(openP(), QStringList());
        QCOMPARE(OpenProject().FileName, projectFile("P"));
        QCOMPARE(climatesIn(ApplicationData->Database1->Handle()), QStringList{climate});
        QCOMPARE(besideBases(folderOf("P")), QStringList());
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
        DatabaseJournal::SetBeforeHolding({});
        SafeFile::SetFaultPlan({});
        objects_.reset();
    }

    // Guards: another program's write-ahead log read into every later open
    // and made permanent by the next save. The program saves "saved" while
    // the log holds the other program's "other": killed before its
    // checkpoint, the log is checkpointed into the base it was written for
    // and the new base takes the name without it; still open, the save is
    // refused naming why, every file as it was, and saves once it is gone.
    void logOfAnotherProgramNeverOutlivesTheSave_data()
    {
        QTest::addColumn<bool>("stillOpen");
        QTest::newRow("killed before its checkpoint") << false;
        QTest::newRow("open during the save") << true;
    }

    void logOfAnotherProgramNeverOutlivesTheSave()
    {
        QFETCH(bool, stillOpen);
        makeProjectsPandQ();
        openPWith(QStringLiteral("saved"));
        const QString base = baseOf("P");
        std::unique_ptr<TChildCopy> other;
        if (stillOpen) {
            other = std::make_unique<TChildCopy>(
                [&base] {
                    sqlite3* db = nullptr;
                    return sqlite3_open_v2(QFile::encodeName(base).constData(), &db, SQLITE_OPEN_READWRITE, nullptr)
                               == SQLITE_OK
                           && sqlite3_exec(db,
                                           "PRAGMA journal_mode = WAL; INSERT INTO ClimateTable(Climate) "
                                           "VALUES ('other');",
                                           nullptr, nullptr, nullptr)
                                  == SQLITE_OK;
                },
                [] {
                                                     for (;;)
                                                         ::pause();
                                                 });
            QVERIFY(other->Ready);
        } else {
            QVERIFY(commitInWalMode(base, QStringLiteral("other"), false));
        }
        QVERIFY(QFileInfo::exists(base + QStringLiteral("-wal")));
        if (stillOpen) {
            // SQLite writes read marks into the log's index as it reads.
            const QMap<QString, QByteArray> before = filesBut(folderOf("P"), {"P.mdb-shm"});
            Dialogs::Script script;
            script.Answer(mrOk);
            Form1->Save1Click();
            QVERIFY2(IsSaveRefusal(script.Messages(), {QStringLiteral("открыта в другой программе"), base + "-wal"}),
                     qPrintable(script.Messages().join(';')));
            QVERIFY(!OpenProject().Saved());
            QCOMPARE(filesBut(folderOf("P"), {"P.mdb-shm"}), before);
            other->End();  // killed: its log stays
        }
        {
            Dialogs::Script script;
            Form1->Save1Click();
            QCOMPARE(script.Messages(), QStringList());
        }
        QVERIFY(OpenProject().Saved());
        QCOMPARE(besideBases(folderOf("P")), QStringList());
        QCOMPARE(climatesInFile(base), QStringList{QStringLiteral("saved")});
        reopensAs(QStringLiteral("saved"));
    }

    // Guards: a base another program left in write-ahead-log mode refused
    // as «не является базой данных программы», and a log beside a base that
    // was not written for it (the base's header says rollback journal: a
    // save replaced the file the log belonged to) read into the open. The
    // first is settled as SQLite would (its log checkpointed, the base back
    // in rollback-journal mode) and opens as its last commit left it; the
    // stray log goes unapplied and the base opens as saved, byte for byte.
    void baseLeftByAnotherProgramsLogOpensAsItsLastCommit_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QStringList>("opened");
        QTest::newRow("log mode, killed before its checkpoint") << "killed" << QStringList{"other"};
        QTest::newRow("log mode, closed") << "closed" << QStringList{"other"};
        QTest::newRow("a stray log") << "stray" << QStringList();
    }

    void baseLeftByAnotherProgramsLogOpensAsItsLastCommit()
    {
        QFETCH(QString, left);
        QFETCH(QStringList, opened);
        makeProjectsPandQ();
        const QString base = baseOf("P");
        const QByteArray saved = bytesOf(base);
        if (left == "stray")
            QVERIFY(leaveStrayLog(base, QStringLiteral("other")));
        else
            QVERIFY(commitInWalMode(base, QStringLiteral("other"), left == "closed"));
        QCOMPARE(headerFormat(base), left == "stray" ? 1 : 2);
        QCOMPARE(openP(), QStringList());
        QCOMPARE(OpenProject().FileName, projectFile("P"));
        QCOMPARE(climatesIn(ApplicationData->Database1->Handle()), opened);
        QCOMPARE(besideBases(folderOf("P")), QStringList());
        QCOMPARE(headerFormat(base), 1);
        QVERIFY(baseIsWhole(base));
        if (left == "stray")
            QCOMPARE(bytesOf(base), saved);
    }

    // Guards: a save holding no lock of SQLite's on the base between its
    // look at the journal and the base's rename: another program's write
    // begun meanwhile and killed left a hot journal rolled into the new
    // base (a mixed or damaged project). Before every call of the system
    // the save makes once it has staged the base, while the old base still
    // stands at the name, another program tries to begin a write: the
    // save's lock refuses every one; those after the rename write the new
    // base and die. The project opens as saved, its base whole.
    void noWriterBeginsBetweenTheCheckAndTheRename()
    {
        makeProjectsPandQ();
        openPWith(QStringLiteral("saved"));
        const QString base = baseOf("P");
        struct stat old {};
        QCOMPARE(::stat(QFile::encodeName(base).constData(), &old), 0);
        int refused = 0, began = 0, afterRename = 0;
        SafeFile::TFaultPlan plan;
        plan.BeforeCall = [&](int) {
            if (!QFileInfo::exists(SafeFile::StagedName(base)) && refused + began == 0)
                return;  // the base not staged yet
            struct stat now {};
            const bool oldStands = ::stat(QFile::encodeName(base).constData(), &now) == 0 && now.st_ino == old.st_ino;
            const bool wrote = writerBeganAndDied(base);
            if (oldStands)
                ++(wrote ? began : refused);
            else if (wrote)
                ++afterRename;
        };
        SafeFile::SetFaultPlan(plan);
        {
            Dialogs::Script script;
            Form1->Save1Click();
            QCOMPARE(script.Messages(), QStringList());
        }
        SafeFile::SetFaultPlan({});
        qInfo("writers refused while the old base stood: %d, began: %d; began after the rename: %d", refused, began,
              afterRename);
        QVERIFY(refused > 0);
        QCOMPARE(began, 0);
        QVERIFY(OpenProject().Saved());
        reopensAs(QStringLiteral("saved"));
        QVERIFY(baseIsWhole(base));
    }

    // The measurement: 30 saves, each met by another program's writer that
    // begins as the save begins writing (at its first call of the system)
    // and dies at a random instant 0-20 ms later, a large insert spilled
    // meanwhile. After each save the base, opened by SQLite as any program
    // opens it (a hot journal rolled back first), holds that save's climate
    // and is whole: none mixed. Whether a writer got in before the save
    // held the base or only after its rename, the verdict is the lock's.
    void thirtySavesBesideWritersDyingAtRandom()
    {
        makeProjectsPandQ();
        QCOMPARE(openP(), QStringList());
        const QString base = baseOf("P");
        QRandomGenerator random(131);
        int mixed = 0, refusedSaves = 0;
        for (int i = 1; i <= 30; ++i) {
            const QString climate = QString::number(i);
            setFirstClimate(climate);
            markModified();
            const int pauseUs = random.bounded(20000);
            pid_t writer = 0;
            SafeFile::TFaultPlan plan;
            plan.BeforeCall = [&](int) {
                if (writer != 0)
                    return;
                writer = ::fork();
                if (writer == 0) {
                    sqlite3* db = nullptr;
                    sqlite3_open_v2(QFile::encodeName(base).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
                    sqlite3_busy_timeout(db, 20);
                    sqlite3_exec(db,
                                 "PRAGMA cache_size = 2; BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT "
                                 "i + 1 FROM n WHERE i < 2000) INSERT INTO ClimateTable(Climate) SELECT "
                                 "printf('w %05d %s', i, hex(randomblob(40))) FROM n;",
                                 nullptr, nullptr, nullptr);
                    ::usleep(useconds_t(pauseUs));
                    ::_exit(0);
                }
            };
            SafeFile::SetFaultPlan(plan);
            {
                Dialogs::Script script;
                script.Answer(mrOk);
                Form1->Save1Click();
            }
            SafeFile::SetFaultPlan({});
            if (writer > 0)
                ::waitpid(writer, nullptr, 0);
            if (!OpenProject().Saved()) {
                ++refusedSaves;
                continue;
            }
            sqlite3* db = nullptr;
            QStringList found;
            QByteArray check;
            if (sqlite3_open_v2(QFile::encodeName(base).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
                sqlite3_busy_timeout(db, 10000);
                found = climatesIn(db);
                sqlite3_stmt* q = nullptr;
                if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &q, nullptr) == SQLITE_OK
                    && sqlite3_step(q) == SQLITE_ROW)
                    check = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
                sqlite3_finalize(q);
            }
            sqlite3_close(db);
            if (found != QStringList{climate} || check != "ok")
                ++mixed;
        }
        qInfo("30 saves beside writers dying at random: %d mixed, %d refused", mixed, refusedSaves);
        QCOMPARE(mixed, 0);
        QCOMPARE(refusedSaves, 0);
        reopensAs(QStringLiteral("30"));
    }

    // Guards: a cold journal beside a base file that cannot be written
    // (0444, its folder writable, a user without override rights) refusing
    // every save as «занята другой копией программы» though the save
    // replaces the file by rename. The save goes on and the journal goes.
    void coldJournalBesideAReadOnlyBaseNeverStopsTheSave()
    {
        makeProjectsPandQ();
        openPWith(QStringLiteral("saved"));
        const QString base = baseOf("P");
        QVERIFY(leaveColdJournal(base, QStringLiteral("persist")));
        QVERIFY(QFile::setPermissions(base, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        {
            TWithoutOverride user;
            if (!user.Active())
                QSKIP("the rights to pass over file modes cannot be dropped here");
            Dialogs::Script script;
            script.Answer(mrOk);
            Form1->Save1Click();
            QCOMPARE(script.Messages(), QStringList());
        }
        QVERIFY(OpenProject().Saved());
        QCOMPARE(climatesInFile(base), QStringList{QStringLiteral("saved")});
        reopensAs(QStringLiteral("saved"));
    }

    // Guards: a journal found hot once the save holds the base taken for
    // settled and removed. Another program's writer begins and dies between
    // the save's look beside the base and its lock (its pages spilled into
    // the base, the journal holding them as they were); the save's first
    // write then fails (a full disk). The journal is rolled back into the
    // base before the save goes on: the base stands byte for byte as the
    // last save left it, nothing beside it, and the project opens so.
    // Removed unapplied, the dead writer's pages stayed in the base, which
    // every open refused as damaged.
    void journalHotUnderTheHoldIsRolledBackBeforeAFailedSave()
    {
        makeProjectsPandQ();
        openPWith(QStringLiteral("not saved"));
        const QString base = baseOf("P");
        const QByteArray saved = bytesOf(base);
        bool died = false;
        DatabaseJournal::SetBeforeHolding([&] {
            if (died)
                return;
            died = leaveHotJournal(base);
            // A pass that outlasts the wait for other writers (the dying
            // writer's spill, slow on a loaded machine) is no busy base:
            // once named busy here, the save was refused for a writer that
            // was already dead.
            QThread::msleep(DatabaseJournal::kBusyWaitMs + 200);
            // The save's next call of the system, its first write, fails.
            SafeFile::TFaultPlan plan;
            plan.FailCall = 1;
            plan.Error = ENOSPC;
            SafeFile::SetFaultPlan(plan);
        });
        {
            Dialogs::Script script;
            script.Answer(mrOk);
            Form1->Save1Click();
            QVERIFY2(IsSaveRefusal(script.Messages(), {SafeFile::Reason(ENOSPC)}),
                     qPrintable(script.Messages().join(';')));
        }
        DatabaseJournal::SetBeforeHolding({});
        SafeFile::SetFaultPlan({});
        QVERIFY(died);
        QVERIFY(!OpenProject().Saved());
        QCOMPARE(besideBases(folderOf("P")), QStringList());
        QCOMPARE(bytesOf(base), saved);
        QVERIFY(baseIsWhole(base));
        Form1->CloseProjectQuietly();
        QCOMPARE(openP(), QStringList());
        QCOMPARE(OpenProject().FileName, projectFile("P"));
        QCOMPARE(climatesIn(ApplicationData->Database1->Handle()), QStringList());
    }

    // Guards: the save's hold taking a base that is a link inside the
    // project's folder for a plain file (opened without following links):
    // every save of such a project refused for good. The save goes on: a
    // journal left beside the link's own name (SQLite keeps the base's
    // beside its target) belongs to no base and goes, the new base takes
    // the name as a file of its own, the link's target stays as it was.
    void saveOfALinkedBaseReplacesTheLink()
    {
        makeProjectsPandQ();
        const QString folder = folderOf("P");
        const QString base = baseOf("P");
        const QString target = folder + QStringLiteral("/P-data.mdb");
        QVERIFY(QFile::rename(base, target));
        QVERIFY(QFile::link(QStringLiteral("P-data.mdb"), base));
        const QByteArray before = bytesOf(target);
        openPWith(QStringLiteral("saved"));
        const QString scratch = folder + QStringLiteral("/other.mdb");
        QVERIFY(QFile::copy(target, scratch));
        QVERIFY(leaveHotJournal(scratch));
        QVERIFY(QFile::rename(scratch + QStringLiteral("-journal"), base + QStringLiteral("-journal")));
        QVERIFY(QFile::remove(scratch));
        {
            Dialogs::Script script;
            script.Answer(mrOk);
            Form1->Save1Click();
            QCOMPARE(script.Messages(), QStringList());
        }
        QVERIFY(OpenProject().Saved());
        QVERIFY(!QFileInfo(base).isSymLink());
        QCOMPARE(climatesInFile(base), QStringList{QStringLiteral("saved")});
        QCOMPARE(bytesOf(target), before);
        reopensAs(QStringLiteral("saved"));
        QVERIFY(baseIsWhole(base));
    }

    // Guards: a journal beside the base of a project reached through a
    // linked folder refused «…файл или его папку нельзя изменить» (the
    // journal check refused any link in the path), and a base that is a
    // link inside the folder with a hot journal beside its target refused
    // for good. SQLite's hot journal is rolled back where SQLite puts it:
    // the project opens as saved, nothing left beside either name.
    void hotJournalBehindLinksIsRolledBack_data()
    {
        QTest::addColumn<QString>("link");
        QTest::newRow("linked folder") << "folder";
        QTest::newRow("linked base") << "base";
    }

    void hotJournalBehindLinksIsRolledBack()
    {
        QFETCH(QString, link);
        makeProjectsPandQ();
        const QString folder = folderOf("P");
        QString file = projectFile("P");
        QString base = baseOf("P");
        if (link == "folder") {
            const QString linked = QFileInfo(folder).absolutePath() + QStringLiteral("/Linked");
            QVERIFY(QFile::link(folder, linked));
            file = linked + QStringLiteral("/P.kvr");
        } else {
            const QString target = folder + QStringLiteral("/P-data.mdb");
            QVERIFY(QFile::rename(base, target));
            QVERIFY(QFile::link(QStringLiteral("P-data.mdb"), base));
            base = target;
        }
        const QByteArray saved = bytesOf(base);
        QVERIFY(leaveHotJournal(base));
        QVERIFY(bytesOf(base) != saved);
        QCOMPARE(openAt(file), QStringList());
        QCOMPARE(OpenProject().FileName, file);
        QCOMPARE(climatesIn(ApplicationData->Database1->Handle()), QStringList());
        QCOMPARE(besideBases(folder), QStringList());
        QCOMPARE(bytesOf(base), saved);
    }

    // Guards: a hot journal in a folder that cannot be changed refused as
    // «все время записывает другая копия программы» (each try rolled it
    // back into the base and could not remove it). It is refused at once,
    // naming why, nothing touched, and so again at the next open. A cold
    // journal there, which SQLite never applies and the open cannot remove,
    // harms no read: the project opens (read-only: the folder takes no
    // lock), the journal stays, every file as it was, at every open.
    void journalInAFolderThatCannotBeChanged_data()
    {
        QTest::addColumn<bool>("hot");
        QTest::newRow("hot") << true;
        QTest::newRow("cold") << false;
    }

    void journalInAFolderThatCannotBeChanged()
    {
        QFETCH(bool, hot);
        makeProjectsPandQ();
        const QString folder = folderOf("P");
        const QString base = baseOf("P");
        QVERIFY(hot ? leaveHotJournal(base) : leaveColdJournal(base, QStringLiteral("persist")));
        const QMap<QString, QByteArray> before = FolderState(folder);
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                                  | QFile::ReadOther | QFile::ExeOther));
        for (const char* open : {"first", "second"}) {
            QStringList told;
            {
                TWithoutOverride user;
                if (!user.Active())
                    QSKIP("the rights to pass over file modes cannot be dropped here");
                told = openP(mrOk);
                if (!hot)
                    Form1->CloseProjectQuietly();
            }
            QCOMPARE(told.size(), 1);
            if (hot) {
                QVERIFY2(told[0].contains(QStringLiteral("была прервана, и ее нельзя восстановить: файл или его папку "
                                                         "нельзя изменить"))
                             && told[0].contains(base) && !told[0].contains(QStringLiteral("все время")),
                         qPrintable(QLatin1String(open) + QStringLiteral(": ") + told[0]));
                QVERIFY(OpenProject().FileName != projectFile("P"));
            } else {
                QVERIFY2(told[0].contains(QStringLiteral("открыт только для чтения")), qPrintable(told[0]));
            }
            QCOMPARE(FolderState(folder), before);
        }
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                          | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    }

    // Guards: an open refused only for the moment (another program holding
    // the base's write lock while the open had to put an interrupted save
    // right) dropping the project from the recent list, in the menu and in
    // the settings. Refused naming why, it stays; the writer gone, it opens
    // from the list.
    void projectRefusedForTheMomentStaysInTheRecentList()
    {
        makeProjectsPandQ();
        QCOMPARE(openP(), QStringList());
        setFirstClimate(QStringLiteral("saved"));
        QVERIFY(Form1->SaveProject());
        setFirstClimate(QStringLiteral("two"));
        const QString base = baseOf("P");
        QVERIFY(saveKilledAfterTheBasesRename(base));
        Form1->CloseProjectQuietly();
        int number = -1;
        for (const ProjectsFileList& record : Form1->RecentProjects)
            if (record.FileName == projectFile("P"))
                number = record.Number;
        QVERIFY(number >= 0);
        const int listed = int(Form1->RecentProjects.size());
        TChildCopy writer(BeginsWriteOn(base), WaitsUntilKilled);
        QVERIFY(writer.Ready);
        {
            Dialogs::Script script;
            script.Answer(mrOk);
            Form1->RecentIndex = number;
            Form1->OpenRecentProject();
            QVERIFY2(script.Messages().size() == 1
                         && script.Messages()[0].contains(QStringLiteral("Файлы проекта сейчас заняты"))
                         && script.Messages()[0].contains(base),
                     qPrintable(script.Messages().join(';')));
        }
        QVERIFY(OpenProject().FileName != projectFile("P"));
        QCOMPARE(int(Form1->RecentProjects.size()), listed);
        {
            TRegistry reg;
            QVERIFY(reg.OpenKey(QStringLiteral("Software\\Kelvora12\\Files1"), false));
            QCOMPARE(reg.ReadString(QString::number(number)), projectFile("P"));
        }
        writer.End();
        Dialogs::Script script;
        script.Answer(mrOk);  // the interrupted save put right, told
        Form1->RecentIndex = number;
        Form1->OpenRecentProject();
        QCOMPARE(OpenProject().FileName, projectFile("P"));
        QCOMPARE(climatesIn(ApplicationData->Database1->Handle()), QStringList{QStringLiteral("saved")});
    }
};

QTEST_MAIN(TestOtherSqlite)
#include "tst_OtherSqlite.moc"
