#include "platform/SafeFile.h"

#include "platform/Exceptions.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QTimeZone>

#include <algorithm>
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
int enter(bool link)
{
    ++gCalls;
    if (gPlan.BeforeCall)
        gPlan.BeforeCall(gCalls);
    if ((gPlan.FailCall != 0 && (gCalls == gPlan.FailCall || (gPlan.FailOnward && gCalls > gPlan.FailCall)))
        || std::find(gPlan.AlsoFailCalls.begin(), gPlan.AlsoFailCalls.end(), gCalls) != gPlan.AlsoFailCalls.end())
        return gPlan.Error != 0 ? gPlan.Error : EIO;
    if (link && gPlan.LinkError != 0)
        return gPlan.LinkError;
    return 0;
}

void leave()
{
    if (gPlan.ExitAfterCall != 0 && gCalls == gPlan.ExitAfterCall)
        ::_exit(0);
}

// Runs a counted call: -1 with errno set on failure.
template <typename Call>
auto counted(Call call, bool link = false) -> decltype(call())
{
    if (const int injected = enter(link)) {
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
    return counted([&] { return ::linkat(AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), 0); }, true);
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
    throw EFileError(QStringLiteral("%1 \"%2\": %3.").arg(what, path, Reason(error)), error);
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

// The staged file of this writer is gone or is another's: whatever is at
// its name was not written here.
[[noreturn]] void lostStaged(const QString& staged)
{
    throw EFileError(QStringLiteral("Временный файл \"%1\" этого сохранения удален или заменен другой программой "
                                    "(проект сохраняют и из другого места).")
                         .arg(staged),
                     ESTALE);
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
    case ENAMETOOLONG: return QStringLiteral("имя файла слишком длинное");
    case ENOTDIR: return QStringLiteral("на месте папки стоит файл");
    case EMLINK: return QStringLiteral("слишком много ссылок на файл");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("файл занят");
    case EMFILE:
    case ENFILE: return QStringLiteral("открыто слишком много файлов");
    case ENOMEM: return QStringLiteral("не хватает памяти");
    case ESTALE: return QStringLiteral("сетевой файл недоступен");
    case ENOTCONN:
    case EHOSTDOWN:
    case ETIMEDOUT: return QStringLiteral("сетевой диск не отвечает");
    case EINVAL: return QStringLiteral("недопустимое имя файла");
    case ENOLCK: return QStringLiteral("файловая система не поддерживает блокировки");
    case EOPNOTSUPP: return QStringLiteral("файловая система не поддерживает эту операцию");
    // Whatever the system's language, the reason is told in the program's.
    default: return QStringLiteral("ошибка системы (код %1)").arg(error);
    }
}

// --- Reading ---

namespace {

QString kindOf(mode_t mode)
{
    if (S_ISFIFO(mode))
        return QStringLiteral("именованный канал");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("устройство");
    if (S_ISSOCK(mode))
        return QStringLiteral("сокет");
    if (S_ISDIR(mode))
        return QStringLiteral("папка");
    if (S_ISLNK(mode))
        return QStringLiteral("ссылка");
    return QStringLiteral("не обычный файл");
}

[[noreturn]] void refuseNotRegular(const QString& path, mode_t mode)
{
    throw ENotRegularFile(QStringLiteral("На месте файла \"%1\" стоит %2, а не файл.").arg(path, kindOf(mode)), path);
}

[[noreturn]] void failRead(const QString& path, int error)
{
    if (error == ENOENT || error == ENOTDIR)
        throw EFileMissing(QStringLiteral("Файл \"%1\" не найден.").arg(path));
    throw EFileError(QStringLiteral("Невозможно прочитать файл \"%1\": %2.").arg(path, Reason(error)), error);
}

TReadFault gReadFault;
int gFaultFileReads = 0;

// The read fault set for this file: the error its read fails with, or
// -1 for a read cut short; 0 when none.
int readFaultFor(const QString& path)
{
    if (gReadFault.Path.isEmpty() || QFileInfo(path).absoluteFilePath() != gReadFault.Path)
        return 0;
    ++gFaultFileReads;
    if (gReadFault.Nth != 0 && gReadFault.Nth != gFaultFileReads)
        return 0;
    return gReadFault.Short ? -1 : (gReadFault.Error != 0 ? gReadFault.Error : EIO);
}

QByteArray readRegular(const QString& path, bool followLinks, qint64 atMost, bool whole);

struct TFdCloser {
    int fd;
    ~TFdCloser() { ::close(fd); }
};

}  // namespace

