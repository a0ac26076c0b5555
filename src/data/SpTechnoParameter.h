#pragma once
#include "platform/Forms.h"

class TSpTechnoParameterForm : public TForm {
    Q_OBJECT
public:
    explicit TSpTechnoParameterForm(QWidget* owner = nullptr);

    // The dialog was closed with an accepted "OK".
    bool Confirmed = false;
};

extern TSpTechnoParameterForm* SpTechnoParameterForm;
