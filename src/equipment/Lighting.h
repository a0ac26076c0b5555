#pragma once
#include "platform/Forms.h"

class TLightingForm : public TForm {
    Q_OBJECT
public:
    explicit TLightingForm(QWidget* owner = nullptr);
};

extern TLightingForm* LightingForm;
