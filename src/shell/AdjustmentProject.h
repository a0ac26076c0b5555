#pragma once
#include "platform/Forms.h"

class TAdjustmentProjectForm : public TForm {
    Q_OBJECT
public:
    explicit TAdjustmentProjectForm(QWidget* owner = nullptr);
};

extern TAdjustmentProjectForm* AdjustmentProjectForm;
