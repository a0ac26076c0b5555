#pragma once
#include "platform/Forms.h"

class TRedactionHouseForm : public TForm {
    Q_OBJECT
public:
    explicit TRedactionHouseForm(QWidget* owner = nullptr);
};

extern TRedactionHouseForm* RedactionHouseForm;
