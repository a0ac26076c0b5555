#include "loads/RedactionSpGroup.h"

TRedactionSpGroupForm* RedactionSpGroupForm = nullptr;

TRedactionSpGroupForm::TRedactionSpGroupForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("RedactionSpGroupForm"));
}
