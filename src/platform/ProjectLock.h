#pragma once
// One writer per project: a lock file beside the project file that every
// running copy of the program sees, wherever it runs. It names its holder
// (host, process, the process's start, user, time) and a token of the one
// take. A lock whose process is gone from this host is stale and is taken
// over; a lock of another host is never judged (its process cannot be
// seen from here).
//
// The lock file is written whole under a name of its own and linked to the
// lock's name, which fails when a lock is there: two takers never both
// win. Where the file system has no hard links it is created exclusively
// and written in place.
#include <QDateTime>
#include <QString>

#include <memory>

namespace ProjectLock {

// Who holds a lock, as its file says.
struct THolder {
    QString Host;
    qint64 Pid = 0;
    QString User;
    QDateTime Time;  // UTC
    QByteArray Token;
    // "пользователь ivanov на компьютере ws-12 (процесс 4242), с 14.12.2026 10:05"
    QString Described() const;
};

// The lock file of a project file: beside it, hidden.
QString LockFileOf(const QString& projectFile);

// A lock this process took; the file goes with it (when it is still this
// take's).
class TLock {
public:
    TLock(QString file, QByteArray token) : file_(std::move(file)), token_(std::move(token)) {}
    ~TLock();
    TLock(const TLock&) = delete;
    TLock& operator=(const TLock&) = delete;

    const QString& File() const { return file_; }
    // The lock file is still this take's: nobody removed it or took it over.
    bool StillHeld() const;

private:
    QString file_;
    QByteArray token_;
};

enum class TOutcome {
    Taken,         // Lock holds the lock
    HeldByOther,   // a live holder (or one of another host); Holder says who
    CannotWrite,   // the folder takes no lock file (Reason says why)
};

struct TAttempt {
    TOutcome Outcome = TOutcome::CannotWrite;
    std::unique_ptr<TLock> Lock;
    THolder Holder;
    QString Reason;
};

// Takes the lock of a project file: a stale lock is taken over.
TAttempt Take(const QString& projectFile);

// The holder a lock file names; false when there is none or it does not
// read as one (a lock being written, or damaged: held by somebody unknown).
bool ReadHolder(const QString& lockFile, THolder& holder);

}  // namespace ProjectLock
