#include "boards/Shields.h"

TShieldsForm* ShieldsForm = nullptr;

TShieldsForm::TShieldsForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("ShieldsForm"));
}
