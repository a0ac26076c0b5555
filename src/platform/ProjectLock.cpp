#include "platform/ProjectLock.h"
#include "platform/ProjectSetHold.h"

#include "platform/Exceptions.h"
#include "platform/SafeFile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QTimeZone>

#include <cerrno>
#include <climits>
#include <csignal>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ProjectLock {

namespace {

const QByteArray kLockTitle = "Kelvora project lock";
// A lock file is a few hundred bytes: anything larger is no lock.
const qint64 kLockMaxSize = 4096;
// A staged lock file lives for the instant between its write and its link:
// one older than this was left by a copy killed meanwhile.
const qint64 kStagedLockAge = 60;

int gCreateError = 0;

std::function<void()>& beforeRemovingStale()
{
    static std::function<void()> step;
    return step;
}

QByteArray nativePath(const QString& path)
{
    return QFile::encodeName(path);
}

QString thisHost()
{
    return QSysInfo::machineHostName();
}

QString thisUser()
{
    const QString user = qEnvironmentVariable("USER");
    if (!user.isEmpty())
        return user;
    const passwd* entry = ::getpwuid(::getuid());
    return entry != nullptr ? QString::fromLocal8Bit(entry->pw_name) : QString();
}

// The id space of this process's ids: the process namespace, as its link
// in /proc names it ("pid:[4026531836]"). Containers of one machine share
// its boot but not this.
QByteArray thisPidSpace()
{
    char target[128] = {};
    const ssize_t n = ::readlink("/proc/self/ns/pid", target, sizeof target - 1);
    return n > 0 ? QByteArray(target, int(n)) : QByteArray();
}

// When a process of this host started (clock ticks since boot, field 22 of
// its stat line): a process id taken again by a later process has another
// start. Empty when it cannot be read.
QByteArray processStart(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    // The command name (field 2) is in parentheses and may hold spaces.
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0)
        return {};
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    // Field 3 is the first after the name: field 22 is at index 19.
    return fields.size() > 19 ? fields[19] : QByteArray();
}

struct TLockText {
    THolder Holder;
    QByteArray Start;
};

THolder thisHolder()
{
    THolder me{thisHost(), ::getpid(), thisUser(), QDateTime::currentDateTimeUtc(), QByteArray(), {}, {}, {}};
    me.Machine = QSysInfo::machineUniqueId();
    me.Boot = QSysInfo::bootUniqueId();
    me.PidSpace = thisPidSpace();
    return me;
}

QByteArray composed(const THolder& h, const QByteArray& start)
{
    return kLockTitle + '\n' + "host=" + h.Host.toUtf8() + '\n' + "machine=" + h.Machine + '\n' + "boot=" + h.Boot
           + '\n' + "pidspace=" + h.PidSpace + '\n' + "pid=" + QByteArray::number(h.Pid) + '\n' + "start=" + start
           + '\n' + "user=" + h.User.toUtf8() + '\n' + "time=" + h.Time.toString(Qt::ISODate).toUtf8() + '\n'
           + "token=" + h.Token + '\n';
}

bool parsed(const QByteArray& bytes, TLockText& text)
{
    const QList<QByteArray> lines = bytes.split('\n');
    if (lines.isEmpty() || lines[0] != kLockTitle)
        return false;
    THolder& h = text.Holder;
    for (const QByteArray& line : lines) {
        const qsizetype eq = line.indexOf('=');
        if (eq <= 0)
            continue;
        const QByteArray key = line.left(eq), value = line.mid(eq + 1);
        if (key == "host")
            h.Host = QString::fromUtf8(value);
        else if (key == "machine")
            h.Machine = value;
        else if (key == "boot")
            h.Boot = value;
        else if (key == "pidspace")
            h.PidSpace = value;
        else if (key == "pid")
            h.Pid = value.toLongLong();
        else if (key == "start")
            text.Start = value;
        else if (key == "user")
            h.User = QString::fromUtf8(value);
        else if (key == "time")
            h.Time = QDateTime::fromString(QString::fromUtf8(value), Qt::ISODate);
        else if (key == "token")
            h.Token = value;
    }
    return h.Pid > 0 && !h.Host.isEmpty() && !h.Token.isEmpty();
}

// The lock file's bytes (one more than a lock may have, at most); false
// when it cannot be read (gone, no regular file, a failed read: `error`
// gets the errno, 0 for what stands there).
bool readBytes(const QString& lockFile, QByteArray& bytes, int* error = nullptr)
{
    try {
        bytes = SafeFile::ReadRegularFile(lockFile, false, kLockMaxSize + 1);
    } catch (const EFileError& e) {
        if (error)
            *error = e.Error();
        return false;
    }
    return true;
}

