// The caption dictionaries: field names and table names of the equipment
// bases against the Russian captions the user sees. Captions travel out to
// the grids and trees and come back as keys, so both directions are fixed
// here, compared exactly and case-sensitively.
#include "data/BaseData.h"
#include "platform/Table.h"

#include <QHash>

namespace {

// Translates field and table names of the equipment bases into captions and back, through hash
// lookups built on first use from constant pair arrays. Each direction has its own lookup, and
// text without an entry comes back from it unchanged. FieldNameToCaption and CaptionToFieldName
// test the table-dependent cases first and fall through to the general dictionary last, so the
// order of their tests decides the answer. They read the table component for its table name alone
// and leave its record and index as they were. A caption added for one direction must also be
// recognised by the other.
struct NamePair {
    const char* name;
    const char* caption;
};

// Fields whose caption does not depend on the table, in dictionary order
// (`Scale`, `Mass` and `NominalPower` are captioned by table below).
const NamePair kFieldCaptions[] = {
    {"id", "Позиция"},
    {"Name", "Название"},
    {"Series", "Серия"},
    {"Climate", "Климатическое исполнение"},
    {"Description", "Описание"},
    {"markDescription", "Описание марки"},
    {"SpecDescription", "Описание в спецификации"},
    {"Note", "Примечание в спецификации"},
    {"NameNcu", "Нормативный документ"},
    {"Manufacturer", "Производитель"},
    {"Voltage", "Ном. напряжение, В"},
    {"NominalCurrent", "Ном. ток, А"},
    {"CurrentChoice", "Ток уставки, А"},
    {"DbPoleCountEnum", "Количество полюсов"},
    {"MultiplicityScale", "Дифференциальный ток, мА"},
    {"ScaleType", "Тип эл.маг. расцепителя"},
    {"UnlinkTime", "Время срабатывания эл.маг. расцепителя, сек"},
    {"ActiveResistance", "Активное сопротивление контактов, мОм"},
    {"InductiveResistance", "Реактивное сопротивление контактов, мОм"},
    {"MaxCommutation", "Мак. сечение кв.мм"},
    {"Code", "Код оборудования"},
    {"ClimateTable", "Климатическое исполнение"},
    {"SafeDegree", "Степень зашиты"},
    {"Degree", "Степень зашиты"},
    {"Height", "Высота, мм"},
    {"Width", "Ширина, мм"},
    {"Depth", "Глубина, мм"},
    {"LightLength", "Длина, мм"},
    {"StrikingKz", "Ударный ток к.з. главных шин, КА"},
    {"Inom", "Номинальный ток главных шин, А"},
    {"DbInom", "Номинальный ток, А"},
    {"PhaseCount", "Количество фаз"},
    {"StarterAndNominalCurrentRatio", "Кратность пуск. тока, Iп/Iн"},
    {"Efficiency", "КПД двитателя"},
    {"PowerCoef", "COSf"},
    {"NominalRotationFrequencyStr", "Частота вращения, об/мин"},
    {"SynchronouslRotationFrequency", "Синхронная частота вращения, об/мин"},
    {"PossibleLongCurrent", "Допустимый длит. ток, А"},
    {"CountAndSection", "Количество и сечение жил, кв.мм"},
    {"Diameter", "Диаметр кабеля, мм"},
    {"wireMark", "Марка"},
    {"AmountVeins", "Количество жил"},
    {"AmountVeinsPEN", "Количество тонких жил"},
    {"SectionVein", "Сечение основных жил, кв.мм"},
    {"SectionVeinPEN", "Сечение нулевой жилы, кв.мм"},
    {"IsolationThickness", "Толшина изоляции, мм"},
    {"markName", "Марка кабеля"},
    {"higherPermTemp", "Максимальная температура, С"},
    {"lowerPermTemp", "Минимальная температура, С"},
    {"WireArmor", "Бронированный"},
    {"isolationMaterialId", "Материал изоляции"},
    {"materialId", "Материал жил"},
    {"ActiveResistanceMain", "Активное сопротивление основных жил, мОм/м"},
    {"ReactiveResistanceMain", "Реактивное сопротивление основных жил, мОм/м"},
    {"ActiveResistancePEN", "Активное сопротивление нулевой (PEN) жилы, мОм/м"},
    {"ReactiveResistancePEN", "Реактивное сопротивление нулевой (PEN) жилы, мОм/м"},
    {"FullResistance", "Полное  сопротивление петли фаза ноль, мОм/м"},
    {"Power", "Номинальная мощность, кВ*А"},
    {"HighVoltage", "Напряжение высшее, кВ"},
    {"LowVoltage", "Напряжение низшее, кВ"},
    {"LossCastratedMove", "Потери, кВт холостого хода"},
    {"LossShortCircuit", "Потери, кВт короткого замыкания"},
    {"KzPower", "Напряжение короткого замыкания, %"},
    {"CurrentCastratedMove", "Ток холостого хода, %"},
    {"ActiveResistanceDirect", "Активное сопротивление прямой последовательности, мОм"},
    {"ReactiveResistanceDirect", "Реактивное сопротивление прямой последовательности, мОм"},
    {"ActiveResistanceNull", "Активное сопротивление нулевой последовательности, мОм"},
    {"ReactiveResistanceNull", "Реактивное сопротивление нулевой последовательности, мОм"},
    {"FullResistanceTransformer", "Полное сопротивление, мОм"},
    {"ConnectingScheme", "Схема и группа соединений"},
    {"CurScale", "Шкала уставок теплового расцепителя"},
    {"HasABP", "Наличие АВР"},
    {"LampCount", "Количество ламп"},
    {"ActivateMomenToNominalMoment", "Отношение пускового момента к номинальному моменту"},
};

// The scale tables and the caption each gives its `Scale` field.
const NamePair kScaleCaptions[] = {
    {"CurrentScale", "Шкала уставок"},
    {"CurrentScaleUzo", "Дифференциальный ток УЗО, мА"},
    {"CurrentKratnostScaleKz", "Шкала кратностей эл.маг. расцепителя"},
    {"CurrentScaleKz", "Щкала токов эл.маг. расцепителя"},
    {"CurrentTypeScaleKz", "Кратность эл.маг. расцепителя"},
};

// Mass and NominalPower each have two captions chosen by table, so they stand outside
// kFieldCaptions and are tested by hand in both directions. Both sides use the same constants,
// which keeps the texts equal letter for letter.
const char kMassPerKm[] = "Масса, кг/км";
const char kMass[] = "Масса, кг";
const char kPowerW[] = "Ном. мощность, вт";
const char kPowerKw[] = "Ном. мощность, КВТ";
const char kChoiceTypeCaption[] = "Выбор тока эл. магнитного расцепителя";
// A bus duct's PEN fields hold its phase-zero loop less the phase (a
// cable's, wire's or bar's hold the PEN conductor's own values): the user
// is told which, so as to enter neither a zero-sequence value nor the loop.
const char kDuctLoopActive[] = "Активное сопротивление петли фаза-ноль за вычетом фазы, мОм/м";
const char kDuctLoopReactive[] = "Реактивное сопротивление петли фаза-ноль за вычетом фазы, мОм/м";

// The captions must stay distinct, because CaptionToTableName uses them as keys: of two equal
// captions, only the first table could be reached.
const NamePair kTableCaptions[] = {
    {"CurrentScale", "Шкалы уставок аппаратуры управления"},
    {"ClimateTable", "Климатические исполнения оборудования"},
    {"SafeDegree", "Степени защиты оборудования"},
    {"CurrentScaleUzo", "Шкалы уставок дифферинциального тока УЗО"},
    {"CurrentKratnostScaleKz", "Шкалы кратности электромагнитного расцепителя"},
    {"CurrentScaleKz", "Шкалы токов электромагнитного расцепителя"},
    {"CurrentTypeScaleKz", "Типы электромагнитного расцепителя"},
    {"ElAutomat", "Автоматические выключатели"},
    {"ElUzo", "УЗО"},
    {"ElKnifeSwitch", "Рубильники"},
    {"ElFuze", "Предохранители"},
    {"ElStarter", "Пускатели"},
    {"ElDbEngine", "Асинхронные двигатели"},
    {"ElLamps", "Лампы"},
    {"ElWire", "Кабели"},
    {"PWire", "Провода"},
    {"EBusWire", "Комплектные шинопроводы"},
    {"EBus", "Шины"},
    {"ElBlockBoard", "Блок"},
    {"ElBox", "Ящик"},
    {"ElCasing", "Щит с DIN рейкой"},
    {"ElDistPanel", "Панедь"},
    {"ElInputAprBoard", "Шкаф ввода типа ШО/ШД"},
    {"ElInputBusBoard", "Шкаф ввода типа Щина"},
    {"ElStandartDistrBoard", "Стандартные шкафы"},
    {"ElTransformer", "Трансформаторы"},
    {"ElWireMark", "Марки кабелей"},
    {"ElWireIsolationMaterial", "Материал изоляции"},
    {"MdbComplex", "Комплексные электропремники"},
    {"ElHeater", "Нагреватели"},
    {"MdbLighting", "Светильники"},
    {"TWallPlug", "Розетки"},
    {"EKpy", "Комплектные распределительные устройства"},
};

// One direction of a dictionary; the first entry of a key wins.
class Lookup {
public:
    // N is deduced from the array, so a new pair needs no count to be updated. fromCaption chooses
    // which half of the pair becomes the key.
    template <size_t N>
    Lookup(const NamePair (&pairs)[N], bool fromCaption)
    {
        for (const NamePair& p : pairs) {
            QString key = QString::fromUtf8(fromCaption ? p.caption : p.name);
            // QHash::insert would replace the earlier value, so this test is what keeps the first
            // pair. Climate and ClimateTable share the caption "Климатическое исполнение"; Climate
            // stands first, so it is the field that caption gives.
            if (!map_.contains(key))
                map_.insert(key, QString::fromUtf8(fromCaption ? p.name : p.caption));
        }
    }
    // The key is also the default value, so the result does not show a miss. Code that must tell a
    // miss from a hit asks Has first.
    QString operator()(const QString& key) const { return map_.value(key, key); }
    bool Has(const QString& key) const { return map_.contains(key); }

private:
    // Filled in the constructor and not changed afterwards, so the shared lookups are only read
    // once they are built.
    QHash<QString, QString> map_;
};

const Lookup& FieldToCaption()
{
    // A local static is built at the first call and lives until the program ends, so the returned
    // reference stays good and no start-up order matters. The three functions below work the same
    // way.
    static const Lookup lookup(kFieldCaptions, false);
    return lookup;
}
const Lookup& CaptionToField()
{
    static const Lookup lookup(kFieldCaptions, true);
    return lookup;
}
// Keyed by table name, not by field name: CurrentScale gives "Шкала уставок", the caption of that
// table's Scale field.
const Lookup& ScaleCaptionOfTable()
{
    static const Lookup lookup(kScaleCaptions, false);
    return lookup;
}
// The reverse gives a table, not a field; CaptionToFieldName compares it with the table at hand to
// decide which field is meant.
const Lookup& ScaleTableOfCaption()
{
    static const Lookup lookup(kScaleCaptions, true);
    return lookup;
}

// A null table gives an empty name, which equals none of the table names tested below, so the
// translations then take their general branches.
QString TableNameOf(const TTable* table)
{
    return table ? table->TableName() : QString();
}

}  // namespace

