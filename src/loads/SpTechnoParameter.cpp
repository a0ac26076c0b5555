/*
 * Offers the power equipment categories but keeps no result of its own.
 */
#include "loads/SpTechnoParameter.h"

#include "loads/SpParameter.h"

TSpTechnoParameterForm* SpTechnoParameterForm = nullptr;

TSpTechnoParameterForm::TSpTechnoParameterForm(QWidget* owner)
    : TSpGroupDialog(owner, QStringLiteral("Групповые характеристики ТО (СП-31-110)"),
                     TSpParameterForm::PowerEquipmentCategories())
{
    setObjectName(QStringLiteral("SpTechnoParameterForm"));
}

void TSpTechnoParameterForm::StoreAccepted(const QString& category, double cos)
{
    // SpParameterForm must already exist here; a lighting pair accepted earlier is overwritten.
    SpParameterForm->GroupCategory = category;
    SpParameterForm->GroupCos = cos;
}
