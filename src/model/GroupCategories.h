#pragma once
#include <QString>

// The SP 31-110-2003 category a group's row names (SpName) for its table
// file, as the SP tables' category list gives it; the equipment wizard's
// statics of the same meaning (TAMasterEquipment::GetLightingCategoryCaption,
// GetPowerCategoryCaption) forward here.
namespace GroupCategories {
// A lighting group's building category; "None" for a file that is no lighting table.
QString LightingCaption(const QString& tableName);
// A technological group's consumer category; empty for a file that is no
// power-equipment table.
QString PowerCaption(const QString& tableName);
}  // namespace GroupCategories