// The special cases return early and the rest goes to the dictionary. Mass on ElWire gives "Масса,
// кг/км", while on ElAutomat it gives "Масса, кг".
QString TBaseData::FieldNameToCaption(const TTable* table, const QString& fieldName)
{
    const QString tableName = TableNameOf(table);
    // Has is needed because the lookup returns its key on a miss: without it, Scale on ElAutomat
    // would be captioned "ElAutomat" instead of having no caption.
    if (fieldName == QLatin1String("Scale"))
        return ScaleCaptionOfTable().Has(tableName) ? ScaleCaptionOfTable()(tableName) : QString();
    if (fieldName == QLatin1String("Mass"))
        return QString::fromUtf8(tableName == QLatin1String("ElWire") ? kMassPerKm : kMass);
    // The unit lives in the caption alone and no value is converted here, so the table decides
    // whether a stored number is read as watts or as kilowatts.
    if (fieldName == QLatin1String("NominalPower"))
        return QString::fromUtf8(tableName == QLatin1String("MdbLighting") ? kPowerW : kPowerKw);
    // This must come before the general lookup, whose entries for the two PEN fields describe a
    // conductor's own resistance and would otherwise be shown for a bus duct as well.
    if (tableName == QLatin1String("EBusWire") && fieldName == QLatin1String("ActiveResistancePEN"))
        return QString::fromUtf8(kDuctLoopActive);
    if (tableName == QLatin1String("EBusWire") && fieldName == QLatin1String("ReactiveResistancePEN"))
        return QString::fromUtf8(kDuctLoopReactive);
    return FieldToCaption()(fieldName);
}

