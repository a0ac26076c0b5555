#pragma once
#include "platform/Forms.h"

class TF20290Form : public TForm {
    Q_OBJECT
public:
    explicit TF20290Form(QWidget* owner = nullptr);
};

extern TF20290Form* F20290Form;
