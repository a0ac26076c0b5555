// The commands of "Мастер", "Средства", "Технологическое оборудования",
// "&Результаты" and "&Справка" with their twins on tool bars 2 to 4. A
// project command does nothing, without a message, while no project is open;
// each command prepares what the window it opens needs and opens it through
// that window's global object.
#include "shell/MainForm.h"
#include "widgets/WindowHost.h"

#include "boards/MasterShield.h"
#include "boards/Shields.h"
#include "data/OpenProject.h"
#include "editing/EquipmentForm.h"
#include "editing/ResultsGate.h"
#include "coefficients/KiBase.h"
#include "data/BaseData.h"
#include "equipment/MasterEquipment.h"
#include "equipment/TechnologicalEquipment.h"
#include "loads/F_202_90.h"
#include "loads/RedactionSpGroup.h"
#include "loads/ReportRtm.h"
#include "loads/ReportSp.h"
#include "platform/ClientDataSet.h"
#include "widgets/Dialogs.h"
#include "widgets/Icons.h"
#include "setup/dbConsumer.h"
#include "shell/AdjustmentProject.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QKeySequence>
#include <QMenu>
#include <QRadioButton>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>

namespace {

// The name is decoded as Latin-1, so it has to be a plain ASCII identifier. The menu owns the
// action it returns; the caller keeps the pointer only to bind a command or a shortcut to it.
QAction* AddItem(QMenu* menu, const char* name, const QString& caption)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    return item;
}

// The bar gets its parent here but no place in the row: the caller adds its buttons and then puts
// it into the layout.
QToolBar* AddToolBar(QWidget* owner, const char* name)
{
    auto* bar = new QToolBar(owner);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setMovable(false);
    bar->setIconSize(QSize(20, 20));
    return bar;
}

const QString kHelpMissing = QStringLiteral("Невозможно отобразить файл помощи (HHCTRL.OCX)");

}  // namespace

// BuildMethodItems has to run first: N361101 and N22 are created there and only bound here. The
// menus Master1, Tools1, Techno1 and Results1 must exist as well, since the items are appended to
// them in the order of these calls.
void TForm1::BuildCommandItems()
{
    N10 = AddItem(Master1, "N10", QStringLiteral("Мастер настройки сети"));
    Master1->addSeparator();
    N26 = AddItem(Master1, "N26", QStringLiteral("Мастер установки распределительных устройств"));
    Master1->addSeparator();
    N28 = AddItem(Master1, "N28", QStringLiteral("Мастер установки оборудования"));
    // Parts the project settings from what Tools1 already holds, N361101 among it.
    Tools1->addSeparator();
    N11 = AddItem(Tools1, "N11", QStringLiteral("Настройки проекта"));
    N23 = AddItem(Techno1, "N23", QStringLiteral("Редактор ТО"));
    Results1->addSeparator();
    N202901 = AddItem(Results1, "N202901", QStringLiteral("Формуляр (Ф202-90)"));
    BindClick(N10, [this] { N10Click(); });
    BindClick(N26, [this] { N26Click(); });
    BindClick(N28, [this] { N28Click(); });
    // Made in BuildMethodItems, as is N22 below; the pointer must be set by now.
    BindClick(N361101, [this] { N361101Click(); });
    BindClick(N11, [this] { N11Click(); });
    BindClick(N23, [this] { N23Click(); });
    BindClick(N22, [this] { N22Click(); });
    BindClick(N202901, [this] { N202901Click(); });
}

void TForm1::BuildHelpItems()
{
    Contents1 = AddItem(Help1, "Contents1", QStringLiteral("&Вызов справки "));
    // Ctrl+X is also the cut key of text fields. While the focus is in an editable field of this
    // window, eventFilter keeps the key for the field, so help opens by it only from elsewhere.
    Contents1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    Help1->addSeparator();
    BindClick(Contents1, [this] { Contents1Click(); });
    // F1 reaches the window before its controls, whatever the shift state.
    const Qt::KeyboardModifiers states[] = {Qt::NoModifier,
                                            Qt::ShiftModifier,
                                            Qt::ControlModifier,
                                            Qt::AltModifier,
                                            Qt::ShiftModifier | Qt::ControlModifier,
                                            Qt::ShiftModifier | Qt::AltModifier,
                                            Qt::ControlModifier | Qt::AltModifier,
                                            Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier};
    // Set on the application, the filter sees a key before the focused field does. It also sees
    // the events of other windows, which is why eventFilter checks the window itself.
    qApp->installEventFilter(this);
    // A shortcut matches its modifiers exactly, so F1 with Shift needs a shortcut of its own.
    // Three modifiers, each held or not, give the 2 x 2 x 2 = 8 states listed.
    for (Qt::KeyboardModifiers state : states) {
        auto* key = new QShortcut(QKeySequence(QKeyCombination(state, Qt::Key_F1)), this);
        key->setContext(Qt::WindowShortcut);
        // The state is captured by value because the loop variable is gone by the time the key is
        // pressed.
        connect(key, &QShortcut::activated, this, [this, state] { FormKeyDown(F1Key, state); });
    }
}

