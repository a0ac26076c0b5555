#include "widgets/Forms.h"

#include "widgets/Dialogs.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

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

void TForm::closeEvent(QCloseEvent* event)
{
    bool canClose = true;
    FormCloseQuery(canClose);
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
    if (plain && event->key() == Qt::Key_Escape && Pressable(cancelButton_, this)) {
        cancelButton_->click();
        return;
    }
    QWidget::keyPressEvent(event);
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
