// The number rule of every numeric row caption of the normative-base grids,
// shared by the normative-base window and the catalogue editors: what a
// real device of the catalogue can have, so a typed 1e23 A, a fraction in a
// whole-number field or a negative resistance is refused where it is typed.
#include "normbase/GridNumberChecks.h"

#include "calc/EquipmentElectrics.h"
#include "data/BaseData.h"
#include "widgets/VerticalGrid.h"

#include <QHash>
#include <QVariant>

namespace {

using Rule = TNumberRule;

// A rule that a record may leave empty when `optional`.
constexpr Rule emptyIf(Rule rule, bool optional)
{
    rule.emptyAllowed = optional;
    return rule;
}
// A real above 0 and at most `high`; a real from 0 to `high`; a whole number
// within [low; high].
constexpr Rule above0(double high, bool optional = false)
{
    return emptyIf(Rule::RealIn(0.0, false, high), optional);
}
constexpr Rule from0(double high, bool optional = false) { return emptyIf(Rule::RealIn(0.0, true, high), optional); }
constexpr Rule whole(double low, double high, bool optional = false)
{
    return emptyIf(Rule::WholeIn(low, high), optional);
}

// The upper ends are what a device of a 0,4 kV network can have, with room
// for the largest of its kind: a breaker or bus duct of 6 300 A, a cable of
// 1 000 kcmil, a supply transformer of 4 000 kV·A (its zero-sequence
// resistance at 25 kV·A is about 1,7 Ohm), a 2-pole motor at 60 Hz, a
// cabinet of 2,2 m. Rows a catalogue record is used without (no release
// time, diameter, insulation thickness, thin-core section, contact
// reactance or terminal section given; masses, sizes and temperatures
// that no calculation reads; a release scale not chosen) may stay empty;
// every other numeric row needs its number. Whether a contact resistance
// may stay empty is the calculations' to say, by table (RuleOf).
const GridNumberChecks::FieldRange kRanges[] = {
    // Currents, A and kA
    {"Ном. ток, А", above0(10000)},
    {"Номинальный ток главных шин, А", above0(10000)},
    {"Номинальный ток, А", above0(10000)},
    {"Допустимый длит. ток, А", whole(1, 10000)},
    {"Ударный ток к.з. главных шин, КА", above0(500)},
    {"Дифференциальный ток УЗО, мА", above0(3000)},
    // Voltages, V and kV; percentages of a transformer
    {"Ном. напряжение, В", above0(1000)},
    {"Напряжение высшее, кВ", above0(35)},
    {"Напряжение низшее, кВ", above0(1)},
    {"Напряжение короткого замыкания, %", above0(25)},
    {"Ток холостого хода, %", above0(20)},
    // Release scales: multiples of the rated current, currents in A (a
    // release of a 6 300 A breaker set to 16 In); a device's row of them
    // (a combo of the scale's values) may stay unchosen
    {"Шкала кратностей эл.маг. расцепителя", above0(50, true)},
    {"Кратность эл.маг. расцепителя", above0(50, true)},
    {"Щкала токов эл.маг. расцепителя", above0(100000, true)},
    // Times, s
    {"Время срабатывания эл.маг. расцепителя, сек", above0(10, true)},
    // Sections, mm², and sizes, mm
    {"Мак. сечение кв.мм", above0(1000, true)},
    {"Сечение основных жил, кв.мм", above0(3000)},
    {"Сечение нулевой жилы, кв.мм", above0(3000, true)},
    {"Диаметр кабеля, мм", above0(200, true)},
    {"Толшина изоляции, мм", above0(20, true)},
    {"Высота, мм", above0(5000, true)},
    {"Ширина, мм", above0(5000, true)},
    {"Глубина, мм", above0(5000, true)},
    {"Длина, мм", above0(5000, true)},
    // Resistances of conductors, mOhm/m (copper of 0,5 mm²: 37 mOhm/m)
    {"Активное сопротивление основных жил, мОм/м", above0(100)},
    {"Реактивное сопротивление основных жил, мОм/м", above0(10)},
    {"Активное сопротивление нулевой (PEN) жилы, мОм/м", above0(100)},
    {"Реактивное сопротивление нулевой (PEN) жилы, мОм/м", above0(10)},
    {"Активное сопротивление петли фаза-ноль за вычетом фазы, мОм/м", above0(100)},
    {"Реактивное сопротивление петли фаза-ноль за вычетом фазы, мОм/м", above0(10)},
    {"Полное  сопротивление петли фаза ноль, мОм/м", above0(250)},
    // Resistances of contacts and transformers, mOhm (a 2 A fuse's or
    // breaker's contacts: some 750 mOhm, growing as 1/I² below it)
    {"Активное сопротивление контактов, мОм", from0(10000)},
    {"Реактивное сопротивление контактов, мОм", from0(100, true)},
    {"Активное сопротивление прямой последовательности, мОм", above0(10000)},
    {"Реактивное сопротивление прямой последовательности, мОм", above0(10000)},
    {"Активное сопротивление нулевой последовательности, мОм", above0(10000)},
    {"Реактивное сопротивление нулевой последовательности, мОм", above0(10000)},
    {"Полное сопротивление, мОм", above0(10000)},
    // Powers and losses
    {"Ном. мощность, КВТ", above0(NumberRules::kLargestPower)},
    {"Ном. мощность, вт", above0(10000)},
    {"Номинальная мощность, кВ*А", above0(4000)},
    {"Потери, кВт холостого хода", above0(20)},
    {"Потери, кВт короткого замыкания", above0(50)},
    // Motors
    {"Кратность пуск. тока, Iп/Iн", above0(12)},
    {"Отношение пускового момента к номинальному моменту", above0(5)},
    {"Частота вращения, об/мин", above0(3600)},
    {"Синхронная частота вращения, об/мин", above0(3600)},
    {"КПД двитателя", above0(1)},
    {"COSf", above0(1)},
    // Counts
    {"Количество жил", GridNumberChecks::CoreCount},
    {"Количество тонких жил", whole(0, 4)},
    {"Количество ламп", whole(1, 50)},
    // Masses, kg and kg/km
    {"Масса, кг", above0(20000, true)},
    {"Масса, кг/км", above0(50000, true)},
    // Permitted conductor temperatures, °C
    {"Максимальная температура, С", whole(-60, 250, true)},
    {"Минимальная температура, С", whole(-60, 250, true)},
};

// The grid's property naming the table of the record it shows.
constexpr char kShownTable[] = "catalogueTable";

}  // namespace

