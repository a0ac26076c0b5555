#include "platform/SafeFile.h"

#include "platform/Exceptions.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QTimeZone>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SafeFile {

namespace {

// --- The counted calls ---

TFaultPlan gPlan;
int gCalls = 0;

// Counts a call; the error to fail it with, or 0.
int enter()
{
    ++gCalls;
    if (gPlan.FailCall != 0 && gCalls == gPlan.FailCall)
        return gPlan.Error != 0 ? gPlan.Error : EIO;
    return 0;
}

void leave()
{
    if (gPlan.ExitAfterCall != 0 && gCalls == gPlan.ExitAfterCall)
        ::_exit(0);
}

// Runs a counted call: -1 with errno set on failure.
template <typename Call>
auto counted(Call call) -> decltype(call())
{
    if (const int injected = enter()) {
        leave();
        errno = injected;
        return -1;
    }
    decltype(call()) result;
    do
        result = call();
    while (result < 0 && errno == EINTR);
    const int error = errno;
    leave();
    errno = error;
    return result;
}

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

int sysOpen(const QString& path, int flags, mode_t mode = 0)
{
    const QByteArray p = native(path);
    return counted([&] { return ::open(p.constData(), flags | O_CLOEXEC, mode); });
}

int sysFsync(int fd)
{
    return counted([&] { return ::fsync(fd); });
}

int sysLink(const QString& from, const QString& to)
{
    const QByteArray a = native(from), b = native(to);
    // Flags 0: a link at `from` is linked itself, not followed.
    return counted([&] { return ::linkat(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), 0); });
}

int sysRename(const QString& from, const QString& to)
{
    const QByteArray a = native(from), b = native(to);
    return counted([&] { return ::rename(a.constData(), b.constData()); });
}

int sysUnlink(const QString& path)
{
    const QByteArray p = native(path);
    return counted([&] { return ::unlink(p.constData()); });
}

// What stands at a path, links not followed: 0 when nothing does.
mode_t standing(const QString& path)
{
    struct stat st {};
    if (::lstat(native(path).constData(), &st) != 0)
        return 0;
    return st.st_mode;
}

[[noreturn]] void fail(const QString& what, const QString& path, int error)
{
    throw EFileError(QStringLiteral("%1 \"%2\": %3.").arg(what, path, Reason(error)));
}

// Syncs a folder, so that the names made in it last.
bool syncFolder(const QString& folder)
{
    const int fd = sysOpen(folder, O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    const bool synced = sysFsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

QString folderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

// Removes a leftover name (the entry itself, whatever it is but a folder).
void removeLeftover(const QString& path)
{
    const mode_t mode = standing(path);
    if (mode == 0)
        return;
    if (S_ISDIR(mode))
        fail(QStringLiteral("Невозможно записать файл"), path, EISDIR);
    if (sysUnlink(path) != 0 && errno != ENOENT)
        fail(QStringLiteral("Невозможно удалить временный файл"), path, errno);
}

}  // namespace

void SetFaultPlan(const TFaultPlan& plan)
{
    gPlan = plan;
    gCalls = 0;
}

int CallCount()
{
    return gCalls;
}

QString Reason(int error)
{
    switch (error) {
    case ENOSPC: return QStringLiteral("нет места на диске");
    case EDQUOT: return QStringLiteral("превышена дисковая квота");
    case EIO: return QStringLiteral("ошибка ввода-вывода");
    case EROFS: return QStringLiteral("диск доступен только для чтения");
    case EACCES:
    case EPERM: return QStringLiteral("нет доступа");
    case ENOENT: return QStringLiteral("папка не найдена");
    case EISDIR: return QStringLiteral("на его месте папка");
    case EEXIST: return QStringLiteral("файл с этим именем уже есть");
    case ELOOP: return QStringLiteral("на его месте ссылка");
    default: return QString::fromLocal8Bit(std::strerror(error));
    }
}

// --- TStagedFile ---

class TStagedFile::Device : public QIODevice {
public:
    explicit Device(TStagedFile& file) : file_(file) {}

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        try {
            file_.Write(data, size);
        } catch (const EFileError& e) {
            setErrorString(e.Message());
            return -1;
        }
        return size;
    }

private:
    TStagedFile& file_;
};

