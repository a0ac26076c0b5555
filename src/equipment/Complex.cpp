#include "equipment/Complex.h"

TComplexForm* ComplexForm = nullptr;

TComplexForm::TComplexForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("ComplexForm"));
}