QString NotRegularDescribed(const QString& path, bool followLinks)
{
    struct stat st {};
    const QByteArray p = native(path);
    if ((followLinks ? ::stat(p.constData(), &st) : ::lstat(p.constData(), &st)) != 0 || S_ISREG(st.st_mode))
        return QString();
    return kindOf(st.st_mode);
}

void SetReadFault(const TReadFault& fault)
{
    gReadFault = fault;
    if (!gReadFault.Path.isEmpty())
        gReadFault.Path = QFileInfo(fault.Path).absoluteFilePath();
    gFaultFileReads = 0;
}

int ReadsOfFaultFile()
{
    return gFaultFileReads;
}

QByteArray ReadRegularFile(const QString& path, bool followLinks, qint64 atMost)
{
    return readRegular(path, followLinks, atMost, false);
}

QByteArray ReadWholeRegularFile(const QString& path)
{
    return readRegular(path, true, -1, true);
}

namespace {

QByteArray readRegular(const QString& path, bool followLinks, qint64 atMost, bool whole)
{
    const int injected = readFaultFor(path);
    const QByteArray p = native(path);
    // Looked at before it is opened: opening a device may act on it.
    struct stat st {};
    if ((followLinks ? ::stat(p.constData(), &st) : ::lstat(p.constData(), &st)) != 0)
        failRead(path, errno);
    if (!S_ISREG(st.st_mode))
        refuseNotRegular(path, st.st_mode);
    // Whatever was put at the name since, the open never blocks and the
    // descriptor is checked for what it reads.
    int fd = -1;
    do
        fd = ::open(p.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (followLinks ? 0 : O_NOFOLLOW));
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        if (errno == ELOOP)
            refuseNotRegular(path, S_IFLNK);
        failRead(path, errno);
    }
    const TFdCloser closer{fd};
    if (::fstat(fd, &st) != 0)
        failRead(path, errno);
    if (!S_ISREG(st.st_mode))
        refuseNotRegular(path, st.st_mode);
    qint64 size = st.st_size;
    if (atMost >= 0 && atMost < size)
        size = atMost;
    QByteArray bytes(size, Qt::Uninitialized);
    qint64 got = 0;
    while (got < size) {
        if (injected > 0)
            failRead(path, injected);
        if (injected < 0 && got >= size / 2)
            break;
        const qint64 ask = injected < 0 ? std::max<qint64>(size / 2 - got, 1) : size - got;
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(ask));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            failRead(path, errno);
        if (n == 0)
            break;  // cut short meanwhile: the reader of its kind says so
        got += n;
    }
    if (whole && got < size)
        throw EFileError(QStringLiteral("Невозможно прочитать файл \"%1\": он прочитан не полностью (%2 байт из %3).")
                             .arg(path)
                             .arg(got)
                             .arg(size),
                         EIO);
    bytes.truncate(got);
    return bytes;
}

}  // namespace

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
    struct stat own {};
    if (::fstat(fd_, &own) == 0) {
        device_ = quint64(own.st_dev);
        inode_ = quint64(own.st_ino);
    }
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
    if (pin_ < 0)
        pin_ = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (::close(fd) != 0)
        Fail(errno);
}

bool TStagedFile::IsAt(const QString& path) const
{
    struct stat st {};
    return inode_ != 0 && ::lstat(native(path).constData(), &st) == 0 && quint64(st.st_dev) == device_
           && quint64(st.st_ino) == inode_;
}

