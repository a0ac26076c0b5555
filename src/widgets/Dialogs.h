#pragma once
#include "platform/Messages.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

// The one road to every modal interaction of the program: message boxes,
// file and folder dialogs, and windows shown modally. No other code calls
// QMessageBox or QDialog::exec. Tests install a Script of answers and read
// back what was asked; a modal call that the script did not expect aborts
// the test with the question that was asked.
namespace Dialogs {

// Button sets and icons of a message box: those of the messages the lower
// layers put (platform/Messages.h), which these dialogs show.
using Messages::Buttons;
using enum Messages::Buttons;
using Messages::Icon;
using enum Messages::Icon;

enum class Kind { Message, OpenFile, SaveFile, Folder, Modal, OpenDocument };

// One question put to the user, as a test reads it back.
struct Request {
    Kind kind = Kind::Message;
    QString text;      // message text, or the dialog's title
    QString details;   // message: the box's details (a whole list), or empty
    QString caption;   // message caption
    Buttons buttons = mbOK;
    Icon icon = mtNone;
    QString filter;    // file dialogs: the filter
    QString initial;   // file and folder dialogs: the starting path
    QString window;    // Modal: objectName of the window shown
    int defaultAnswer = 0;  // message box: the answer Enter gives (0: Qt's choice)
    QPointer<QWidget> owner;  // the window it was shown over (Opener), or null
    // Shown stay-on-top, because a stay-on-top window showed, and kept by
    // the window manager above `above` (its transient parent): the
    // stay-on-top window, else its owner. So it opens above every window of
    // the program and stays there when the user clicks the window below.
    bool onTop = false;
    QPointer<QWidget> above;
};

// The window a new dialog, message box or modal window belongs to: the top
// window of the modal chain (it alone takes input), else the active window.
// A dialog is parented to it, a modal window made transient for it, so the
// window manager keeps it above its opener; while the opener or any other
// window of the program that shows is stay-on-top, the dialog or window is
// too (else it would open hidden behind it).
// `except` is never the answer (a window is not its own opener).
QWidget* Opener(QWidget* except = nullptr);

// The top window of the modal chain, or null when nothing modal is shown.
QWidget* ModalWindow();

// Shows a message box over Opener(); returns the modal result of the pressed button
// (mrOk, mrCancel, mrYes, mrNo; closing the box counts as Cancel, or as
// OK for a box with OK alone, or No for Yes/No). `defaultAnswer` (mrNo, ...)
// is the button Enter presses; 0 leaves Qt's choice (the first affirmative).
// Non-empty `details` are the box's details text, shown at the user's ask
// in a field that can be read and copied.
int MessageBox(const QString& text, const QString& caption = QString(),
               Buttons buttons = mbOK, Icon icon = mtNone, int defaultAnswer = 0,
               const QString& details = QString());

// File dialogs, over `owner` or else Opener(); an empty result means the
// user cancelled.
QString OpenFileName(QWidget* owner, const QString& title, const QString& initial,
                     const QString& filter);
QString SaveFileName(QWidget* owner, const QString& title, const QString& initial,
                     const QString& filter);
QString FolderName(QWidget* owner, const QString& title, const QString& initial);

// Asks the desktop to open a finished document in its viewer. Not modal: a
// script records the request (text = the path) and needs no answer for it.
// A document the desktop cannot open gets a message naming its path.
void OpenDocument(const QString& path);
// The system beep of a refused key. While a Script is installed the beep is
// only counted (Script::Beeps).
void Beep();

// Shows a window modally over Opener(window) and returns its modal result.
// A TForm is shown until it hides; its ModalResult is the answer.
int ShowModal(QWidget* window);

// Shows a window that is not modal by itself. While a modal window is shown
// a window beside it could take no input, so it is then shown modally over
// the modal one (and this returns when it closes, with its modal result);
// otherwise it is shown, raised and activated, and mrNone is returned. A
// window shown while hidden is placed above its opener as a modal one is
// (transient for it, stay-on-top when it is) until it is shown again.
int ShowWindow(QWidget* window);

// Makes these dialogs the reporter of the lower layers' messages
// (Messages::SetReporter); the program does it when it creates its
// windows, and a Script does it when it is installed.
void InstallMessageReporter();

// A test's script of answers. While one is installed no real dialog opens.
class Script {
public:
    Script();
    ~Script();
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;

    // Answers, consumed in the order the questions come.
    Script& Answer(int modalResult);                 // a message box
    // A message box, `whenAsked` running while it is shown (what stands at
    // that moment, as the user reading it would find it).
    Script& Answer(int modalResult, std::function<void()> whenAsked);
    Script& AnswerPath(const QString& path);         // a file or folder dialog ("" = cancel)
    // A modal window: the handler acts on the window (fills fields, clicks
    // buttons) and returns the modal result the showing reports.
    Script& AnswerModal(std::function<int(QWidget*)> handler);
    // Message boxes that come while the next queued answer is none for a
    // message (the queue spent, or its next answer waiting for a window or a
    // file dialog) go to the handler, which answers each from its request:
    // a test whose steps are drawn at random cannot know the messages
    // beforehand; it records them.
    Script& AnswerOtherMessages(std::function<int(const Request&)> handler);
    // From now on the desktop cannot open a document (OpenDocument then
    // tells the user, through a message this script answers).
    Script& DesktopCannotOpen();

    const QList<Request>& Asked() const { return asked_; }
    // Messages asked so far, as "caption|text".
    QStringList Messages() const;
    int Pending() const;
    // Beeps sounded while the script is installed.
    int Beeps() const { return beeps_; }

private:
    friend struct ScriptAccess;
    struct Answer_ {
        Kind kind;
        int result = 0;
        QString path;
        std::function<int(QWidget*)> handler;
    };
    QList<Answer_> answers_;
    std::function<int(const Request&)> otherMessages_;
    QList<Request> asked_;
    int beeps_ = 0;
    bool desktopRefuses_ = false;
};

}  // namespace Dialogs
