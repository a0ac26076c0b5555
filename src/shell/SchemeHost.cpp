// The scheme's host in the program: whether the scheme window shows and its
// showing, the print preview's closing, the main window's check of the
// project tree panel and the whole-scheme redraw, each read at the call and
// skipped while its window does not exist.
#include "shell/SchemeHost.h"

#include "boards/Shields.h"
#include "scheme/SchemePicture.h"
#include "shell/MainForm.h"
#include "shell/RasSxema12.h"
#include "shell/previewform.h"

#include <QAction>

namespace {

class TWindowsSchemeHost : public TSchemeHost {
public:
    bool SchemeShows() override { return Form2 != nullptr && Form2->isVisible(); }

    void ShowScheme() override
    {
        if (Form2 != nullptr)
            Form2->ShowInMainWindow();
    }

    void ClosePreview() override
    {
        if (Form3 != nullptr && Form3->isVisible())
            Form3->close();
    }

    void ProjectTreeClosed() override
    {
        if (Form1 != nullptr && Form1->N13 != nullptr)
            Form1->N13->setChecked(!Form1->N13->isChecked());
    }

    void RedrawScheme() override
    {
        if (ShieldsForm != nullptr)
            ShieldsForm->RedrawScheme(100, 5, QString());
    }
};

}  // namespace

void InstallSchemeHost()
{
    // Never freed: the drawing may ask while the windows are freed at exit.
    static TWindowsSchemeHost* const host = new TWindowsSchemeHost;
    SetSchemeHost(host);
}
