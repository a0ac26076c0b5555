// The commands of "Мастер", "Средства", "Технологическое оборудования",
// "&Результаты" and "&Справка" and tool bars 2 to 4, driven through the real
// main window: captions, hints, shortcuts, the open-project test, and the
// window each command reaches.
#include "editing/EquipmentForm.h"
#include "data/OpenProject.h"
#include "calc/RtmList.h"
#include "calc/SpList.h"
#include "coefficients/KiBase.h"
#include "equipment/MasterEquipment.h"
#include "equipment/TechnologicalEquipment.h"
#include "loads/F_202_90.h"
#include "loads/RedactionSpGroup.h"
#include "platform/AppPaths.h"
#include "widgets/Dialogs.h"
#include "widgets/Help.h"
#include "setup/dbConsumer.h"
#include "shell/About.h"
#include "shell/AdjustmentProject.h"
#include "shell/MainForm.h"
#include "shell/RasSxema12.h"
#include "shell/previewform.h"
#include "support/GlobalObjectsFixture.h"

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QDir>
#include <QFile>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QMenu>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

QStringList Outline(QMenu* menu)
{
    QStringList items;
    for (QAction* a : menu->actions())
        items << (a->isSeparator() ? QStringLiteral("-")
                                   : a->text() + (a->shortcut().isEmpty() ? QString() : " " + a->shortcut().toString()));
    return items;
}

QStringList Hints(const char* toolBar)
{
    QStringList hints;
    for (QToolButton* b : Form1->findChild<QToolBar*>(QString::fromLatin1(toolBar))->findChildren<QToolButton*>())
        if (!b->toolTip().isEmpty())
            hints << b->toolTip();
    return hints;
}

// The windows a project command may show, as their visibility.
QList<bool> Shown()
{
    return {AdjustmentParameter->isVisible(), ATechnologicalEquipment->isVisible(), F20290Form->isVisible(),
            Form3->isVisible(), AMasterEquipment->isVisible()};
}

// The help page the viewer shows, as a path.
QString HelpPage()
{
    QWidget* window = Help::Window();
    if (!window || !window->isVisible())
        return QString();
    return window->findChild<QTextBrowser*>(QStringLiteral("HelpBrowser"))->source().toLocalFile();
}

}  // namespace

class TestMenuCommands : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<GlobalObjectsFixture> objects_;

