#pragma once
#include "platform/Forms.h"

class TEngineForm : public TForm {
    Q_OBJECT
public:
    explicit TEngineForm(QWidget* owner = nullptr);
};

extern TEngineForm* EngineForm;
