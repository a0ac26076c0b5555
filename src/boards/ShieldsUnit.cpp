#include "boards/ShieldsUnit.h"

TAShieldsUnitForm* AShieldsUnitForm = nullptr;

TAShieldsUnitForm::TAShieldsUnitForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("AShieldsUnitForm"));
}
