#pragma once
#include "platform/Forms.h"

class TAShieldsUnitForm : public TForm {
    Q_OBJECT
public:
    explicit TAShieldsUnitForm(QWidget* owner = nullptr);
};

extern TAShieldsUnitForm* AShieldsUnitForm;
