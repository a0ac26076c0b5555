#pragma once
// Captions and row names of the equipment installation wizard's grid. Rows
// are found by their exact caption, so every builder and every handler takes
// the text from here. In the per-phase captions the letter of phase A is the
// Cyrillic А, those of phases B and C are the Latin B and C.
#include <QString>
#include <QStringList>

namespace MasterCaptions {

inline const QString WindowCaption = QStringLiteral("Мастер установки оборудования");
inline const QString TreeRoot = QStringLiteral("База оборудования");
inline const QString NoFreeFider =
    QStringLiteral("Невозможно подключить потребитель. Нет свободного защитного устройства.");

inline const QString General = QStringLiteral("Общие данные");
inline const QString ConsumerKind = QStringLiteral("Тип электроприемника");
inline const QStringList ConsumerKinds = {QStringLiteral("Розеточная сеть"),
                                          QStringLiteral("Осветительное оборудование"),
                                          QStringLiteral("Технологическое оборудование"),
                                          QStringLiteral("Щит с подключенными потребителями")};

// Socket, lighting and technological groups.
inline const QString SocketUnitPower = QStringLiteral("Удельная мощность на одну розетку кВт");
inline const QString SocketChoice = QStringLiteral("Выбор розеток");
inline const QString SocketConnection = QStringLiteral("Подключение розеток");
inline const QString LampChoice = QStringLiteral("Выбор светильников");
inline const QString LampConnection = QStringLiteral("Подключение светильников");
inline const QString TechnoChoice = QStringLiteral("Выбор ТО");
inline const QString TechnoConnection = QStringLiteral("Подключение ТО");
inline const QString GroupName = QStringLiteral("Название группы");
inline const QString CableLength = QStringLiteral("Длина кабеля, м");
inline const QString SocketsA = QStringLiteral("Количество розеток (фаза \u0410)");  // Cyrillic А
inline const QString SocketsB = QStringLiteral("Количество розеток (фаза B)");
inline const QString SocketsC = QStringLiteral("Количество розеток (фаза C)");
inline const QString Sockets = QStringLiteral("Количество розеток");
inline const QString LampsA = QStringLiteral("Количество светильников (фаза \u0410)");  // Cyrillic А
inline const QString LampsB = QStringLiteral("Количество светильников (фаза B)");
inline const QString LampsC = QStringLiteral("Количество светильников (фаза C)");
inline const QString SocketKo = QStringLiteral("Коэффициент одновременности для сети розеток");
inline const QString TechnoKc = QStringLiteral("Коэффициент спроса для ТО");
inline const QString UseTechnoSpTables =
    QStringLiteral("Использовать таблицы СП31-110 для задания коэффициента спроса для ТО");
inline const QString TechnoSpTables = QStringLiteral("Таблицы коэффициентов спроса СП31-110");
inline const QString UseSocketSpTables =
    QStringLiteral("Использовать таблицы СП31-110 для задания коэффициента одновременности для сети розеток");
inline const QString ShieldName = QStringLiteral("Название щита");

// Switchboard with a connected building load.
inline const QString PlanName = QStringLiteral("Название щита на плане");
inline const QString BuildingLoads = QStringLiteral("Расчетные электрические нагрузки");
inline const QStringList BuildingKinds = {QStringLiteral("Нагрузки жилых зданий"),
                                          QStringLiteral("Нагрузки общественных зданий")};
inline const QString FlatLoads = QStringLiteral("Нагрузки жилых квартир");
inline const QString UseKoTable = QStringLiteral("Использовать таблицу коэффициентов одновременности СП31-110");
inline const QString KoTables = QStringLiteral("Таблицы коэффициентов одновременности СП31-110");
inline const QStringList KoTableKinds = {QStringLiteral("С электроплитами"), QStringLiteral("С плитами на газе")};
inline const QString SpecificLoad = QStringLiteral("Удельная нагрузка электроприемников квартир, кВт/квартира");
inline const QString EliteKo = QStringLiteral("Коэффициент одновременности для квартир повышенной комфортности");
inline const QString EliteKc = QStringLiteral("Коэффициент спроса для квартиры повышенной комфортности");
inline const QString PublicLightingPower = QStringLiteral("Установленная мощность светильников, кВт");
inline const QString PublicLightingCos = QStringLiteral("Коэффициент мощности осветительной сети");
inline const QString PublicLightingKc = QStringLiteral("Коэффициента спроса для осветительной сети");
inline const QString PublicSocketPower = QStringLiteral("Удельная мощность на 1 розетку, кВт");
inline const QString PublicSocketCount = QStringLiteral("Число розеток, шт");
inline const QString PublicSocketKc = QStringLiteral("Коэффициента спроса для сети розеток");
inline const QString PublicSocketCos = QStringLiteral("Коэффициент мощности розеточной сети");
inline const QString BigMotors = QStringLiteral("Наличие электродвигателей единичной мощностью св. 30 кВт.");
inline const QString Yes = QStringLiteral("Да");
inline const QString No = QStringLiteral("Нет");

// Row names of the building rows (a flat group's names end in its tag).
inline const QString CosHouse = QStringLiteral("Cos_House");
inline const QString CosEliteHouse = QStringLiteral("Cos_EliteHouse");
inline const QString AreaHouse = QStringLiteral("Area_House");
inline const QString CountHouse = QStringLiteral("Count_House");
inline const QString PowerEliteHouse = QStringLiteral("Power_EliteHouse");
inline const QString CountEliteHouse = QStringLiteral("Count_EliteHouse");
inline const QString SharePower4 = QStringLiteral("YdPower4");

// Project-tree nodes the wizard never opens for.
inline const QStringList FixedNodes = {QStringLiteral("Электрическая сеть"), QStringLiteral("Оборудование"),
                                       QStringLiteral("Документы"), QStringLiteral("Спецификация"),
                                       QStringLiteral("Кабельный журнал")};

}  // namespace MasterCaptions