std::span<const GridNumberChecks::FieldRange> GridNumberChecks::FieldRanges()
{
    return kRanges;
}

GridNumberChecks::Check GridNumberChecks::CheckOf(const QString& caption)
{
    // The row checks that reset a value that did not come from typing (the
    // grid refuses a typed one by NumberOf first).
    static const QHash<QString, Check> checks = [] {
        QHash<QString, Check> c;
        for (const char* positive :
             {"Ном. ток, А", "Ном. напряжение, В", "Время срабатывания эл.маг. расцепителя, сек", "Мак. сечение кв.мм",
              "Ударный ток к.з. главных шин, КА", "Номинальный ток главных шин, А", "Ном. мощность, КВТ",
              "Кратность пуск. тока, Iп/Iн", "Частота вращения, об/мин", "Синхронная частота вращения, об/мин",
              "Допустимый длит. ток, А", "Диаметр кабеля, мм", "Сечение основных жил, кв.мм",
              "Сечение нулевой жилы, кв.мм", "Толшина изоляции, мм", "Активное сопротивление основных жил, мОм/м",
              "Реактивное сопротивление основных жил, мОм/м", "Активное сопротивление нулевой (PEN) жилы, мОм/м",
              "Реактивное сопротивление нулевой (PEN) жилы, мОм/м",
              "Активное сопротивление петли фаза-ноль за вычетом фазы, мОм/м",
              "Реактивное сопротивление петли фаза-ноль за вычетом фазы, мОм/м",
              "Полное  сопротивление петли фаза ноль, мОм/м",
              "Номинальная мощность, кВ*А", "Напряжение высшее, кВ", "Напряжение низшее, кВ",
              "Потери, кВт холостого хода", "Потери, кВт короткого замыкания", "Напряжение короткого замыкания, %",
              "Ток холостого хода, %", "Активное сопротивление прямой последовательности, мОм",
              "Реактивное сопротивление прямой последовательности, мОм",
              "Активное сопротивление нулевой последовательности, мОм",
              "Реактивное сопротивление нулевой последовательности, мОм", "Полное сопротивление, мОм",
              "Отношение пускового момента к номинальному моменту", "Номинальный ток, А"})
            c.insert(QString::fromUtf8(positive), &TATechnologicalEquipment::ValidatePositiveFloat);
        for (const char* fraction : {"КПД двитателя", "COSf"})
            c.insert(QString::fromUtf8(fraction), &TATechnologicalEquipment::ValidateFraction);
        for (const char* count : {"Количество жил", "Количество ламп"})
            c.insert(QString::fromUtf8(count), &TATechnologicalEquipment::ValidatePositiveInt);
        c.insert(QStringLiteral("Количество тонких жил"), &TATechnologicalEquipment::ValidateNonNegativeInt);
        for (const char* contact : {"Активное сопротивление контактов, мОм", "Реактивное сопротивление контактов, мОм"})
            c.insert(QString::fromUtf8(contact), &TATechnologicalEquipment::ValidateNonNegativeFloat);
        return c;
    }();
    return checks.value(caption, nullptr);
}

TcxNumber GridNumberChecks::RuleOf(const QString& caption)
{
    static const QHash<QString, TNumberRule> rules = [] {
        QHash<QString, TNumberRule> byCaption;
        for (const FieldRange& range : kRanges)
            byCaption.insert(QString::fromUtf8(range.caption), range.rule);
        return byCaption;
    }();
    return rules.value(caption, TNumberRule::None);
}

TcxNumber GridNumberChecks::RuleOf(const QString& tableName, const QString& caption)
{
    TNumberRule rule = RuleOf(caption);
    if (!rule.IsNumber())
        return rule;
    using Read = TEquipmentElectrics::TContactRead;
    switch (TEquipmentElectrics::ContactRead(tableName, TBaseData::CaptionToFieldName(nullptr, caption))) {
    case Read::Needed:
        rule.emptyAllowed = false;
        break;
    case Read::EmptyIsNone:
        rule.emptyAllowed = true;
        break;
    case Read::NotRead:
        break;
    }
    return rule;
}

void GridNumberChecks::ShowsTable(TcxVerticalGrid* grid, const QString& tableName)
{
    grid->setProperty(kShownTable, tableName);
}

bool GridNumberChecks::MayStandEmpty(const QString& tableName, const QString& caption)
{
    const TNumberRule rule = RuleOf(tableName, caption);
    return rule.IsNumber() && rule.emptyAllowed;
}

TcxNumber GridNumberChecks::NumberOf(const TcxEditorRow* row)
{
    return RuleOf(row->Grid()->property(kShownTable).toString(), row->Caption());
}

QString GridNumberChecks::MissingValue(const TcxEditorRow* row)
{
    const QString text = row->HasValue() ? row->Value() : QString();
    if (!text.trimmed().isEmpty())
        return QString();
    return ReadTypedNumber(row->Caption(), text, NumberOf(row)).refusal;
}
