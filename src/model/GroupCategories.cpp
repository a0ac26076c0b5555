/*
 * Forwards both lookups to the SP tables' category list; only the lighting one replaces an empty
 * answer, with "None".
 */
#include "model/GroupCategories.h"

#include "data/SpTables.h"

QString GroupCategories::LightingCaption(const QString& tableName)
{
    const QString caption = TSpTables::LightingCategoryOf(tableName);
    return caption.isEmpty() ? QStringLiteral("None") : caption;
}

QString GroupCategories::PowerCaption(const QString& tableName) { return TSpTables::PowerEquipmentCategoryOf(tableName); }
