/*
 * Assembles the main window and runs its basic commands: showing or hiding its parts, the popup
 * menu, the about box and closing. The constructor stacks menu bar, tool bars, work area and
 * status bar in one layout, then resets the open project's state and binds the project commands.
 * The project tree panel is created elsewhere, so FormShow docks it into the splitter on the first
 * showing and the destructor takes it out again. Menu clicks reach their handlers through
 * BindClick, which leaves the check mark to the handler.
 */
#include "shell/MainForm.h"

#include "data/OpenProject.h"
#include "platform/AppPaths.h"
#include "scheme/ProjectBase.h"
#include "shell/About.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPrinter>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

TForm1* Form1 = nullptr;

namespace {

// The main window's client area: what the tool bars, the status bar and the
// project tree panel leave free. The scheme window is placed here; a mouse
// press on the bare area is the main window's own mouse-down event.
class TClientArea : public QWidget {
public:
    TClientArea(TForm1* form, QWidget* parent) : QWidget(parent), form_(form) {}

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        // mapTo needs form_ to be an ancestor of this widget. The point is converted because
        // FormMouseDown expects form coordinates and maps them to the screen itself.
        const QPoint at = mapTo(form_, e->position().toPoint());
        form_->FormMouseDown(e->button(), e->modifiers(), at.x(), at.y());
        // Accepting the event keeps it from travelling on to the parent widgets.
        e->accept();
    }

private:
    TForm1* form_;
};


QMenu* makeMenu(QMenuBar* bar, const char* name, const QString& title)
{
    QMenu* menu = bar->addMenu(title);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

QAction* makeItem(QMenu* menu, const char* name, const QString& caption,
                  const QKeySequence& shortcut = QKeySequence())
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty())
        item->setShortcut(shortcut);
    return item;
}

QAction* makeSeparator(QMenu* menu, const char* name = nullptr)
{
    QAction* item = menu->addSeparator();
    if (name)
        item->setObjectName(QString::fromLatin1(name));
    return item;
}

QAction* makeCheckItem(QMenu* menu, const char* name, const QString& caption)
{
    QAction* item = makeItem(menu, name, caption);
    item->setCheckable(true);
    // Starts checked, to match parts of the window that are visible at start-up.
    item->setChecked(true);
    return item;
}

}  // namespace

TForm1::TForm1(QWidget* owner) : TForm(owner)
{
    // No dialog: Esc does not close the main window.
    EscapeCloses = false;
    setObjectName(QStringLiteral("Form1"));
    SetCaption(QStringLiteral("Kelvora 1.2.0.5 2013"));
    resize(917, 676);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The order matters: each bar has to exist before it goes into the layout, and SaveButton,
    // made in BuildToolBars, before the connection to ModifiedChanged below.
    BuildMenus();
    layout->setMenuBar(MainMenu1);
    BuildToolBars();
    layout->addWidget(ControlBar1);
    BuildPreviewBar();
    layout->addWidget(ControlBar2);
    BuildWorkArea();
    // The only row with a stretch factor, so it takes the height the bars leave, including that of
    // a bar being hidden.
    layout->addWidget(WorkArea, 1);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    layout->addWidget(StatusBar1);

    // The Save indicator shows the open project's unsaved changes.
    connect(&OpenProject(), &TOpenProject::ModifiedChanged, SaveButton, &QWidget::setEnabled);
    // Done after the connection above, so that a ModifiedChanged signal sent from here on reaches
    // SaveButton.
    OpenProject().SetSaved(false);
    OpenProject().SetModified(false);
    RecentProjects.clear();
    FiderPhases.clear();
    HtmlHelpEntry = Help::LoadDisplayEntry();
    CreateDocumentsMenu();
    BindProjectCommands();

    FormCreate();
}

// Child widgets are deleted by the base class destructor, after this body. WorkArea is therefore
// still valid here, and a panel left inside it would be deleted along with it.
TForm1::~TForm1()
{
    qApp->removeEventFilter(this);
    FormDestroy();
    // The project tree panel is a global object of its own, freed by the
    // program; it is only lent to this window.
    if (ProjectBS && ProjectBS->parentWidget() == WorkArea) {
        ProjectBS->hide();
        ProjectBS->setParent(nullptr);
    }
}

// Qt flips a checkable item before it emits triggered; the wrapper flips it back, so the handler
// finds the state from before the click and must change it itself. For a checked N16, Qt clears
// the mark, the wrapper sets it, and N16Click clears it and hides the bar. A direct call of
// N16Click thus has the same effect as a menu click.
void TForm1::BindClick(QAction* item, std::function<void()> handler)
{
    connect(item, &QAction::triggered, this, [item, handler = std::move(handler)] {
        if (item->isCheckable())
            item->setChecked(!item->isChecked());
        handler();
    });
}

