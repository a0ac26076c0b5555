// The look of each document kind: its title, page orientation, column widths
// and heading rows (the rows above the kind's first data row).
#include "RegValue_Document.h"

namespace regvalue {

namespace {

Row numbers(int count)
{
    Row row;
    for (int i = 1; i <= count; ++i)
        row.push_back(std::to_string(i));
    return row;
}

const KindLayout& journal()
{
    static const KindLayout layout{
        "Кабельный журнал", true, {90, 160, 160, 110, 190, 60, 110, 190, 60},
        {
            {"Маркировка кабеля", "Трасса", "<", "Кабель", "<", "<", "<", "<", "<"},
            {"^", "Начало", "Конец", "По проекту", "<", "<", "Проложено", "<", "<"},
            {"^", "^", "^", "Марка", "Количество кабелей, сечение жил, кв.мм, напряжение, кВ", "Длина, м",
             "Марка", "Количество кабелей, сечение жил, кв.мм, напряжение, кВ", "Длина, м"},
            numbers(9),
        }};
    return layout;
}

// In the load tables cos, tg, Q, S, n, P, i and "Ip A" are Latin letters,
// every Р, р, с and н Cyrillic, as in the result windows.
const KindLayout& rtm()
{
    static const KindLayout layout{
        "Расчет электрических нагрузок (Форма 636-92)", true,
        {230, 50, 75, 80, 50, 80, 75, 75, 70, 45, 45, 75, 75, 70, 60},
        {
            {"Исходные данные", "<", "<", "<", "<", "<", "Расчетные величины", "<", "<", "nэ", "Кр",
             "Рр(активная)кВт", "Qр(реактивная)квар", "Sр кВ*А", "Ip A"},
            {"по заданию технологов", "<", "<", "<", "по справочным данным", "<", "Рс(активная)кВт",
             "Qс(реактивная)квар", "n*Pнi^", "^", "^", "^", "^", "^", "^"},
            {"Наименование характерных категорий ЭП", "Кол. ЭП шт", " Рнi одного,кВт", "Общая Рн=n*Рнi кВт",
             "Ки", "cos/tg", "^", "^", "^", "^", "^", "^", "^", "^", "^"},
            {"^", "^", "^", "^", "^", "^", "^", "^", "^", "^", "^", "^", "^", "^", "^"},
            numbers(15),
        }};
    return layout;
}

const KindLayout& sp()
{
    static const KindLayout layout{
        "Расчет электрических нагрузок (СП 31-110-2003)", true, {260, 60, 80, 60, 60, 90, 90, 90, 70},
        {
            {"Наименование характерных категорий ", "Кол.  шт", "Руст кВт", "Кс", "cos", "Рр (активная) кВт",
             "Qр (реактивная) квар", "Sр (полная) кВ*А", "Ip A"},
            numbers(9),
        }};
    return layout;
}

const KindLayout& billOfMaterials()
{
    static const KindLayout layout{
        "Спецификация", true, {70, 250, 160, 100, 140, 70, 80, 70, 100},
        {
            {"Позиция", "Наименование", "Марка", "Код оборудования", "Завод изготовитель", "Единица измерения",
             "Количество", "Масса единицы, кг", "Примечание"},
        }};
    return layout;
}

// Columns 3 to 6, 11 and 12 are left for what the designer adds by hand:
// their headings name what goes there (starter, thermal relay, current
// transformer and meter of the feeder; how the cable is laid and its pipe).
const KindLayout& scheme()
{
    static const KindLayout layout{
        "Принципиальная схема щита", true,
        {80, 150, 45, 45, 45, 45, 85, 85, 80, 55, 45, 45, 80, 55, 70, 160},
        {
            {"Обозначение щита", "Аппарат: тип, номинальный ток / уставка, А", "Пускатель: тип",
             "Тепловое реле: уставка, А", "Трансформатор тока", "Счетчик", "Маркировка кабеля", "Марка кабеля",
             "Сечение, кв.мм", "Длина, м", "Способ прокладки", "Труба: диаметр, мм", "Обозначение", "Рр, кВт",
             "Ip, A", "Источник питания, потребитель"},
            numbers(16),
        }};
    return layout;
}

// cos, tg, Q and S Latin; every Р, р and А Cyrillic, as in the F202-90 window.
const KindLayout& f20290()
{
    static const KindLayout layout{
        "Формуляр (Ф202-90)", false, {249, 156, 158, 145, 155, 335},
        {
            {"Наименование", "cos/tg", "Расчетная нагрузка", "<", "<",
             "Количество и мощность трансформаторов, шт.*кВ*А"},
            {"^", "^", "Рр кВт", "Qр квар", "Sр кВ*А", "^"},
            numbers(6),
        }};
    return layout;
}

}  // namespace

const KindLayout* LayoutOf(int kind)
{
    switch (kind) {
    case 1: return &journal();
    case 2: return &rtm();
    case 3: return &sp();
    case 4: return &billOfMaterials();
    case 5: return &scheme();
    case 6: return &f20290();
    default: return nullptr;
    }
}

int Document::TableRows() const
{
    int rows = HeadingRows() + announcedRows;
    if (int(cells.size()) > rows)
        rows = int(cells.size());
    if (!mergedRows.empty() && *mergedRows.rbegin() > rows)
        rows = *mergedRows.rbegin();
    return rows;
}

}  // namespace regvalue
