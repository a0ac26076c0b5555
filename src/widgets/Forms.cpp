#include "widgets/Forms.h"

#include "widgets/Dialogs.h"
#include "widgets/VerticalGrid.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

TForm::TForm(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    hide();
}

void TForm::CenterOnScreen()
{
    if (QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

int TForm::ShowModal()
{
    ModalResult = mrNone;
    return Dialogs::ShowModal(this);
}

void TForm::CloseModal(int result)
{
    ModalResult = result;
    hide();
}

bool TForm::MayDiscardChanges()
{
    DropOpenCellEdits();
    if (!ChangedSinceOpening())
        return true;
    // Enter keeps the work: a second Esc or Enter pressed out of habit must
    // not throw away what the user typed.
    return Dialogs::MessageBox(QStringLiteral("Отменить изменения?"), windowTitle(), Dialogs::mbYesNo,
                               Dialogs::mtConfirmation, mrNo)
        == mrYes;
}

bool TForm::Cancel()
{
    if (!MayDiscardChanges())
        return false;
    StartCancel();
    // A hidden window (one a caller closed already) gets no close event.
    if (isVisible())
        close();
    cancelling_ = false;
    return true;
}

void TForm::StartCancel()
{
    cancelling_ = true;
    RestoreOpening();
    ModalResult = mrCancel;
}

void TForm::DropOpenCellEdits()
{
    // Only the window's own grids: the windows it owns are windows of their own.
    for (TcxVerticalGrid* grid : findChildren<TcxVerticalGrid*>())
        if (grid->window() == window() && grid->EditingRow() != nullptr)
            grid->CancelEdit();
}

void TForm::closeEvent(QCloseEvent* event)
{
    // The title bar's close is the window's cancel, as Esc is.
    const bool titleBar = event->spontaneous() && !cancelling_ && isVisible();
    if (titleBar) {
        if (!MayDiscardChanges()) {
            event->ignore();
            return;
        }
        StartCancel();
    }
    bool canClose = true;
    FormCloseQuery(canClose);
    if (titleBar)
        cancelling_ = false;
    if (canClose) {
        if (ModalResult == mrNone)
            ModalResult = mrCancel;
        event->accept();
    } else {
        ModalResult = mrNone;
        event->ignore();
    }
}

namespace {
bool Pressable(const QAbstractButton* button, const QWidget* window)
{
    return button != nullptr && button->isVisible() && button->isEnabled() && button->window() == window;
}
}  // namespace

void TForm::keyPressEvent(QKeyEvent* event)
{
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        for (QPushButton* button : findChildren<QPushButton*>()) {
            if (button->isDefault() && Pressable(button, this)) {
                button->click();
                return;
            }
        }
    }
    if (plain && event->key() == Qt::Key_Escape && EscapeCancels())
        return;
    QWidget::keyPressEvent(event);
}

bool TForm::EscapeCancels()
{
    if (Pressable(cancelButton_, this)) {
        cancelButton_->click();
        return true;
    }
    // Without a cancel button Esc is the title bar's close: the window's
    // cancel, which asks first where something would be lost.
    if (EscapeCloses && isVisible()) {
        Cancel();
        return true;
    }
    return false;
}

void TForm::EscapeEndedCellEdit()
{
    // A «…» choice or a pick leaves its cell in edit: one Esc must not only
    // leave the cell while the window holds the choice's change.
    if (isVisible() && ChangedSinceOpening())
        EscapeCancels();
}

void TForm::showEvent(QShowEvent* event)
{
    // Only the window's own first showing: the system restoring it, or a
    // later showing, keeps the place the user gave it. A window its own code
    // placed, or one shown maximised, is left as it is; so is one with no
    // opener (the main window and the splash place themselves).
    if (!event->spontaneous())
        OpeningMarked();
    if (!placed_ && isWindow() && !event->spontaneous()) {
        placed_ = true;
        if (!testAttribute(Qt::WA_Moved) && !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
            && Dialogs::Opener(this) != nullptr) {
            if (ToolWindow)
                PlaceBesideOpener(this, size());
            else
                PlaceOverOpener(this, size());
        }
    }
    QWidget::showEvent(event);
}

QSize WizardSize()
{
    return {1200, 700};
}

void PlaceOverOpener(QWidget* window, QSize size)
{
    QWidget* opener = Dialogs::Opener(window);
    const QScreen* screen = opener != nullptr ? opener->screen() : window->screen();
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    const QRect room = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    window->resize(size.boundedTo(room.size()).expandedTo(window->minimumSize()));
    // The frame the window manager adds is known only once a window was shown.
    const QSize frame = window->frameGeometry().size();
    const QPoint centre = opener != nullptr ? opener->frameGeometry().center() : room.center();
    QRect placed(QPoint(0, 0), frame);
    placed.moveCenter(centre);
    placed.moveLeft(std::clamp(placed.left(), room.left(), std::max(room.left(), room.right() + 1 - frame.width())));
    placed.moveTop(std::clamp(placed.top(), room.top(), std::max(room.top(), room.bottom() + 1 - frame.height())));
    window->move(placed.topLeft());
}

namespace {

// The shown window of the program that the placed one would hide more than
// half of (the set-up wizard under the technological editor, both centred
// over the main window), or null.
QWidget* HiddenWindow(const QWidget* window)
{
    const QRect placed = window->frameGeometry();
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other == window || !other->isVisible() || !other->isWindow())
            continue;
        const QRect frame = other->frameGeometry();
        const QRect common = frame & placed;
        if (!common.isEmpty() && 2LL * common.width() * common.height() > qint64(frame.width()) * frame.height())
            return other;
    }
    return nullptr;
}

}  // namespace

void PlaceBesideOpener(QWidget* window, QSize size)
{
    PlaceOverOpener(window, size);
    QWidget* served = HiddenWindow(window);
    const QScreen* screen = served != nullptr ? served->screen() : nullptr;
    if (screen == nullptr)
        return;
    const QRect room = screen->availableGeometry();
    const QSize frame = window->frameGeometry().size();
    const QRect beside = served->frameGeometry();
    const int rightRoom = room.right() - beside.right();
    const int leftRoom = beside.left() - room.left();
    if (std::max(rightRoom, leftRoom) < frame.width() / 4)
        return;
    const int x = rightRoom >= leftRoom ? beside.right() + 1 : beside.left() - frame.width();
    QRect placed(QPoint(x, beside.top()), frame);
    placed.moveLeft(std::clamp(placed.left(), room.left(), std::max(room.left(), room.right() + 1 - frame.width())));
    placed.moveTop(std::clamp(placed.top(), room.top(), std::max(room.top(), room.bottom() + 1 - frame.height())));
    window->move(placed.topLeft());
}

QToolButton* AddToolButton(QToolBar* bar, const char* name, const QString& hint, const QIcon& icon)
{
    auto* button = new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setIcon(icon);
    button->setAutoRaise(true);
    bar->addWidget(button);
    return button;
}
