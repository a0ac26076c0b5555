#pragma once
#include "platform/Forms.h"

class TShieldsForm : public TForm {
    Q_OBJECT
public:
    explicit TShieldsForm(QWidget* owner = nullptr);
};

extern TShieldsForm* ShieldsForm;
