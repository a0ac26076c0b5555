#include "equipment/MasterEquipment.h"

TAMasterEquipment* AMasterEquipment = nullptr;

TAMasterEquipment::TAMasterEquipment(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("AMasterEquipment"));
}
