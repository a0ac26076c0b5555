#pragma once
#include "platform/Forms.h"

class TAMasterShield : public TForm {
    Q_OBJECT
public:
    explicit TAMasterShield(QWidget* owner = nullptr);
};

extern TAMasterShield* AMasterShield;
