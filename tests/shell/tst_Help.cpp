// The help viewer over the program's own pages in <program folder>/Help.
#include "widgets/Help.h"
#include "shell/MainForm.h"
#include "support/TestRuntime.h"

#include <QFile>
#include <QTextBrowser>
#include <QtTest>

class TestHelp : public QObject {
    Q_OBJECT
private slots:
    void pagesOpenByTopic_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("heading");
        QTest::newRow("help command topic") << "KLVA.chm::/Main.html" << "Main.html" << "Kelvora";
        QTest::newRow("F1: default page") << "KLVA.chm" << "Main.html" << "Kelvora";
        QTest::newRow("another page") << "KLVA.chm::/Projects.html" << "Projects.html" << "Проекты";
        // Guards against a topic naming a file outside the help folder.
        QTest::newRow("outside the folder") << "KLVA.chm::/../../../etc/passwd" << "Main.html" << "Kelvora";
    }
    void pagesOpenByTopic()
    {
        QFETCH(QString, target);
        QFETCH(QString, page);
        QFETCH(QString, heading);
        TestRuntime runtime;
        const Help::DisplayFunction display = Help::LoadDisplayEntry();
        QVERIFY(display);
        display(nullptr, target, Help::DisplayTopic, 0);
        QWidget* window = Help::Window();
        QVERIFY(window && window->isVisible());
        auto* browser = window->findChild<QTextBrowser*>(QStringLiteral("HelpBrowser"));
        QCOMPARE(browser->source(), QUrl::fromLocalFile(runtime.Path(QStringLiteral("Help/") + page)));
        QVERIFY2(browser->toPlainText().contains(heading), qPrintable(browser->toPlainText().left(200)));
        window->close();
    }

    // Fault guarded: Esc did nothing in the help window. It closes it, as
    // every window's cancel does, pressed in the page too.
    void escapeClosesTheWindow_data()
    {
        QTest::addColumn<bool>("inPage");
        QTest::newRow("on the window") << false;
        QTest::newRow("in the page") << true;
    }
    void escapeClosesTheWindow()
    {
        QFETCH(bool, inPage);
        TestRuntime runtime;
        const Help::DisplayFunction display = Help::LoadDisplayEntry();
        QVERIFY(display);
        display(nullptr, QStringLiteral("KLVA.chm"), Help::DisplayTopic, 0);
        QWidget* window = Help::Window();
        QVERIFY(window && window->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* browser = window->findChild<QTextBrowser*>(QStringLiteral("HelpBrowser"));
        QTest::keyClick(inPage ? static_cast<QWidget*>(browser) : window, Qt::Key_Escape);
        QVERIFY(!window->isVisible());
    }

    // Without the help pages there is no display function, and the main
    // window starts all the same.
    void missingPagesLeaveTheEntryEmpty()
    {
        TestRuntime runtime;
        QVERIFY(QFile::remove(runtime.Path(QStringLiteral("Help/Main.html"))));
        QVERIFY(!Help::LoadDisplayEntry());
        TForm1 form;
        QVERIFY(!form.HtmlHelpEntry);
    }
};

QTEST_MAIN(TestHelp)
#include "tst_Help.moc"
