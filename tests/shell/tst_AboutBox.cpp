// The About window of the shell.
#include "shell/About.h"

#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QtTest>

// Takes the mail requests the About window sends to the system.
class MailRequests : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

namespace {
// Points mail links at a handler object while it lives.
struct MailHandler {
    MailHandler(QObject* receiver, const char* method)
    {
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), receiver, method);
    }
    ~MailHandler() { QDesktopServices::unsetUrlHandler(QStringLiteral("mailto")); }
};

QColor linkColour(const TAboutBox& box)
{
    return box.Label1->palette().color(QPalette::WindowText);
}
const QColor kGreen(0, 0x80, 0);
const QColor kRed(0xFF, 0, 0);
}  // namespace

class TestAboutBox : public QObject {
    Q_OBJECT
private slots:
    // Each click on the contact sends one mail request; the window stays.
    void contactLinkSendsAMailRequestPerClick()
    {
        MailRequests mail;
        MailHandler handler(&mail, "open");
        TAboutBox box;
        box.show();
        QCOMPARE(linkColour(box), kGreen);
        QTest::mouseClick(box.Label1, Qt::LeftButton);
        QTest::mouseClick(box.Label1, Qt::LeftButton);
        const QUrl expected(QStringLiteral("mailto:") + TAboutBox::ContactAddress);
        QCOMPARE(mail.urls, (QList<QUrl>{expected, expected}));
        QVERIFY(box.isVisible());
        QCOMPARE(linkColour(box), kRed);
        box.OKButton->click();
        QVERIFY(!box.isVisible());
        QCOMPARE(linkColour(box), kGreen);
    }

    // A request nobody can serve is ignored and the window stays open.
    void failingMailRequestIsIgnored()
    {
        MailRequests refusing;  // a handler object without the slot: the request fails
        MailHandler handler(&refusing, "missingSlot");
        TAboutBox box;
        box.show();
        box.Label1Click();
        QVERIFY(box.isVisible());
    }

    void linkTurnsRedUnderThePointer()
    {
        TAboutBox box;
        box.show();
        QTest::mouseMove(box.Label1, QPoint(5, 5));
        QTRY_COMPARE(linkColour(box), kRed);
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(box.Label1, &leave);
        QCOMPARE(linkColour(box), kGreen);
    }

    void aboutWindowAsDefined()
    {
        TAboutBox box;
        QVERIFY(!box.isVisible());
        QCOMPARE(box.windowTitle(), QStringLiteral("О программе"));
        QCOMPARE(box.size(), QSize(409, 217));
        QVERIFY(box.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(box.ProductName->text(), QStringLiteral("Kelvora"));
        QCOMPARE(box.Version->text(), QStringLiteral("Версия 1.2.0.5 2012"));
        QCOMPARE(box.Label1->text(), TAboutBox::ContactAddress);
        QVERIFY(box.Label1->font().underline());
        QCOMPARE(box.Label1->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(box.OKButton->isDefault());
        QVERIFY(!box.ProgramIcon->pixmap().isNull());
    }
};

QTEST_MAIN(TestAboutBox)
#include "tst_AboutBox.moc"
