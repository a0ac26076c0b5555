/*
 * Offers the lighting categories in the shared group dialog and keeps the accepted pair in its own
 * fields, where each acceptance overwrites the last.
 */
#include "loads/SpParameter.h"

TSpParameterForm* SpParameterForm = nullptr;

TSpParameterForm::TSpParameterForm(QWidget* owner)
    : TSpGroupDialog(owner, QStringLiteral("Групповые характеристики освещения (СП-31-110)"), LightingCategories()),
      TSpTables(this)
{
    setObjectName(QStringLiteral("SpParameterForm"));
}

void TSpParameterForm::StoreAccepted(const QString& category, double cos)
{
    GroupCategory = category;
    GroupCos = cos;
}
