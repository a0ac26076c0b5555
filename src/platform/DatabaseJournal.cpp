// What another program's SQLite leaves beside a base, settled for the file
// it was written for, and the write lock a base is replaced under.
#include "platform/DatabaseJournal.h"

#include "platform/SafeFile.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// SQLite's lock bytes in a base file (the unix VFS): a writer takes the
// RESERVED byte for writing, a reader the SHARED range for reading, a
// commit the PENDING byte and the SHARED range for writing.
constexpr off_t kPendingByte = 0x40000000;
constexpr off_t kReservedByte = kPendingByte + 1;
constexpr off_t kSharedFirst = kPendingByte + 2;
constexpr off_t kSharedSize = 510;

QByteArray nativeName(const QString& name)
{
    return QFile::encodeName(name);
}

// Whether anything stands at a name (a link not followed).
bool standsAtName(const QString& name)
{
    struct stat st {};
    return ::lstat(nativeName(name).constData(), &st) == 0;
}

// The journal, the log and the log's index SQLite names after a base.
struct TBeside {
    QString Journal, Wal, Shm;
};

TBeside besideOf(const QString& base)
{
    return {base + QStringLiteral("-journal"), base + QStringLiteral("-wal"), base + QStringLiteral("-shm")};
}

// Beside the file the path resolves to, as SQLite looks for them.
TBeside besideFile(const QString& path)
{
    const QString file = QFileInfo(path).canonicalFilePath();
    return besideOf(file.isEmpty() ? path : file);
}

// Beside the name itself, where the base that takes the name meets them.
TBeside besideName(const QString& path)
{
    const QFileInfo info(path);
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return besideOf(folder.isEmpty() ? info.absoluteFilePath() : folder + '/' + info.fileName());
}

// SQLite opens whatever stands at a journal's name to read it: a FIFO
// would block the open for ever.
void requireFileOrNothing(const QString& name)
{
    if (!standsAtName(name))
        return;
    const QString standing = SafeFile::NotRegularDescribed(name, false);
    if (!standing.isEmpty() || QFileInfo(name).isSymLink())
        throw EDatabaseError(QStringLiteral("На месте журнала базы данных \"%1\" стоит %2, а не файл.")
                                 .arg(name, standing.isEmpty() ? QStringLiteral("ссылка") : standing));
}

void requireFilesOrNothing(const TBeside& beside)
{
    for (const QString& name : {beside.Journal, beside.Wal, beside.Shm})
        requireFileOrNothing(name);
}

// Hot as SQLite judges a journal no connection holds the base's write lock
// for: not empty and its first byte not zero (one it cannot read it takes
// for hot too). A cold one it never rolls back nor removes.
bool journalIsHot(const QString& journal)
{
    QFile file(journal);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    char first = 0;
    return file.getChar(&first) && first != 0;
}

// The base's header says write-ahead log (its format bytes 18 and 19).
bool headerSaysWal(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(20);
    return header.size() == 20 && (header.at(18) == 2 || header.at(19) == 2);
}

// Whether this process may change a file or a folder (its effective rights).
bool canChange(const QString& name)
{
    return ::faccessat(AT_FDCWD, nativeName(name).constData(), W_OK, AT_EACCESS) == 0;
}

// An advisory lock of the open file description (kept whatever else of the
// process opens and closes the file; SQLite's own locks of other processes
// meet it as theirs meet each other).
bool lockRange(int fd, short type, off_t start, off_t length, int& error)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    if (::fcntl(fd, F_OFD_SETLK, &lock) == 0)
        return true;
    error = errno;
    return false;
}

std::function<void()>& beforeHolding()
{
    static std::function<void()> step;
    return step;
}

bool heldByOther(int error)
{
    return error == EAGAIN || error == EACCES;
}

QString walInUse(const QString& path, const QString& wal)
{
    return QStringLiteral("База данных \"%1\" открыта в другой программе, которая ведет ее журнал упреждающей записи "
                          "(файл \"%2\"). Закройте эту программу и повторите попытку.")
        .arg(path, wal);
}

