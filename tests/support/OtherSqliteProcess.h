#pragma once
// Another program's SQLite as a child process of the test: it takes its
// lock on a base and holds it until it is killed, so that what the program
// meets is decided by the lock, never by timing.
#include <QFile>
#include <QString>

#include <sqlite3.h>

#include <csignal>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

// Another program's SQLite that runs `sql` on `base` (a transaction it
// leaves open) and never ends it: the child's `ready`.
inline std::function<bool()> RunsOn(const QString& base, const char* sql)
{
    return [base, sql] {
        sqlite3* db = nullptr;
        return sqlite3_open_v2(QFile::encodeName(base).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
               && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    };
}
// One that begins a write (its RESERVED lock taken).
inline std::function<bool()> BeginsWriteOn(const QString& base) { return RunsOn(base, "BEGIN IMMEDIATE"); }
// A child that holds what it took until it is killed: the child's `then`.
inline void WaitsUntilKilled()
{
    for (;;)
        ::pause();
}

// A copy of the program in a child process: `ready` runs first in it (the
// project opened, say) and tells whether it went well, `then` runs after
// whatever it told (a copy that works on until it is killed); the copy is
// killed when this goes.
class TChildCopy {
public:
    TChildCopy(const std::function<bool()>& ready, const std::function<void()>& then)
    {
        int up[2];
        if (::pipe(up) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(up[0]);
            const char done = ready() ? 'y' : 'n';
            (void)!::write(up[1], &done, 1);
            then();
            ::_exit(0);
        }
        ::close(up[1]);
        char done = 'n';
        Ready = ::read(up[0], &done, 1) == 1 && done == 'y';
        ::close(up[0]);
    }
    ~TChildCopy() { End(); }
    TChildCopy(const TChildCopy&) = delete;
    TChildCopy& operator=(const TChildCopy&) = delete;

    // Killed, before its save.
    void End()
    {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }
    pid_t Pid() const { return pid_; }
    bool Ready = false;

private:
    pid_t pid_ = 0;
};
