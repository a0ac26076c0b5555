#pragma once
#include "platform/Forms.h"

class TAMasterEquipment : public TForm {
    Q_OBJECT
public:
    explicit TAMasterEquipment(QWidget* owner = nullptr);

    // Shows the equipment installation wizard modally for the selected
    // switchboard node of the project tree.
    void ShowWizard();
};

extern TAMasterEquipment* AMasterEquipment;