// The bars stand in the row in the order they are added here: 2, 3, 4. Buttons that twin a menu
// item end in that item's handler, so a change to a command's checks or preparation serves both
// ways in.
void TForm1::BuildCommandToolBars(QHBoxLayout* row)
{
    ToolBar2 = AddToolBar(ControlBar1, "ToolBar2");
    ToolButton3 = AddToolButton(ToolBar2, "ToolButton3", QStringLiteral("Справка"), Icons::Help());
    connect(ToolButton3, &QToolButton::clicked, this, [this] { Contents1Click(); });
    row->addWidget(ToolBar2);

    ToolBar3 = AddToolBar(ControlBar1, "ToolBar3");
    ToolButton5 = MakeToolButton(ToolBar3, "ToolButton5", QStringLiteral("Мастер установки распределительных устройств"),
                                 QStyle::SP_ComputerIcon);
    ToolButton6 = MakeToolButton(ToolBar3, "ToolButton6", QStringLiteral("Мастер установки оборудования"),
                                 QStyle::SP_DesktopIcon);
    ToolButton7 = MakeToolButton(ToolBar3, "ToolButton7", QStringLiteral("Мастер настройки сети"),
                                 QStyle::SP_DirHomeIcon);
    connect(ToolButton5, &QToolButton::clicked, this, [this] { N26Click(); });
    connect(ToolButton6, &QToolButton::clicked, this, [this] { N28Click(); });
    connect(ToolButton7, &QToolButton::clicked, this, [this] { N10Click(); });
    row->addWidget(ToolBar3);

    ToolBar4 = AddToolBar(ControlBar1, "ToolBar4");
    ToolButton12 = MakeToolButton(ToolBar4, "ToolButton12", QStringLiteral("Редактор коэффициентов"),
                                  QStyle::SP_FileDialogContentsView);
    ToolButton14 = MakeToolButton(ToolBar4, "ToolButton14", QStringLiteral("Редактор технологического оборудования"),
                                  QStyle::SP_DriveFDIcon);
    ToolButton15 = MakeToolButton(ToolBar4, "ToolButton15", QStringLiteral("Настройки проекта"),
                                  QStyle::SP_FileDialogInfoView);
    ToolButton16 = MakeToolButton(ToolBar4, "ToolButton16", QStringLiteral("Расчет электрических нагрузок"),
                                  QStyle::SP_MediaPlay);
    ToolBar4->addSeparator();
    ToolButton32 = MakeToolButton(ToolBar4, "ToolButton32", QStringLiteral("Обновить схему"),
                                  QStyle::SP_BrowserReload);
    ToolButton13 = MakeToolButton(ToolBar4, "ToolButton13", QStringLiteral("Формуляр (Ф220-90)"),
                                  QStyle::SP_FileDialogListView);
    ToolBar4->addSeparator();
    ToolButton29 = AddToolButton(ToolBar4, "ToolButton29", QStringLiteral("Печать"), Icons::Printer());
    ToolButton31 = MakeToolButton(ToolBar4, "ToolButton31", QStringLiteral("Предварительный просмотр"),
                                  QStyle::SP_FileDialogStart);
    connect(ToolButton12, &QToolButton::clicked, this, [this] { ToolButton12Click(); });
    connect(ToolButton14, &QToolButton::clicked, this, [this] { N23Click(); });
    connect(ToolButton15, &QToolButton::clicked, this, [this] { N11Click(); });
    connect(ToolButton16, &QToolButton::clicked, this, [this] { N22Click(); });
    connect(ToolButton32, &QToolButton::clicked, this, [this] { ToolButton32Click(); });
    connect(ToolButton13, &QToolButton::clicked, this, [this] { ToolButton13Click(); });
    connect(ToolButton29, &QToolButton::clicked, this, [this] { ToolButton29Click(); });
    connect(ToolButton31, &QToolButton::clicked, this, [this] { ToolButton31Click(); });
    row->addWidget(ToolBar4);
}

