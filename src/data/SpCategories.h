#pragma once
#include <QString>
#include <QStringList>

// The SP 31-110-2003 consumer categories and the table file of each: nine
// lighting categories (buildings), then seventeen power-equipment
// categories. Captions and file names match exactly. The group dialogs,
// the equipment wizard and the groups' rows all name categories by these.
class TSpCategories {
public:
    // The captions in the order the dialogs offer them.
    static const QStringList& LightingCategories();
    static const QStringList& PowerEquipmentCategories();
    // The table file of a category caption ("\Lighting_1.xml" and the like);
    // empty for a text that is no category.
    static QString CategoryTableFile(const QString& category);
    // The category caption of a lighting or a power-equipment table file;
    // empty for a file that is none of them.
    static QString LightingCategoryOf(const QString& fileName);
    static QString PowerEquipmentCategoryOf(const QString& fileName);

    // As a lighting group's row names its building category: "None" for a
    // file that is no lighting table.
    static QString GetLightingCategoryCaption(const QString& tableName);
    // As a technological group's row names its consumer category: empty for
    // a file that is no power-equipment table.
    static QString GetPowerCategoryCaption(const QString& tableName);
};
