#pragma once
#include "platform/Forms.h"

class TAdjustmentParameter : public TForm {
    Q_OBJECT
public:
    explicit TAdjustmentParameter(QWidget* owner = nullptr);
};

extern TAdjustmentParameter* AdjustmentParameter;
