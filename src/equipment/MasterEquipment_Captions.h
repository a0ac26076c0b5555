/*
 * Supplies the wizard's texts, choice lists, table file names and row names as shared constants. A
 * builder puts a caption on a row, a handler later finds the row by the same constant, and the
 * edit handler compares captions to decide which field of the pending consumer receives the value.
 * Choice lists and file lists that belong together are joined only by position, so they must be
 * reordered together. Where several rows carry one caption, the row names, some completed with a
 * group tag, tell them apart.
 */
#pragma once
// Captions and row names of the equipment installation wizard's grid. Rows
// are found by their exact caption, so every builder and every handler takes
// the text from here. In the per-phase captions the letter of phase A is the
// Cyrillic А, those of phases B and C are the Latin B and C.
#include <QString>
#include <QStringList>

namespace MasterCaptions {

// An inline constant is one object however many .cpp files include the header. The strings and
// lists are set up at run time, so a global built from them must be defined after this header is
// included.
inline const QString WindowCaption = QStringLiteral("Мастер установки оборудования");
inline const QString TreeRoot = QStringLiteral("База оборудования");
inline const QString NoFreeFider =
    QStringLiteral("Невозможно подключить потребитель. Нет свободного защитного устройства.");
// The refusals of the wizard's start, which opens only on a switchboard.
inline const QString ChooseBoard =
    QStringLiteral("Выберите в дереве проекта щит, к которому подключить оборудование.");
// %1: the building load's name.
inline const QString BuildingFeedsNothing = QStringLiteral(
    "К нагрузке здания «%1» оборудование не подключить: она питается как один потребитель. Выберите в дереве "
    "проекта щит.");

inline const QString General = QStringLiteral("Общие данные");
// Also the anchor for AddCommonConsumerRows, which hangs the plan name and the cable length under
// the row with this caption and adds nothing when the row is absent.
inline const QString ConsumerKind = QStringLiteral("Тип электроприемника");
inline const QStringList ConsumerKinds = {QStringLiteral("Розеточная сеть"),
                                          QStringLiteral("Осветительное оборудование"),
                                          QStringLiteral("Технологическое оборудование"),
                                          QStringLiteral("Щит с подключенными потребителями")};

// Socket, lighting and technological groups.
inline const QString SocketUnitPower = QStringLiteral("Удельная мощность на одну розетку кВт");
inline const QString SocketChoice = QStringLiteral("Выбор розеток");
inline const QString SocketConnection = QStringLiteral("Подключение розеток");
// Rows with this caption, LampConnection, TechnoChoice or TechnoConnection are made read-only by
// the edit handler, even when the value has not changed. The two socket captions above are not
// part of that test.
inline const QString LampChoice = QStringLiteral("Выбор светильников");
inline const QString LampConnection = QStringLiteral("Подключение светильников");
inline const QString TechnoChoice = QStringLiteral("Выбор ТО");
inline const QString TechnoConnection = QStringLiteral("Подключение ТО");
// The typed name is stored with the prefix "Гр. " in a socket, lamp or technological group. A row
// without a value leaves the stored name as it was.
inline const QString GroupName = QStringLiteral("Название группы");
// One caption serves the socket, lamp and technological groups and the building load; the edit
// handler picks the field by the class of the pending consumer. An unusable length is not replaced
// by a default: the row goes back to the text it had before the edit, or is cleared if there was
// none.
inline const QString CableLength = QStringLiteral("Длина кабеля, м");
// The edit handler lists the three phase captions in the order A, B, C and uses the position as
// the phase number, so a match on SocketsB means phase 1. If the typed count is not a number above
// zero, all the phase rows shown, not just the edited one, go back to 1.
inline const QString SocketsA = QStringLiteral("Количество розеток (фаза \u0410)");  // Cyrillic А
inline const QString SocketsB = QStringLiteral("Количество розеток (фаза B)");
inline const QString SocketsC = QStringLiteral("Количество розеток (фаза C)");
// Carries no phase: the typed count is written to all three phase counters, so 4 gives 4, 4 and 4.
// Text that is not a count above zero is stored as 1 in each.
inline const QString Sockets = QStringLiteral("Количество розеток");
inline const QString LampsA = QStringLiteral("Количество светильников (фаза \u0410)");  // Cyrillic А
inline const QString LampsB = QStringLiteral("Количество светильников (фаза B)");
inline const QString LampsC = QStringLiteral("Количество светильников (фаза C)");
// Takes a value above 0 and up to 1, like TechnoKc below. For example 0.8 is stored as typed,
// while 0 or 1.5 is replaced by 1 both in the group and in the row.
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
// This text is also the beginning of EliteFlatLoads and FlatLoadsII. The lookup must stay an exact
// comparison, since a search by prefix could return a section header in place of this parent row.
inline const QString FlatLoads = QStringLiteral("Нагрузки жилых квартир");
// At most one row with this caption should exist. Its place depends on which flat categories are
// shown, so the handlers remove it by caption before adding it under another parent.
inline const QString UseKoTable = QStringLiteral("Использовать таблицу коэффициентов одновременности СП31-110");
inline const QString KoTables = QStringLiteral("Таблицы коэффициентов одновременности СП31-110");
inline const QStringList KoTableKinds = {QStringLiteral("С электроплитами"), QStringLiteral("С плитами на газе")};
// The row exists only after the answer No to UseSpecificLoadTable, and then one figure stands for
// all category II groups. The answer Yes removes it.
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
// The question combos list Yes first and No second, and their handlers work with the index: 0
// means Yes, 1 means No. Swapping the items in a combo would invert the answer stored in the
// building object.
inline const QString Yes = QStringLiteral("Да");
inline const QString No = QStringLiteral("Нет");

// The residential page: flats of categories I and II, simultaneity.
inline const QString PowerFactor = QStringLiteral("Коэффициент мощности");
// Used for the groups of both flat categories, so the caption alone does not identify a row. The
// names built from CountHouse or CountEliteHouse and the group tag do, as CosHouse and
// CosEliteHouse do for the two PowerFactor rows.
inline const QString FlatCount = QStringLiteral("Количество квартир");
// Not a row caption but the question ConfirmedGroupRow asks before a group of either category is
// deleted.
inline const QString DeleteFlats = QStringLiteral("Удалить квартиры");
inline const QString AddEliteFlatLoads = QStringLiteral("Добавить нагрузки жилых квартир I категории");
inline const QString EliteFlatLoads = QStringLiteral("Нагрузки жилых квартир I категории");
inline const QString AddEliteFlats = QStringLiteral("Добавить квартиры с новой заявленной мощностью");
inline const QString EliteFlatPower = QStringLiteral("Заявленная мощность одной квартиры, кВт");
inline const QString UseEliteKcTable = QStringLiteral("Использовать таблицу коэффициентов спроса СП31-110");
inline const QString AddFlatLoads = QStringLiteral("Добавить нагрузки жилых квартир II категории");
inline const QString FlatLoadsII = QStringLiteral("Нагрузки жилых квартир II категории");
inline const QString AddFlats = QStringLiteral("Добавить квартиры с площадью больще 60 кв.м");
// Repeated once per category II group. A lookup by this caption cannot select a particular group,
// so handlers use the tag of the row that sent the event.
inline const QString FlatArea = QStringLiteral("Площадь квартиры кв.м");
inline const QString UseSpecificLoadTable =
    QStringLiteral("Использовать таблицу удельная нагрузка электроприемников квартир СП31-110");
inline const QString SpecificLoadTable = QStringLiteral(
    "Тавлица СП31-110 (Удельная расчетная электрическая нагрузка электроприемников квартир жилых зданий, "
    "кВт/квартиру)");
// The position in this list is stored in two forms: as the file name at the same position and as a
// stove kind one higher. Moving an item therefore changes the stove kind as well; the third item,
// index 2, has stove kind 3.
inline const QStringList SpecificLoadTables = {
    QStringLiteral("Квартиры с плитами на природном газе"),
    QStringLiteral("Квартиры с плитами на сжиженном газе (в том числе при групповых установках и на твердом "
                   "топливе)"),
    QStringLiteral("Квартиры с плитами электрическими, мощностью 8,5 кВт"),
    QStringLiteral("Летние домики на участках садовых товариществ")};
// The table file of each item of SpecificLoadTables, in the same order.
inline const QStringList SpecificLoadTableFiles = {
    QStringLiteral("\\ApartmentsNaturalGaze.xml"), QStringLiteral("\\ApartmentsLiquefiedGas.xml"),
    QStringLiteral("\\ApartmentsElectricPower8,5кВт.xml"), QStringLiteral("\\SummerhomesCompany.xml")};
// The simultaneity file of each item of KoTableKinds: the shipped tables
// were written for this pairing (the first file holds the electric stoves).
inline const QStringList KoTableFiles = {QStringLiteral("\\KOdnovremGaz.xml"),
                                         QStringLiteral("\\KOdnovremElectric.xml")};

// Lifts and sanitary equipment.
inline const QString AddLiftLoads = QStringLiteral("Добавить нагрузки лифтовых установок");
inline const QString AddLifts12 =
    QStringLiteral("Добавить нагрузки пассажирских и грузовых лифтов (до 12 этажей), транспортеров");
inline const QString AddLifts13 =
    QStringLiteral("Добавить нагрузки пассажирских и грузовых лифтов (12 и свыше этажей), транспортеров");
inline const QString Lifts12Count = QStringLiteral("Количество лифтовых установок (до 12 этажей)");
inline const QString Lifts13Count = QStringLiteral("Количество лифтовых установок (12 и свыше этажей)");
// Names no storey range, unlike the two count captions above. If rows with it stand in both lift
// branches, the caption alone cannot tell which branch a row belongs to.
inline const QString LiftsPower = QStringLiteral("Суммарная мощность электродвигателей, кВт");
inline const QString AddSanitaryLoads = QStringLiteral("Добавить нагрузку сантехнического оборудования");
// Differs from UseEliteKcTable only by the missing standard number at the end, so here too a
// lookup by prefix would confuse two separate questions.
inline const QString UseSanitaryKcTable = QStringLiteral("Использовать таблицу коэффициентов спроса");
inline const QString SanitaryPower = QStringLiteral("Суммарная нагрузка электродвигателей сантехустройств, кВт");
inline const QString SanitaryCount = QStringLiteral("Число электродвигателей сантехустройств");
inline const QString SanitaryCos = QStringLiteral("Коэффициент мощности силовой нагрузки");
inline const QString SanitaryKc = QStringLiteral("Козффициент спроса сантехнического оборудования");

// The public-building page.
inline const QString PublicCategory = QStringLiteral("Организации, предприятия и учреждения");
inline const QString PublicLighting = QStringLiteral("Добавить нагрузку освещения общественных зданий");
inline const QString PublicLightingTable =
    QStringLiteral("Использовать таблицы коэффициента спроса СП31-110 для осветительной сети");
inline const QString PublicWallPlug = QStringLiteral("Добавить нагрузку розеточной сети");
inline const QString PublicWallPlugTable =
    QStringLiteral("Использовать таблицы коэффициента спроса для сети розеток СП31-110");
inline const QString PowerLines = QStringLiteral("Линии к силовым электроприемникам");

// The power lines of a public building: one question per consumer category
// 1 … 17 in this order (the sixth, lifts, has no line of its own). Several
// captions end in a blank that belongs to them.
inline const QStringList PowerLineQuestions = {
    QStringLiteral("Добавить нагрузки электроприемников технологического оборудования предприятий общественного "
                   "питания, пищеблоков в общественных зданиях"),
    QStringLiteral("Добавить нагрузки механического оборудования предприятий общественного питания, пищеблоков "
                   "общественных зданий другого назначения, предприятий торговли"),
    QStringLiteral("Добавить нагрузки посудомоечных машин"),
    QStringLiteral("Добавить нагрузки зданий (помещений) управления, проектных и конструкторских организаций (без "
                   "пищеблоков), гостиниц (без ресторанов), продовольственных и промтоварных магазинов, "
                   "общеобразовательных школ, специальных учебных заведений и профессионально-технических училищ "
                   "(без пищеблоков)"),
    QStringLiteral("Добавить нагрузки сантехнического и холодильного оборудования, холодильных установок систем "
                   "кондиционирования воздуха"),
    QStringLiteral("Добавить нагрузки пассажирских и грузовых лифтов, транспортеров"),
    QStringLiteral("Добавить нагрузки кинотехнологического оборудования"),
    QStringLiteral("Добавить нагрузки электроприводы сценических механизмов"),
    QStringLiteral("Добавить нагрузки вычислительных машин (без технологического кондиционирования)"),
    QStringLiteral("Добавить нагрузки технологического кондиционирования вычислительных машин"),
    QStringLiteral("Добавить нагрузки металлообрабатывающих и деревообрабатывающих станков в мастерских"),
    QStringLiteral("Добавить нагрузки множительной техники, фотолабораторий"),
    QStringLiteral("Добавить нагрузки лабораторного и учебного оборудования общеобразовательных школ, "
                   "профессионально-технических училищ, средних специальных учебных заведений"),
    QStringLiteral("Добавить нагрузки учебно-производственных мастерских профессионально-технических училищ, "
                   "общеобразовательных школ и специальных учебных заведений"),
    QStringLiteral("Добавить нагрузки технологического оборудования парикмахерских, ателье, мастерских, комбинатов "
                   "бытового обслуживания, предприятий торговли, медицинских кабинетов"),
    QStringLiteral("Добавить нагрузки технологического оборудования фабрик химчистки и прачечных"),
    QStringLiteral("Добавить нагрузки руко - и полотенцесушителей")};
// Counts from 1, while the question list is indexed from 0: category 6 is PowerLineQuestions[5]. A
// loop over the list has to add 1 to its index before comparing.
inline constexpr int LiftsCategory = 6;
inline const QString LineCount = QStringLiteral("Число электроприемников, шт ");
inline const QString LinePower = QStringLiteral("Суммарная установленная мощность электроприемников, кВт ");
inline const QString LineTable = QStringLiteral("Использовать таблицы коэффициента спроса СП31-110 ");
// Without its final blank this text would equal PowerFactor, and an exact lookup could no longer
// tell the two captions apart. Editors or tools that trim strings must leave it alone.
inline const QString LineCos = QStringLiteral("Коэффициент мощности ");
inline const QString LineKc = QStringLiteral("Коэффициент спроса");
inline const QString DishwasherTable = QStringLiteral("Таблицы коэффициента спроса СП31-110 ");
// Paired by position with DishwasherTableFiles: item 0, cold water, goes with the file ending in
// _xv, and item 1, hot water, with the one ending in _gv. Both lists must keep the same length and
// order.
inline const QStringList DishwasherTables = {QStringLiteral("Холодного водоснабжения"),
                                             QStringLiteral("Горячего водоснабжения")};
inline const QStringList DishwasherTableFiles = {QStringLiteral("\\PowerEquipment_3_xv.xml"),
                                                 QStringLiteral("\\PowerEquipment_3_gv.xml")};
// The text shown to the user; the row name for the same share is the separate constant
// SharePower4. Rewording the caption leaves the name as it is.
inline const QString SharePower4Caption = QStringLiteral(
    "Удельный вес установленной мощности работающего сантехнического и холодильного оборудования, включая "
    "системы кондиционирования воздуха в общей установленной мощности работающих Силовых электроприемников, %");

// Row names of the building rows (a flat group's names end in its tag).
inline const QString CosHouse = QStringLiteral("Cos_House");
inline const QString CosEliteHouse = QStringLiteral("Cos_EliteHouse");
// The group tag is appended without a separator, so the row of group 12 is named Area_House12. A
// tag read back from a name is everything after this prefix, not just the last digit.
inline const QString AreaHouse = QStringLiteral("Area_House");
inline const QString CountHouse = QStringLiteral("Count_House");
inline const QString TableHouse = QStringLiteral("Table_House");
// Has its own prefix because tags are numbered separately in the two categories: both start with a
// group 1, and Count_House1 and Count_EliteHouse1 can stand in the grid together.
inline const QString PowerEliteHouse = QStringLiteral("Power_EliteHouse");
inline const QString CountEliteHouse = QStringLiteral("Count_EliteHouse");
inline const QString SharePower4 = QStringLiteral("YdPower4");

// Project-tree nodes the wizard never opens for.
inline const QStringList FixedNodes = {QStringLiteral("Электрическая сеть"), QStringLiteral("Оборудование"),
                                       QStringLiteral("Документы"), QStringLiteral("Спецификация"),
                                       QStringLiteral("Кабельный журнал")};

}  // namespace MasterCaptions
