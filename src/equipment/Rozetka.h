#pragma once
#include "platform/Forms.h"

class TRozetkaForm : public TForm {
    Q_OBJECT
public:
    explicit TRozetkaForm(QWidget* owner = nullptr);
};

extern TRozetkaForm* RozetkaForm;
