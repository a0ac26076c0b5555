/*
 * Defines, once for the whole program, the Russian texts that label the wizard's rows and fill
 * some of their cells. Page code adds a row under one of these captions, and later refreshes look
 * the row up by the same constant and replace its value; a row missing from the current page is
 * often the sign that its figure does not apply. Some texts are compared as values too: the device
 * kinds are matched against a feeder's commutation text to decide how a choice proceeds. The
 * device tables of the wizard keep references and pointers to these constants instead of copies.
 */
#pragma once
// The row captions of the set-up wizard's pages. A caption is the row's key:
// the page builders, the checks, the refreshes and the edit handlers find
// rows by these very texts, so each is written once, here, byte for byte.
// "Sкз.max", "Sкз.min", "Iкз.max" and "Iкз.min" mix a Latin S, I, max and
// min with a Cyrillic "кз"; "КВ*А" is all Cyrillic.
#include <QString>

namespace AdjustmentCaption {

// --- Switchboard page ---
inline const QString ShieldAlias = QStringLiteral("Название щита на схеме");
inline const QString ShieldName = QStringLiteral("Марка щита");
// Used alone or with a section suffix appended. An edit of the bare caption is taken as the
// board's input with IndexInFider 0, the same as section 1.
inline const QString LengthRoute = QStringLiteral("Длина трассы, м");
inline const QString MarkingCable = QStringLiteral("Маркировка фидера");
// The leading space belongs to the key: LengthRoute + Section1 gives "Длина трассы, м (Секция
// №1)", which selects input index 0, while Section2 selects index 1. Any other caption yields row
// id 0.
inline const QString Section1 = QStringLiteral(" (Секция №1)");
inline const QString Section2 = QStringLiteral(" (Секция №2)");

// --- Feeder page ---
inline const QString Parameters = QStringLiteral("Параметры");
inline const QString Purpose = QStringLiteral("Назначение");
inline const QString CountPhase = QStringLiteral("Количество фаз");
// After a device choice changes the phase count, this row gets "A" for one phase or "ABC" for
// three, and the CountPhase row gets "1" or "3".
inline const QString Phase = QStringLiteral("Фаза");
inline const QString Connection = QStringLiteral("Подключение");
inline const QString Equipment = QStringLiteral("Оборудование");
inline const QString GroupAlias = QStringLiteral("Название группы на схеме");
inline const QString PlanShieldAlias = QStringLiteral("Название щита на плане");
// An input feeder with consumers gets the transformer power check only if this row is already in
// the grid, so it must be added before the checks are.
inline const QString TransformerPower = QStringLiteral("Мощность трансформатора, КВ*А");
inline const QString SystemPower =
    QStringLiteral("Мощность короткого замыкания у выводов обмотки высшего напряжения трансформатора, МВ*А");
inline const QString SkzMax = QStringLiteral("Sкз.max");
inline const QString SkzMin = QStringLiteral("Sкз.min");
inline const QString WorkingMode = QStringLiteral("Режим работы");
inline const QString ModeLong = QStringLiteral("Длительный");
inline const QString ModeShortTime = QStringLiteral("Повторно-кратковременный");
inline const QString SelfStart = QStringLiteral("Самозапуск двигателя");
inline const QString KEngineMechanism = QStringLiteral("Кратность момента сопротивления механизма");
inline const QString Fider = QStringLiteral("Фидер");
inline const QString Commutation = QStringLiteral("Аппаратура управления");

// --- Cable rows ---
inline const QString PermissibleCurrent = QStringLiteral("Длительно допустимый ток, А");
inline const QString MainSection = QStringLiteral("Сечение основного проводника, кв. мм");
inline const QString NullSection = QStringLiteral("Сечение нулевого проводника, кв. мм");
inline const QString CableCount = QStringLiteral("Количество проложенных кабелей");

// --- Loads, short circuit, losses, earthing ---
inline const QString FullDesignPower = QStringLiteral("Полная расчетная мощность КВ*А");
inline const QString DesignPower = QStringLiteral("Расчетная мощность, кВт");
inline const QString DesignCurrent = QStringLiteral("Расчетный ток линии, А");
// Shows the current rounded to two decimals; the unrounded figure is kept beside the shown text in
// ShortCircuit1Shown.
inline const QString ShortCircuit1 = QStringLiteral("Минимальный дуговой однофазный ток короткого замыкания, кА");
// On a trunk's feeder the current above is the least along the whole trunk
// its device protects; this row names the switchboard it is at.
inline const QString ShortCircuit1Board = QStringLiteral("Щит с минимальным током КЗ");
inline const QString Metallic3 = QStringLiteral("Металлическое трехфазное КЗ, кА");
inline const QString Ikz3Max = QStringLiteral("Iкз.max");
inline const QString Ikz3Min = QStringLiteral("Iкз.min");
inline const QString Peak3 = QStringLiteral("Максимальный ударный ток металлического трехфазного КЗ, кА");
inline const QString Arc3 = QStringLiteral("Периодическая составляющая дугового максимального трехфазного тока КЗ, кА");
inline const QString ArcInitial3 = QStringLiteral("Iдуг.нач.max");
inline const QString ArcSteady3 = QStringLiteral("Iдуг.уст.max");
inline const QString PeakArc3 = QStringLiteral("Ударный дуговой максимальный ток трехфазного КЗ, кА");
inline const QString PlannedLoss = QStringLiteral("Плановая потеря напряжения %");
// The loss check reads this row and TotalLoss from the grid, not from the model, so both must be
// filled before it runs. If either is absent or empty, the check shows Unknown.
inline const QString DisposableLoss = QStringLiteral("Располагаемая потеря напряжения %");
inline const QString TotalLoss = QStringLiteral("Суммарная потеря напряжения %");
inline const QString SystemEarth = QStringLiteral("Система заземления");

// --- Checks ---
inline const QString Checks = QStringLiteral("Проверки");
inline const QString Yes = QStringLiteral("Да");
inline const QString No = QStringLiteral("Нет");
// A check whose figure is not known (the run refused it, or none ran yet).
inline const QString Unknown = QStringLiteral("—");
inline const QString CheckTransformerPower = QStringLiteral("Sном.транс > Sрас");
// Depends on the protective device as well as the cable, so it is worked out again after a device
// choice and after a setting-current edit.
inline const QString CheckCableCurrent = QStringLiteral("Iдлит.каб >= Iрас, Iзащ");
inline const QString CheckLoss = QStringLiteral("U%сумм <= U%располагаемая");
inline const QString CheckDirectStart = QStringLiteral("Возможность прямого пуска двигателя");
// Added only below the direct start check, for an engine feeder with self-start turned on. It has
// no yes or no while the line has no calculated current.
inline const QString CheckSelfStart = QStringLiteral("Возможность самозапуска двигателя");

// --- Devices ---
inline const QString Automat = QStringLiteral("Автомат");
inline const QString Uzo = QStringLiteral("УЗО");
inline const QString KnifeSwitch = QStringLiteral("Рубильник");
inline const QString Fuze = QStringLiteral("Предохранитель");
// Names a pair. If the first device chosen changes the phase count, the chooser stays open and
// lists the partner for the new count: after a 3-pole breaker on a one-phase feeder, 4-pole RCDs.
inline const QString AutomatUzo = QStringLiteral("Автомат+УЗО");
inline const QString KnifeSwitchAutomat = QStringLiteral("Рубильник+Автомат");
inline const QString KnifeSwitchFuse = QStringLiteral("Рубильник+Предохранитель");

inline const QString AutomatNominal = QStringLiteral("Номинальный ток автомата, А");
// A setting edit is recognised by this caption together with the EditingAutomatSetting flag. Text
// that is no number, or is negative, stores nothing and the row returns to the stored value.
inline const QString AutomatSetting = QStringLiteral("Ток уставки автомата, А");
// Derived, not typed: set to 0 when a new breaker is chosen, then worked out from the breaker's
// scale when a setting is stored.
inline const QString AutomatRelease = QStringLiteral("Ток срабатывания эл. маг. расцепителя автомата, А");
// Multiplies the starting current: with 100 A and a factor of 1.4, the release current must be
// above 140 A. Without this row a setting edit leaves the start check's comparison out.
inline const QString AutomatK =
    QStringLiteral("Коэффициент надежности отстройки отсечки автомата от пускового тока двигателей");
inline const QString UzoNominal = QStringLiteral("Номинальный ток УЗО, А");
inline const QString UzoSetting = QStringLiteral("Ток уставки УЗО, А");
inline const QString UzoRelease = QStringLiteral("Ток срабатывания эл. маг. расцепителя УЗО, А");
inline const QString UzoK = QStringLiteral("Коэффициент надежности отстройки отсечки УЗО от пускового тока двигателей");
// A knife switch has no setting or release row, so this rating is its only current refilled by a
// device choice.
inline const QString KnifeSwitchNominal = QStringLiteral("Номинальный ток рубильника, А");
inline const QString FuzeNominal = QStringLiteral("Номинальный ток предохранителя, А");
// A fuse has no release row, so its start check compares this setting itself.
inline const QString FuzeSetting = QStringLiteral("Ток уставки предохранителя, А");
// Divides the starting current, unlike the breaker and RCD factors: with 100 A and a factor of
// 2.5, the fuse setting must be above 40 A.
inline const QString FuzeK =
    QStringLiteral("Коэффициент надежности отстройки отсечки предохранителя от пускового тока двигателей");

inline const QString CheckAutomatNominal = QStringLiteral("Iном.авт > Iрас");
inline const QString CheckAutomatSetting = QStringLiteral("Iуст.авт > Iрас");
inline const QString CheckAutomatShortCircuit = QStringLiteral("Iкз > Iсраб.эл.маг.авт");
inline const QString CheckAutomatStart = QStringLiteral("Iсраб.эл.маг.авт > Iпуск. ток * K");
inline const QString CheckUzoNominal = QStringLiteral("Iном.узо > Iрас");
inline const QString CheckUzoSetting = QStringLiteral("Iуст.узо > Iрас");
inline const QString CheckUzoShortCircuit = QStringLiteral("Iкз > Iсраб.эл.маг.узо");
inline const QString CheckUzoStart = QStringLiteral("Iсраб.эл.маг.узо > Iпуск. ток * K");
inline const QString CheckFuzeNominal = QStringLiteral("Iном.предохранителя > Iрас");
inline const QString CheckFuzeSetting = QStringLiteral("Iуст.предохранителя > Iрас");
inline const QString CheckFuzeStart = QStringLiteral("Iуст.предохранителя > Iпуск. ток / K");
inline const QString CheckKnifeSwitchNominal = QStringLiteral("Iном.рубильника > Iрас");

// --- Window ---
inline const QString WindowCaption = QStringLiteral("мастер настройки сети");
inline const QString OkButton = QStringLiteral("ОК");
inline const QString TransformersNode = QStringLiteral("Трансформаторы");

}  // namespace AdjustmentCaption
