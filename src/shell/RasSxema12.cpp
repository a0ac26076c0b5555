#include "shell/RasSxema12.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("Form2"));
}
