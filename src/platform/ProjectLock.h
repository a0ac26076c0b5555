#pragma once
// One writer per project: a lock file beside the project file that every
// running copy of the program sees, wherever it runs. It names its holder
// (host, the machine's and its boot's identity, the process's id space,
// process, the process's start, user, time) and a token of the one take.
// A lock is stale only where it provably belongs to this very machine and
// boot (its identity as well as its host name) and its process is gone:
// two machines or containers of one host name each see the other's lock
// as one they cannot judge, never as stale. A lock that cannot be judged
// (another machine's, or a file that does not read as a lock: empty, cut,
// foreign, too large) is told as such, and the user may take it anyway.
//
// The lock file is written whole under a name of its own and linked to the
// lock's name, which fails when a lock is there: two takers never both
// win. Where the file system has no hard links it is created exclusively
// and written in place. A lock is removed by a take-over only under an
// advisory lock on the very file seen, after its name is checked to still
// be that file: of any number of copies taking one stale lock over, one
// removes it and one puts its own in its place.
#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

namespace ProjectLock {

// Who holds a lock, as its file says.
struct THolder {
    QString Host;
    qint64 Pid = 0;
    QString User;
    QDateTime Time;  // UTC
    QByteArray Token;
    // The machine, its boot and the process's id space: equal only on this
    // very machine since its start, in one process namespace.
    QByteArray Machine, Boot, PidSpace;
    // "пользователь ivanov на компьютере ws-12 (процесс 4242), с 14.12.2026 10:05"
    QString Described() const;
};

// The lock file of a project file: beside it, hidden.
QString LockFileOf(const QString& projectFile);

// A lock this process took; the file goes with it (when it is still this
// take's). One that took over the lock the user was told of (TakeAnyway)
// keeps that lock aside until KeepTakeOver: let go before, it puts that
// very lock back in its place (an open that failed leaves the other
// holder's lock as it found it).
class TLock {
public:
    TLock(QString file, QByteArray token, QString takenOver = QString())
        : file_(std::move(file)), token_(std::move(token)), takenOver_(std::move(takenOver))
    {
    }
    ~TLock();
    TLock(const TLock&) = delete;
    TLock& operator=(const TLock&) = delete;

    const QString& File() const { return file_; }
    // The lock file is still this take's: nobody removed it or took it over.
    bool StillHeld() const;
    // The lock taken over is gone for good (the open that took it completed).
    void KeepTakeOver();
    // Where the lock taken over is kept meanwhile; empty when none.
    const QString& TakenOver() const { return takenOver_; }

private:
    QString file_;
    QByteArray token_;
    QString takenOver_;
};

enum class TOutcome {
    Taken,        // Lock holds the lock
    HeldByOther,  // a holder of this machine whose process lives; Holder says who
    Unconfirmed,  // a lock whose holder cannot be confirmed alive (another
                  // machine's, or no lock that reads): Seen and Described say
                  // what it holds; TakeAnyway takes it
    CannotWrite,  // the folder takes no lock file (Reason, Error say why)
};

struct TAttempt {
    TOutcome Outcome = TOutcome::CannotWrite;
    std::unique_ptr<TLock> Lock;
    THolder Holder;          // HeldByOther, and Unconfirmed when it reads
    bool HolderRead = false;
    QByteArray Seen;         // Unconfirmed: the lock file's bytes as read
    // Unconfirmed: whether it read (no link, FIFO, folder, nor a failed
    // read), and the file's identity at the name, which tells an unread
    // one from another put there since
    bool SeenRead = false;
    quint64 SeenDevice = 0, SeenInode = 0;
    QString SeenDescribed;  // Unconfirmed, HeldByOther: what the lock file says, in words
    QString Reason;          // CannotWrite
    int Error = 0;           // CannotWrite: the errno
};

// Takes the lock of a project file: a stale lock is taken over; stale
// staged lock files (`.<name>.lock.<pid>.<hex>.tmp` of a copy killed while
// it wrote its lock) are removed.
TAttempt Take(const QString& projectFile);

// Takes the lock the user was told of (`told`: an Unconfirmed attempt)
// over, one that does not read too (a link, a FIFO, a file that cannot be
// read: the name is moved aside, never followed, and put back unless the
// lock's KeepTakeOver is called): were the lock another by now (taken or
// let go meanwhile), it is judged again as Take does.
TAttempt TakeAnyway(const QString& projectFile, const TAttempt& told);

// The holder a lock file names; false when there is none or it does not
// read as one (a lock being written, or damaged: held by somebody unknown).
bool ReadHolder(const QString& lockFile, THolder& holder);

// Tests: runs before a take-over removes the lock it judged stale (a
// loaded machine slowing the take-over down).
void SetBeforeRemovingStale(std::function<void()> step);
// Tests: every file the lock would create fails with `error` (0: off), as
// in a folder or on a disk that cannot be written.
void SetCreateError(int error);

}  // namespace ProjectLock