QString TBaseData::CaptionToFieldName(const TTable* table, const QString& caption)
{
    const QString tableName = TableNameOf(table);
    // The release-scale captions name `Scale` on their own scale table and
    // the device's release scale everywhere else.
    const QString scaleTable = ScaleTableOfCaption()(caption);
    // On a miss scaleTable holds the caption itself, so it names a table only inside this branch.
    if (ScaleTableOfCaption().Has(caption)) {
        const bool tableBound = scaleTable == QLatin1String("CurrentKratnostScaleKz")
                                || scaleTable == QLatin1String("CurrentScaleKz");
        // Two of the five scale captions depend on the table. "Шкала кратностей эл.маг.
        // расцепителя" gives Scale on CurrentKratnostScaleKz but CurrentReleaseScale on ElAutomat,
        // while "Шкала уставок" gives Scale on whatever table is passed.
        if (!tableBound || tableName == scaleTable)
            return QStringLiteral("Scale");
        return QStringLiteral("CurrentReleaseScale");
    }
    // The dictionary alone would answer ScaleType for every table. That field is meant only on the
    // scale table itself; elsewhere the caption stands for the device's chosen release scale.
    if (caption == FieldToCaption()(QStringLiteral("ScaleType")))
        return tableName == QLatin1String("CurrentTypeScaleKz") ? QStringLiteral("ScaleType")
                                                               : QStringLiteral("CurrentReleaseScale");
    // SafeDegree and Degree share one caption, and the dictionary would give SafeDegree, its first
    // entry, everywhere. On the table SafeDegree the caption has to give Degree.
    if (caption == FieldToCaption()(QStringLiteral("Degree")))
        return tableName == QLatin1String("SafeDegree") ? QStringLiteral("Degree")
                                                       : QStringLiteral("SafeDegree");
    // Either caption is accepted whatever the table, since both lead to the same field. Neither is
    // in the dictionary, so without this test the caption would come back as a field name.
    if (caption == QString::fromUtf8(kMassPerKm) || caption == QString::fromUtf8(kMass))
        return QStringLiteral("Mass");
    if (caption == QString::fromUtf8(kPowerW) || caption == QString::fromUtf8(kPowerKw))
        return QStringLiteral("NominalPower");
    // This caption is not in kFieldCaptions either, so it is matched here.
    if (caption == QString::fromUtf8(kChoiceTypeCaption))
        return QStringLiteral("ChoiceType");
    // No table test is needed: the duct captions differ from the cable captions, which reach the
    // same two fields through the dictionary.
    if (caption == QString::fromUtf8(kDuctLoopActive))
        return QStringLiteral("ActiveResistancePEN");
    if (caption == QString::fromUtf8(kDuctLoopReactive))
        return QStringLiteral("ReactiveResistancePEN");
    return CaptionToField()(caption);
}

QString TBaseData::TableNameToCaption(const QString& tableName)
{
    static const Lookup lookup(kTableCaptions, false);
    return lookup(tableName);
}

// The match is exact, so a caption must come back with its spelling unchanged; an altered one is
// returned as though it were a table name.
QString TBaseData::CaptionToTableName(const QString& caption)
{
    static const Lookup lookup(kTableCaptions, true);
    return lookup(caption);
}

QString TBaseData::CoreCountCaption(int cores)
{
    static const char* const kCaptions[] = {"Одножильный", "Двухжильный", "Трехжильный", "Четырехжильный",
                                            "Пятижильный"};
    // The range test guards the array index: 3 reads element 2, "Трехжильный", while 0 and 6 give
    // an empty string without touching the array.
    return cores >= 1 && cores <= 5 ? QString::fromUtf8(kCaptions[cores - 1]) : QString();
}
