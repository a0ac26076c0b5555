// The number check of every numeric row caption of the normative-base
// grids, shared by the normative-base window and the catalogue editors.
#include "normbase/GridNumberChecks.h"

#include "widgets/VerticalGrid.h"

#include <QHash>
#include <QStringList>

GridNumberChecks::Check GridNumberChecks::CheckOf(const QString& caption)
{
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

bool GridNumberChecks::MayStandEmpty(const QString& caption)
{
    // The catalogue's own records leave these empty (no release time, no
    // cable diameter or insulation thickness is given, a cable of equal
    // cores has no thin-core section, a fuse or knife switch no contact
    // reactance), and no calculation reads the terminals' largest section:
    // a record is used without them.
    static const QStringList optional = {
        QStringLiteral("Время срабатывания эл.маг. расцепителя, сек"), QStringLiteral("Диаметр кабеля, мм"),
        QStringLiteral("Толшина изоляции, мм"), QStringLiteral("Сечение нулевой жилы, кв.мм"),
        QStringLiteral("Реактивное сопротивление контактов, мОм"), QStringLiteral("Мак. сечение кв.мм")};
    return optional.contains(caption);
}

TcxNumber GridNumberChecks::NumberOf(const TcxEditorRow* row)
{
    const QString caption = row->Caption();
    if (caption == QStringLiteral("Количество жил"))
        return CoreCount;
    TcxNumber rule = TATechnologicalEquipment::CheckRule(CheckOf(caption));
    if (rule.IsNumber() && MayStandEmpty(caption))
        rule.emptyAllowed = true;
    return rule;
}

QString GridNumberChecks::MissingValue(const TcxEditorRow* row)
{
    const QString text = row->HasValue() ? row->Value() : QString();
    if (!text.trimmed().isEmpty())
        return QString();
    return ReadTypedNumber(row->Caption(), text, NumberOf(row)).refusal;
}