// A lock file's text as a lock: a file too large is none.
bool parsedLock(const QByteArray& bytes, TLockText& text)
{
    return bytes.size() <= kLockMaxSize && parsed(bytes, text);
}

bool readText(const QString& lockFile, TLockText& text)
{
    QByteArray bytes;
    return readBytes(lockFile, bytes) && parsedLock(bytes, text);
}

// The holder is of this very machine, since its boot, in this process id
// space: its process id can be looked at here. Nothing unknown counts.
bool ofThisMachine(const THolder& h)
{
    const THolder me = thisHolder();
    return h.Host == me.Host && !me.Machine.isEmpty() && h.Machine == me.Machine && !me.Boot.isEmpty()
           && h.Boot == me.Boot && !me.PidSpace.isEmpty() && h.PidSpace == me.PidSpace;
}

// A holder of this machine whose process is gone (or whose process id a
// later process has), or this very process (a project opened again): its
// lock guards nothing. Only for a holder ofThisMachine.
bool processGone(const TLockText& text)
{
    const THolder& h = text.Holder;
    if (h.Pid == ::getpid())
        return true;
    if (::kill(pid_t(h.Pid), 0) != 0 && errno == ESRCH)
        return true;
    const QByteArray start = processStart(h.Pid);
    return !text.Start.isEmpty() && !start.isEmpty() && start != text.Start;
}

bool isStale(const TLockText& text)
{
    return ofThisMachine(text.Holder) && processGone(text);
}

QByteArray newToken()
{
    return QByteArray::number(QRandomGenerator::system()->generate64(), 16)
           + QByteArray::number(QRandomGenerator::system()->generate64(), 16);
}

int writeWhole(int fd, const QByteArray& bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : ENOSPC;
        done += n;
    }
    return ::fsync(fd) != 0 ? errno : 0;
}

