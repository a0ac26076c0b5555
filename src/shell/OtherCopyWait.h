#pragma once
// A wait of this copy of the program for another one over the project's
// files (ProjectLock::TSetHold): a save or a recovery waits for the copies
// reading them, an open for the copy saving them. While it waits the user
// is told in the status bar what waits, for whom and how long at most, and
// the window keeps painting (no input is taken meanwhile); a hold that
// does not wait tells nothing. The status bar says what it said before
// once the wait is over.
#include <QString>

#include <functional>

class TOtherCopyWait {
public:
    enum class TFor { Open, Save, Recovery };
    TOtherCopyWait(QString fileName, TFor what, int waitMs);
    ~TOtherCopyWait();
    TOtherCopyWait(const TOtherCopyWait&) = delete;
    TOtherCopyWait& operator=(const TOtherCopyWait&) = delete;

    // What the hold calls while it waits.
    std::function<void()> Waiting();
    // A pause between two reads of files another copy keeps changing: told
    // and painting as a wait.
    void Pause(int ms);
    // The words of the wait, as the status bar shows them.
    QString Text() const;

private:
    void Tell();

    QString fileName_;
    TFor what_;
    int waitMs_;
    bool told_ = false;
    QString before_;
};