private slots:
    void init() { objects_ = std::make_unique<GlobalObjectsFixture>(); }
    void cleanup()
    {
        if (Help::Window())
            Help::Window()->close();
        objects_.reset();
    }

    void menusAndToolBarsAsTheUserSeesThem()
    {
        QCOMPARE(Outline(Form1->Master1), QStringList({"Мастер настройки сети", "-",
                                                       "Мастер установки распределительных устройств", "-",
                                                       "Мастер установки оборудования"}));
        QCOMPARE(Outline(Form1->Tools1), QStringList({"Редактор (СП31-110)", "-", "Настройки проекта"}));
        QCOMPARE(Outline(Form1->Techno1), QStringList({"Редактор ТО"}));
        QCOMPARE(Outline(Form1->Results1),
                 QStringList({"Расчет электрических нагрузок (СП 31-110-2003)", "-", "Формуляр (Ф202-90)"}));
        QCOMPARE(Outline(Form1->Help1), QStringList({"&Вызов справки  Ctrl+X", "-", "&О программе Ctrl+Y"}));

        QStringList bars;
        QLayout* row = Form1->ControlBar1->layout();
        for (int i = 0; i < row->count(); ++i)
            if (QWidget* bar = row->itemAt(i)->widget())
                bars << bar->objectName();
        QCOMPARE(bars, QStringList({"ToolBar1", "ToolBar2", "ToolBar3", "ToolBar4", "ToolBar5", "ToolBar6"}));
        QCOMPARE(Hints("ToolBar2"), QStringList({"Справка"}));
        QCOMPARE(Hints("ToolBar3"), QStringList({"Мастер установки распределительных устройств",
                                                 "Мастер установки оборудования", "Мастер настройки сети"}));
        QCOMPARE(Hints("ToolBar4"),
                 QStringList({"Редактор коэффициентов", "Редактор технологического оборудования", "Настройки проекта",
                              "Расчет электрических нагрузок", "Обновить схему", "Формуляр (Ф220-90)", "Печать",
                              "Предварительный просмотр"}));
        QVERIFY(!Form1->ControlBar2->isVisibleTo(Form1));
    }

    // Without an open project no project command shows a window or asks
    // anything (an unscripted modal window would fail the test).
    void projectCommandsDoNothingWithoutAProject()
    {
        Dialogs::Script script;
        // The wizard is created at its opening size; the command would set that size again.
        AMasterEquipment->resize(400, 300);
        const QList<bool> before = Shown();
        for (QAction* item : {Form1->N10, Form1->N26, Form1->N28, Form1->N361101, Form1->N11, Form1->N23, Form1->N22,
                              Form1->N202901})
            item->trigger();
        for (const char* name : {"ToolButton5", "ToolButton6", "ToolButton7", "ToolButton12", "ToolButton14",
                                 "ToolButton15", "ToolButton16", "ToolButton32", "ToolButton13", "ToolButton29"})
            Form1->findChild<QToolButton*>(QString::fromLatin1(name))->click();
        QVERIFY(script.Asked().isEmpty());
        QCOMPARE(Shown(), before);
        QCOMPARE(AMasterEquipment->size(), QSize(400, 300));
    }

    // With a project open each command reaches the window it opens.
    void projectCommandsReachTheirWindows()
    {
        Form2->show();
        Dialogs::Script script;
        Form1->N10->trigger();
        QVERIFY(AdjustmentParameter->isVisible());
        Form1->N23->trigger();
        QVERIFY(ATechnologicalEquipment->isVisible());
        Form1->findChild<QToolButton*>("ToolButton13")->click();
        QVERIFY(F20290Form->isVisible());
        // No switchboard selected in the tree: the wizard says why it does not open.
        script.Answer(mrOk);
        Form1->N28->trigger();
        QCOMPARE(script.Messages().value(0), QString("|Выберите в дереве проекта щит, к которому подключить оборудование."));
        QCOMPARE(AMasterEquipment->size(), WizardSize());

        AdjustmentProjectForm->RadioButton1->setChecked(true);
        script.AnswerModal([](QWidget*) { return int(mrOk); });
        Form1->N11->trigger();
        QCOMPARE(script.Asked().last().window, QString("AdjustmentProjectForm"));
        // The result windows show only a result tree; this project has no
        // element rows, so the calculation keeps the (empty) trees given here.
        Equipment->SpResults = TResultTree<SpList>(new QList<SpList*>, FreeSpRecords);
        Equipment->RtmResults = TResultTree<RTMList>(new QList<RTMList*>, FreeRtmRecords);
        script.AnswerModal([](QWidget*) { return int(mrCancel); });
        Form1->N22->trigger();
        QCOMPARE(script.Asked().last().window, QString("ReportSpForm"));
        OpenProject().Method.Sp = false;
        OpenProject().Method.Rtm = true;
        script.AnswerModal([](QWidget*) { return int(mrCancel); });
        Form1->findChild<QToolButton*>("ToolButton16")->click();
        QCOMPARE(script.Asked().last().window, QString("ReportRtmForm"));
        QCOMPARE(script.Pending(), 0);

        // "Обновить схему" redraws the scheme, which first closes the preview.
        Form1->show();
        Form2->NewImage(10, 10);
        Form1->ToolButton31->click();
        QVERIFY(Form3->isVisibleTo(Form1) && Form1->ControlBar2->isVisibleTo(Form1));
        Form1->ToolButton32->click();
        QVERIFY(!Form3->isVisibleTo(Form1) && !Form1->ControlBar2->isVisibleTo(Form1));
        QVERIFY(Form1->ControlBar1->isVisibleTo(Form1));
        QVERIFY(Form2->Image1->PictureSize() != QSize(10, 10));
    }

    // Fault guarded: a window opened from the main menu showed at the
    // screen's top left corner, part of it behind the main window's menu.
    // Its first showing centres it over the main window, within the screen.
    void menuWindowsOpenOverTheMainWindow_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("window");
        QTest::newRow("Редактор ТО") << "N23" << "ATechnologicalEquipment";
        QTest::newRow("Формуляр (Ф202-90)") << "ToolButton13" << "F20290Form";
        QTest::newRow("Нормативная база данных") << "N25" << "FormBase";
    }
    void menuWindowsOpenOverTheMainWindow()
    {
        QFETCH(QString, command);
        QFETCH(QString, window);
        Form2->show();
        Form1->show();
        Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        Dialogs::Script script;
        if (auto* item = Form1->findChild<QAction*>(command))
            item->trigger();
        else
            Form1->findChild<QToolButton*>(command)->click();
        QWidget* shown = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == window)
                shown = w;
        QVERIFY(shown && shown->isVisible());
        const QRect frame = shown->frameGeometry();
        QVERIFY2((frame.center() - Form1->frameGeometry().center()).manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
        QVERIFY(Form1->screen()->availableGeometry().contains(frame));
        shown->close();
    }

    // Fault guarded: with the technological editor or the set-up wizard
    // open (both stay-on-top), Ctrl+N, Ctrl+O and Файл → Новый проект of the
    // main window opened their dialog behind it, and the program looked
    // frozen. The dialog belongs to the main window and is stay-on-top
    // itself, so the window manager puts it above both.
    void mainWindowDialogsOpenAboveAStayOnTopWindow_data()
    {
        QTest::addColumn<QString>("toolWindow");  // the command that opens it, or none
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<int>("kind");
        QTest::newRow("Ctrl+N beside «Редактор ТО»") << "N23" << "Ctrl+N" << false << int(Dialogs::Kind::Modal);
        QTest::newRow("Ctrl+O beside «Редактор ТО»") << "N23" << "Ctrl+O" << false << int(Dialogs::Kind::OpenFile);
        QTest::newRow("Новый проект beside the set-up wizard") << "N10" << "New1" << true << int(Dialogs::Kind::Message);
        QTest::newRow("Ctrl+N with no other window") << "" << "Ctrl+N" << false << int(Dialogs::Kind::Modal);
    }
    void mainWindowDialogsOpenAboveAStayOnTopWindow()
    {
        QFETCH(QString, toolWindow);
        QFETCH(QString, command);
        QFETCH(bool, modified);
        QFETCH(int, kind);
        Form2->show();
        Form1->show();
        Dialogs::Script script;
        if (!toolWindow.isEmpty()) {
            Form1->findChild<QAction*>(toolWindow)->trigger();
            QVERIFY(ATechnologicalEquipment->isVisible() || AdjustmentParameter->isVisible());
        }
        OpenProject().SetModified(modified);
        // The user comes back to the main window, the tool window still open.
        Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        switch (Dialogs::Kind(kind)) {
        case Dialogs::Kind::Modal: script.AnswerModal([](QWidget*) { return int(mrCancel); }); break;
        case Dialogs::Kind::OpenFile: script.AnswerPath(QString()); break;
        default: script.Answer(mrCancel); break;
        }
        if (command.startsWith("Ctrl+"))
            QTest::keyClick(Form1, Qt::Key(Qt::Key_A + (command.back().toLatin1() - 'A')), Qt::ControlModifier);
        else
            Form1->findChild<QAction*>(command)->trigger();
        QCOMPARE(script.Pending(), 0);
        const Dialogs::Request& asked = script.Asked().first();
        QCOMPARE(int(asked.kind), kind);
        QCOMPARE(asked.owner.data(), Form1);
        QCOMPARE(asked.onTop, !toolWindow.isEmpty());
        // Kept above the tool window (its transient), so a click on that
        // window does not hide it again.
        QWidget* above = toolWindow == "N23" ? static_cast<QWidget*>(ATechnologicalEquipment)
                         : toolWindow == "N10" ? static_cast<QWidget*>(AdjustmentParameter)
                                               : static_cast<QWidget*>(Form1);
        QCOMPARE(asked.above.data(), above);
        ATechnologicalEquipment->close();
        AdjustmentParameter->close();
    }

    // The coefficient editor's caption names the method in force; with
    // neither it stays as it was. The utilisation-factor window closes first.
    void coefficientEditorTakesTheMethodsCaption_data()
    {
        QTest::addColumn<bool>("sp");
        QTest::addColumn<bool>("rtm");
        QTest::addColumn<QString>("caption");
        QTest::newRow("SP") << true << false << "Редактор коэффициентов(СП 31-110-2003)";
        QTest::newRow("RTM") << false << true << "Редактор коэффициентов(РТМ 36.18.32.4 - 92)";
        QTest::newRow("neither") << false << false << "прежний";
    }
    void coefficientEditorTakesTheMethodsCaption()
    {
        QFETCH(bool, sp);
        QFETCH(bool, rtm);
        QFETCH(QString, caption);
        Form2->show();
        KiBaseForm->show();
        RedactionSpGroupForm->SetCaption("прежний");
        OpenProject().Method.Sp = sp;
        OpenProject().Method.Rtm = rtm;
        Dialogs::Script script;
        QString shownCaption;
        script.AnswerModal([&](QWidget* w) {
            shownCaption = w->windowTitle();
            return int(mrOk);
        });
        Form1->findChild<QToolButton*>("ToolButton12")->click();
        QCOMPARE(shownCaption, caption);
        QCOMPARE(script.Asked().last().window, QString("RedactionSpGroupForm"));
        QVERIFY(!KiBaseForm->isVisible());
        // With neither method the calculation and form F202-90 do nothing.
        if (!sp && !rtm) {
            F20290Form->hide();
            Form1->N22->trigger();
            Form1->N202901->trigger();
            QVERIFY(!F20290Form->isVisible());
            QCOMPARE(script.Asked().size(), 1);
        }
    }

    // Help shows only the program's own pages: Main.html for the command,
    // the default page for F1, whatever lies in the current folder.
    void helpShowsTheProgramsPages()
    {
        QTemporaryDir project;
        for (const char* name : {"Main.html", "KLVA.chm"}) {
            QFile f(project.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("<html><body>чужая страница</body></html>");
        }
        QDir::setCurrent(project.path());
        const QString main = QFileInfo(objects_->Runtime.Path("Help/Main.html")).canonicalFilePath();
        Form1->Contents1->trigger();
        QCOMPARE(QFileInfo(HelpPage()).canonicalFilePath(), main);
        QCOMPARE(QDir::currentPath(), QFileInfo(project.path()).absoluteFilePath());
        Help::Window()->close();
        Form1->show();
        Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        QTest::keyClick(Form1, Qt::Key_F1, Qt::ShiftModifier);
        QCOMPARE(QFileInfo(HelpPage()).canonicalFilePath(), main);
    }

    void helpWithoutItsPagesSaysSo()
    {
        objects_.reset();
        objects_ = std::make_unique<GlobalObjectsFixture>(
            [](TestRuntime& rt) { QVERIFY(QFile::remove(rt.Path("Help/Main.html"))); });
        Dialogs::Script script;
        script.Answer(mrOk).Answer(mrOk);
        Form1->findChild<QToolButton*>("ToolButton3")->click();
        Form1->FormKeyDown(TForm1::F1Key, Qt::NoModifier);
        QCOMPARE(script.Messages(), QStringList({"|Невозможно отобразить файл помощи (HHCTRL.OCX)",
                                                 "|Невозможно отобразить файл помощи (HHCTRL.OCX)"}));
        QVERIFY(HelpPage().isEmpty());
    }

    // Ctrl+A, Ctrl+X and Ctrl+Y edit the text of a focused text field; away
    // from one they are the menu's shortcuts.
    void textShortcutsActOnTheFocusedField()
    {
        Form1->show();
        Form1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form1));
        auto* field = new QLineEdit("схема", Form1->ClientArea);
        field->show();
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(field->selectedText(), QString("схема"));
        QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(field->text(), QString());
        QTest::keyClick(field, Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(Form1->isVisible());
        QVERIFY(!AboutBox->isVisible());
        QVERIFY(!Help::Window() || !Help::Window()->isVisible());
        delete field;
        Form1->ClientArea->setFocus();
        QTest::keyClick(Form1->ClientArea, Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(AboutBox->isVisible());
    }
};

QTEST_MAIN(TestMenuCommands)
#include "tst_MenuCommands.moc"
