#pragma once
#include "platform/DataModule.h"
#include "platform/Messages.h"

#include <QStringList>
#include <QWidget>

class QAbstractButton;
class QIcon;
class QToolBar;
class QToolButton;

// Window and data-module bases of the program's single global objects.
// A window is a top-level QWidget whose objectName is its global name;
// named components inside it carry their component names as objectName.


class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(QWidget* owner = nullptr);

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }

    // Sets the client area as the window definition gives it.
    void SetClientSize(int width, int height) { resize(width, height); }

    // Places the window in the middle of its screen (a window whose
    // definition asks to be centred calls this when it is shown).
    void CenterOnScreen();

    // Shows the window modally through the Dialogs facade and returns
    // its ModalResult; a button sets ModalResult and the window closes.
    int ShowModal();
    int ModalResult = mrNone;
    // Sets ModalResult and hides the window, ending a modal showing.
    void CloseModal(int result);
    // The button Esc presses (the window's «Закрыть» or cancel button).
    // Enter presses the window's default button (QPushButton::isDefault),
    // as in a dialog.
    void SetCancelButton(QAbstractButton* button) { cancelButton_ = button; }
    // Esc in a window without a cancel button closes it as its title bar's
    // close does (FormCloseQuery first). Off for the windows that are no
    // dialog: the main window, the scheme, the splash, the progress window.
    bool EscapeCloses = true;
    // A tool window opens beside the window it serves (PlaceBesideOpener),
    // not over it.
    bool ToolWindow = false;

    // The cancel of Esc, of a button named «Отмена» and of the title bar's
    // close: the window goes back to what it was when it opened and closes.
    // Changes the user made since are asked for first («Отменить
    // изменения?»); «Нет» keeps them and the window open. False then.
    bool Cancel();
    // Esc that ended a cell edit of one of the window's grids: with the same
    // key press the window's cancel follows (its question first) when the
    // window has changes since it opened; without, ending the edit was all.
    void EscapeEndedCellEdit();

protected:
    // What the cancel discards: a window that edits in place tells whether
    // the user changed something since it opened and puts it back as it was
    // at its opening (OpeningMarked). Both do nothing by default.
    virtual bool ChangedSinceOpening() { return false; }
    virtual void RestoreOpening() {}
    // The window has just been shown (not by the system): the point a
    // cancel goes back to.
    virtual void OpeningMarked() {}
    // A cancel is closing the window (its close query need not check what
    // it would otherwise keep).
    bool Cancelling() const { return cancelling_; }
    // Drops an open cell edit, then asks «Отменить изменения?» when the
    // user changed something since the window opened; true when nothing
    // changed or the answer is «Да». A window asks it too before it gives up
    // what was typed by another way than the cancel.
    bool MayDiscardChanges();
    // The close query: a window that must stay open clears canClose.
    virtual void FormCloseQuery(bool& canClose) { canClose = true; }
    // Asks the close query; a refused close keeps the window (and a modal
    // showing) open, an allowed one ends a modal showing with Cancel unless
    // a button gave its result.
    void closeEvent(QCloseEvent* event) override;
    // Enter and Esc that no control inside used.
    void keyPressEvent(QKeyEvent* event) override;
    // The first showing of a window opened from another that its own code
    // has not placed (moved) puts it where it is seen whole: PlaceOverOpener.
    void showEvent(QShowEvent* event) override;

private:
    QAbstractButton* cancelButton_ = nullptr;
    bool placed_ = false;
    bool cancelling_ = false;
    // The cancel's own steps once allowed: back to the opening, result Cancel.
    void StartCancel();
    // What Esc does in the window: presses its cancel button, or without
    // one closes it as its title bar does; false when Esc is not the window's.
    bool EscapeCancels();
    // An open cell edit of the window's grids is dropped, not stored.
    void DropOpenCellEdits();
};

// The size the wizards (set-up, switchboard and equipment installation)
// open at: their captions and values read whole (580 × 430 cut them in
// their middles), and it fits a 1 280 × 800 screen with its task bar and
// the window's frame.
QSize WizardSize();

// Gives a top-level window the size asked (no larger than its screen's free
// area) and centres it over the window it is opened from (Dialogs::Opener:
// the main window for a window of the main menu), or over its screen when
// none is, kept within the screen. Windows no longer open at the screen's
// top left corner, half hidden behind the window they were opened from.
void PlaceOverOpener(QWidget* window, QSize size);
// Placed over its opener as above, unless it would hide more than half of
// another shown window of the program (the window it serves, itself
// centred there): then beside that window, on the side of the screen with
// more room, top level with it, kept within the screen, so it covers as
// little of it as the screen allows (left over it when less than a quarter
// of the placed window would fit beside).
void PlaceBesideOpener(QWidget* window, QSize size);

// A flat tool button with its component name, hint and icon, added at the
// end of the tool bar.
QToolButton* AddToolButton(QToolBar* bar, const char* name, const QString& hint, const QIcon& icon);
