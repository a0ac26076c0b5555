// The "Сервис" commands of the main window and their tool buttons.
#include "normbase/AddBase.h"
#include "normbase/dbBase.h"
#include "widgets/Dialogs.h"
#include "platform/Registry.h"
#include "shell/MainForm.h"
#include "support/GlobalObjectsFixture.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

// Runs main window commands through their menu actions and tool buttons and checks the windows
// they bring up. Each test builds its own GlobalObjectsFixture before it touches the global forms.
// The caption test runs once per data row and reaches the same window by both routes.
class TestServiceCommands : public QObject {
    Q_OBJECT

private slots:
    void serviceMenuHoldsItsItems()
    {
        GlobalObjectsFixture objects;
        QStringList captions;
        // Separators are recorded as "-", so the comparison checks the grouping and order of the
        // items as well as their texts.
        for (QAction* a : Form1->Service1->actions())
            captions << (a->isSeparator() ? QString("-") : a->text());
        QCOMPARE(captions, QStringList({"Подключение базы данных", "-", "База данных коэффициентов использования",
                                        "-", "Нормативная база данных"}));
        QCOMPARE(Form1->findChild<QToolButton*>("ToolButton27")->toolTip(), QString("Подключение базы данных"));
    }

    void normativeBaseWindowTakesItsCaptionFromTheRegistry_data()
    {
        QTest::addColumn<bool>("withKey");
        QTest::addColumn<QString>("caption");
        QTest::newRow("key") << true << "Нормативная база данных (NormaBase)";
        QTest::newRow("no key") << false << "Нормативная база данных ()";
    }
    void normativeBaseWindowTakesItsCaptionFromTheRegistry()
    {
        QFETCH(bool, withKey);
        QFETCH(QString, caption);
        // Declared before the fixture, so it is destroyed after it and outlasts the forms.
        Dialogs::Script script;
        GlobalObjectsFixture objects;
        // The key is deleted after the fixture is built, so empty brackets show that the name is
        // read when the command runs.
        if (!withKey) {
            TRegistry r;
            r.DeleteKey("Software\\StartKelvora12\\Base1");
        }
        Form1->N25->trigger();
        QCOMPARE(FormBase->windowTitle(), caption);
        QVERIFY(FormBase->isVisible());
        FormBase->hide();
        // Without this blanking, the caption left by the menu command would satisfy the second
        // comparison even if the button set nothing.
        FormBase->SetCaption(QString());
        Form1->findChild<QToolButton*>("ToolButton23")->click();
        QCOMPARE(FormBase->windowTitle(), caption);
    }

    void connectionButtonEmptiesTheDialogFirst()
    {
        GlobalObjectsFixture objects;
        // Stale values go into every field first, so that finding them empty proves the click
        // cleared them.
        AddBaseForm->BaseName = "Old";
        AddBaseForm->Edit1->setText("Old");
        AddBaseForm->Edit2->setText("/x/Old.mdb");
        AddBaseForm->Edit3->setText("/x/New");
        Form1->findChild<QToolButton*>("ToolButton27")->click();
        QVERIFY(AddBaseForm->isVisible());
        QVERIFY(AddBaseForm->BaseName.isEmpty());
        QVERIFY(AddBaseForm->Edit1->text().isEmpty() && AddBaseForm->Edit2->text().isEmpty()
                && AddBaseForm->Edit3->text().isEmpty());
        AddBaseForm->Button1->click();
        QVERIFY(!AddBaseForm->isVisible());
    }
};

QTEST_MAIN(TestServiceCommands)
#include "tst_ServiceCommands.moc"
