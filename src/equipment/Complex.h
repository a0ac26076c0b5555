#pragma once
#include "platform/Forms.h"

class TComplexForm : public TForm {
    Q_OBJECT
public:
    explicit TComplexForm(QWidget* owner = nullptr);
};

extern TComplexForm* ComplexForm;
