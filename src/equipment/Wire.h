#pragma once
#include "platform/Forms.h"

class TWireForm : public TForm {
    Q_OBJECT
public:
    explicit TWireForm(QWidget* owner = nullptr);
};

extern TWireForm* WireForm;
