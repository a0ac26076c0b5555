#include "equipment/Engine.h"

TEngineForm* EngineForm = nullptr;

TEngineForm::TEngineForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("EngineForm"));
}
