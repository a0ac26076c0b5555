#pragma once
#include "platform/DataSet.h"

#include <QList>

// Field definitions and codes of the project's technological equipment list
// (TBaseData::TechnologicalClient).
// They are built into the program and written into the template of a new
// project; a loaded file brings its own.
namespace TechnologicalDataset {

// 25 fields, in the order of the project base table TechnoEquipment, which
// takes the copies of the items field by field.
QList<TFieldDef> TechnologicalClientFields();

// The template under the program's folder that holds the empty list.
inline constexpr const char* Template = "Data/TechnoBase.xml";

// Kinds of receiver (field TypeEquipment).
inline constexpr int AsyncEngine = 1;   // "Асинхронный двигатель"
inline constexpr int Heater = 2;        // "Нагреватель"
inline constexpr int ComplexLoad = 3;   // "Комплексная нагрузка"

// Duty (field StateWorkingEngine).
inline constexpr int ContinuousDuty = 1;    // "Длительный"
inline constexpr int IntermittentDuty = 2;  // "Повторно-кратковременный"

// Start condition (field ConditionStarting, stored as a real).
inline constexpr int LightStart = 1;  // "Легкий пуск"
inline constexpr int HeavyStart = 2;  // "Тяжелый пуск"

}  // namespace TechnologicalDataset
