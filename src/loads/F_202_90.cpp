#include "loads/F_202_90.h"

TF20290Form* F20290Form = nullptr;

TF20290Form::TF20290Form(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("F20290Form"));
}
