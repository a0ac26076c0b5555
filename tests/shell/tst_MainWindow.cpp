// The main window with all 45 global objects created, as the program has it.
#include "widgets/Forms.h"
#include "data/OpenProject.h"
#include "scheme/ProjectBase.h"
#include "scheme/SchemePicture.h"
#include "shell/About.h"
#include "shell/Load.h"
#include "shell/MainForm.h"
#include "shell/NewProject.h"
#include "widgets/Dialogs.h"
#include "shell/RasSxema12.h"
#include "support/GlobalObjectsFixture.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>
#include <QtTest>

#include <memory>

// Builds a fresh set of the program's global windows for each test and checks the main window's
// captions, menus, docking, popup, commands and closing, along with the windows it works with. The
// tests reach the windows through global pointers such as Form1, Form2 and ProjectBS, which are
// usable only while the fixture held in objects_ exists. SchemeHost() and OpenProject() are also
// queried after the fixture has gone, so their answers must not depend on a living window. Most
// tests show Form1 first, because docking and the visibility of inner widgets depend on it.
class TestMainWindow : public QObject {
    Q_OBJECT
private:
    // Sole owner of the global objects. Two tests reset it themselves to look at the state after
    // destruction; the reset in cleanup() is then a no-op on an empty pointer.
    std::unique_ptr<GlobalObjectsFixture> objects_;

private slots:
    // Qt Test runs this before each test function and again before each data row, so the three
    // rows of viewItemsToggle get three separate sets and a mark left unchecked cannot leak into
    // the next row.
    void init() { objects_ = std::make_unique<GlobalObjectsFixture>(); }
    void cleanup() { objects_.reset(); }

    void createsTheGlobalObjectsInTheirOrder()
    {
        // These are class names in creation order, not object names: the first entry is TForm1,
        // while the object itself is called Form1. Moving one creation step changes the log and
        // fails the comparison.
        const QStringList expected = {
            "TForm1", "TFormBase", "TMainData", "TAboutBox", "TForm2", "TProjectBS",
            "TDirPartForm", "TFormSaveProject", "TPFider", "TSwitchForm",
            "TAdjustmentParameter", "TDrawingShield", "TEquipment", "TApplicationData",
            "TAMasterEquipment", "TATechnologicalEquipment", "TLightingForm", "TWireForm",
            "TTransformerForm", "TEngineForm", "TComplexForm", "THeaterForm",
            "TAdjustmentProjectForm", "TReportRtmForm", "TSpParameterForm", "TReportSpForm",
            "TSpTechnoParameterForm", "TAMasterShield", "TShieldsForm",
            "TRedactionSpGroupForm", "TReportJournalForm", "TRtmParameterForm",
            "TAShieldsUnitForm", "TReportSpecificationForm", "TKiBaseForm", "TAddBaseForm",
            "TF20290Form", "TProgressForm", "TImportBaseData", "TImportBaseForm",
            "TRozetkaForm", "TKcBaseForm", "TRedactionHouseForm", "TRedactionEliteHouseForm",
            "TForm3"};
        QCOMPARE(GlobalObjects::CreationLog(), expected);
        QVERIFY(Form1 && ProjectBS && AboutBox);
        QCOMPARE(Form1->objectName(), QStringLiteral("Form1"));
        // Every window is created hidden; the message loop shows only Form1.
        for (QWidget* window : QApplication::topLevelWidgets())
            QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
    }

    // The drawing reaches the picture the scheme window shows and asks the
    // shell whether a project is open; neither answer may outlive the window
    // (the model and the drawing may still be asked while the objects go).
    void schemePictureLivesWithTheSchemeWindow()
    {
        QVERIFY(SchemePicture != nullptr);
        // Both names must point to the same widget; a copy of the picture would pass the null
        // check but receive drawings that nobody sees.
        QCOMPARE(SchemePicture, Form2->Image1);
        QVERIFY(!SchemeHost().SchemeShows());
        // The main window has to be visible first, since the scheme window counts as shown only
        // while the window holding it is shown.
        Form1->show();
        SchemeHost().ShowScheme();
        QVERIFY(Form1->ProjectOpen());
        QVERIFY(SchemeHost().SchemeShows());
        // Destroys the windows early, inside the test. After this line Form1 and Form2 must not be
        // touched; only the global picture pointer and SchemeHost() are asked.
        objects_.reset();
        QCOMPARE(SchemePicture, nullptr);
        QVERIFY(!SchemeHost().SchemeShows());
    }