void TStagedFile::Discard()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    // Another program's file put at the name is not this one to remove.
    if (exists_ && IsAt(path_))
        sysUnlink(path_);
    exists_ = false;
    if (pin_ >= 0)
        ::close(pin_);
    pin_ = -1;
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
    if (old.error() != QFileDevice::NoError || bytes.size() != old.size())
        fail(QStringLiteral("Невозможно сохранить прежний файл"), target, EIO);
    TStagedFile copy(kept, target);
    copy.Write(bytes);
    copy.Finish();
    // The copy is the old file until the commit point: it stays.
    copy.Renamed();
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
            // A staged file removed or replaced by another program is not
            // this save's: nothing of it may take a target's place.
            if (!e.staged->IsAt(e.staged->Path()))
                lostStaged(e.staged->Path());
            if (sysRename(e.staged->Path(), e.staged->Target()) != 0) {
                if (errno == ENOENT)
                    lostStaged(e.staged->Path());
                fail(QStringLiteral("Невозможно записать файл"), e.staged->Target(), errno);
            }
            e.replaced = true;
            e.staged->Renamed();
            // Checked again where it went (it might have been swapped
            // between the look and the rename); the decisive file's rename
            // is the commit point, and nothing old is left to put back.
            if (&e != &entries_.back() && !e.staged->IsAt(e.staged->Target()))
                lostStaged(e.staged->Path());
        }
    } catch (...) {
        PutBack();
        throw;
    }
    // Past the commit point: what fails from here is a leftover for the
    // next open, not a failed save. The kept files go in the reverse of the
    // staging order, the first staged's last: a save cut short meanwhile
    // leaves kept files of the first members, whose stamps tell the next
    // open that this save was kept (a member staged later may carry no
    // stamp, and the same bytes in both saves tell nothing).
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (it->kept && sysUnlink(KeptName(it->staged->Target())) == 0)
            it->kept = false;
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

namespace {

// What stands at the three names of one member: the stamps of the target
// (links followed) and of its kept and staged files (read as they stand,
// a link as missing); nullopt where nothing readable is.
struct TMemberFiles {
    const TSetMember* Member = nullptr;
    std::optional<QByteArray> Target, Kept, Staged;
};

class TSetSurvey {
public:
    explicit TSetSurvey(const std::vector<TSetMember>& members)
    {
        for (const TSetMember& m : members) {
            TMemberFiles f;
            f.Member = &m;
            f.Target = m.StampOf(m.Target, true);
            f.Kept = leftover(KeptName(m.Target), m);
            f.Staged = leftover(StagedName(m.Target), m);
            files_.push_back(f);
        }
    }

    const QStringList& Leftovers() const { return leftovers_; }
    const std::vector<TMemberFiles>& Files() const { return files_; }

    // The targets, when they carry one stamp: files of different saves are
    // refused, naming the one that differs from the decisive file. Files
    // without any stamp (written before stamps, or for a new project) open
    // as files always did; but a save stamps every file it writes, so a file
    // without a stamp beside stamped ones (an old backup copied back) is of
    // another save too. A damaged file is left to the reader of the set,
    // which names the damage.
    void RequireOneStamp()
    {
        const TMemberFiles* named = nullptr;
        for (const TMemberFiles& f : files_)
            if (f.Target && !f.Target->isEmpty() && !named)
                named = &f;
        if (!named)
            return;
        for (const TMemberFiles& f : files_) {
            if (!f.Target)
                continue;  // missing or unreadable: the reader of the set says so
            if (f.Target->isEmpty() && !isWhole(f, f.Member->Target))
                continue;
            if (*f.Target != *named->Target)
                throw ENoWholeSet(QStringLiteral("Файл \"%1\" записан другим сохранением, чем файл \"%2\".")
                                      .arg(f.Member->Target, named->Member->Target),
                                  false);
        }
    }

    // A folder, a FIFO, a device or a socket (or a link to one) where a
    // file of the set is to be put is refused before anything changes:
    // the program puts no file in its place.
    void RequireRegularAtTargets() const
    {
        for (const TMemberFiles& f : files_) {
            const QString what = NotRegularDescribed(f.Member->Target, true);
            if (!what.isEmpty())
                throw ENotRegularFile(
                    QStringLiteral("На месте файла \"%1\" стоит %2, а не файл.").arg(f.Member->Target, what),
                    f.Member->Target);
        }
    }

