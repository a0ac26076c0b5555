#pragma once
// The user's steps of putting a project together, each done through the
// window that does it in the program: File > New, a run of the switchboard
// installation wizard (board chosen in the chooser, inputs connected to a
// transformer or to a feeder of the parent, name and cable length typed),
// a run of the equipment installation wizard on one feeder, the load
// calculation, the set-up wizard's checks and File > Save. Every modal
// window is answered through a dialog script: a question the script did
// not expect stops the generator with that question.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>

#include <functional>

class TEShieldPower;
class TLEquipment;
class TTreeNode;

namespace ExampleSteps {

// File > New with the name; the method of the new project (SP 31-110 or
// RTM 36.18.32.4) is set in the settings window afterwards.
void NewProject(const QString& name, bool rtmMethod);

// One run of "Мастер установки распределительных устройств".
struct BoardRun {
    QString Table;            // board table of the normative base
    int NormativeId = 0;      // board record there
    QString Name;             // "Название щита"
    QString Length;           // "Длина кабеля, м"
    int Transformer1 = 0;     // main switchboard: transformer records of the inputs
    int Transformer2 = 0;
    int Feeder1 = 0;          // else: the parent's outgoing feeder rows feeding the inputs
    int Feeder2 = 0;
    // A feeder picked for input 1 (2) first, before Feeder1 (Feeder2) is
    // picked for it again; 0 none.
    int Feeder1Before = 0;
    int Feeder2Before = 0;
    bool Trunk = false;       // "Да" to the trunk question (a board below a non-main board)
    bool Branch = false;      // "Нет" to it: a board on a feeder of a non-main board (Feeder1 that feeder)
    // Items picked in the combo rows of the SP 31-110 coefficients (caption, item).
    QList<QPair<QString, QString>> Picks;
};
// Runs the wizard below the tree node; the new switchboard's row id.
int InstallBoard(TTreeNode* under, const BoardRun& run);

// The project tree's node of a switchboard row, and of "Оборудование".
TTreeNode* BoardNode(int shieldId);
TTreeNode* EquipmentNode();

// The outgoing and the input feeder rows of a switchboard in position order.
QList<int> OutFeeders(int shieldId);
QList<int> InFeeders(int shieldId);

// "Редактор ТО": an item added to the project's technological list with
// the values of its rows (field name → value); its id.
int AddTechnoItem(const QVariantMap& fields);

// A three-phase 380 V motor of the technological list as its plate and the
// utilisation-factor reference give it, four-pole (synchronous 1500 rpm),
// started directly at twice its rated torque; its id.
struct Motor {
    QString Id;    // "М1": the scheme writes "М1 (name)" under its line
    QString Name;  // short enough for one feeder step
    double Power = 0.0;  // kW
    double Ki = 0.0;
    double Cos = 0.0;
    double Efficiency = 0.0;
    double StartFactor = 7.0;   // Iпуск / Iн
    double NominalSpeed = 0.0;  // rpm
};
int AddMotor(const Motor& motor);

// One run of "Мастер установки оборудования" on the switchboard's feeder:
// the consumer kind picked ("Розетки", "Освещение", "ТО", "Нагрузки"),
// the luminaire or socket record (normative id) chosen in its catalogue or
// the technological item (list id) in the editor's list,
// the pending object filled as the wizard's rows fill it, then "OK".
enum class Kind { Sockets = 0, Lighting = 1, Techno = 2, Building = 3 };
void InstallConsumer(int shieldId, int feederRow, Kind kind, int catalogueId,
                     const std::function<void(TLEquipment*)>& fill);
// The building page starts with one group of each kind of its own; an
// example's groups stand instead of them, as when the user deletes the
// first groups and adds his own: the pending building emptied, named and
// its line's length set.
TEShieldPower* EmptyBuilding(TLEquipment* consumer, const QString& name, double length);
// A building of category II flats with electric stoves of 8,5 kW, 55 m²
// each, at table 6.1's specific load for their count: the pending building
// emptied, named and its line's length set.
TEShieldPower* ElectricStoveFlats(TLEquipment* consumer, const QString& name, int count, double length);
// An item picked in a combo row of "Мастер установки оборудования" while a
// consumer is pending (inside InstallConsumer's fill), as the user picks it:
// the row's change handler, then the end of the edit. The SP category of a
// technological group is such a row.
void PickEquipmentRow(const QString& caption, const QString& item);
// The automatic cable choice after each addition walks up to the
// transformer and tells that a line carried by parallel cables has no
// single cable for its current, keeping the cables it has: with this on,
// each addition answers that message (and only that one).
void ExpectKeptCableWarning(bool expected);
// The same for the warning that a cable chosen by hand was replaced, the
// line's current being more than it carries.
void ExpectReplacedHandCableWarning(bool expected);

// "Мастер настройки сети": the feeder row's node selected and the value
// typed into the row of that caption (e.g. "Количество проложенных кабелей").
void SetUpFeeder(int feederRow, const QString& caption, const QString& text);
// "Мастер настройки сети": the feeder's cable button, the conductor record
// of the table ("ElWire" a cable, "EBusWire" a bus duct) chosen in the
// conductor chooser.
void SetUpConductor(int feederRow, const QString& table, int id);
// The same with a cable (ElWire id).
void SetUpCable(int feederRow, int cableId);
// "Мастер настройки сети": the feeder's device button of the table
// ("ElAutomat" the breaker, "ElFuze" the fuse, "ElUzo" the residual-current
// device with overcurrent protection), the device record
// (normative id) chosen in the switching-device chooser, "OK".
void SetUpDevice(int feederRow, const QString& table, int deviceId);

// "Мастер настройки сети": the planned voltage loss (5 %) typed on the page
// of every outgoing feeder in use (to a consumer or to a board), so that
// each page's "U%сумм <= U%располагаемая" answers against it.
void SetPlannedLossEverywhere();

// "Расчет электрических нагрузок", the set-up wizard's short-circuit and
// voltage-loss checks of every feeder, the motor start, and "Обновить схему".
void CalculateAll();

// File > Save.
void Save();

// File > Save, File > Open of the saved project and File > Save again: the
// example ships the documents every open of it writes (the cable journal
// and the bill of materials written anew from its lines), not those the
// wizards kept while it was put together.
void SaveAsOpened();

}  // namespace ExampleSteps
