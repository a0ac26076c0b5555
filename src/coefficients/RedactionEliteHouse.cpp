#include "coefficients/RedactionEliteHouse.h"

TRedactionEliteHouseForm* RedactionEliteHouseForm = nullptr;

TRedactionEliteHouseForm::TRedactionEliteHouseForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("RedactionEliteHouseForm"));
}
