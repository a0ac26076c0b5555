#include "equipment/MasterEquipment.h"

#include "data/SpParameter.h"

TAMasterEquipment* AMasterEquipment = nullptr;

TAMasterEquipment::TAMasterEquipment(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("AMasterEquipment"));
    TreeView1 = new TTreeView(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
}

// Empty until the wizard is built.
void TAMasterEquipment::ShowWizard() {}

QString TAMasterEquipment::GetLightingCategoryCaption(const QString& tableName)
{
    const QString caption = TSpParameterForm::LightingCategoryOf(tableName);
    return caption.isEmpty() ? QStringLiteral("None") : caption;
}

QString TAMasterEquipment::GetPowerCategoryCaption(const QString& tableName)
{
    return TSpParameterForm::PowerEquipmentCategoryOf(tableName);
}