    // The set of one stamp, each member's file the first of target, kept
    // and staged file that carries the stamp and is whole; false, with the
    // member that has none in `missing`, when a member has no such file.
    bool Prove(const QByteArray& stamp, std::vector<QString>& sources, QString& missing)
    {
        sources.clear();
        for (const TMemberFiles& f : files_) {
            const QString& target = f.Member->Target;
            QString source;
            if (f.Target == stamp && isWhole(f, target))
                source = target;
            else if (f.Kept == stamp && isWhole(f, KeptName(target)))
                source = KeptName(target);
            else if (f.Staged == stamp && isWhole(f, StagedName(target)))
                source = StagedName(target);
            if (source.isEmpty()) {
                missing = target;
                return false;
            }
            sources.push_back(source);
        }
        return true;
    }

private:
    std::optional<QByteArray> leftover(const QString& name, const TSetMember& m)
    {
        if (LeftoverAt(name) == TLeftover::None)
            return std::nullopt;
        leftovers_ << name;
        return m.StampOf(name, false);
    }

    // Each file is read whole at most once.
    bool isWhole(const TMemberFiles& f, const QString& path)
    {
        const auto known = whole_.constFind(path);
        if (known != whole_.cend())
            return *known;
        const bool whole = !f.Member->IsWhole || f.Member->IsWhole(path);
        whole_.insert(path, whole);
        return whole;
    }

    std::vector<TMemberFiles> files_;
    QStringList leftovers_;
    QHash<QString, bool> whole_;
};

// Which save the set put in place is, told by the leftovers: kept files
// are copies of the previous save's files, staged files the interrupted
// save's. A kept file of the set's stamp, or a staged file of another,
// shows that the previous save was kept; else the interrupted one was
// (its staged files, or kept files of an older stamp, are what is left).
bool showsPrevious(const TMemberFiles& f, const QString& name, const QByteArray& stamp)
{
    if (name == KeptName(f.Member->Target))
        return f.Kept == stamp;
    return f.Staged.has_value() ? *f.Staged != stamp : true;
}

}  // namespace

TLeftover LeftoverAt(const QString& name)
{
    const mode_t mode = standing(name);
    if (mode == 0)
        return TLeftover::None;
    // A leftover is read as it stands: a link is one (and goes), but a
    // folder, a FIFO, a device or a socket is nothing a save leaves.
    if (S_ISLNK(mode))
        return TLeftover::Link;
    if (!S_ISREG(mode))
        throw ENotRegularFile(QStringLiteral("На месте временного файла \"%1\" стоит %2, а не файл.")
                                  .arg(name, NotRegularDescribed(name, false)),
                              name);
    return TLeftover::File;
}

QString TRecoveryPlan::SourceOf(const QString& target) const
{
    const QString path = QFileInfo(target).absoluteFilePath();
    for (std::size_t i = 0; i < Targets.size(); ++i)
        if (QFileInfo(Targets[i]).absoluteFilePath() == path)
            return Sources[i];
    return target;
}

TRecoveryPlan ProveFileSet(const std::vector<TSetMember>& members)
{
    TRecoveryPlan plan;
    for (const TSetMember& m : members)
        plan.Targets.push_back(m.Target);
    plan.Sources = plan.Targets;
    if (members.empty())
        return plan;
    TSetSurvey survey(members);
    if (survey.Leftovers().isEmpty()) {
        survey.RequireOneStamp();
        return plan;
    }
    TRecovery& result = plan.Outcome;
    result.HadLeftovers = true;
    survey.RequireRegularAtTargets();

    // The set the decisive file names, else the one its staged file names
    // (the interrupted save had written every file).
    const TMemberFiles& decisive = survey.Files().front();
    QString missing;
    bool found = false;
    if (decisive.Target && survey.Prove(*decisive.Target, plan.Sources, missing)) {
        found = true;
        result.Stamp = *decisive.Target;
    } else if (decisive.Staged && !decisive.Staged->isEmpty() && decisive.Staged != decisive.Target) {
        QString missingToo;
        found = survey.Prove(*decisive.Staged, plan.Sources, missingToo);
        if (found)
            result.Stamp = *decisive.Staged;
        else if (missing.isEmpty())
            missing = missingToo;
    }
    if (!found)
        throw ENoWholeSet(QStringLiteral("Ни прежнюю, ни новую запись файлов нельзя собрать целиком: файла \"%1\" "
                                         "нет целым ни в той, ни в другой.")
                              .arg(missing.isEmpty() ? decisive.Member->Target : missing),
                          true);

    // Told by the leftovers; those that show the other outcome go first,
    // so that an interruption of the recovery leaves what tells the same.
    QStringList showingPrevious, showingNew;
    for (const TMemberFiles& f : survey.Files())
        for (const QString& name : {StagedName(f.Member->Target), KeptName(f.Member->Target)})
            if (survey.Leftovers().contains(name))
                (showsPrevious(f, name, result.Stamp) ? showingPrevious : showingNew) << name;
    result.KeptNew = showingPrevious.isEmpty();
    plan.Removals = result.KeptNew ? showingPrevious + showingNew : showingNew + showingPrevious;
    return plan;
}

