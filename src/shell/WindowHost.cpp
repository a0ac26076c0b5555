// The windows' host in the program: each request opens its window as the
// main window's own command does, and is skipped while that window does not
// exist.
#include "shell/WindowHost.h"

#include "coefficients/KiBase.h"
#include "equipment/MasterEquipment.h"
#include "loads/PeportCableJournal.h"
#include "loads/ReportSpecificationForm.h"
#include "widgets/Dialogs.h"
#include "widgets/WindowHost.h"

namespace {

class TProgramWindowHost : public TWindowHost {
public:
    void ShowKiBase() override
    {
        if (KiBaseForm != nullptr)
            Dialogs::ShowWindow(KiBaseForm);
    }

    void ShowEquipmentWizard() override
    {
        if (AMasterEquipment == nullptr)
            return;
        AMasterEquipment->ShowWizard();
        AMasterEquipment->resize(WizardSize());
    }

    void ShowCableJournal() override
    {
        if (ReportJournalForm != nullptr)
            ReportJournalForm->ShowJournal();
    }

    void ShowSpecification() override
    {
        if (ReportSpecificationForm != nullptr)
            ReportSpecificationForm->ShowSpecification();
    }
};

}  // namespace

void InstallWindowHost()
{
    // Never freed: a window may ask while the windows are freed at exit.
    static TProgramWindowHost* const host = new TProgramWindowHost;
    SetWindowHost(host);
}
