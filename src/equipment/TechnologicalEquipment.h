#pragma once
#include "platform/Forms.h"

class TATechnologicalEquipment : public TForm {
    Q_OBJECT
public:
    explicit TATechnologicalEquipment(QWidget* owner = nullptr);
};

extern TATechnologicalEquipment* ATechnologicalEquipment;
