#pragma once
// Row captions of the switchboard installation wizard's grid, shared by the
// chooser that adds the rows and the wizard handlers that find them. Rows of
// a board with two bus sections carry a section suffix; the plain caption
// and section 1 write parameter set 1 of the switchboard, section 2 set 2.
#include <QString>

namespace MasterShieldCaption {

inline const QString Choice = QStringLiteral("Выбор щитов");
inline const QString Input1 = QStringLiteral("Подключение, ввод № 1");
inline const QString Input2 = QStringLiteral("Подключение, ввод № 2");
inline const QString Name = QStringLiteral("Название щита");
inline const QString Length = QStringLiteral("Длина кабеля, м");

inline const QString SocketCos = QStringLiteral("Коэффициент мощности розеточной сети");
inline const QString LightingTables =
    QStringLiteral("Использовать таблицы СП31-110 для задания коэффициента спроса для осветительной сети");
inline const QString BuildingKind = QStringLiteral("Таблицы коэффициентов спроса СП31-110");
inline const QString SocketTables =
    QStringLiteral("Использовать таблицы СП31-110 для задания коэффициента одновременности для сети розеток");
// The manual factors shown while a table switch says "Нет".
inline const QString LightingKc = QStringLiteral("Коэффициент спроса для осветительной сети");
inline const QString SocketKo = QStringLiteral("Коэффициент одновременности для сети розеток");
inline const QString GroupCos = QStringLiteral("Групповой коэффициент мощности для розеточной сети");
inline const QString LightingKi = QStringLiteral("Коэффициент использования для осветительной сети");
inline const QString SocketKi = QStringLiteral("Коэффициент использования для розеточной сети");

// The wizard finds its rows by whole caption, letter case ignored.
inline bool IsCaption(const QString& caption, const QString& expected)
{
    return caption.compare(expected, Qt::CaseInsensitive) == 0;
}

// Section 0 is a board of one section.
inline QString SectionSuffix(int section)
{
    return section == 1   ? QStringLiteral(" (секция № 1)")
           : section == 2 ? QStringLiteral(" (секция № 2)")
                          : QString();
}

// The argument of TEEShield::Get/SetSpGroupParameters for a section.
inline int ParameterSet(int section) { return section == 2 ? 1 : 0; }

}  // namespace MasterShieldCaption
