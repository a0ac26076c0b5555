#include "coefficients/RedactionHouse.h"

TRedactionHouseForm* RedactionHouseForm = nullptr;

TRedactionHouseForm::TRedactionHouseForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("RedactionHouseForm"));
}
