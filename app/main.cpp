#include "GlobalObjects.h"

#include "widgets/ComboPopups.h"
#include "widgets/Dialogs.h"
#include "platform/DataSet.h"
#include "platform/HugePageHeap.h"
#include "platform/Translation.h"
#include "shell/Load.h"
#include "shell/MainForm.h"

#include <QApplication>

#include <exception>

namespace {

const QString kTitle = QStringLiteral("Kelvora");

// The application's exception display, called from a catch block: the
// message of the exception being handled as it stands. The program's own
// exceptions carry their message as what() too.
void ShowCurrentException()
{
    QString message;
    try {
        throw;
    } catch (const std::exception& error) {
        message = QString::fromUtf8(error.what());
    } catch (...) {
    }
    Dialogs::MessageBox(message, kTitle, Dialogs::mbOK, Dialogs::mtError);
}

// An exception that escapes an event handler is shown, and the program goes on.
class TApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* e) override
    {
        try {
            return QApplication::notify(receiver, e);
        } catch (...) {
            ShowCurrentException();
        }
        return false;
    }
};

// Only the main window ends the program when it closes; the other windows
// (About, progress, help) stay until then and never keep it alive.
void LetOnlyMainWindowQuit()
{
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows)
        window->setAttribute(Qt::WA_QuitOnClose, window == Form1);
}

}  // namespace

int main(int argc, char** argv)
{
    HugePageHeap::StartWithHugePages(argv);
    TApplication app(argc, argv);
    UseProgramLocale();
    Translation::InstallQtTranslation();
    ComboPopups::Install();
    try {
        LogoForm = new TLogoForm(nullptr);
        LogoForm->show();
        LogoForm->repaint();
        QApplication::processEvents();

        QApplication::setApplicationName(kTitle);
        CreateGlobalObjects();
        LetOnlyMainWindowQuit();

        LogoForm->hide();
        LogoForm->close();

        Form1->show();
        QApplication::exec();
    } catch (...) {
        if (LogoForm)
            LogoForm->hide();
        ShowCurrentException();
    }
    DestroyGlobalObjects();
    delete LogoForm;
    LogoForm = nullptr;
    return 0;
}
