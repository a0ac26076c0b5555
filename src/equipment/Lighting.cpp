#include "equipment/Lighting.h"

TLightingForm* LightingForm = nullptr;

TLightingForm::TLightingForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("LightingForm"));
}