    void windowAsCreated()
    {
        QCOMPARE(Form1->windowTitle(), QStringLiteral("Kelvora 1.2.0.5 2013"));
        QCOMPARE(Form1->size(), QSize(917, 676));
        QCOMPARE(Form1->findChild<QMenuBar*>(QStringLiteral("MainMenu1")), Form1->MainMenu1);

        // The order matters beyond this comparison: the checks below pick menus by position, with
        // 0 for the file menu, 1 for the view menu and 9 for the help menu.
        const QStringList menus = {"&Файл", "Вид", "Сервис", "Документы", "Мастер", "Средства",
                                   "Справочник", "Технологическое оборудования",
                                   "&Результаты", "&Справка"};
        const QList<QAction*> top = Form1->MainMenu1->actions();
        QCOMPARE(top.size(), menus.size());
        for (int i = 0; i < menus.size(); ++i) {
            QCOMPARE(top[i]->text(), menus[i]);
            QVERIFY(top[i]->menu() && !top[i]->menu()->objectName().isEmpty());
        }

        // An empty caption marks a separator. For N3 the first character is '\0', so isSeparator()
        // must be true; for New1 it is '&', so it must be false. The empty key sequence equals
        // that of an action without a shortcut.
        struct Item { const char* name; const char* caption; QKeySequence key; };
        const Item file[] = {{"New1", "&Новый проект", QKeySequence("Ctrl+N")},
                             {"Open1", "&Открыть проект", QKeySequence("Ctrl+O")},
                             {"N3", "", {}},
                             {"Save1", "&Сохранить", QKeySequence("Ctrl+S")},
                             {"N2", "", {}},
                             {"Exit1", "&Выход", QKeySequence("Ctrl+A")}};
        const QList<QAction*> items = top[0]->menu()->actions();
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(items[i]->objectName(), QString::fromLatin1(file[i].name));
            QCOMPARE(items[i]->text(), QString::fromUtf8(file[i].caption));
            QCOMPARE(items[i]->shortcut(), file[i].key);
            QCOMPARE(items[i]->isSeparator(), file[i].caption[0] == '\0');
        }
        QCOMPARE(Form1->About1->text(), QStringLiteral("&О программе"));
        QCOMPARE(Form1->About1->shortcut(), QKeySequence("Ctrl+Y"));
        QVERIFY(top[9]->menu()->actions().contains(Form1->About1));
        // The three view items start checked. viewItemsToggle and n32ClickInvertsTheMark rely on
        // this, as their first switch must turn the bar or panel off.
        for (QAction* view : {Form1->N16, Form1->N32, Form1->N13}) {
            QVERIFY(top[1]->menu()->actions().contains(view));
            QVERIFY(view->isChecked());
        }