[[noreturn]] void throwCannotRemove(const QString& name, int error)
{
    throw EDatabaseError(QStringLiteral("Журнал базы данных \"%1\" нельзя удалить: %2.").arg(name, SafeFile::Reason(error)));
}

// Removes what stands at each name (nothing there is fine).
void removeNames(const QStringList& names)
{
    for (const QString& name : names)
        if (::unlink(nativeName(name).constData()) != 0 && errno != ENOENT)
            throwCannotRemove(name, errno);
}

// A log beside a base whose header says rollback journal: SQLite never
// leaves one so (it writes the header before its first log and removes the
// log before it writes the header back), so it was written for a file that
// stood at the name before, and SQLite would apply it to this one. It goes
// unapplied, under SQLite's exclusive lock on the base: a program working
// on the base through it would hold a shared lock all along.
void removeStrayLog(const QString& path, const TBeside& beside)
{
    const int fd = ::open(nativeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        throw EDatabaseError(QStringLiteral("Рядом с базой данных \"%1\" стоит журнал \"%2\", записанный не для нее, "
                                            "и убрать его нельзя: %3.")
                                 .arg(path, beside.Wal, SafeFile::Reason(errno)));
    int error = 0;
    const bool alone = lockRange(fd, F_WRLCK, kPendingByte, 1, error)
                       && lockRange(fd, F_WRLCK, kSharedFirst, kSharedSize, error);
    try {
        if (!alone && heldByOther(error))
            throw EDatabaseBusy(walInUse(path, beside.Wal));
        removeNames({beside.Wal, beside.Shm});
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
}

// A base in write-ahead-log mode goes back to a rollback journal, as SQLite
// does it: the log checkpointed into the base, the log and its index
// removed, the header written back. SQLite does it only when no other
// connection has the base open.
void leaveWalMode(const QString& path, const TBeside& beside)
{
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(nativeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    QByteArray mode;
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, DatabaseJournal::kBusyWaitMs);
        sqlite3_extended_result_codes(db, 1);
        sqlite3_stmt* q = nullptr;
        rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode = DELETE", -1, &q, nullptr);
        if (rc == SQLITE_OK && (rc = sqlite3_step(q)) == SQLITE_ROW) {
            mode = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
            rc = SQLITE_OK;
        }
        sqlite3_finalize(q);
        if (rc == SQLITE_OK && mode != "delete")
            rc = sqlite3_db_readonly(db, "main") == 1 ? SQLITE_READONLY : SQLITE_BUSY;
    }
    sqlite3_close(db);
    switch (rc & 0xff) {
    case SQLITE_OK:
        return;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw EDatabaseBusy(walInUse(path, beside.Wal));
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        throw EDatabaseError(QStringLiteral("Базу данных \"%1\" другая программа перевела в режим журнала упреждающей "
                                            "записи, и вернуть ее в обычный режим нельзя: файл или его папку нельзя "
                                            "изменить.")
                                 .arg(path));
    default:
        DatabaseJournal::ThrowUnlessDamaged(path, rc, QStringLiteral("Файл базы данных \"%1\" повреждён.").arg(path));
    }
}

// The log's settling: a base in log mode leaves it, a stray log goes.
void settleLog(const QString& path, const TBeside& beside, bool walHeader)
{
    if (walHeader)
        leaveWalMode(path, beside);
    else if (standsAtName(beside.Wal))
        removeStrayLog(path, beside);
}

// The base opened for writing once: SQLite rolls a hot journal back at the
// first read (following links, as it does, so a base reached through a
// linked folder is rolled back as by its real path). With `removeCold`,
// a journal still there once this connection holds the base's write lock
// is cold and goes; one that cannot be removed harms no read.
void rollBack(const QString& path, const QString& journal, bool removeCold)
{
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(nativeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, DatabaseJournal::kBusyWaitMs);
        sqlite3_extended_result_codes(db, 1);
        rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK && removeCold && standsAtName(journal) && sqlite3_db_readonly(db, "main") == 0) {
            rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            if (rc == SQLITE_OK) {
                ::unlink(nativeName(journal).constData());
                rc = sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            }
        }
        if (rc != SQLITE_OK)
            rc = sqlite3_extended_errcode(db);
    }
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        DatabaseJournal::ThrowUnlessDamaged(path, rc, QStringLiteral("Файл базы данных \"%1\" повреждён.").arg(path));
}

