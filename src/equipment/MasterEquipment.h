#pragma once
#include "platform/Forms.h"

class TAMasterEquipment : public TForm {
    Q_OBJECT
public:
    explicit TAMasterEquipment(QWidget* owner = nullptr);

    // Shows the equipment installation wizard modally for the selected
    // switchboard node of the project tree.
    void ShowWizard();

    // The SP table file of the lighting category (0 … 8) or power-equipment
    // category (0 … 16) at that index of the category lists of
    // TSpParameterForm; the empty text for any other index.
    static QString GetLightingTableFile(int index);
    static QString GetPowerTableFile(int index);
};

extern TAMasterEquipment* AMasterEquipment;