void CarryOut(const TRecoveryPlan& plan, const std::function<void()>& tell)
{
    if (!plan.Outcome.HadLeftovers)
        return;
    bool told = false;
    auto tellOnce = [&] {
        if (!told && tell)
            tell();
        told = true;
    };
    QSet<QString> folders;
    for (const QString& target : plan.Targets)
        folders.insert(folderOf(target));
    auto syncFolders = [&folders] {
        for (const QString& folder : folders)
            syncFolder(folder);
    };
    // The leftovers the renames leave, in the plan's order (those that tell
    // the other outcome first). Were there none, the user is told before
    // the last rename takes the last leftover.
    QStringList staying;
    for (const QString& name : plan.Removals)
        if (std::find(plan.Sources.begin(), plan.Sources.end(), name) == plan.Sources.end())
            staying << name;
    std::size_t finalRename = plan.Targets.size();
    for (std::size_t i = 0; i < plan.Targets.size() && finalRename == plan.Targets.size(); ++i)
        if (plan.Sources[i] != plan.Targets[i])
            finalRename = i;
    // The decisive file last: until it is in place, a second try finds the
    // same set.
    for (std::size_t i = plan.Targets.size(); i-- > 0;) {
        const QString& target = plan.Targets[i];
        if (plan.Sources[i] == target)
            continue;
        if (staying.isEmpty() && i == finalRename)
            tellOnce();
        if (sysRename(plan.Sources[i], target) != 0)
            fail(QStringLiteral("Невозможно восстановить файл"), target, errno);
    }
    syncFolders();
    staying.erase(std::remove_if(staying.begin(), staying.end(), [](const QString& name) { return standing(name) == 0; }),
                  staying.end());
    // One that cannot be removed stops the rest, so that what stays still
    // tells the outcome truly at the next open. The last one goes only
    // once the user has been told: a recovery cut short before it is told
    // again.
    for (qsizetype i = 0; i + 1 < staying.size(); ++i) {
        if (sysUnlink(staying[i]) != 0 && errno != ENOENT) {
            syncFolders();
            tellOnce();
            return;
        }
    }
    syncFolders();
    tellOnce();
    if (!staying.isEmpty())
        sysUnlink(staying.last());
    syncFolders();
}

QByteArray SetState(const QStringList& targets)
{
    QByteArray state;
    for (const QString& target : targets) {
        for (const QString& name : {target, StagedName(target), KeptName(target)}) {
            struct stat st {};
            if (::lstat(native(name).constData(), &st) != 0) {
                state += QByteArray("-;");
                continue;
            }
            state += QByteArray::number(quint64(st.st_dev)) + ':' + QByteArray::number(quint64(st.st_ino)) + ':'
                     + QByteArray::number(qint64(st.st_size)) + ':' + QByteArray::number(qint64(st.st_mtim.tv_sec))
                     + '.' + QByteArray::number(qint64(st.st_mtim.tv_nsec)) + ':'
                     + QByteArray::number(qint64(st.st_ctim.tv_sec)) + '.'
                     + QByteArray::number(qint64(st.st_ctim.tv_nsec)) + ';';
        }
    }
    return state;
}

TRecovery RecoverFileSet(const std::vector<TSetMember>& members)
{
    const TRecoveryPlan plan = ProveFileSet(members);
    CarryOut(plan, {});
    return plan.Outcome;
}

}  // namespace SafeFile
