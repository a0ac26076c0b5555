/*
 * Declares a form that adds just a constructor to TForm.
 */
#pragma once
#include "platform/Forms.h"

class TAddBaseForm : public TForm {
    Q_OBJECT
public:
    explicit TAddBaseForm(QWidget* owner = nullptr);
};

extern TAddBaseForm* AddBaseForm;
