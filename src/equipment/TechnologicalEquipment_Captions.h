#pragma once
// Captions of the technological-equipment editor's rows, by which the
// editor, the choosers and the utilisation-factor window find them, and
// the texts of its list rows.
#include "model/GroupCatalog.h"

#include <QString>
#include <QStringList>

namespace TechnoCaptions {
inline const QString WindowCaption = QStringLiteral("Технологическое оборудование");
inline const QString Root = QStringLiteral("Технологическое оборудование");
// What the editor stores for a text not given; the item's title leaves them out.
inline const QString NewItem = TechnoPlaceholder::Category;
inline const QString NoName = TechnoPlaceholder::Name;
inline const QString NoMark = TechnoPlaceholder::Mark;

inline const QString General = QStringLiteral("Общие данные");
inline const QString IdText = QStringLiteral("Наименование характерных категорий ЭП");
inline const QString Name = QStringLiteral("Название ТО");
inline const QString Description = QStringLiteral("Описание");
inline const QString SpecDescription = QStringLiteral("Описание в спецификации");
inline const QString Note = QStringLiteral("Примечание в спецификации");
inline const QString Manufacturer = QStringLiteral("Производитель");
inline const QString TypeEquipment = QStringLiteral("Тип электроприемника");

inline const QString Receiver = QStringLiteral("Электроприемник");
inline const QString Mark = QStringLiteral("Марка ЭП");
inline const QString Power = QStringLiteral("Номинальная установленная мощность, кВт");
inline const QString Voltage = QStringLiteral("Напряжение, В");
inline const QString CosConsumer = QStringLiteral("Коэффициент мощности электроприемника(cos)");
inline const QString Duty = QStringLiteral("Режим работы");
inline const QString Pv = QStringLiteral("ПВ");
inline const QString Kpd = QStringLiteral("КПД");
inline const QString StartCurrent = QStringLiteral("Кратность пускового тока");
inline const QString StartCondition = QStringLiteral("Условие пуска");
inline const QString PhaseCount = QStringLiteral("Количество фаз");
inline const QString NominalRotation = QStringLiteral("Номинальная частота вращения (об/мин)");
inline const QString SynchronousRotation = QStringLiteral("Синхронная частота вращения (об/мин)");
inline const QString StartTorque = QStringLiteral("Отношение пускового момента к номинальному моменту");

inline const QString Parameters = QStringLiteral("Параметры ТО");
inline const QString Ku = QStringLiteral("Коэффициент использования (Ки)");
inline const QString Cos = QStringLiteral("Коэффициент мощности (cos)");
inline const QString MechanismTorque = QStringLiteral("Кратность момента сопротивления механизму");

// Items of the list rows, in order; a kind's, a duty's and a start
// condition's code is its position + 1.
inline const QStringList Kinds = {QStringLiteral("Асинхронный двигатель"), QStringLiteral("Нагреватель"),
                                  QStringLiteral("Комплексная нагрузка")};
inline const QStringList Duties = {QStringLiteral("Длительный"), QStringLiteral("Повторно-кратковременный")};
inline const QStringList StartConditions = {QStringLiteral("Легкий пуск"), QStringLiteral("Тяжелый пуск")};
inline const QStringList PhaseCounts = {QStringLiteral("1"), QStringLiteral("3")};
inline const QStringList PvValues = {QStringLiteral("0,15"), QStringLiteral("0,25"), QStringLiteral("0,4"),
                                     QStringLiteral("0,6")};

inline const QString InUse = QStringLiteral("Невозможно удалить оборудование, данный объект используется в проекте.");
inline const QString NoMatchingDevice =
    QStringLiteral("Невозможно подключить потребитель. Нет подходящего по количеству фаз защитного устройства.");
inline const QString NotTechnoFile =
    QStringLiteral("Выбранный файл не является базой данных технологического оборудования");
}  // namespace TechnoCaptions
