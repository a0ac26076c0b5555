#pragma once
#include "platform/Forms.h"

class TAMasterEquipment : public TForm {
    Q_OBJECT
public:
    explicit TAMasterEquipment(QWidget* owner = nullptr);
};

extern TAMasterEquipment* AMasterEquipment;
