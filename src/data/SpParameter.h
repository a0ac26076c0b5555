/*
 * Declares a form type and a shared pointer variable for it.
 */
#pragma once
#include "platform/Forms.h"

class TSpParameterForm : public TForm {
    Q_OBJECT
public:
    explicit TSpParameterForm(QWidget* owner = nullptr);
};

extern TSpParameterForm* SpParameterForm;
