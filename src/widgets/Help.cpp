/*
 * Shows the program's own HTML help pages in one reusable window. LoadDisplayEntry hands out the
 * display function only if the default page exists when it is called. Each call of that function
 * then builds or reuses the window, turns the target into a file path and loads it into the
 * browser. The window sits in a static QPointer that Help::Window reads too, so both find null
 * again once it has been destroyed.
 */
#include "widgets/Help.h"

#include "platform/AppPaths.h"
#include "widgets/Forms.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

namespace {

const QString kDefaultPage = QStringLiteral("Main.html");

QPointer<QWidget>& helpWindow()
{
    static QPointer<QWidget> window;
    return window;
}

QTextBrowser* browserOf(QWidget* window)
{
    return window->findChild<QTextBrowser*>(QStringLiteral("HelpBrowser"));
}

QWidget* ensureWindow()
{
    QPointer<QWidget>& window = helpWindow();
    if (window)
        return window;
    // A window of the program's own: Esc closes it as every window's cancel does.
    window = new TForm(nullptr);
    window->setObjectName(QStringLiteral("HelpWindow"));
    window->setWindowTitle(QStringLiteral("Справка Kelvora"));
    // The help window never keeps the program alive after the main window closes.
    window->setAttribute(Qt::WA_QuitOnClose, false);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* browser = new QTextBrowser(window);
    browser->setObjectName(QStringLiteral("HelpBrowser"));
    browser->setOpenExternalLinks(true);
    layout->addWidget(browser);
    window->resize(760, 560);
    return window;
}

void display(QWidget* /*owner*/, const QString& target, int command, int /*data*/)
{
    if (command != Help::DisplayTopic)
        return;
    QWidget* window = ensureWindow();
    QTextBrowser* browser = browserOf(window);
    browser->setSearchPaths({Help::Folder()});
    browser->setSource(QUrl::fromLocalFile(Help::PageOf(target)));
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace

namespace Help {

QString Folder()
{
    return AppPaths::InProgramFolder(QStringLiteral("Help/"));
}

QString PageOf(const QString& target)
{
    // "KLVA.chm::/Main.html": the page follows the "::" of the target.
    QString page;
    const int at = target.indexOf(QStringLiteral("::"));
    if (at >= 0)
        page = target.mid(at + 2);
    // Backslashes are turned first, so that the loop below strips leading ones as well:
    // "\Main.html" becomes "Main.html".
    page.replace('\\', '/');
    while (page.startsWith('/'))
        page.remove(0, 1);
    if (page.isEmpty())
        page = kDefaultPage;
    const QString folder = QDir::cleanPath(Folder());
    const QString path = QDir::cleanPath(folder + '/' + page);
    // Both paths are cleaned before the comparison, so ".." is already resolved: "../x.html" lands
    // outside the folder and gives the default page. The added '/' keeps a neighbour such as
    // "Help2" from matching as a prefix.
    if (!path.startsWith(folder + '/'))
        return folder + '/' + kDefaultPage;
    return path;
}

DisplayFunction LoadDisplayEntry()
{
    if (!QFileInfo::exists(Folder() + kDefaultPage))
        return {};
    return display;
}

QWidget* Window()
{
    return helpWindow();
}

}  // namespace Help