TStagedFile::TStagedFile(QString path, QString target) : path_(std::move(path)), target_(std::move(target))
{
    fd_ = sysOpen(path_, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
    if (fd_ < 0)
        Fail(errno);
    exists_ = true;
    // The new file keeps the permissions of the regular file it replaces.
    struct stat st {};
    if (::lstat(native(target_).constData(), &st) == 0 && S_ISREG(st.st_mode))
        ::fchmod(fd_, st.st_mode & 07777);
}

TStagedFile::~TStagedFile()
{
    Discard();
}

void TStagedFile::Fail(int error)
{
    failure_ = QStringLiteral("Невозможно записать файл \"%1\": %2.").arg(target_, Reason(error));
    throw EFileError(failure_);
}

void TStagedFile::Write(const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = counted([&] { return ::write(fd_, data, size_t(size)); });
        if (n < 0)
            Fail(errno);
        if (n == 0)
            Fail(ENOSPC);
        data += n;
        size -= n;
    }
}

void TStagedFile::Fill(const std::function<void(QIODevice&)>& writer)
{
    Device device(*this);
    device.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    try {
        writer(device);
    } catch (...) {
        if (!failure_.isEmpty())
            throw EFileError(failure_);
        throw;
    }
    if (!failure_.isEmpty())
        throw EFileError(failure_);
}

void TStagedFile::Finish()
{
    if (fd_ < 0)
        return;
    if (sysFsync(fd_) != 0)
        Fail(errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        Fail(errno);
}

void TStagedFile::Discard()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (exists_)
        sysUnlink(path_);
    exists_ = false;
}

// --- TFileSetWriter ---

QString StagedName(const QString& target)
{
    return target + QStringLiteral(".saving");
}

QString KeptName(const QString& target)
{
    return target + QStringLiteral(".previous");
}

TFileSetWriter::~TFileSetWriter()
{
    // A kept copy whose target could not be put back stays for the open.
    for (Entry& e : entries_)
        if (e.kept && !e.replaced)
            sysUnlink(KeptName(e.staged->Target()));
    entries_.clear();
}

TStagedFile& TFileSetWriter::Stage(const QString& target)
{
    // Each file is on disk whole before the next is begun, the decisive
    // one last of all.
    if (!entries_.empty())
        entries_.back().staged->Finish();
    removeLeftover(StagedName(target));
    removeLeftover(KeptName(target));
    entries_.push_back({std::make_unique<TStagedFile>(StagedName(target), target)});
    return *entries_.back().staged;
}

// A hard link keeps the old file (or the link standing there) at no cost;
// a checked copy where the file system has no hard links.
void TFileSetWriter::KeepOld(Entry& e)
{
    const QString& target = e.staged->Target();
    const mode_t mode = standing(target);
    if (mode == 0)
        return;
    if (S_ISDIR(mode))
        fail(QStringLiteral("Невозможно записать файл"), target, EISDIR);
    const QString kept = KeptName(target);
    if (sysLink(target, kept) == 0) {
        e.kept = true;
        return;
    }
    const int error = errno;
    if (!S_ISREG(mode) || (error != EPERM && error != EOPNOTSUPP && error != EMLINK))
        fail(QStringLiteral("Невозможно сохранить прежний файл"), target, error);
    QFile old(target);
    if (!old.open(QIODevice::ReadOnly))
        fail(QStringLiteral("Невозможно сохранить прежний файл"), target, EIO);
    const QByteArray bytes = old.readAll();
    TStagedFile copy(kept, target);
    copy.Write(bytes);
    copy.Finish();
    e.kept = true;
}

void TFileSetWriter::Commit()
{
    if (entries_.empty())
        return;
    QSet<QString> folders;
    try {
        entries_.back().staged->Finish();
        // The decisive file is never put back: the old one needs no copy.
        for (std::size_t i = 0; i + 1 < entries_.size(); ++i)
            KeepOld(entries_[i]);
        bool anyKept = false;
        for (Entry& e : entries_) {
            folders.insert(folderOf(e.staged->Target()));
            anyKept = anyKept || e.kept;
        }
        // The staged files and kept links are on disk before any target is
        // replaced.
        if (anyKept)
            for (const QString& folder : folders)
                if (!syncFolder(folder))
                    fail(QStringLiteral("Невозможно записать папку"), folder, errno);
        for (Entry& e : entries_) {
            if (sysRename(e.staged->Path(), e.staged->Target()) != 0)
                fail(QStringLiteral("Невозможно записать файл"), e.staged->Target(), errno);
            e.replaced = true;
            e.staged->Renamed();
        }
    } catch (...) {
        PutBack();
        throw;
    }
    // Past the commit point: what fails from here is a leftover for the
    // next open, not a failed save.
    for (Entry& e : entries_)
        if (e.kept && sysUnlink(KeptName(e.staged->Target())) == 0)
            e.kept = false;
    for (const QString& folder : folders)
        syncFolder(folder);
    entries_.clear();
}

