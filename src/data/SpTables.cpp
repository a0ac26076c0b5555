// The SP 31-110-2003 tables: category captions and files, key ladders,
// loading a table and finding a key, and the group parameters they give a
// project row.
#include "data/SpTables.h"

#include "data/BaseData.h"
#include "platform/AppPaths.h"
#include "platform/ClientDataSet.h"
#include "platform/Exceptions.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

TSpTables* SpTables = nullptr;

namespace {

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

template <std::size_t N>
QStringList CaptionsOf(const Category (&categories)[N])
{
    QStringList list;
    for (const Category& c : categories)
        list << QString::fromUtf16(c.caption);
    return list;
}

QString TableFileOf(const QString& category)
{
    for (const Category& c : kLighting)
        if (category == QStringView(c.caption))
            return QString::fromUtf16(c.file);
    for (const Category& c : kPowerEquipment)
        if (category == QStringView(c.caption))
            return QString::fromUtf16(c.file);
    return QString();
}

// Key ladders. A power ladder rounds every value into its range; a count
// ladder marked `onlyListed` knows only its few small keys and leaves other
// counts as they are.
struct Ladder {
    std::vector<QString> files;
    std::vector<int> keys;
    bool onlyListed = false;
};

const std::vector<Ladder>& PowerLadders()
{
    static const std::vector<Ladder> ladders = {
        {{"\\Lighting_1.xml", "\\Lighting_2.xml", "\\Lighting_3.xml", "\\Lighting_4.xml", "\\Lighting_5.xml",
          "\\Lighting_6.xml", "\\Lighting_7.xml"},
         {5, 10, 15, 25, 50, 100, 200, 400, 500}},
        {{"\\Lighting_7k.xml"}, {5, 10, 15, 25, 50, 100, 200}},
        {{"\\Lighting_7kpk.xml"}, {14, 20, 30, 40, 50, 60, 70}},
        {{"\\WallPlug.xml"}, {10, 20, 50, 100, 200, 400, 600, 650}},
    };
    return ladders;
}

const std::vector<Ladder>& CountLadders()
{
    static const std::vector<Ladder> ladders = {
        {{"\\PowerEquipment_1.xml"}, {1, 2, 3, 5, 8, 10, 15, 20, 30, 60, 100, 125}},
        // The motors-over-30-kW column of the same table takes the same ladder:
        // its file holds the table's columns only, and an unrounded count
        // between two columns would miss it.
        {{"\\PowerEquipment_2.xml", "\\PowerEquipment_5.xml", "\\PowerEquipment_10.xml",
          "\\PowerEquipment_4_100.xml", "\\PowerEquipment_4_100_30.xml", "\\PowerEquipment_4_84.xml",
          "\\PowerEquipment_4_74.xml", "\\PowerEquipment_4_49.xml", "\\PowerEquipment_4_24.xml"},
         {1, 2, 3, 5, 8, 10, 15, 20, 30, 50, 100, 200}},
        {{"\\PowerEquipment_3_xv.xml", "\\PowerEquipment_3_gv.xml"}, {1, 2, 3}, true},
        {{"\\PowerEquipment_6_L_1_12.xml", "\\PowerEquipment_6_L_12_Next.xml"}, {1, 2, 3, 4, 5, 6, 10, 20, 25}},
        {{"\\PowerEquipment_7.xml", "\\PowerEquipment_8.xml", "\\PowerEquipment_9.xml", "\\PowerEquipment_11.xml",
          "\\PowerEquipment_12.xml", "\\PowerEquipment_13.xml", "\\PowerEquipment_14.xml",
          "\\PowerEquipment_15.xml", "\\PowerEquipment_16.xml", "\\PowerEquipment_17.xml"},
         {1, 3, 5}},
        {{"\\SanitaryKc.xml"}, {2, 3, 5, 8, 15, 20, 30, 50, 100, 200}},
    };
    return ladders;
}

// File names match exactly, leading backslash and letter case included.
const Ladder* LadderOf(const std::vector<Ladder>& ladders, const QString& fileName)
{
    for (const Ladder& l : ladders)
        if (std::find(l.files.begin(), l.files.end(), fileName) != l.files.end())
            return &l;
    return nullptr;
}

// The group's row takes every value, the row of the feeder it hangs on all
// but the cos (`cosField`): the line's cos is the one the group's load
// gives it.
void StoreGroupParams(TDataSet& table, const std::vector<std::pair<QString, QVariant>>& values,
                      const QString& cosField)
{
    const QVariant feeder = table.FieldByName(QStringLiteral("idConnectionToFider"))->Value();
    auto write = [&](bool line) {
        table.Edit();
        for (const auto& [field, value] : values)
            if (!line || field != cosField)
                table.FieldByName(field)->SetValue(value);
        table.Post();
    };
    write(false);
    table.SetIndexFieldNames(QStringLiteral("id"));
    if (!feeder.isNull() && table.FindKey({feeder}))
        write(true);
}

}  // namespace

TSpTables::TSpTables(QObject* datasetOwner) : DatasetOwner(datasetOwner)
{
    // The program's object is the first; another one made while it lives
    // neither takes its place nor clears it.
    if (!SpTables)
        SpTables = this;
    SpClient = new TClientDataSet(datasetOwner, QStringLiteral("SpClient"));
}

TSpTables::~TSpTables()
{
    if (SpTables == this)
        SpTables = nullptr;
    if (!DatasetOwner)
        delete SpClient;
}

QString TSpTables::GetSpTableDir()
{
    const QString program = AppPaths::ProgramFolder();
    QDir::setCurrent(program);
    return program + QStringLiteral("Data/Sp");
}

