/*
 * Translates between category captions and coefficient-table file names in both directions by
 * walking two constant arrays, the only data kept here. Caption to file searches both arrays,
 * lighting first; file to caption searches just the array that the called method stands for.
 * Comparisons are exact, so letter case, spaces and the leading backslash all count, and a miss
 * gives an empty string instead of an error. The caption lists come from the same arrays, so any
 * caption taken from a list finds its file.
 */
#include "data/SpCategories.h"

#include <cstddef>

namespace {

// Both pointers refer to null-terminated UTF-16 literals: nothing has to be freed, and the length
// is found from the terminator.
struct Category {
    const char16_t* caption;
    const char16_t* file;
};

// Category captions of the dialogs and the coefficient editor, and the
// table of each: nine lighting categories, then seventeen power-equipment
// categories. No caption leads to "\PowerEquipment_14.xml" or to the "_4_"
// tables; the building loads open those by name.
const Category kLighting[] = {
    {u"Общежитии коридорного типа", u"\\Lighting_7k.xml"},
    {u"Квартиры повышенной комфортности", u"\\Lighting_7kpk.xml"},
    {u"Гостиницы, спальные корпуса и административные помещения санаториев, домов отдыха, пансионатов, "
     u"турбаз, оздоровительных лагерей",
     u"\\Lighting_1.xml"},
    {u"Предприятия общественного питания, детские ясли-сады, учебно-производственные мастерские "
     u"профтехучилищ",
     u"\\Lighting_2.xml"},
    {u"Организации и учреждения управления, учреждения финансирования, кредитования и государственного "
     u"страхования, общеобразовательные школы, специальные учебные заведения, учебные здания "
     u"профтехучилищ, предприятия бытового обслуживания, торговли, парикмахерские",
     u"\\Lighting_3.xml"},
    {u"Проектные, конструкторские организации, научно-исследовательские институты", u"\\Lighting_4.xml"},
    {u"Актовые залы, конференц-залы (освещение зала и президиума), спортзалы", u"\\Lighting_5.xml"},
    {u"Клубы и дома культуры", u"\\Lighting_6.xml"},
    {u"Кинотеатры", u"\\Lighting_7.xml"},
};

// A new row here reaches the caption list and both lookups at once. Row order is list order, and a
// caption must stay unique across both arrays because the caption search stops at its first match.
const Category kPowerEquipment[] = {
    {u"Технологического оборудования предприятий общественного питания, пищеблоков в общественных зданиях",
     u"\\PowerEquipment_1.xml"},
    {u"Механического оборудования предприятий общественного питания, пищеблоков общественных зданий "
     u"другого назначения, предприятий торговли",
     u"\\PowerEquipment_2.xml"},
    {u"Посудомоечных машин (холодного водоснабжения)", u"\\PowerEquipment_3_xv.xml"},
    {u"Посудомоечных машин (горячего водоснабжения)", u"\\PowerEquipment_3_gv.xml"},
    {u"Сантехнического и холодильного оборудования, холодильных установок систем кондиционирования воздуха",
     u"\\PowerEquipment_5.xml"},
    {u"Пассажирских и грузовых лифтов (до 12 этажей), транспортеров", u"\\PowerEquipment_6_L_1_12.xml"},
    {u"Пассажирских и грузовых лифтов (12 и свыше этажей), транспортеров", u"\\PowerEquipment_6_L_12_Next.xml"},
    {u"Кинотехнологического оборудования", u"\\PowerEquipment_7.xml"},
    {u"Электроприводы сценических механизмов", u"\\PowerEquipment_8.xml"},
    {u"Вычислительных машин (без технологического кондиционирования)", u"\\PowerEquipment_9.xml"},
    {u"Технологического кондиционирования вычислительных машин", u"\\PowerEquipment_10.xml"},
    {u"Металлообрабатывающих и деревообрабатывающих станков в мастерских", u"\\PowerEquipment_11.xml"},
    {u"Множительной техники, фотолабораторий", u"\\PowerEquipment_12.xml"},
    {u"Лабораторного и учебного оборудования общеобразовательных школ, профессионально-технических "
     u"училищ, средних специальных учебных заведений",
     u"\\PowerEquipment_13.xml"},
    {u"Технологического оборудования парикмахерских, ателье, мастерских, комбинатов бытового "
     u"обслуживания, предприятий торговли, медицинских кабинетов",
     u"\\PowerEquipment_15.xml"},
    {u"Технологического оборудования фабрик химчистки и прачечных", u"\\PowerEquipment_16.xml"},
    {u"Руко - и полотенцесушителей", u"\\PowerEquipment_17.xml"},
};

// N is deduced from the array argument, so the loop covers every row with no count to maintain: 9
// for kLighting, 17 for kPowerEquipment.
template <std::size_t N>
QStringList CaptionsOf(const Category (&categories)[N])
{
    QStringList list;
    for (const Category& c : categories)
        list << QString::fromUtf16(c.caption);
    return list;
}

// "Кинотеатры" matches the last lighting row and gives "\Lighting_7.xml"; a power-equipment
// caption falls through the first loop and is found in the second.
QString tableFileOf(const QString& category)
{
    for (const Category& c : kLighting)
        if (category == QStringView(c.caption))
            return QString::fromUtf16(c.file);
    for (const Category& c : kPowerEquipment)
        if (category == QStringView(c.caption))
            return QString::fromUtf16(c.file);
    return QString();
}

// The caller picks the array, so a file of the other kind counts as unknown:
// "\PowerEquipment_7.xml" looked up in kLighting gives an empty string.
template <std::size_t N>
QString CaptionOfFile(const Category (&categories)[N], const QString& fileName)
{
    for (const Category& c : categories)
        if (fileName == QStringView(c.file))
            return QString::fromUtf16(c.caption);
    return QString();
}

}  // namespace

const QStringList& TSpCategories::LightingCategories()
{
    // Built once, on the first call; the returned reference stays valid until the program's static
    // objects are destroyed.
    static const QStringList captions = CaptionsOf(kLighting);
    return captions;
}

const QStringList& TSpCategories::PowerEquipmentCategories()
{
    static const QStringList captions = CaptionsOf(kPowerEquipment);
    return captions;
}

QString TSpCategories::CategoryTableFile(const QString& category) { return tableFileOf(category); }

QString TSpCategories::LightingCategoryOf(const QString& fileName) { return CaptionOfFile(kLighting, fileName); }

QString TSpCategories::PowerEquipmentCategoryOf(const QString& fileName)
{
    return CaptionOfFile(kPowerEquipment, fileName);
}

QString TSpCategories::GetLightingCategoryCaption(const QString& tableName)
{
    const QString caption = LightingCategoryOf(tableName);
    // A power-equipment file also ends up as "None" here, since only the lighting array was
    // searched.
    return caption.isEmpty() ? QStringLiteral("None") : caption;
}

// Unlike the lighting counterpart, a miss is passed on as an empty string, with no "None" put in
// its place.
QString TSpCategories::GetPowerCategoryCaption(const QString& tableName) { return PowerEquipmentCategoryOf(tableName); }
