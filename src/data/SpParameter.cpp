/*
 * Constructs the form, handing its owner on and naming the object.
 */
#include "data/SpParameter.h"

TSpParameterForm* SpParameterForm = nullptr;

TSpParameterForm::TSpParameterForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("SpParameterForm"));
}
