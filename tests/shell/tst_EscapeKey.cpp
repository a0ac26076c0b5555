// Esc in every window of the program: a dialog is left as its Cancel (or,
// without one, its title bar's close) leaves it; the windows that are no
// dialog stay.
#include "widgets/Dialogs.h"
#include "widgets/Forms.h"
#include "support/GlobalObjectsFixture.h"

#include <QApplication>
#include <QtTest>

#include <memory>

namespace {

// The windows Esc must not close: the main window and what shows in it or
// beside it for the whole session.
const QStringList kStaying = {"Form1", "Form2", "ProjectBS", "DrawingShield", "LogoForm", "ProgressForm"};

QList<TForm*> topLevelForms()
{
    QList<TForm*> forms;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<TForm*>(widget))
            forms << form;
    return forms;
}

}  // namespace

class TestEscapeKey : public QObject {
    Q_OBJECT
    std::unique_ptr<GlobalObjectsFixture> objects_;

private slots:
    void initTestCase()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        objects_ = std::make_unique<GlobalObjectsFixture>();
    }
    void cleanupTestCase() { objects_.reset(); }

    // Fault guarded: Esc did nothing in «База данных ( щиты)», the
    // technological editor, «Настройка проекта», the set-up wizard, the
    // structure editor and «Нормативная база данных».
    void escapeLeavesEveryDialog_data()
    {
        QTest::addColumn<QString>("window");
        for (TForm* form : topLevelForms())
            QTest::newRow(qPrintable(form->objectName())) << form->objectName();
    }
    void escapeLeavesEveryDialog()
    {
        QFETCH(QString, window);
        // A panel the main window has taken in since (the project tree) is
        // found among all widgets; it is no window and stays too.
        TForm* form = nullptr;
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* f = qobject_cast<TForm*>(widget); f && f->objectName() == window)
                form = f;
        QVERIFY(form);
        Dialogs::Script script;
        form->window()->show();
        form->show();
        QVERIFY(form->isVisible());
        QTest::keyClick(form, Qt::Key_Escape);
        const bool stays = kStaying.contains(window) || !form->isWindow();
        QCOMPARE(form->isVisible(), stays);
        QCOMPARE(script.Asked().size(), 0);
        form->window()->hide();
    }
};

QTEST_MAIN(TestEscapeKey)
#include "tst_EscapeKey.moc"
