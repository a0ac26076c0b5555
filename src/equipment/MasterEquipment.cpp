#include "equipment/MasterEquipment.h"

TAMasterEquipment* AMasterEquipment = nullptr;

TAMasterEquipment::TAMasterEquipment(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("AMasterEquipment"));
}

// Empty until the wizard is built.
void TAMasterEquipment::ShowWizard() {}
