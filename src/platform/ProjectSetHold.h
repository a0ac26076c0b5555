#pragma once
// Readers and the writer of a project's files taking turns (implemented
// with ProjectLock, whose lock file is the turnstile).
#include <QString>

#include <functional>

namespace ProjectLock {

// The files of a project's folder held while they are replaced or read:
// a save (and a recovery) holds them alone while it stages and renames the
// set, an open holds them with other readers while it reads it, so that an
// open never meets a save halfway, however fast the saves follow one
// another and however slow the machine is. The hold is an advisory lock on
// the folder (`flock`); the project's lock file is the turnstile before it
// (a reader waiting holds it shared, and the writer's next save waits
// there), so that neither side is kept out by the other's next turn. Each
// waits at most `waitMs`. Where the file system keeps no advisory locks
// nothing is held, and the reader proves its read by the files' state.
// While it waits for the other side, `waiting` is called at once and then
// every WaitingSliceMs (the window tells the user and keeps painting).
class TSetHold {
public:
    enum class TSide { Reading, Writing };
    static constexpr int WaitingSliceMs = 50;
    TSetHold(const QString& projectFile, TSide side, int waitMs, const std::function<void()>& waiting = {});
    ~TSetHold();
    TSetHold(const TSetHold&) = delete;
    TSetHold& operator=(const TSetHold&) = delete;

    // The other side is kept out until this goes.
    bool Held() const { return folder_ >= 0; }
    // The other side held the files for longer than the wait.
    bool WaitRanOut() const { return waitRanOut_; }

private:
    int folder_ = -1;
    bool waitRanOut_ = false;
};

}  // namespace ProjectLock
