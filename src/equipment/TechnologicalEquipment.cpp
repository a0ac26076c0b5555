#include "equipment/TechnologicalEquipment.h"

TATechnologicalEquipment* ATechnologicalEquipment = nullptr;

TATechnologicalEquipment::TATechnologicalEquipment(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("ATechnologicalEquipment"));
}
