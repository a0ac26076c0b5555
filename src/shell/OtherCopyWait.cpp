/*
 * Shows the user that an open, a save or a restore is waiting for another copy of the program, and
 * keeps the window painted meanwhile. Tell does the work, reached through the callback from
 * Waiting or the loop in Pause: its first call sets the cursor and the status text, later ones
 * only process events. The destructor puts both back if Tell ever ran.
 */
#include "shell/OtherCopyWait.h"

#include "platform/ProjectLock.h"
#include "platform/ProjectSetHold.h"
#include "shell/MainForm.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QStatusBar>
#include <QThread>

#include <algorithm>
#include <utility>

#include <unistd.h>

TOtherCopyWait::TOtherCopyWait(QString fileName, TFor what, int waitMs)
    : fileName_(std::move(fileName)), what_(what), waitMs_(waitMs)
{
}

TOtherCopyWait::~TOtherCopyWait()
{
    if (!told_)
        return;
    QApplication::restoreOverrideCursor();
    if (Form1)
        Form1->StatusBar1->showMessage(before_);
}

// The callback holds this object's address, so it must not be called after the object is gone.
std::function<void()> TOtherCopyWait::Waiting()
{
    return [this] { Tell(); };
}

void TOtherCopyWait::Pause(int ms)
{
    const QDeadlineTimer end(ms);
    while (!end.hasExpired()) {
        Tell();
        // Sleeps in short slices so that events are processed in between.
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(end.remainingTime(), ProjectLock::TSetHold::WaitingSliceMs)));
    }
}

QString TOtherCopyWait::Text() const
{
    const QString name = QFileInfo(fileName_).fileName();
    const QString most = QStringLiteral("Ожидание не дольше %1 с.").arg(waitMs_ / 1000);
    if (what_ == TFor::Open) {
        // The copy that saves is the one that holds the project for change.
        ProjectLock::THolder holder;
        // A holder with no process number, or this very process, is not named as the other copy.
        const bool named = ProjectLock::ReadHolder(ProjectLock::LockFileOf(fileName_), holder) && holder.Pid != 0
                           && holder.Pid != qint64(::getpid());
        const QString who = named ? QStringLiteral("другая копия программы: %1").arg(holder.Described())
                                  : QStringLiteral("другая копия программы");
        return QStringLiteral("Открытие проекта \"%1\" ждет: его файлы записывает %2. %3").arg(name, who, most);
    }
    const QString what = what_ == TFor::Save ? QStringLiteral("Сохранение") : QStringLiteral("Восстановление");
    return QStringLiteral("%1 проекта \"%2\" ждет: его файлы читает другая копия программы, которая открывает "
                          "проект. %3")
        .arg(what, name, most);
}

void TOtherCopyWait::Tell()
{
    if (!told_) {
        told_ = true;
        // Qt stacks override cursors; told_ keeps this to one, matching the destructor's single
        // restore.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (Form1) {
            before_ = Form1->StatusBar1->currentMessage();
            Form1->StatusBar1->showMessage(Text());
        }
    }
    // Painting and timers, never the user's input: no command starts
    // while one waits.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