// The set-up wizard's tree is filled from the network model before it shows.
void TForm1::N10Click()
{
    if (!ProjectOpen())
        return;
    AdjustmentParameter->FillNetworkTree(AdjustmentParameter->TreeView1);
    // The window is not modal, so it may already be open behind others; raise brings it to the
    // front in that case.
    AdjustmentParameter->show();
    AdjustmentParameter->raise();
}

void TForm1::N26Click()
{
    if (!ProjectOpen())
        return;
    AMasterShield->Start();
}

void TForm1::N28Click()
{
    if (!ProjectOpen())
        return;
    WindowHost().ShowEquipmentWizard();
}

// Everything the editor shows is prepared before ShowModal, which returns only once the window is
// closed. The caption follows the project's method; with neither method set, it stays as it was.
void TForm1::N361101Click()
{
    if (!ProjectOpen())
        return;
    // N20Click shows this window without blocking, so it can still be open from the service menu.
    // It is closed before the modal editor takes over.
    if (KiBaseForm->isVisible())
        KiBaseForm->close();
    RedactionSpGroupForm->FillGrid();
    BaseData->BDEClient->SetIndexFieldNames(QStringLiteral("id"));
    if (OpenProject().IsSp())
        RedactionSpGroupForm->SetCaption(QStringLiteral("Редактор коэффициентов(СП 31-110-2003)"));
    else if (OpenProject().IsRtm())
        RedactionSpGroupForm->SetCaption(QStringLiteral("Редактор коэффициентов(РТМ 36.18.32.4 - 92)"));
    RedactionSpGroupForm->ShowModal();
}

void TForm1::ToolButton12Click()
{
    N361101Click();
}

// The mark lists follow the radio buttons chosen in the settings window.
void TForm1::N11Click()
{
    if (!ProjectOpen())
        return;
    TAdjustmentProjectForm* settings = AdjustmentProjectForm;
    // The two pairs of buttons are independent: 1 and 2 choose the switchboard marks, 3 and 4 the
    // consumer marks. With 1 and 4 checked, the switchboard list gets cables and the consumer list
    // wires. A pair with nothing checked leaves its list as it stands.
    if (settings->RadioButton1->isChecked())
        settings->FillShieldCableMarks();
    else if (settings->RadioButton2->isChecked())
        settings->FillShieldWireMarks();
    if (settings->RadioButton3->isChecked())
        settings->FillConsumerCableMarks();
    else if (settings->RadioButton4->isChecked())
        settings->FillConsumerWireMarks();
    settings->ShowModal();
}

void TForm1::N23Click()
{
    if (!ProjectOpen())
        return;
    AMasterEquipment->ShowTechnoEquipmentList();
}

void TForm1::N22Click()
{
    if (!ProjectOpen())
        return;
    // Must come before the grid is filled, or the report could show results older than the rows.
    ResultsGate::Current();
    if (OpenProject().IsSp())
        Equipment->FillSpReportGrid();
    else if (OpenProject().IsRtm())
        Equipment->FillRtmReportGrid();
}

// Form F202-90 shows the load results current for the rows as they stand
// (the gate runs what moved). A form that cannot be made leaves the window
// as it was.
void TForm1::N202901Click()
{
    if (!ProjectOpen())
        return;
    ResultsGate::Current();
    // Stays false when the project has neither method, so that case ends at the same return as a
    // failed build.
    bool built = false;
    if (OpenProject().IsRtm())
        built = Equipment->BuildF20290RowsRtm(Equipment->F20290Cells);
    else if (OpenProject().IsSp())
        built = Equipment->BuildF20290RowsSp(Equipment->F20290Cells);
    if (!built)
        return;
    // F20290Cells carries the form from one step to the next: the build for the project's method
    // fills it, and the grid is filled from it. After a failed build the grid is not touched.
    Equipment->FillF20290Grid(Equipment->F20290Cells);
    F20290Form->show();
    F20290Form->raise();
}

