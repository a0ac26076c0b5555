/*
 * Creates a form whose only set-up is its object name.
 */
#include "data/AddBase.h"

TAddBaseForm* AddBaseForm = nullptr;

TAddBaseForm::TAddBaseForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("AddBaseForm"));
}
