#include "boards/Switch.h"

TSwitchForm* SwitchForm = nullptr;

TSwitchForm::TSwitchForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("SwitchForm"));
}
