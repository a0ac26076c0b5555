#pragma once
#include "platform/Forms.h"

class TSpTechnoParameterForm : public TForm {
    Q_OBJECT
public:
    explicit TSpTechnoParameterForm(QWidget* owner = nullptr);
};

extern TSpTechnoParameterForm* SpTechnoParameterForm;
