#pragma once
#include "platform/Forms.h"

class TSwitchForm : public TForm {
    Q_OBJECT
public:
    explicit TSwitchForm(QWidget* owner = nullptr);
};

extern TSwitchForm* SwitchForm;
