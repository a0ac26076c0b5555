#include "equipment/Wire.h"

TWireForm* WireForm = nullptr;

TWireForm::TWireForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("WireForm"));
}