// A hot journal SQLite cannot roll back and remove (the base, or the folder
// where the journal must go, cannot be changed) is refused before anything
// is touched: SQLite would roll it back at every try, never removing it.
void requireRollBackPossible(const QString& path, const QString& journal)
{
    if (journalIsHot(journal) && (!canChange(path) || !canChange(QFileInfo(journal).absolutePath())))
        DatabaseJournal::ThrowUnlessDamaged(path, SQLITE_READONLY, QString());
}

}  // namespace

void DatabaseJournal::SettleBeforeReading(const QString& path, bool walHeader)
{
    const TBeside beside = besideFile(path);
    requireFilesOrNothing(beside);
    settleLog(path, beside, walHeader);
    if (!standsAtName(beside.Journal))
        return;
    requireRollBackPossible(path, beside.Journal);
    rollBack(path, beside.Journal, true);
}

DatabaseJournal::TReplacingHold::TReplacingHold(const QString& path)
{
    const TBeside beside = besideName(path);
    if (!standsAtName(path) || QFileInfo(path).isSymLink()) {
        // No base there, or a link whose journals SQLite keeps beside its
        // target: what stands beside the name was written for no file the
        // name holds, and the base that comes would meet it.
        removeNames({beside.Journal, beside.Wal, beside.Shm});
        return;
    }
    requireFilesOrNothing(beside);
    QElapsedTimer waited;
    waited.start();
    // A pass that finds the base unsettled is always followed by another:
    // a writer that died during a slow pass (a long rollback, a loaded
    // machine) is settled by the next one, never named busy for the time
    // the pass itself took.
    bool lookedAgain = false;
    for (;;) {
        settleLog(path, beside, headerSaysWal(path));
        if (standsAtName(beside.Journal) && journalIsHot(beside.Journal)) {
            requireRollBackPossible(path, beside.Journal);
            rollBack(path, beside.Journal, false);
        }
        if (beforeHolding())
            beforeHolding()();
        fd_ = ::open(nativeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd_ < 0)
            throw EDatabaseError(QStringLiteral("Файл базы данных \"%1\" не удалось открыть: %2.")
                                     .arg(path, SafeFile::Reason(errno)));
        // SQLite's RESERVED lock, as a reader's lock of its byte (a base that
        // cannot be written takes one too): every other writer's is refused.
        int error = 0;
        const bool held = lockRange(fd_, F_RDLCK, kSharedFirst, kSharedSize, error)
                          && lockRange(fd_, F_RDLCK, kReservedByte, 1, error);
        if (!held && !heldByOther(error)) {
            // No advisory locks on this file system: nothing to hold.
            ::close(fd_);
            fd_ = -1;
        }
        // Under the hold nobody writes: a journal is hot only when its writer
        // died since the look (rolled back at the next), else cold and gone;
        // no log can appear.
        const bool settled = (held || fd_ < 0) && !headerSaysWal(path) && !standsAtName(beside.Wal)
                             && !(standsAtName(beside.Journal) && journalIsHot(beside.Journal));
        if (settled) {
            ::unlink(nativeName(beside.Journal).constData());
            return;
        }
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
        if (lookedAgain && waited.elapsed() > kBusyWaitMs)
            throw EDatabaseBusy(BusySentence(path));
        lookedAgain = true;
        ::usleep(10000);
    }
}

void DatabaseJournal::SetBeforeHolding(std::function<void()> step)
{
    beforeHolding() = std::move(step);
}

DatabaseJournal::TReplacingHold::~TReplacingHold()
{
    if (fd_ >= 0)
        ::close(fd_);
}
