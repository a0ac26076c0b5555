#pragma once
#include "platform/Forms.h"

class TRedactionEliteHouseForm : public TForm {
    Q_OBJECT
public:
    explicit TRedactionEliteHouseForm(QWidget* owner = nullptr);
};

extern TRedactionEliteHouseForm* RedactionEliteHouseForm;
