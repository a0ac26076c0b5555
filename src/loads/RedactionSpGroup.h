#pragma once
#include "platform/Forms.h"

class TRedactionSpGroupForm : public TForm {
    Q_OBJECT
public:
    explicit TRedactionSpGroupForm(QWidget* owner = nullptr);
};

extern TRedactionSpGroupForm* RedactionSpGroupForm;