// A new file written whole and closed: 0, or the error.
int createWritten(const QString& path, const QByteArray& bytes)
{
    if (gCreateError != 0)
        return gCreateError;
    const int fd = ::open(nativePath(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno;
    int error = writeWhole(fd, bytes);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

// Staged lock files: `<lock>.<pid>.<hex>.tmp`, or, where that name would
// be too long for the folder, `.kvrlock.<pid>.<hex>.tmp`. A lock taken over
// at the user's word is kept aside under `….taken` until the open that took
// it completes (no staged file: a take never removes it).
const QString kShortStagedPrefix = QStringLiteral(".kvrlock.");
const QString kStagedSuffix = QStringLiteral(".tmp");
const QString kTakenSuffix = QStringLiteral(".taken");

QString stagedLockName(const QString& lockFile, const QString& suffix = kStagedSuffix)
{
    const QString tail = '.' + QString::number(::getpid()) + '.' + QString::fromLatin1(newToken().left(8)) + suffix;
    const QFileInfo lock(lockFile);
    if (nativePath(lock.fileName() + tail).size() <= NAME_MAX)
        return lockFile + tail;
    return lock.absoluteDir().filePath(kShortStagedPrefix + tail.mid(1));
}

bool isStagedLockName(const QString& name, const QString& lockName)
{
    if (!name.endsWith(kStagedSuffix))
        return false;
    return name.startsWith(lockName + '.') || name.startsWith(kShortStagedPrefix);
}

// Staged lock files a copy left when it was killed while writing its lock:
// those whose holder is provably gone, and those older than any write of a
// lock takes (an empty or cut one says nothing of its holder).
void removeStaleStagedLocks(const QString& lockFile)
{
    const QFileInfo lock(lockFile);
    const QDir folder = lock.absoluteDir();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (!isStagedLockName(name, lock.fileName()))
            continue;
        const QString path = folder.filePath(name);
        struct stat st {};
        if (::lstat(nativePath(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        TLockText text;
        const bool old = now.toSecsSinceEpoch() - qint64(st.st_mtime) > kStagedLockAge;
        if (old || (readText(path, text) && isStale(text)))
            ::unlink(nativePath(path).constData());
    }
}

// The lock file put at its name whole, or not at all: 0, EEXIST when a
// lock is there, or the error.
int putLock(const QString& lockFile, const QByteArray& bytes)
{
    const QString aside = stagedLockName(lockFile);
    int error = createWritten(aside, bytes);
    if (error != 0) {
        ::unlink(nativePath(aside).constData());
        return error;
    }
    error = ::link(nativePath(aside).constData(), nativePath(lockFile).constData()) == 0 ? 0 : errno;
    ::unlink(nativePath(aside).constData());
    if (error == EPERM || error == EOPNOTSUPP || error == EMLINK || error == ENOSYS) {
        // No hard links here: created exclusively and written in place (a
        // reader meeting it half written takes it as one it cannot judge).
        error = createWritten(lockFile, bytes);
        if (error != 0 && error != EEXIST)
            ::unlink(nativePath(lockFile).constData());
    }
    return error;
}

// The file's advisory lock, waited for while another copy holds it (a take-
// over of its own, a moment long; at most two seconds): 0, or -1 with errno.
int lockedFor(int fd)
{
    for (int tries = 0;; ++tries) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return 0;
        if ((errno != EWOULDBLOCK && errno != EINTR) || tries == 1000)
            return -1;
        ::usleep(2000);
    }
}

// The lock file removed from its name: renamed to `aside` when given (the
// very file kept, whatever it is, to be put back), else unlinked. True when
// it was set aside.
bool putAsideOrRemove(const QString& lockFile, const QString& aside)
{
    if (!aside.isEmpty() && ::rename(nativePath(lockFile).constData(), nativePath(aside).constData()) == 0)
        return true;
    ::unlink(nativePath(lockFile).constData());
    return false;
}

// The lock `seen` removed from its name, if the name still holds that very
// file. The file is locked (advisory, `flock`) while it is looked at and
// removed: of several copies taking one lock over, one removes it; another
// that gets the file's lock after it finds the name holding another file
// (or none) and leaves it. The descriptor keeps the file's inode from
// being reused meanwhile. False when the lock cannot be opened to be
// looked at. With `aside`, the lock is renamed there rather than removed
// (`setAside` tells whether it was).
bool removeIfStill(const QString& lockFile, const QByteArray& seen, const QString& aside, bool& setAside)
{
    const int fd = ::open(nativePath(lockFile).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT;  // gone meanwhile: tried again
    bool gone = false;
    struct stat held {};
    struct stat named {};
    const bool regular = ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode);
    const int locked = regular ? lockedFor(fd) : -1;
    const int lockError = locked == 0 ? 0 : errno;
    // A file system without advisory locks (ENOLCK, EOPNOTSUPP) is taken
    // over unguarded, as it was before: only copies racing at one instant
    // there could both take it.
    if (regular && (locked == 0 || (lockError != EWOULDBLOCK && lockError != EINTR))) {
        QByteArray bytes(int(kLockMaxSize + 1), Qt::Uninitialized);
        qint64 got = 0;
        for (;;) {
            const ssize_t n = ::pread(fd, bytes.data() + got, size_t(bytes.size() - got), got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            got += n;
        }
        bytes.truncate(int(got));
        if (bytes == seen) {
            const bool stillNamed = ::lstat(nativePath(lockFile).constData(), &named) == 0
                                    && named.st_dev == held.st_dev && named.st_ino == held.st_ino;
            if (stillNamed && beforeRemovingStale())
                beforeRemovingStale()();
            if (stillNamed)
                setAside = putAsideOrRemove(lockFile, aside);
        }
        gone = true;  // by this copy or another: the name is judged again
    }
    ::close(fd);
    return gone;
}

// A lock name that does not read (a link, a FIFO, a folder, a file that
// cannot be read) removed if it still holds the very file `seen`: unlinked
// (or renamed to `aside`), never followed. False when it cannot be removed
// (a folder).
bool removeUnreadIfStill(const QString& lockFile, const struct stat& seen, const QString& aside, bool& setAside)
{
    struct stat named {};
    if (::lstat(nativePath(lockFile).constData(), &named) != 0)
        return errno == ENOENT;  // gone meanwhile: tried again
    if (named.st_dev != seen.st_dev || named.st_ino != seen.st_ino)
        return true;  // another by now: judged again
    if (S_ISDIR(named.st_mode))
        return false;
    if (beforeRemovingStale())
        beforeRemovingStale()();
    setAside = putAsideOrRemove(lockFile, aside);
    return setAside || ::lstat(nativePath(lockFile).constData(), &named) != 0;
}

// The lock at the name is the one the user was told of: the same bytes, or,
// for one that did not read, the same file that still does not.
bool isTold(const TAttempt& told, bool read, const QByteArray& bytes, const struct stat& named)
{
    if (told.SeenRead)
        return read && bytes == told.Seen;
    return !read && quint64(named.st_dev) == told.SeenDevice && quint64(named.st_ino) == told.SeenInode;
}

QString printable(const QByteArray& bytes)
{
    QString text = QString::fromUtf8(bytes.left(200)).simplified();
    for (QChar& c : text)
        if (!c.isPrint())
            c = QChar('?');
    return bytes.size() > 200 ? text + QStringLiteral("…") : text;
}

// What a lock file the program cannot judge says, in words.
QString seenDescribed(const QString& lockFile, bool read, int error, const QByteArray& bytes, const TLockText* text)
{
    if (!read) {
        const QString kind = SafeFile::NotRegularDescribed(lockFile, false);
        if (!kind.isEmpty())
            return QStringLiteral("на его месте стоит %1, а не файл").arg(kind);
        return error != 0 ? QStringLiteral("файл не удалось прочитать: %1").arg(SafeFile::Reason(error))
                          : QStringLiteral("файл не удалось прочитать");
    }
    if (text)
        return QStringLiteral("в нем записано: %1").arg(text->Holder.Described());
    if (bytes.isEmpty())
        return QStringLiteral("файл пуст");
    if (bytes.size() > kLockMaxSize)
        return QStringLiteral("файл слишком велик для файла блокировки");
    return QStringLiteral("в нем записано не то, что пишет программа: \"%1\"").arg(printable(bytes));
}

TAttempt takeFrom(const QString& projectFile, const TAttempt* anyway)
{
    const QString lockFile = LockFileOf(projectFile);
    removeStaleStagedLocks(lockFile);
    TAttempt attempt;
    const TAttempt* takeOver = anyway;
    // The lock the user chose to take over, kept aside until the open that
    // took it completes (TLock::KeepTakeOver): one that fails puts it back.
    QString aside;
    auto dropAside = [&aside] {
        if (!aside.isEmpty())
            ::unlink(nativePath(aside).constData());
        aside.clear();
    };
    // A few rounds: a stale lock taken over, or a lock that went between
    // the try and the look, is tried again.
    for (int round = 0; round < 16; ++round) {
        THolder me = thisHolder();
        me.Token = newToken();
        const int error = putLock(lockFile, composed(me, processStart(::getpid())));
        if (error == 0) {
            attempt.Outcome = TOutcome::Taken;
            attempt.Lock = std::make_unique<TLock>(lockFile, me.Token, aside);
            return attempt;
        }
        if (error != EEXIST) {
            // Nothing of this take stands at the name: the lock set aside
            // goes back.
            if (!aside.isEmpty())
                ::rename(nativePath(aside).constData(), nativePath(lockFile).constData());
            aside.clear();
            attempt.Outcome = TOutcome::CannotWrite;
            attempt.Reason = SafeFile::Reason(error);
            attempt.Error = error;
            return attempt;
        }
        // Another copy's lock stands where the one set aside was: that one
        // is gone for good, as any taken over.
        dropAside();
        QByteArray bytes;
        int readError = 0;
        const bool read = readBytes(lockFile, bytes, &readError);
        struct stat st {};
        if (::lstat(nativePath(lockFile).constData(), &st) != 0 && !read)
            continue;  // gone meanwhile
        TLockText text;
        const bool isLock = read && parsedLock(bytes, text);
        const bool chosen = takeOver && isTold(*takeOver, read, bytes, st);
        if (isLock && !chosen && ofThisMachine(text.Holder) && !processGone(text)) {
            attempt.Outcome = TOutcome::HeldByOther;
            attempt.Holder = text.Holder;
            attempt.HolderRead = true;
            attempt.SeenDescribed = seenDescribed(lockFile, read, readError, bytes, &text);
            return attempt;
        }
        if (!chosen && !(isLock && isStale(text))) {
            attempt.Outcome = TOutcome::Unconfirmed;
            attempt.HolderRead = isLock;
            if (isLock)
                attempt.Holder = text.Holder;
            attempt.Seen = bytes;
            attempt.SeenRead = read;
            attempt.SeenDevice = quint64(st.st_dev);
            attempt.SeenInode = quint64(st.st_ino);
            attempt.SeenDescribed = seenDescribed(lockFile, read, readError, bytes, isLock ? &text : nullptr);
            return attempt;
        }
        const QString putAside = chosen ? stagedLockName(lockFile, kTakenSuffix) : QString();
        bool setAside = false;
        const bool removed = read ? removeIfStill(lockFile, bytes, putAside, setAside)
                                  : removeUnreadIfStill(lockFile, st, putAside, setAside);
        if (setAside)
            aside = putAside;
        if (!removed)
            break;
        // What the user chose is taken over once; whatever stands after it
        // is judged afresh.
        takeOver = nullptr;
    }
    dropAside();
    attempt.Outcome = TOutcome::CannotWrite;
    attempt.Reason = QStringLiteral("файл блокировки не удалось заменить");
    return attempt;
}

}  // namespace

QString THolder::Described() const
{
    const QString user = User.isEmpty() ? QStringLiteral("пользователь") : QStringLiteral("пользователь %1").arg(User);
    const QString since = Time.isValid()
                              ? QStringLiteral(", с %1").arg(Time.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")))
                              : QString();
    return QStringLiteral("%1 на компьютере %2 (процесс %3)%4").arg(user, Host).arg(Pid).arg(since);
}

QString LockFileOf(const QString& projectFile)
{
    const QFileInfo info(projectFile);
    return info.absoluteDir().filePath('.' + info.fileName() + QStringLiteral(".lock"));
}

bool ReadHolder(const QString& lockFile, THolder& holder)
{
    TLockText text;
    if (!readText(lockFile, text))
        return false;
    holder = text.Holder;
    return true;
}

TAttempt Take(const QString& projectFile)
{
    return takeFrom(projectFile, nullptr);
}

TAttempt TakeAnyway(const QString& projectFile, const TAttempt& told)
{
    return takeFrom(projectFile, &told);
}

namespace {

// An advisory lock taken by `flock` before the deadline: 0 when taken,
// ETIMEDOUT when the other side held it all the time, else why the file
// system keeps none. `waiting` is called while it waits, in slices.
int flockBefore(int fd, int operation, const QDeadlineTimer& deadline, const std::function<void()>& waiting)
{
    QDeadlineTimer nextSlice(0);
    for (;;) {
        if (::flock(fd, operation | LOCK_NB) == 0)
            return 0;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return errno;
        if (deadline.hasExpired())
            return ETIMEDOUT;
        if (waiting && nextSlice.hasExpired()) {
            waiting();
            nextSlice.setRemainingTime(TSetHold::WaitingSliceMs);
        }
        ::usleep(1000);
    }
}

int openForLocking(const QString& path, int flags)
{
    int fd = -1;
    do
        fd = ::open(nativePath(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | flags);
    while (fd < 0 && errno == EINTR);
    return fd;
}

}  // namespace

TSetHold::TSetHold(const QString& projectFile, TSide side, int waitMs, const std::function<void()>& waiting)
{
    const QDeadlineTimer deadline(waitMs);
    const int operation = side == TSide::Writing ? LOCK_EX : LOCK_SH;
    folder_ = openForLocking(QFileInfo(projectFile).absolutePath(), O_DIRECTORY);
    if (folder_ < 0)
        return;
    // No lock file, or none that is a file: nobody holds the project for
    // change, and the turnstile is not needed.
    int turn = openForLocking(LockFileOf(projectFile), O_NOFOLLOW);
    struct stat st {};
    if (turn >= 0 && (::fstat(turn, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(turn);
        turn = -1;
    }
    int error = turn >= 0 ? flockBefore(turn, operation, deadline, waiting) : 0;
    if (error == 0 || error == ETIMEDOUT)
        error = error == 0 ? flockBefore(folder_, operation, deadline, waiting) : error;
    else
        error = flockBefore(folder_, operation, deadline, waiting);  // no locks on the lock file's system: the folder alone
    if (turn >= 0)
        ::close(turn);
    if (error != 0) {
        waitRanOut_ = error == ETIMEDOUT;
        ::close(folder_);
        folder_ = -1;
    }
}

TSetHold::~TSetHold()
{
    if (folder_ >= 0)
        ::close(folder_);
}

void SetBeforeRemovingStale(std::function<void()> step)
{
    beforeRemovingStale() = std::move(step);
}

void SetCreateError(int error)
{
    gCreateError = error;
}

TLock::~TLock()
{
    const bool held = StillHeld();
    // A lock taken over for an open that did not complete: the one it took
    // over goes back in its place, whatever it was.
    if (held && !takenOver_.isEmpty()
        && ::rename(nativePath(takenOver_).constData(), nativePath(file_).constData()) == 0)
        return;
    KeepTakeOver();
    if (held)
        ::unlink(nativePath(file_).constData());
}

void TLock::KeepTakeOver()
{
    if (!takenOver_.isEmpty())
        ::unlink(nativePath(takenOver_).constData());
    takenOver_.clear();
}

bool TLock::StillHeld() const
{
    TLockText text;
    return readText(file_, text) && text.Holder.Token == token_;
}

}  // namespace ProjectLock
