#include "coefficients/KcBase.h"

TKcBaseForm* KcBaseForm = nullptr;

TKcBaseForm::TKcBaseForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("KcBaseForm"));
}
