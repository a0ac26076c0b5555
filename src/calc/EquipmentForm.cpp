#include "calc/EquipmentForm.h"

TEquipment* Equipment = nullptr;

TEquipment::TEquipment(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("Equipment"));
}
