#pragma once
#include "platform/DataSet.h"
#include "platform/Forms.h"

#include <QList>

class TClientDataSet;
class TcxEditorRow;
class TcxVerticalGrid;
class TTreeView;

// The technological-equipment editor. It owns the project's list of
// technological equipment items, TechnologicalClient, saved with the
// project as <name>Techno.xml.
class TATechnologicalEquipment : public TForm {
    Q_OBJECT
public:
    explicit TATechnologicalEquipment(QWidget* owner = nullptr);

    // The list of the project's items (root "Технологическое оборудование";
    // item nodes carry the item's id) and the grid of the chosen item.
    TTreeView* TreeView1 = nullptr;
    TcxVerticalGrid* cxVerticalGrid1 = nullptr;

    // Active and empty from creation, with the definitions below; a project's
    // opening or creation replaces its content from the project's file. It
    // has no save point: the answer No of a save prompt leaves it as edited.
    TClientDataSet* TechnologicalClient = nullptr;
    // The Kp table of RTM 36.18.32.4-92 (Data/Rtm_Kp.xml beside the program,
    // key id = nэ, columns K01 … K08), read-only. Loaded with the window;
    // closed when the file is missing or damaged (the RTM calculation then
    // refuses to run). LoadRtmBase reads it again and answers whether it is open.
    TClientDataSet* RtmBase = nullptr;
    bool LoadRtmBase();
    // Scratch dataset of the import command: its definitions and rows are
    // those of the last file it loaded.
    TClientDataSet* ImportClient = nullptr;

    // Loads RtmBase and gives the window its size, 580 × 430.
    void FormCreate();

    // --- Number checks of grid cells (TechnologicalEquipment_Checks.cpp) ---
    // Each takes a cell's text and its row: true when the text was refused
    // and the row's value reset ("1" or "0"), false when it was accepted and
    // the row left as typed. Either decimal separator is read; infinities,
    // NaN and overflowing numbers are refused. No message is shown.
    bool ValidateFraction(const QString& text, TcxEditorRow* row);          // 0 < x <= 1, else 1
    bool ValidatePositiveFloat(const QString& text, TcxEditorRow* row);     // x > 0, else 1
    bool ValidatePositiveInt(const QString& text, TcxEditorRow* row);       // whole n > 0, else 1
    bool ValidateNonNegativeInt(const QString& text, TcxEditorRow* row);    // whole n >= 0, else 0
    bool ValidateNonNegativeFloat(const QString& text, TcxEditorRow* row);  // x >= 0, else 0
};

extern TATechnologicalEquipment* ATechnologicalEquipment;

// Field definitions of TechnologicalClient (TechnologicalEquipment_Fields.cpp).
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