void TForm1::BuildMenus()
{
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
    // The order of these calls is the order of the menus in the bar from left to right.
    File1 = makeMenu(MainMenu1, "File1", QStringLiteral("&Файл"));
    View1 = makeMenu(MainMenu1, "View1", QStringLiteral("Вид"));
    Service1 = makeMenu(MainMenu1, "Service1", QStringLiteral("Сервис"));
    Documents1 = makeMenu(MainMenu1, "Documents1", QStringLiteral("Документы"));
    Master1 = makeMenu(MainMenu1, "Master1", QStringLiteral("Мастер"));
    Tools1 = makeMenu(MainMenu1, "Tools1", QStringLiteral("Средства"));
    Reference1 = makeMenu(MainMenu1, "Reference1", QStringLiteral("Справочник"));
    Techno1 = makeMenu(MainMenu1, "Techno1", QStringLiteral("Технологическое оборудования"));
    Results1 = makeMenu(MainMenu1, "Results1", QStringLiteral("&Результаты"));
    Help1 = makeMenu(MainMenu1, "Help1", QStringLiteral("&Справка"));
    BuildMethodItems();
    BuildServiceItems();
    BuildCommandItems();
    BuildReferenceBookItems();
    BuildHelpItems();

    New1 = makeItem(File1, "New1", QStringLiteral("&Новый проект"), QKeySequence(Qt::CTRL | Qt::Key_N));
    Open1 = makeItem(File1, "Open1", QStringLiteral("&Открыть проект"), QKeySequence(Qt::CTRL | Qt::Key_O));
    N3 = makeSeparator(File1, "N3");
    Save1 = makeItem(File1, "Save1", QStringLiteral("&Сохранить"), QKeySequence(Qt::CTRL | Qt::Key_S));
    N2 = makeSeparator(File1, "N2");
    Exit1 = makeItem(File1, "Exit1", QStringLiteral("&Выход"), QKeySequence(Qt::CTRL | Qt::Key_A));
    BindClick(Exit1, [this] { Exit1Click(); });

    N16 = makeCheckItem(View1, "N16", QStringLiteral("Панель инструментов"));
    makeSeparator(View1);
    N32 = makeCheckItem(View1, "N32", QStringLiteral("Строка состояния"));
    makeSeparator(View1);
    N13 = makeCheckItem(View1, "N13", QStringLiteral("База данных проекта"));
    BindClick(N16, [this] { N16Click(); });
    BindClick(N32, [this] { N32Click(); });
    BindClick(N13, [this] { N13Click(); });

    About1 = makeItem(Help1, "About1", QStringLiteral("&О программе"), QKeySequence(Qt::CTRL | Qt::Key_Y));
    BindClick(About1, [this] { About1Click(); });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupNew1 = makeItem(PopupMenu1, "PopupNew1", QStringLiteral("&Новый"));
    makeSeparator(PopupMenu1);
    PopupOpen1 = makeItem(PopupMenu1, "PopupOpen1", QStringLiteral("&Открыть"));
    makeSeparator(PopupMenu1);
    PopupExit1 = makeItem(PopupMenu1, "PopupExit1", QStringLiteral("&Выход"));
    BindClick(PopupExit1, [this] { Exit1Click(); });
}

void TForm1::BuildToolBars()
{
    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("ControlBar1"));
    bar->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(4);
    // The frame holds all the bars added to this row, so N16Click hides them together by hiding
    // it.
    ControlBar1 = bar;

    ToolBar1 = new QToolBar(bar);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setIconSize(QSize(20, 20));
    ToolButton1 = MakeToolButton(ToolBar1, "ToolButton1", QStringLiteral("Новый проект"),
                                 QStyle::SP_FileIcon);
    ToolButton2 = MakeToolButton(ToolBar1, "ToolButton2", QStringLiteral("Открыть проект"),
                                 QStyle::SP_DialogOpenButton);
    SaveButton = MakeToolButton(ToolBar1, "SaveButton", QStringLiteral("Сохранить "),
                                QStyle::SP_DialogSaveButton);
    ToolBar1->addSeparator();
    ToolButton8 = MakeToolButton(ToolBar1, "ToolButton8", QStringLiteral("Выход"),
                                 QStyle::SP_DialogCloseButton);
    connect(ToolButton8, &QToolButton::clicked, this, [this] { ToolButton8Click(); });
    row->addWidget(ToolBar1);
    BuildCommandToolBars(row);
    BuildServiceToolBar(row);
    // The stretch comes last and takes the spare width, which keeps the bars together at the left.
    row->addStretch(1);
}