        // Hints and buttons are paired by index. The comparison is exact, so the trailing space in
        // the third hint is part of the expected text.
        const QStringList hints = {"Новый проект", "Открыть проект", "Сохранить ", "Выход"};
        const QStringList buttons = {"ToolButton1", "ToolButton2", "SaveButton", "ToolButton8"};
        for (int i = 0; i < buttons.size(); ++i) {
            auto* button = Form1->findChild<QToolButton*>(buttons[i]);
            QVERIFY(button);
            QCOMPARE(button->toolTip(), hints[i]);
            QVERIFY(Form1->ControlBar1->isAncestorOf(button));
        }
        // The modified indicator starts off: nothing is open, nothing changed.
        QVERIFY(!Form1->SaveButton->isEnabled());
        // Saved() is not the opposite of Modified(): with nothing open and nothing changed it is
        // still false.
        QVERIFY(!OpenProject().Saved());
        QCOMPARE(Form1->RecentIndex, 0);
        QCOMPARE(Form1->LastMainWidth, 0);
        QVERIFY(Form1->FiderPhases.isEmpty());
        // The runtime tree carries the help pages.
        QVERIFY(Form1->HtmlHelpEntry);
    }

    // A project is open exactly while the scheme window shows. The open
    // project's flag must follow the window also when the main window that
    // holds it hides and shows again, and a new set of windows starts with
    // no project open (the owner outlives the windows).
    void openFlagFollowsTheSchemeWindow()
    {
        Form1->show();
        Form2->ShowInMainWindow();
        QVERIFY(Form2->isVisible());
        QVERIFY(OpenProject().IsOpen() && Form1->ProjectOpen());
        // Only the main window is hidden here, with no call on Form2. The scheme window must
        // vanish and return with its holder, and the flag must follow both times.
        Form1->hide();
        QVERIFY(!Form2->isVisible());
        QVERIFY(!OpenProject().IsOpen() && !Form1->ProjectOpen());
        Form1->show();
        QVERIFY(OpenProject().IsOpen());
        Form2->hide();
        QVERIFY(!OpenProject().IsOpen());
        Form2->show();
        QVERIFY(OpenProject().IsOpen());

        objects_.reset();
        QVERIFY(!OpenProject().IsOpen());
        // The reset above comes first because make_unique builds the new set before the assignment
        // releases an old one; without it two sets of global windows would exist at once.
        objects_ = std::make_unique<GlobalObjectsFixture>();
        QVERIFY(!OpenProject().IsOpen() && !Form1->ProjectOpen());
    }

    // The Save indicator shows the open project's unsaved changes, whoever
    // marks them.
    void saveIndicatorFollowsTheOpenProject()
    {
        MarkProjectModified();
        QVERIFY(Form1->SaveButton->isEnabled());
        QVERIFY(OpenProject().Modified() && !OpenProject().Saved());
        OpenProject().MarkSaved();
        QVERIFY(!Form1->SaveButton->isEnabled());
        QVERIFY(!OpenProject().Modified() && OpenProject().Saved());
        // The settings window's close: the indicator alone.
        OpenProject().SetModified(true);
        QVERIFY(Form1->SaveButton->isEnabled());
        // Modified and Saved go through true/false after MarkProjectModified, false/true after
        // MarkSaved, and true/true here, because SetModified leaves the saved flag alone.
        QVERIFY(OpenProject().Saved());
    }

    void showingDocksTheProjectPanelAtTheLeft()
    {
        Form1->show();
        // Geometry is compared below, so the window must really be on screen with its layout
        // applied.
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        // The panel must have stopped being a top-level window and become a descendant of the main
        // window.
        QVERIFY(!ProjectBS->isWindow());
        QVERIFY(Form1->isAncestorOf(ProjectBS));
        QCOMPARE(ProjectBS->objectName(), QStringLiteral("ProjectBS"));
        QVERIFY(ProjectBS->isVisible());
        QCOMPARE(Form1->WorkArea->indexOf(ProjectBS), 0);
        // right() is left plus width minus one: a panel at 0 with width 200 ends at 199, so a
        // client area starting at 200 passes and an overlapping one fails.
        QVERIFY(ProjectBS->geometry().right() < Form1->ClientArea->geometry().left());
        QVERIFY(Form1->StatusBar1->isVisible());
        // A second showing docks nothing twice.
        Form1->hide();
        Form1->show();
        QCOMPARE(Form1->WorkArea->count(), 2);
    }

    // Each "Вид" item switches its bar or panel with its check mark.
    void viewItemsToggle_data()
    {
        // The rows hold names, not pointers, because Qt Test calls the data function before
        // init(), when the windows do not exist yet.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("target");
        QTest::newRow("status bar") << "N32" << "StatusBar1";
        QTest::newRow("tool bars") << "N16" << "ControlBar1";
        QTest::newRow("project panel") << "N13" << "ProjectBS";
    }
    void viewItemsToggle()
    {
        QFETCH(QString, item);
        QFETCH(QString, target);
        // Showing comes before the lookup: ProjectBS is found below Form1 only once it has been
        // docked.
        Form1->show();
        auto* action = Form1->findChild<QAction*>(item);
        auto* widget = Form1->findChild<QWidget*>(target);
        QVERIFY(action && widget);
        QVERIFY(widget->isVisible());
        action->trigger();
        QVERIFY(!action->isChecked());
        QVERIFY(!widget->isVisible());
        action->trigger();
        QVERIFY(action->isChecked());
        QVERIFY(widget->isVisible());
    }

    void n32ClickInvertsTheMark()
    {
        Form1->show();
        // Calls the handler directly, so no QAction has flipped the mark beforehand and the
        // handler must invert it itself. With trigger(), as in viewItemsToggle, the mark must
        // still end up changed just once.
        Form1->N32Click();
        QVERIFY(!Form1->N32->isChecked());
        QVERIFY(!Form1->StatusBar1->isVisible());
        Form1->N32Click();
        QVERIFY(Form1->N32->isChecked());
        QVERIFY(Form1->StatusBar1->isVisible());
    }

    // The popup opens at the pointer on a right click on the bare client
    // area only; popup() returns at once, so the test can look at it.
    void popupOnRightClickOfTheClientArea()
    {
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        QMenu* popup = Form1->PopupMenu1;
        QCOMPARE(Form1->findChild<QMenu*>(QStringLiteral("PopupMenu1")), popup);

        // The clicks that must not open the popup come first, while no open menu can take the
        // mouse input.
        QTest::mouseClick(Form1->ClientArea, Qt::LeftButton, {}, QPoint(30, 40));
        QVERIFY(!popup->isVisible());
        QTest::mouseClick(Form1->StatusBar1, Qt::RightButton, {}, QPoint(10, 5));
        QVERIFY(!popup->isVisible());
        QTest::mouseClick(ProjectBS, Qt::RightButton, {}, QPoint(10, 10));
        QVERIFY(!popup->isVisible());

        QTest::mouseClick(Form1->ClientArea, Qt::RightButton, {}, QPoint(30, 40));
        QVERIFY(popup->isVisible());
        // The exact position holds only if the menu fits on the screen there, since Qt moves a
        // popup that would cross the edge.
        QCOMPARE(popup->pos(), Form1->ClientArea->mapToGlobal(QPoint(30, 40)));
        QStringList captions;
        for (QAction* a : popup->actions())
            captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(captions, (QStringList{"&Новый", "-", "&Открыть", "-", "&Выход"}));
        popup->hide();
    }

    void activationMaximisesAndRecordsTheWidth()
    {
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        Form1->FormActivate();
        QVERIFY(Form1->windowState() & Qt::WindowMaximized);
        // Maximising may finish only after later window system events, so the width is polled
        // instead of read once.
        QTRY_COMPARE(Form1->frameGeometry().width(), Form1->screen()->availableGeometry().width());
        // The first call may have seen the width from before maximising. This second one runs
        // after the size has settled, so the recorded width can be compared with the current one.
        Form1->FormActivate();
        QCOMPARE(Form1->LastMainWidth, Form1->width());
        QVERIFY(Form1->height() <= Form1->screen()->geometry().height());
    }

    // About does not block the main window and stays above it.
    void aboutIsNotModalAndStaysOnTop()
    {
        Form1->show();
        Form1->About1->trigger();
        // Reaching this line with the box visible already shows that the trigger returned without
        // waiting for About to close.
        QVERIFY(AboutBox->isVisible());
        QVERIFY(AboutBox->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!AboutBox->isModal());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(Form1->isEnabled());
        // The main window still takes commands while About is open.
        Form1->N32->trigger();
        QVERIFY(!Form1->StatusBar1->isVisible());
        QVERIFY(AboutBox->isVisible());
        AboutBox->OKButton->click();
        QVERIFY(!AboutBox->isVisible());
    }

    // The splash and About pictures are compiled in and decode.
    void picturesAreOurs()
    {
        const QPixmap about = AboutBox->ProgramIcon->pixmap();
        QVERIFY(!about.isNull());
        QVERIFY(AboutBox->ProgramIcon->hasScaledContents());
        // The splash is not among the global objects, so the test makes its own, which is
        // destroyed at the end of the function.
        TLogoForm logo;
        QVERIFY(!logo.Image1->pixmap().isNull());
        QCOMPARE(logo.Image1->geometry(), QRect(0, 0, 492, 318));
        QVERIFY(logo.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(logo.Label1->text(), QStringLiteral("Kelvora"));
        // pixelSize() gives -1 for a font set in points, so the size must be set in pixels.
        QCOMPARE(logo.Label1->font().pixelSize(), 24);
        QCOMPARE(logo.Label1->palette().color(QPalette::WindowText), QColor(0, 0x80, 0x80));
    }

    // Fault guarded: Esc did not close the new-project dialog «Проект»; it
    // presses «Отмена», and no project is made.
    void escapeCancelsTheNewProjectDialog()
    {
        bool closed = false;
        Dialogs::Script script;
        // The answer is registered before New1Click opens the dialog. It captures closed by
        // reference, so both locals must outlive that call.
        script.AnswerModal([&closed](QWidget*) {
            FormSaveProject->ProjectEdit->setText(QStringLiteral("Новый"));
            // The key goes to the edit field, not the dialog, so Esc has to work while the user is
            // typing a name.
            QTest::keyClick(FormSaveProject->ProjectEdit, Qt::Key_Escape);
            closed = FormSaveProject->isHidden();
            return FormSaveProject->ModalResult;
        });
        Form1->New1Click();
        // Still false if the handler never ran or if the dialog stayed open after Esc, so one
        // check covers both.
        QVERIFY(closed);
        QCOMPARE(FormSaveProject->ModalResult, int(mrCancel));
        QVERIFY(!Form1->ProjectOpen());
    }

    void exitClosesTheMainWindow()
    {
        Form1->show();
        Form1->PopupExit1->trigger();
        QVERIFY(!Form1->isVisible());
        // Closing must only hide the window, not delete it: the same object is shown again to try
        // the second exit command.
        Form1->show();
        Form1->Exit1->trigger();
        QVERIFY(!Form1->isVisible());
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_MainWindow.moc"
