#pragma once
#include "platform/Forms.h"

class TEquipment : public TForm {
    Q_OBJECT
public:
    explicit TEquipment(QWidget* owner = nullptr);
};

extern TEquipment* Equipment;