void TForm1::BuildWorkArea()
{
    WorkArea = new QSplitter(Qt::Horizontal, this);
    WorkArea->setObjectName(QStringLiteral("WorkArea"));
    // Keeps the user from dragging a pane down to zero width; a pane disappears only by being
    // hidden.
    WorkArea->setChildrenCollapsible(false);
    ClientArea = new TClientArea(this, WorkArea);
    ClientArea->setObjectName(QStringLiteral("ClientArea"));
    // A plain child widget does not paint its palette background by itself; without this the grey
    // set below would not show.
    ClientArea->setAutoFillBackground(true);
    QPalette silver = ClientArea->palette();
    silver.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    ClientArea->setPalette(silver);
    WorkArea->addWidget(ClientArea);
    WorkArea->setStretchFactor(0, 1);
}

bool TForm1::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return TForm::event(e);
}

void TForm1::showEvent(QShowEvent* e)
{
    TForm::showEvent(e);
    // A spontaneous show is the system restoring the window, not its showing.
    if (!e->spontaneous())
        FormShow();
}

// Docks the panel once, guarded by docked_. If ProjectBS does not exist yet, nothing is marked as
// done and a later showing can still dock it.
void TForm1::FormShow()
{
    if (!ProjectBS)
        return;
    if (!docked_) {
        // The Qt::Widget flag turns a former top-level window into an embedded child. Changing the
        // parent also hides the widget, which is why show() follows at the end.
        ProjectBS->setParent(WorkArea, Qt::Widget);
        WorkArea->insertWidget(0, ProjectBS);
        // Inserting the panel at index 0 moved ClientArea to index 1, so the factors are set anew:
        // the panel keeps its width and ClientArea takes the growth.
        WorkArea->setStretchFactor(0, 0);
        WorkArea->setStretchFactor(1, 1);
        docked_ = true;
    }
    ProjectBS->show();
}

void TForm1::FormActivate()
{
    // Runs at every activation, so relative paths resolve against the program folder again even if
    // something changed the working folder in between.
    QDir::setCurrent(AppPaths::ProgramFolder());
    // Only the minimized and maximized bits change; other state bits are kept. The window is
    // therefore maximized again whenever it is activated.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    // The active window can be another window of the program, such as a dialog, and it is that one
    // which is cut to its screen: 900 pixels high on a 768 pixel screen becomes 768, with the
    // width checked separately.
    QWidget* front = QApplication::activeWindow();
    if (!front)
        front = this;
    if (QScreen* screen = front->screen()) {
        const QRect area = screen->geometry();
        if (front->height() > area.height())
            front->resize(front->width(), area.height());
        if (front->width() > area.width())
            front->resize(area.width(), front->height());
    }
    // This is the main window's own width, even when another window was resized above.
    LastMainWidth = width();
}

// x and y are relative to this form, not to the widget pressed; mapToGlobal depends on that.
void TForm1::FormMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers /*shift*/, int x, int y)
{
    if (button != Qt::RightButton)
        return;
    // popup() returns at once; the chosen item runs its handler later.
    PopupMenu1->popup(mapToGlobal(QPoint(x, y)));
}

void TForm1::FormDestroy()
{
    RecentProjects.clear();
    FiderPhases.clear();
}

void TForm1::N16Click()
{
    // The check mark holds the state: it is flipped first and the bar's visibility then follows
    // it. N32Click and N13Click work the same way.
    N16->setChecked(!N16->isChecked());
    ControlBar1->setVisible(N16->isChecked());
}

void TForm1::N32Click()
{
    N32->setChecked(!N32->isChecked());
    StatusBar1->setVisible(N32->isChecked());
}

void TForm1::N13Click()
{
    N13->setChecked(!N13->isChecked());
    // Without a panel only the check mark changes.
    if (ProjectBS)
        ProjectBS->setVisible(N13->isChecked());
}

void TForm1::About1Click()
{
    if (!AboutBox)
        return;
    // show() does nothing for a box that is already open, so raise and activateWindow bring it to
    // the front.
    AboutBox->show();
    AboutBox->raise();
    AboutBox->activateWindow();
}

void TForm1::Exit1Click()
{
    // close() sends a close event, which a handler can refuse, so the window may stay open. The
    // File menu, the popup menu and the tool button all end here.
    close();
}

void TForm1::ToolButton8Click()
{
    Exit1Click();
}

QToolButton* TForm1::MakeToolButton(QToolBar* bar, const char* name, const QString& hint,
                                   QStyle::StandardPixmap icon)
{
    return AddToolButton(bar, name, hint, bar->style()->standardIcon(icon));
}

