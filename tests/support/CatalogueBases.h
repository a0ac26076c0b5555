#pragma once
// The bases of CatalogueFiles with the windows the catalogue operations
// reach (FormBase, ShieldsForm, PFider, Equipment); FormBase holds the
// project datasets. Link ${KELVORA_ALL_MODULES}.
#include "boards/Fider.h"
#include "boards/Shields.h"
#include "editing/EquipmentForm.h"
#include "normbase/dbBase.h"
#include "widgets/Dialogs.h"
#include "support/CatalogueFiles.h"
#include "support/ShellHosts.h"

#include <memory>

class CatalogueBases : public CatalogueFiles {
public:
    explicit CatalogueBases(const QString& normativeSource = QString()) : CatalogueFiles(normativeSource)
    {
        script_ = std::make_unique<Dialogs::Script>();
        // The windows below, and those the tests add, answer the model and the scheme.
        InstallShellHosts();
        FormBase = new TFormBase;
        OpenBases();
        ShieldsForm = new TShieldsForm;
        PFider = new TPFider;
        Equipment = new TEquipment;
    }
    ~CatalogueBases()
    {
        delete Equipment;
        Equipment = nullptr;
        delete PFider;
        PFider = nullptr;
        delete ShieldsForm;
        ShieldsForm = nullptr;
        CloseBases();
        delete FormBase;
        FormBase = nullptr;
    }

    // The dialog script of the fixture: answers for messages the test expects.
    Dialogs::Script& Dialog() { return *script_; }

private:
    std::unique_ptr<Dialogs::Script> script_;
};