QString TSpTables::GetSpTableFile(const QString& category) const
{
    return TableFileOf(category);
}

namespace {
template <std::size_t N>
QString CaptionOfFile(const Category (&categories)[N], const QString& fileName)
{
    for (const Category& c : categories)
        if (fileName == QStringView(c.file))
            return QString::fromUtf16(c.caption);
    return QString();
}
}  // namespace

QString TSpTables::LightingCategoryOf(const QString& fileName) { return CaptionOfFile(kLighting, fileName); }

QString TSpTables::PowerEquipmentCategoryOf(const QString& fileName)
{
    return CaptionOfFile(kPowerEquipment, fileName);
}

bool TSpTables::IsSpTableName(const QString& name)
{
    if (name.isEmpty() || name == QStringLiteral("None"))
        return false;
    const QString bare = name.startsWith('\\') ? name.mid(1) : name;
    return !bare.isEmpty() && !bare.contains('\\') && !bare.contains('/') && !bare.contains(QStringLiteral(".."))
           && bare != QStringLiteral(".");
}

void TSpTables::OpenSpTable(TClientDataSet* dataset, const QString& fileName, const QString& folder,
                                   const QString& keyFields)
{
    dataset->ReadOnly = true;
    dataset->Close();
    if (!IsSpTableName(fileName)) {
        // Opens nothing: an empty table in which every key is missing.
        QList<TFieldDef> defs;
        for (const QString& field : keyFields.split(';', Qt::SkipEmptyParts))
            defs << TFieldDef{field.trimmed(), TFieldType::ftFloat, 0, false};
        dataset->FileName.clear();
        dataset->SetFieldDefs(defs);
        dataset->SetIndexFieldNames(keyFields);
        dataset->CreateDataSet();
        return;
    }
    // Stored names use the backslash of the original platform.
    QString path = folder + fileName;
    path.replace('\\', '/');
    dataset->SetIndexFieldNames(keyFields);
    dataset->FileName = path;
    dataset->LoadFromFile(path);
}

double TSpTables::RoundPowerToTableKey(const QString& fileName, double value) const
{
    const Ladder* ladder = LadderOf(PowerLadders(), fileName);
    // A power that is no number stays so: it must miss the table, not take its last key.
    if (!ladder || std::isnan(value))
        return value;
    for (const int key : ladder->keys)
        if (value <= key)
            return key;
    return ladder->keys.back();
}

int TSpTables::RoundCountToTableKey(int count, const QString& fileName) const
{
    const Ladder* ladder = LadderOf(CountLadders(), fileName);
    if (!ladder || count <= 0)
        return count;
    if (ladder->onlyListed)
        return count;  // its keys are counts themselves; any other count misses the table
    for (const int key : ladder->keys)
        if (count <= key)
            return key;
    return ladder->keys.back();
}

bool TSpTables::FindSpTableKey(TClientDataSet* dataset, double key)
{
    if (std::isnan(key))
        return false;
    if (dataset->FindKey({key}))
        return true;
    // The tables hold a dozen rows at most: one walk in key order.
    TField* field = dataset->Fields(0);
    const QString keyField = dataset->IndexFieldNames().section(';', 0, 0);
    if (!keyField.isEmpty())
        field = dataset->FieldByName(keyField);
    QVariant lower;
    for (dataset->First(); !dataset->Eof(); dataset->Next()) {
        if (field->IsNull())
            continue;
        const double k = field->AsFloat();
        if (k > key)
            break;
        lower = k;
    }
    return lower.isValid() && dataset->FindKey({lower});
}

namespace {
TDataSet& ProjectElementTable()
{
    if (!BaseData || !BaseData->BDEClient)
        throw EDatabaseError(QStringLiteral("Таблица элементов проекта не создана."));
    return *BaseData->BDEClient;
}
}  // namespace

void TSpTables::SetRtmGroupParams(double cos, double ku)
{
    SetRtmGroupParams(ProjectElementTable(), cos, ku);
}

void TSpTables::SetSpGroupParams(const QString& category, double cos)
{
    SetSpGroupParams(ProjectElementTable(), category, cos);
}

void TSpTables::SetRtmGroupParams(TDataSet& projectTable, double cos, double ku)
{
    if (ku == 0)
        ku = 1;
    StoreGroupParams(projectTable, {{QStringLiteral("Ku"), ku}, {QStringLiteral("RtmCos"), cos}}, QStringLiteral("RtmCos"));
}

void TSpTables::SetSpGroupParams(TDataSet& projectTable, const QString& category, double cos)
{
    const QString file = TableFileOf(category);
    StoreGroupParams(projectTable, {{QStringLiteral("SpName"), category},
                                    {QStringLiteral("SpTableName"), file},
                                    {QStringLiteral("SpCos"), file.isEmpty() ? 1.0 : cos}},
                     QStringLiteral("SpCos"));
}

QString TSpTables::CategoryTableFile(const QString& category) { return TableFileOf(category); }

namespace {
QString tableFileAt(const QStringList& captions, int index)
{
    return index >= 0 && index < captions.size() ? TSpTables::CategoryTableFile(captions[index]) : QString();
}
}  // namespace

QString TSpTables::LightingTableFile(int index) { return tableFileAt(LightingCategories(), index); }

QString TSpTables::PowerTableFile(int index) { return tableFileAt(PowerEquipmentCategories(), index); }

const QStringList& TSpTables::LightingCategories()
{
    static const QStringList captions = CaptionsOf(kLighting);
    return captions;
}

const QStringList& TSpTables::PowerEquipmentCategories()
{
    static const QStringList captions = CaptionsOf(kPowerEquipment);
    return captions;
}
