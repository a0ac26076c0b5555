#include "coefficients/KiBase.h"

TKiBaseForm* KiBaseForm = nullptr;

TKiBaseForm::TKiBaseForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("KiBaseForm"));
}
