#pragma once
// Captions of the coefficient editor's rows, by which its handlers tell the
// rows apart, and the display names of the lighting and socket groups.
#include <QString>

namespace RedactionSpGroupCaptions {
inline const QString Demand = QStringLiteral("Коэффициенты спроса (Кс)");
inline const QString Cos = QStringLiteral("Групповой коэффициент мощности (Cos)");
inline const QString Ku = QStringLiteral("Коэффициент использования (Ки)");
inline const QString LightingKc = QStringLiteral("Коэффициент спроса для осветительной сети");
inline const QString SocketKc = QStringLiteral("Коэффициент одновременности для сети розеток");
inline const QString TechnoKc = QStringLiteral("Коэффициент спроса для ТО");
inline const QString LightingGroup = QStringLiteral("Рабочее освещение");
inline const QString SocketGroup = QStringLiteral("Розеточная сеть");
}  // namespace RedactionSpGroupCaptions