void TForm1::ToolButton13Click()
{
    N202901Click();
}

// «Обновить схему»: the labels carry figures, so the gate brings them
// current first (what moved, in the run's order; nothing when nothing
// did), then the whole scheme is drawn again.
void TForm1::ToolButton32Click()
{
    if (!ProjectOpen())
        return;
    ResultsGate::CurrentWithLoads();
    // The second argument is an integer division and passes 5.
    ShieldsForm->RedrawScheme(100, 100 / 20, QString());
}

// The pages are taken from the program's help folder by full path; the
// current folder plays no part, so no file of a project folder can stand in
// for them.
void TForm1::Contents1Click()
{
    // The entry is a pointer that can be null; it is tested before each call, and the message
    // takes the place of the help window.
    if (!HtmlHelpEntry) {
        Dialogs::MessageBox(kHelpMissing);
        return;
    }
    // The part after "::" names a page inside the help file. FormKeyDown passes the file alone,
    // which leaves the choice of page to the help file's own default.
    HtmlHelpEntry(nullptr, QStringLiteral("KLVA.chm::/Main.html"), Help::DisplayTopic, 0);
}

// Reached from the F1 shortcuts set up in BuildHelpItems. The modifiers are passed on but not
// used, so F1 and Shift+F1 open the same help.
void TForm1::FormKeyDown(int key, Qt::KeyboardModifiers /*shift*/)
{
    if (key != F1Key)
        return;
    if (!HtmlHelpEntry) {
        Dialogs::MessageBox(kHelpMissing);
        return;
    }
    HtmlHelpEntry(nullptr, QStringLiteral("KLVA.chm"), Help::DisplayTopic, 0);
}

namespace {

// The text-editing keys that the menu also uses: Ctrl+A, Ctrl+X, Ctrl+Y.
bool IsTextKey(const QKeyEvent* key)
{
    // The keypad flag is masked out first, then Ctrl must be the one modifier left. Ctrl+Shift+X
    // leaves two flags, fails the comparison and stays with the menu or the field's usual
    // handling.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::ControlModifier)
        return false;
    return key->key() == Qt::Key_A || key->key() == Qt::Key_X || key->key() == Qt::Key_Y;
}

// Redo of a text field (Ctrl+Y is no redo key on every desktop).
bool Redo(QObject* field)
{
    // The three field classes share no common redo method, so each is tried by its own cast. The
    // result tells eventFilter whether the key was used up.
    if (auto* line = qobject_cast<QLineEdit*>(field)) {
        line->redo();
        return true;
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(field)) {
        plain->redo();
        return true;
    }
    if (auto* text = qobject_cast<QTextEdit*>(field)) {
        text->redo();
        return true;
    }
    return false;
}

// A read-only field does not count as editable, so there the three keys still reach the menu. An
// object of another class gives false.
bool IsEditableText(QObject* object)
{
    if (auto* line = qobject_cast<QLineEdit*>(object))
        return !line->isReadOnly();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(object))
        return !plain->isReadOnly();
    if (auto* text = qobject_cast<QTextEdit*>(object))
        return !text->isReadOnly();
    return false;
}

}  // namespace

// Qt first sends ShortcutOverride to ask whether the focused widget wants a key that is also a
// shortcut. Accepting it makes Qt deliver the key as an ordinary KeyPress instead of running the
// menu command. That KeyPress passes through here again: Ctrl+Y is carried out here, while Ctrl+A
// and Ctrl+X go on to the field, which has its own handling for them.
bool TForm1::eventFilter(QObject* watched, QEvent* e)
{
    // The order of the tests matters: IsEditableText is true only for widgets, and that is what
    // permits the static_cast after it. The window comparison leaves the fields of other windows
    // alone.
    if ((e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) && IsEditableText(watched)
        && static_cast<QWidget*>(watched)->window() == this) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (IsTextKey(key)) {
            if (e->type() == QEvent::ShortcutOverride) {
                // Both are needed: accept claims the key for the field, and returning true stops
                // the field's own handler from deciding otherwise.
                e->accept();
                return true;
            }
            // Returning true ends the delivery, so a field that knows Ctrl+Y itself does not redo
            // a second time.
            if (key->key() == Qt::Key_Y)
                return Redo(watched);
        }
    }
    return TForm::eventFilter(watched, e);
}
