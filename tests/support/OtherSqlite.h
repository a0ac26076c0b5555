#pragma once
// Another program's SQLite beside a project's base, and the child processes
// the tests play it (or another copy of the program) in: writers killed
// inside a transaction, journals SQLite leaves hot or cold, the climates a
// base holds as a mark of which save it is.
#include "data/ApplicationBases.h"
#include "data/OpenProject.h"
#include "platform/SafeFile.h"
#include "platform/Table.h"
#include "shell/MainForm.h"
#include "support/OtherSqliteProcess.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include <csignal>
#include <cstring>
#include <functional>

#include <sqlite3.h>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

inline void markModified()
{
    OpenProject().SetModified(true);
    OpenProject().SetSaved(false);
}

// A write to the open project's base as the program's windows make them: a
// climate record appended to the project's table.
inline void appendClimate(const QString& name)
{
    TTable* climates = ApplicationData->ClimateTable;
    climates->Append();
    climates->FieldByName(QStringLiteral("Climate"))->SetAsString(name);
    climates->Post();
}

// The first climate record of the open project's base set to `name` (made
// when there is none).
inline void setFirstClimate(const QString& name)
{
    TTable* climates = ApplicationData->ClimateTable;
    climates->First();
    if (climates->Eof())
        climates->Append();
    else
        climates->Edit();
    climates->FieldByName(QStringLiteral("Climate"))->SetAsString(name);
    climates->Post();
}

// The climates a base holds, in the order they were written.
inline QStringList climatesIn(sqlite3* db)
{
    QStringList names;
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT Climate FROM ClimateTable ORDER BY id", -1, &q, nullptr) == SQLITE_OK)
        while (sqlite3_step(q) == SQLITE_ROW)
            names.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, 0))));
    sqlite3_finalize(q);
    return names;
}

// The climates a base file holds, read by a connection of its own.
inline QStringList climatesInFile(const QString& base)
{
    sqlite3* db = nullptr;
    QStringList names;
    if (sqlite3_open_v2(QFile::encodeName(base).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 3000);
        names = climatesIn(db);
    }
    sqlite3_close(db);
    return names;
}

// A save of the open project, in a child process, killed right after the
// base's rename and before the project file's (the commit point): the
// previous save is the one kept. True when the child ended there.
inline bool saveKilledAfterTheBasesRename(const QString& base)
{
    const pid_t save = ::fork();
    if (save == 0) {
        SafeFile::TFaultPlan plan;
        plan.BeforeCall = [&base](int) {
            if (!QFileInfo::exists(SafeFile::StagedName(base)) && QFileInfo::exists(SafeFile::KeptName(base)))
                ::_exit(0);
        };
        SafeFile::SetFaultPlan(plan);
        Form1->SaveProject();
        ::_exit(1);
    }
    int status = 0;
    return ::waitpid(save, &status, 0) == save && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A journal SQLite leaves beside a base when its writer is killed inside a
// transaction whose pages had already spilled into the file (the base on
// disk changed, the journal holding its pages as they were). The writer
// fills one table, then another: the first's pages, its root among them,
// spill while the second fills, so that the base without the journal is
// damaged («database disk image is malformed»), not merely longer. False
// when none was left.
inline bool leaveHotJournal(const QString& base)
{
    const pid_t writer = ::fork();
    if (writer == 0) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(base).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
            // A cache of a few pages: the transaction spills into the file.
            sqlite3_exec(db,
                         "PRAGMA cache_size = 2; BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                         "FROM n WHERE i < 3000) INSERT INTO ClimateTable(Climate) SELECT printf('spilled %05d "
                         "%s', i, hex(randomblob(40))) FROM n; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT "
                         "i + 1 FROM n WHERE i < 3000) INSERT INTO SafeDegree(id) SELECT i FROM n;",
                         nullptr, nullptr, nullptr);
        ::_exit(0);  // killed before the commit
    }
    int status = 0;
    return ::waitpid(writer, &status, 0) == writer && QFileInfo::exists(base + QStringLiteral("-journal"));
}

// A journal SQLite does not take for hot, made by SQLite beside a scratch
// copy of `base` and moved beside the base (the base's bytes untouched),
// in one of the states SQLite leaves and never removes: a writer killed
// before its journal was synced (the header still zero), a commit in
// journal mode TRUNCATE (empty) or PERSIST (the header zeroed, the pages
// kept). False when none was made.
inline bool leaveColdJournal(const QString& base, const QString& form)
{
    const QString scratch = base + QStringLiteral(".scratch");
    QFile::remove(scratch);
    if (!QFile::copy(base, scratch))
        return false;
    const QByteArray name = QFile::encodeName(scratch);
    const char* write = "INSERT INTO ClimateTable(Climate) VALUES ('not kept');";
    if (form == "killed") {
        const pid_t writer = ::fork();
        if (writer == 0) {
            sqlite3* db = nullptr;
            if (sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
                sqlite3_exec(db, (QByteArray("BEGIN; ") + write).constData(), nullptr, nullptr, nullptr);
            ::_exit(0);  // killed before its commit synced the journal
        }
        int status = 0;
        if (::waitpid(writer, &status, 0) != writer)
            return false;
    } else {
        sqlite3* db = nullptr;
        const QByteArray sql = "PRAGMA journal_mode = " + form.toLatin1() + "; BEGIN; " + write + " COMMIT;";
        const bool done = sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
                          && sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
        if (!done)
            return false;
    }
    const QString journal = base + QStringLiteral("-journal");
    QFile::remove(scratch);
    if (!QFile::rename(scratch + QStringLiteral("-journal"), journal))
        return false;
    // Cold as SQLite judges it: empty, or its first byte zero.
    QFile file(journal);
    return file.open(QIODevice::ReadOnly) && (file.size() == 0 || file.read(1) == QByteArray(1, '\0'));
}

// Whether a base file is sound to SQLite's own check.
inline bool baseIsWhole(const QString& base)
{
    sqlite3* db = nullptr;
    QByteArray result;
    if (sqlite3_open_v2(QFile::encodeName(base).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &q, nullptr) == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
        sqlite3_finalize(q);
    }
    sqlite3_close(db);
    return result == "ok";
}

// The one message of a refused save: «Невозможно сохранить проект.» and
// every part that names why.
inline bool IsSaveRefusal(const QStringList& messages, const QStringList& parts)
{
    if (messages.size() != 1 || !messages[0].startsWith(QStringLiteral("|Невозможно сохранить проект.")))
        return false;
    for (const QString& part : parts)
        if (!messages[0].contains(part))
            return false;
    return true;
}

// The test's thread without the rights to pass over the modes of files and
// folders, as a user who has none (the tests run as root), until it goes:
// a file or a folder without write permission refuses its changes. Active()
// is false where the rights could not be dropped.
class TWithoutOverride {
public:
    TWithoutOverride()
    {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        if (::syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct dropped[2];
        std::memcpy(dropped, saved_, sizeof dropped);
        for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            dropped[cap / 32].effective &= ~(1u << (cap % 32));
        active_ = ::syscall(SYS_capset, &header_, dropped) == 0;
    }
    ~TWithoutOverride()
    {
        if (active_)
            ::syscall(SYS_capset, &header_, saved_);
    }
    TWithoutOverride(const TWithoutOverride&) = delete;
    TWithoutOverride& operator=(const TWithoutOverride&) = delete;
    bool Active() const { return active_; }

private:
    __user_cap_header_struct header_ {};
    __user_cap_data_struct saved_[2] {};
    bool active_ = false;
};
