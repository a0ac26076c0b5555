#include "equipment/MasterEquipment.h"

#include "loads/SpParameter.h"

namespace {

// One list of categories and files: the one of TSpParameterForm.
QString tableFileAt(const QStringList& captions, int index)
{
    return index >= 0 && index < captions.size() ? TSpParameterForm::CategoryTableFile(captions[index]) : QString();
}

}  // namespace

QString TAMasterEquipment::GetLightingTableFile(int index)
{
    return tableFileAt(TSpParameterForm::LightingCategories(), index);
}

QString TAMasterEquipment::GetPowerTableFile(int index)
{
    return tableFileAt(TSpParameterForm::PowerEquipmentCategories(), index);
}
