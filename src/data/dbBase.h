#pragma once
#include "platform/Forms.h"

class TFormBase : public TForm {
    Q_OBJECT
public:
    explicit TFormBase(QWidget* owner = nullptr);
};

extern TFormBase* FormBase;
