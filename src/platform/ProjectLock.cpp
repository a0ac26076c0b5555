#include "platform/ProjectLock.h"

#include "platform/Exceptions.h"
#include "platform/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QTimeZone>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ProjectLock {

namespace {

const QByteArray kLockTitle = "Kelvora project lock";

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

QByteArray composed(const THolder& h, const QByteArray& start)
{
    return kLockTitle + '\n' + "host=" + h.Host.toUtf8() + '\n' + "pid=" + QByteArray::number(h.Pid) + '\n'
           + "start=" + start + '\n' + "user=" + h.User.toUtf8() + '\n'
           + "time=" + h.Time.toString(Qt::ISODate).toUtf8() + '\n' + "token=" + h.Token + '\n';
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

bool readText(const QString& lockFile, TLockText& text)
{
    try {
        return parsed(SafeFile::ReadRegularFile(lockFile, false, 4096), text);
    } catch (const EFileError&) {
        return false;
    }
}

// A holder of this host whose process is gone (or whose process id a later
// process has), or this very process (a project opened again): its lock
// guards nothing.
bool isStale(const TLockText& text)
{
    const THolder& h = text.Holder;
    if (h.Host != thisHost())
        return false;
    if (h.Pid == ::getpid())
        return true;
    if (::kill(pid_t(h.Pid), 0) != 0 && errno == ESRCH)
        return true;
    const QByteArray start = processStart(h.Pid);
    return !text.Start.isEmpty() && !start.isEmpty() && start != text.Start;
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
    const int fd = ::open(nativePath(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno;
    int error = writeWhole(fd, bytes);
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

// The lock file put at its name whole, or not at all: 0, EEXIST when a
// lock is there, or the error.
int putLock(const QString& lockFile, const QByteArray& bytes)
{
    const QString aside = lockFile + '.' + QString::number(::getpid()) + '.'
                          + QString::fromLatin1(newToken().left(8)) + QStringLiteral(".tmp");
    int error = createWritten(aside, bytes);
    if (error != 0) {
        ::unlink(nativePath(aside).constData());
        return error;
    }
    error = ::link(nativePath(aside).constData(), nativePath(lockFile).constData()) == 0 ? 0 : errno;
    ::unlink(nativePath(aside).constData());
    if (error == EPERM || error == EOPNOTSUPP || error == EMLINK || error == ENOSYS) {
        // No hard links here: created exclusively and written in place (a
        // reader meeting it half written takes it as held).
        error = createWritten(lockFile, bytes);
        if (error != 0 && error != EEXIST)
            ::unlink(nativePath(lockFile).constData());
    }
    return error;
}

// A stale lock moved aside before it goes: were it another's fresh lock
// by then (taken over meanwhile), it is put back.
void takeOver(const QString& lockFile, const TLockText& stale)
{
    const QString aside = lockFile + QStringLiteral(".stale.") + QString::number(::getpid());
    if (::rename(nativePath(lockFile).constData(), nativePath(aside).constData()) != 0)
        return;
    TLockText moved;
    if (readText(aside, moved) && moved.Holder.Token != stale.Holder.Token)
        ::link(nativePath(aside).constData(), nativePath(lockFile).constData());
    ::unlink(nativePath(aside).constData());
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
    const QString lockFile = LockFileOf(projectFile);
    TAttempt attempt;
    // A few rounds: a stale lock taken over, or a lock that went between
    // the try and the look, is tried again.
    for (int round = 0; round < 4; ++round) {
        THolder me{thisHost(), ::getpid(), thisUser(), QDateTime::currentDateTimeUtc(), newToken()};
        const int error = putLock(lockFile, composed(me, processStart(::getpid())));
        if (error == 0) {
            attempt.Outcome = TOutcome::Taken;
            attempt.Lock = std::make_unique<TLock>(lockFile, me.Token);
            return attempt;
        }
        if (error != EEXIST) {
            attempt.Outcome = TOutcome::CannotWrite;
            attempt.Reason = SafeFile::Reason(error);
            return attempt;
        }
        TLockText text;
        if (!readText(lockFile, text)) {
            struct stat st {};
            if (::lstat(nativePath(lockFile).constData(), &st) != 0)
                continue;  // gone meanwhile
            attempt.Outcome = TOutcome::HeldByOther;
            attempt.Holder = THolder();
            return attempt;
        }
        if (!isStale(text)) {
            attempt.Outcome = TOutcome::HeldByOther;
            attempt.Holder = text.Holder;
            return attempt;
        }
        takeOver(lockFile, text);
    }
    attempt.Outcome = TOutcome::HeldByOther;
    return attempt;
}

TLock::~TLock()
{
    if (StillHeld())
        ::unlink(nativePath(file_).constData());
}

bool TLock::StillHeld() const
{
    TLockText text;
    return readText(file_, text) && text.Holder.Token == token_;
}

}  // namespace ProjectLock
