#include "shell/RasSxema12.h"

#include "data/OpenProject.h"
#include "data/BaseData.h"
#include "model/NetworkModel.h"
#include "platform/ClientDataSet.h"
#include "scheme/ProjectBase.h"
#include "shell/MainForm.h"

#include <QAction>
#include <QCloseEvent>
#include <QHideEvent>
#include <QShowEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

TForm2* Form2 = nullptr;

QWidget* CreateCaptionStrip(TForm* window, QToolButton*& closeBox, const QString& title)
{
    auto* strip = new QWidget(window);
    strip->setObjectName(QStringLiteral("CaptionBar"));
    auto* caption = new QHBoxLayout(strip);
    caption->setContentsMargins(2, 0, 2, 0);
    if (title.isEmpty())
        caption->addStretch(1);
    else
        caption->addWidget(new QLabel(title, strip), 1);
    closeBox = new QToolButton(strip);
    closeBox->setObjectName(QStringLiteral("CloseBox"));
    closeBox->setAutoRaise(true);
    closeBox->setIcon(window->style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    closeBox->setToolTip(QStringLiteral("Закрыть"));
    caption->addWidget(closeBox);
    QObject::connect(closeBox, &QToolButton::clicked, window, [window] { window->close(); });
    return strip;
}

TForm2::TForm2(QWidget* owner) : TForm(owner)
{
    // No dialog: Esc does not close the scheme window.
    EscapeCloses = false;
    setObjectName(QStringLiteral("Form2"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    CaptionBar = CreateCaptionStrip(this, CloseBox);
    layout->addWidget(CaptionBar);

    ScrollBox = new QScrollArea(this);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    ScrollBox->setFrameShape(QFrame::NoFrame);
    ScrollBox->setBackgroundRole(QPalette::Window);
    ScrollBox->setWidgetResizable(false);
    Image1 = new TSchemeImage(ScrollBox);
    SchemePicture = Image1;
    ScrollBox->setWidget(Image1);
    layout->addWidget(ScrollBox, 1);

    BuildPopupMenu();
}

void TForm2::BuildPopupMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QMenu* file = PopupMenu1->addMenu(QStringLiteral("Файл"));
    file->setObjectName(QStringLiteral("N1"));
    QMenu* documents = PopupMenu1->addMenu(QStringLiteral("Документы"));
    documents->setObjectName(QStringLiteral("N5"));

    auto item = [this](QMenu* menu, const char* name, const QString& caption, void (TForm2::*handler)(),
                       QStyle::StandardPixmap icon) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        if (icon != QStyle::SP_CustomBase)
            action->setIcon(style()->standardIcon(icon));
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        return action;
    };
    // The icons are those of the main window's file tool buttons.
    N2 = item(file, "N2", QStringLiteral("Новый"), &TForm2::N2Click, QStyle::SP_FileIcon);
    N3 = item(file, "N3", QStringLiteral("Открыть"), &TForm2::N3Click, QStyle::SP_DialogOpenButton);
    N4 = item(file, "N4", QStringLiteral("Сохранить"), &TForm2::N4Click, QStyle::SP_DialogSaveButton);
    N7 = item(file, "N7", QStringLiteral("Выход"), &TForm2::N7Click, QStyle::SP_DialogCloseButton);
    N6 = item(documents, "N6", QStringLiteral("Спецификация"), &TForm2::N6Click, QStyle::SP_CustomBase);
    documents->addSeparator()->setObjectName(QStringLiteral("N8"));
    N9 = item(documents, "N9", QStringLiteral("Кабельный журнал"), &TForm2::N9Click, QStyle::SP_CustomBase);
}

void TForm2::ShowInMainWindow()
{
    if (Form1 && Form1->ClientArea && parentWidget() != Form1->ClientArea) {
        QWidget* area = Form1->ClientArea;
        if (!area->layout()) {
            auto* fill = new QVBoxLayout(area);
            fill->setContentsMargins(0, 0, 0, 0);
        }
        setParent(area, Qt::Widget);
        area->layout()->addWidget(this);
    }
    show();
}

void TForm2::NewImage(int width, int height) { Image1->NewImage(width, height); }

void TForm2::ScrollToOrigin()
{
    ScrollBox->horizontalScrollBar()->setValue(ScrollBox->horizontalScrollBar()->minimum());
    ScrollBox->verticalScrollBar()->setValue(ScrollBox->verticalScrollBar()->minimum());
}

void TForm2::NewBlankImage()
{
    const QSize area = ScrollBox->viewport()->size();
    NewImage(area.width(), area.height());
}

void TForm2::mousePressEvent(QMouseEvent* e)
{
    // Clicks on the picture come here too: neither the picture nor the
    // scroll area takes them.
    const QPoint at = e->position().toPoint();
    FormMouseDown(e->button(), at.x(), at.y());
    e->accept();
}

void TForm2::FormMouseDown(Qt::MouseButton button, int x, int y)
{
    if (button != Qt::RightButton)
        return;
    PopupMenu1->popup(mapToGlobal(QPoint(x, y)));
}

TForm2::~TForm2()
{
    // A window that goes while it shows ends the project's showing with it.
    OpenProject().SetOpen(false);
}

// Visibility, not the event's kind: a window minimised by the system gets a
// spontaneous hide yet still counts as showing.
void TForm2::showEvent(QShowEvent* e)
{
    TForm::showEvent(e);
    OpenProject().SetOpen(isVisible());
}

void TForm2::hideEvent(QHideEvent* e)
{
    TForm::hideEvent(e);
    OpenProject().SetOpen(isVisible());
}

void TForm2::resizeEvent(QResizeEvent* e)
{
    TForm::resizeEvent(e);
    FormResize();
}

void TForm2::FormResize()
{
    update();
}

void TForm2::FormCloseQuery(bool& canClose)
{
    if (!Form1 || !BaseData)
        return;
    if (BaseData->BDEClient && BaseData->BDEClient->Active()) {
        if (OpenProject().Modified()) {
            const int answer = Form1->AskSaveProject(QStringLiteral("Kelvora"));
            if (answer == mrCancel) {
                canClose = false;
                return;
            }
            if (answer == mrYes) {
                // A save that failed keeps the project open: closing it
                // would lose the changes that could not be written.
                if (!Form1->SaveAndMarkProject()) {
                    canClose = false;
                    return;
                }
            } else {
                Form1->DiscardProjectChanges();
            }
        }
        if (ProjectBS)
            ProjectBS->ClearProjectTree();
        ClearNetworkModel();
        Form1->EmptyProjectWindows();
    }
    Form1->StatusBar1->clearMessage();
    // Nothing is open to be saved any more: another copy may write it now.
    OpenProject().SetModified(false);
    OpenProject().ReleaseLock();
}

void TForm2::N2Click()
{
    if (Form1)
        Form1->New1Click();
}

void TForm2::N3Click()
{
    if (Form1)
        Form1->Open1Click();
}

void TForm2::N4Click()
{
    if (Form1)
        Form1->Save1Click();
}

void TForm2::N7Click()
{
    close();
}

void TForm2::N6Click()
{
    if (Form1)
        Form1->N14Click();
}

void TForm2::N9Click()
{
    if (Form1)
        Form1->N42Click();
}
