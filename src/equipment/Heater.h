#pragma once
#include "platform/Forms.h"

class THeaterForm : public TForm {
    Q_OBJECT
public:
    explicit THeaterForm(QWidget* owner = nullptr);
};

extern THeaterForm* HeaterForm;