// Undoes the replacements made; the staged files go with their objects.
void TFileSetWriter::PutBack()
{
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        Entry& e = *it;
        const QString& target = e.staged->Target();
        if (e.replaced) {
            // Put back, or left as it is: the next open finds the set whole
            // from the kept copies.
            if (e.kept ? sysRename(KeptName(target), target) == 0 : sysUnlink(target) == 0) {
                e.kept = false;
                e.replaced = false;
            }
        } else if (e.kept && sysUnlink(KeptName(target)) == 0) {
            e.kept = false;
        }
    }
    QSet<QString> folders;
    for (const Entry& e : entries_)
        folders.insert(folderOf(e.staged->Target()));
    for (const QString& folder : folders)
        syncFolder(folder);
}

void WriteReplacing(const QString& target, const QByteArray& bytes)
{
    TFileSetWriter set;
    set.Stage(target).Write(bytes);
    set.Commit();
}

// --- Stamps and recovery ---

namespace {

const char* const kStampTimeFormat = "yyyyMMdd'T'HHmmsszzz'Z'";

}  // namespace

QByteArray NewSaveStamp()
{
    const QString time = QDateTime::currentDateTimeUtc().toString(QLatin1String(kStampTimeFormat));
    return time.toLatin1() + '-' + QByteArray::number(QRandomGenerator::system()->generate(), 16).rightJustified(8, '0');
}

QString StampTime(const QByteArray& stamp)
{
    const qsizetype dash = stamp.indexOf('-');
    QDateTime time = QDateTime::fromString(QString::fromLatin1(stamp.left(dash)), QLatin1String(kStampTimeFormat));
    if (!time.isValid())
        return QString();
    time.setTimeZone(QTimeZone::utc());
    return time.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
}

TRecovery RecoverFileSet(const std::vector<TSetMember>& members)
{
    TRecovery result;
    if (members.empty())
        return result;
    QStringList leftovers;
    bool stagedLeft = false;
    for (const TSetMember& m : members) {
        for (const QString& name : {StagedName(m.Target), KeptName(m.Target)}) {
            const mode_t mode = standing(name);
            if (mode == 0)
                continue;
            if (S_ISDIR(mode))
                throw EFileError(QStringLiteral("На месте временного файла \"%1\" стоит папка.").arg(name));
            leftovers << name;
            stagedLeft = stagedLeft || name == StagedName(m.Target);
        }
    }
    if (leftovers.isEmpty())
        return result;
    result.HadLeftovers = true;

    // The file of each member that carries a stamp: the target, else its
    // kept copy, else its staged file (leftovers are read as they stand).
    QString missing;
    auto complete = [&](const QByteArray& stamp, std::vector<QString>& sources) {
        sources.clear();
        for (const TSetMember& m : members) {
            QString source;
            if (m.StampOf(m.Target, true) == stamp)
                source = m.Target;
            else if (standing(KeptName(m.Target)) != 0 && m.StampOf(KeptName(m.Target), false) == stamp)
                source = KeptName(m.Target);
            else if (standing(StagedName(m.Target)) != 0 && m.StampOf(StagedName(m.Target), false) == stamp)
                source = StagedName(m.Target);
            if (source.isEmpty()) {
                // Named after the set the project file names.
                if (missing.isEmpty())
                    missing = m.Target;
                return false;
            }
            sources.push_back(source);
        }
        return true;
    };

    const TSetMember& decisive = members.front();
    std::vector<QString> sources;
    const std::optional<QByteArray> previous = decisive.StampOf(decisive.Target, true);
    bool found = previous && complete(*previous, sources);
    if (found) {
        result.Stamp = *previous;
        result.KeptNew = !stagedLeft;
    } else if (standing(StagedName(decisive.Target)) != 0) {
        const std::optional<QByteArray> next = decisive.StampOf(StagedName(decisive.Target), false);
        found = next && !next->isEmpty() && complete(*next, sources);
        if (found) {
            result.Stamp = *next;
            result.KeptNew = true;
        }
    }
    if (!found)
        throw EFileError(QStringLiteral("Ни прежнюю, ни новую запись файлов нельзя собрать целиком: файла \"%1\" "
                                        "нет ни в той, ни в другой.")
                             .arg(missing));

    // The decisive file last: until it is in place, a second try finds the
    // same set.
    for (std::size_t i = members.size(); i-- > 0;) {
        const QString& target = members[i].Target;
        if (sources[i] != target && sysRename(sources[i], target) != 0)
            fail(QStringLiteral("Невозможно восстановить файл"), target, errno);
    }
    for (const QString& name : leftovers)
        if (standing(name) != 0)
            sysUnlink(name);
    QSet<QString> folders;
    for (const TSetMember& m : members)
        folders.insert(folderOf(m.Target));
    for (const QString& folder : folders)
        syncFolder(folder);
    return result;
}

}  // namespace SafeFile
