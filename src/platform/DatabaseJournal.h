#pragma once
// What another program's SQLite leaves beside a base file, and the write
// lock a base is replaced under (implemented beside TDatabase).
//
// SQLite keeps a base's uncommitted and uncheckpointed writes in files
// named after the base: a rollback journal `<base>-journal`, a write-ahead
// log `<base>-wal` with its index `<base>-shm`. It finds them by name only,
// beside the file the name resolves to (links followed), and applies them
// to whatever file stands there. So each is settled for the file it was
// written for, and a base that takes the name never meets another's.
#include "platform/Exceptions.h"

#include <QString>

#include <functional>

// A base another connection holds for the moment (a write under way, a
// program that keeps it open in write-ahead-log mode): trying again later
// may succeed, nothing says the base or the project is unusable.
class EDatabaseBusy : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
};

namespace DatabaseJournal {

// How long another connection's commit is waited for.
constexpr int kBusyWaitMs = 3000;

// Before a base is read: it is made what its last commit left, the way
// SQLite would do it at its next write, so that it is judged and read as
// that. A hot journal is rolled back, a cold one removed when the base can
// be written (it harms no read otherwise); a base in write-ahead-log mode
// (`walHeader`, the header's format bytes) has its log checkpointed into
// it and goes back to a rollback journal; a log beside a base whose header
// says rollback journal was written for a file that stood at the name
// before (SQLite never leaves one so) and is removed without being applied.
// What cannot be done is refused in words naming the cause: another
// program holding the base (EDatabaseBusy), a file or folder that cannot
// be changed, anything but a file at a journal's name.
void SettleBeforeReading(const QString& path, bool walHeader);

// The base file at `path`, from the check of what stands beside it until
// it has been replaced (renamed over) and the hold goes: SQLite's own write
// lock on it is held (the RESERVED lock, a shared lock on its lock bytes
// that no writer of any process can pass), so no other connection begins a
// write, and no journal or log can appear, meanwhile. Taking it settles what
// stands beside the base for the file it was written for: a hot journal
// rolled back into it (never removed before: a save that fails leaves that
// base as it was), a log checkpointed into it, a cold journal removed (one
// that cannot be removed is cold and harms nothing); a link at the name
// keeps its journals beside its target, and whatever stands beside the name
// itself belongs to no base and goes. Nothing at the name: what stands
// beside it goes. EDatabaseBusy when another connection writes for longer
// than kBusyWaitMs or keeps the base open in write-ahead-log mode;
// EDatabaseError naming any other cause. A file system without advisory
// locks holds nothing (SQLite cannot lock it either).
class TReplacingHold {
public:
    explicit TReplacingHold(const QString& path);
    ~TReplacingHold();
    TReplacingHold(const TReplacingHold&) = delete;
    TReplacingHold& operator=(const TReplacingHold&) = delete;

private:
    int fd_ = -1;
};

// Tests: runs at each look of a TReplacingHold, after what stands beside
// the base has been settled and before SQLite's write lock is taken (another
// program's writer beginning and dying in that instant). Empty: off.
void SetBeforeHolding(std::function<void()> step);

// The sentence of a base another connection keeps busy.
QString BusySentence(const QString& path);

// A failure of a check that says nothing of the base's content (a base busy
// under another connection's write, a read that failed, a file or folder
// that cannot be changed) is told as it is; anything else is the damage
// `damaged` names.
[[noreturn]] void ThrowUnlessDamaged(const QString& path, int code, const QString& damaged);

}  // namespace DatabaseJournal
