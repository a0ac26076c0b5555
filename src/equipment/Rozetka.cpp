#include "equipment/Rozetka.h"

TRozetkaForm* RozetkaForm = nullptr;

TRozetkaForm::TRozetkaForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("RozetkaForm"));
}
