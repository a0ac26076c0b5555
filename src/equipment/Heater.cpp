#include "equipment/Heater.h"

THeaterForm* HeaterForm = nullptr;

THeaterForm::THeaterForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("HeaterForm"));
}
