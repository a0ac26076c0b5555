#pragma once
#include "platform/Forms.h"

class TProgressForm : public TForm {
    Q_OBJECT
public:
    explicit TProgressForm(QWidget* owner = nullptr);
};

extern TProgressForm* ProgressForm;
