#pragma once
// Catalogue reads of the consumer-group load calculations: the pole count of
// a catalogue feeder, the phase count of a socket type and the ratings of a
// technological item. The program reads the project base; tests install
// their own records.
#include <QString>

#include <memory>
#include <optional>

// What the load calculations take of a TechnoEquipment record.
struct TTechnoRatings {
    int TypeEquipment = 0;  // 1 motor, 2 heater, 3 complex load
    double Power = 0.0;     // kW
    double Voltage = 0.0;   // V
    int CountPhase = 0;
    double CosConsumer = 1.0;
    double Kpd = 1.0;
    double KIpyckEngine = 0.0;
    double PVEngine = 0.0;
    int StateWorkingEngine = 1;  // 1 continuous, 2 intermittent
    double KEngineMechanism = 0.0;
    double Cos = 1.0;  // SP 31-110-2003 cos of the type
    double Ku = 1.0;
    QString IdText;
    QString Name;
    QString Mark;  // MarkEquipment: the machine's catalogue name (a motor's mark)
    int MachineId = 0;  // idConsumerTable: the machine's record (motor, heater, complex load)
};

// The texts the technological editor stores for a designation, a name and
// a mark the user has not given: they name nothing.
namespace TechnoPlaceholder {
inline const QString Category = QStringLiteral("Новое оборудование");
inline const QString Name = QStringLiteral("Не заданно");
inline const QString Mark = QStringLiteral("Не заданна");
}  // namespace TechnoPlaceholder

// A text of an item the user gave: neither empty nor a placeholder.
bool TechnoTextGiven(const QString& text);
// How a technological item is named wherever it is shown (the scheme, the
// load tables, the bill of materials): "category (name)", its machine's
// mark (a motor's АИР90L4) standing for a name not given; what was not
// given is left out, and an item with nothing given keeps its designation.
QString TechnoItemTitle(const QString& idText, const QString& name, const QString& mark);
// The name of a technological group's line wherever a line is named (the
// cable journal's end, the project tree): the group's own name when the user
// gave one (its row's Alias), else its item's title as the row keeps it
// (Name, written when the group was added), so a reopened project names it
// alike.
QString TechnoLineName(const QString& alias, const QString& itemTitle);
// The name of the line to a consumer row of that type, Alias and Name: a
// technological group's by TechnoLineName, any other's its Alias.
QString ConsumerLineName(int type, const QString& alias, const QString& name);
// A technological item's row in the bill of materials: «Наименование» what
// the item is (its text for the bill of materials, else its name, else its
// category, else «Технологическое оборудование») with its power, «Марка» the
// mark of its machine (empty when none is given). Items merge into one row
// only when both texts are alike: another power or another motor is a row of
// its own.
struct TTechnoBillTexts {
    QString Description;
    QString Mark;
};
TTechnoBillTexts TechnoBillTexts(const QString& specDescription, const QString& name, const QString& idText,
                                 const QString& mark, double power);
// The «Марка» of those texts alone.
QString TechnoBillMark(const QString& mark);
// Whether a technological item's machine (its motor, heater or complex load)
// is a row of its own beside the item's: only where the item's «Марка» does
// not name it already, look-alike letters aside (LookAlikesFolded). A
// machine is one row of the bill, never two.
bool TechnoMachineBilledApart(const QString& itemMark, const QString& machineName);
// The one fold of a typed type: the text in upper case with each Cyrillic
// capital that looks like a Latin one (А В Е К М Н О Р С Т Х У, and І Ј Ѕ)
// as that Latin letter, so that a type typed with either alphabet or in
// either case («АИР112М4» with a Cyrillic М, «AИP112M4», «аир112м4») names
// the catalogue's «АИР112M4». Every row of the bill of materials is found
// by it (BillOfMaterials::LocateRow) and the technological machine's row
// is told by it (TechnoMachineBilledApart).
QString LookAlikesFolded(const QString& text);
// The project-base table of a technological item's machine by the item's
// TypeEquipment (1 ElDbEngine, 2 ElHeater, 3 MdbComplex); empty for another.
QString TechnoMachineTable(int typeEquipment);

// An efficiency, cos or voltage of 0 where the item's load formula divides
// by it: such an item has no load.
bool TechnoRatingsUsable(const TTechnoRatings& r);
bool TechnoRatingsUsable(const TTechnoRatings& r, bool isMotor, bool withCos);

class TDatabase;
class TTable;

// The project-base table of that name standing on the record with that id,
// or nullptr; a table the data module keeps no component of is read through
// its Table1.
TTable* ProjectBaseRecord(const QString& tableName, int id);

class TGroupCatalog {
public:
    virtual ~TGroupCatalog();
    // PoleCount of the ElFider record with that id.
    virtual std::optional<int> FiderPoleCount(int idFiderTable) = 0;
    // PhaseCount of the TWallPlug record with that id.
    virtual std::optional<int> SocketPhaseCount(int idConsumerTable) = 0;
    // The TechnoEquipment record with that id.
    virtual std::optional<TTechnoRatings> TechnoRecord(int id) = 0;
};

// The catalogue the group calculations read: the project base unless one is installed.
TGroupCatalog& GroupCatalog();
// Installs a catalogue (nullptr: back to the project base). Not owned.
void SetGroupCatalog(TGroupCatalog* catalog);

// The same answers from a project base file not (yet) bound to the
// program's project tables: a project being opened is built and checked
// from its own base before it replaces the open one.
std::unique_ptr<TGroupCatalog> BaseFileGroupCatalog(TDatabase* base);

// Installs a catalogue for a scope and puts back the one it found.
class TGroupCatalogScope {
public:
    explicit TGroupCatalogScope(TGroupCatalog* catalog);
    ~TGroupCatalogScope();
    TGroupCatalogScope(const TGroupCatalogScope&) = delete;
    TGroupCatalogScope& operator=(const TGroupCatalogScope&) = delete;

private:
    TGroupCatalog* previous_;
};
