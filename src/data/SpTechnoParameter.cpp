#include "data/SpTechnoParameter.h"

TSpTechnoParameterForm* SpTechnoParameterForm = nullptr;

TSpTechnoParameterForm::TSpTechnoParameterForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("SpTechnoParameterForm"));
}
