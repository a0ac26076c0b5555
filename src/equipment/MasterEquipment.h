#pragma once
#include "widgets/Forms.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>

class QPushButton;
class QWidget;
class TcxCustomRow;
class TcxEditorRow;
class TcxVerticalGrid;
struct TNumberRule;
using TcxNumber = TNumberRule;
class TEEShield;
class TEOutFider;
class TEHouse;
class TEShieldPower;
class TLEquipment;
class TTreeNode;
class TTreeView;
struct TcxEditSender;

// The equipment installation wizard "Мастер установки оборудования": it
// hangs socket, lighting and technological groups and switchboards with a
// connected building load on the free outgoing feeders of one switchboard.
// The consumer being prepared is the window's, one a feeder, until "OK" adds
// it to the project (the model's feeder then holds what the build makes of
// the rows); PendingKind says which kind a catalogue choice (or the building
// kind) confirmed.
class TAMasterEquipment : public TForm {
    Q_OBJECT
public:
    explicit TAMasterEquipment(QWidget* owner = nullptr);
    ~TAMasterEquipment() override;

    static constexpr int HelpContext = 1013;

    // --- Controls ---
    QWidget* Panel1 = nullptr;
    QWidget* ToolBar1 = nullptr;
    // The feeder tree: "База оборудования" › the board › its free outgoing
    // feeders (nodes carry RecDataFider).
    TTreeView* TreeView1 = nullptr;
    TcxVerticalGrid* cxVerticalGrid1 = nullptr;
    QPushButton* Button1 = nullptr;      // "OK"
    QPushButton* CanselButton = nullptr; // "Закрыть"

    // --- State ---
    // A row's value changed since the edit handler last ran.
    bool isValueChanged = false;
    // The kind of consumer waiting for "OK": 7 sockets, 5 lighting, 4
    // technological equipment, 8 switchboard with a connected building load;
    // -1 none (OK then does nothing).
    int PendingKind = -1;
    // The group prepared on the selected feeder; none before a kind is
    // chosen for it. The wizard's own, never the model's: a refused
    // addition reads the model again from its rows and the group stays here
    // for another try.
    TLEquipment* PendingGroup() const;
    // A kind chosen for feeder row fiderRowId: its group, replacing one prepared before.
    void PlacePendingGroup(int fiderRowId, std::unique_ptr<TLEquipment> group);
    // The project-tree node of the switchboard the wizard was opened for.
    TTreeNode* ShieldNode = nullptr;
    // What «Длина кабеля, м» held when its in-place edit began (nothing for
    // no value): a refused length puts it back.
    std::optional<QString> LengthBeforeEdit;

    // --- Window (MasterEquipment.cpp) ---
    void FormCreate();
    void FormResize();
    // Opens the wizard modally for the switchboard selected in the project
    // tree, or refuses.
    void ShowWizard();
    // "OK": installs the pending consumer of the selected feeder.
    void Button1Click();
    // "Закрыть" (and Esc): after «Отменить изменения?» when a group waits
    // for "OK", takes back the unconfirmed group, clears the SP group
    // dialogs' Confirmed flags and closes.
    void CanselButtonClick();
    // True at the first listed group row that exists without a value.
    bool HasUnfilledRow();
    // Drops the consumer node an interrupted installation left behind.
    void RollbackPendingConsumer();
    // The group placed with a switchboard goes again: its rows, its node, its count.
    void RemovePlacedConsumer(TTreeNode* node, int groupId);
    // The technological-equipment window with the project's list; shown
    // modally over the wizard when the wizard is showing.
    void ShowTechnoEquipmentList();
    void FillTechnoEquipmentList();
    // Writes a row's value (name rows with their prefix) into the field of
    // BDEClient's current row; name rows also rename the selected project node.
    // A name longer than the alias holds with its prefix is refused in the
    // editor's words (NameRefusal) and nothing is written: false.
    bool SaveRowToField(TcxVerticalGrid* grid, const QString& caption, const QString& fieldName);

    // --- Grid events (MasterEquipment_Grid.cpp) ---
    void TreeView1Change(TTreeNode* node);
    void cxVerticalGrid1EditValueChanged(TcxEditorRow* row);
    void cxVerticalGrid1Editing(TcxEditorRow* row, bool& allow);
    // The number a row's typed text must be: every value row but the names
    // is a number within its range (a length, a power, a factor, a count of
    // at least 1); the grid refuses any other text naming the row, and the
    // row keeps its value. Every key reaches the text: a key dropped as it
    // was typed turned «1e9» into 19.
    static TcxNumber RowNumber(const TcxEditorRow* row);
    // The prefix a name row's text is stored with ("Гр. ", "Щит "; empty for
    // any other row), and the refusal of a name too long to be stored whole
    // (TProjectBS::LongNameRefusal): the grid's rule of the name rows of
    // this wizard and of the switchboard wizard.
    static QString NamePrefixOf(const QString& caption);
    static QString NameRefusal(const TcxEditorRow* row, const QString& text);
    // The kind combo "Тип электроприемника".
    void ConsumerKindChange(const TcxEditSender& sender, int index);
    void SocketChoiceButtonClick();
    void LampChoiceButtonClick();
    // Image 1 for a node with children, 0 for a leaf; selected as not.
    void TreeView1GetImageIndex(TTreeNode* node);
    void TreeView1GetSelectedIndex(TTreeNode* node);

    // --- SP 31-110 option rows (MasterEquipment_SpRows.cpp) ---
    // Each freezes its combo until the rows are rebuilt. The technological
    // ones change nothing when the selected feeder has no technological group.
    void TechnoSpTablesChange(const TcxEditSender& sender, int index);
    void TechnoSpCategoryChange(const TcxEditSender& sender, int index);
    void SocketSpTablesChange(const TcxEditSender& sender, int index);
    // The combo of the 17 power categories under that row, without a value.
    TcxEditorRow* AddTechnoCategoryRow(TcxCustomRow* parent);

    // --- Edit handler (MasterEquipment_Edits.cpp, MasterEquipment_BuildingEdits.cpp) ---
    void cxVerticalGrid1Edited(TcxEditorRow* row);

    // A typed number as ReadTypedNumber (platform/TypedNumber.h) reads it:
    // either decimal separator, no exponent ("1e9", "inf", "nan" are none);
    // empty for no number.
    static std::optional<double> ReadNumber(const QString& text);
    // A count: a whole number that fits an int ("2,5" is none).
    static std::optional<int> ReadCount(const QString& text);
    // ReadNumber and ReadCount of a text the user typed into a number row:
    // a text that is no number gets the conversion message first (an empty
    // one does not).
    static std::optional<double> ReadTypedNumber(const QString& text);
    static std::optional<int> ReadTypedCount(const QString& text);

    // --- Building-load pages ---
    // Every builder and handler acts on the building object waiting on the
    // selected feeder and does nothing without it or without its anchor row.
    // Common rows and category II flats (MasterEquipment_BuildingPages.cpp).
    void AddCommonConsumerRows();
    void AddFlatRows(TcxCustomRow* parent);
    void AddHouseLoadsChange(const TcxEditSender& sender, int index);
    void AddHouseClick();
    // A category II group's area row's children: its count and its table.
    void AddHouseRows(TcxEditorRow* area, const TEHouse& house);
    static void SetHouseTable(TEHouse& house, int index);
    void DeleteHouseClick(const TcxEditSender& sender, int buttonIndex);
    void UseSpecificLoadTableChange(const TcxEditSender& sender, int index);
    void SpecificLoadTableChange(const TcxEditSender& sender, int index);
    // Category I flats and simultaneity (MasterEquipment_EliteFlats.cpp).
    void AddEliteFlatRows(TcxCustomRow* parent);
    void AddSimultaneityRows(TcxCustomRow* parent);
    void AddEliteHouseLoadsChange(const TcxEditSender& sender, int index);
    void AddEliteHouseClick();
    void DeleteEliteHouseClick(const TcxEditSender& sender, int buttonIndex);
    void UseEliteKcTableChange(const TcxEditSender& sender, int index);
    void UseKoTableChange(const TcxEditSender& sender, int index);
    void KoTableChange(const TcxEditSender& sender, int index);
    // Lifts and sanitary equipment (MasterEquipment_Lifts.cpp).
    void AddLiftRows(TcxCustomRow* parent);
    void AddSanitaryRows(TcxCustomRow* parent);
    void AddLiftLoadsChange(const TcxEditSender& sender, int index);
    void AddLfts12Change(const TcxEditSender& sender, int index);
    void AddLfts13Change(const TcxEditSender& sender, int index);
    void AddSanitaryLoadsChange(const TcxEditSender& sender, int index);
    void UseSanitaryKcTableChange(const TcxEditSender& sender, int index);
    // Building kind and public buildings (MasterEquipment_BuildingKind.cpp).
    // The residential page under the building-kind combo, from an empty
    // residential state of the building.
    void AddResidentialPage(TcxCustomRow* loads);
    void BuildingKindChange(const TcxEditSender& sender, int index);
    void BigMotorsChange(const TcxEditSender& sender, int index);
    // The public-building page (MasterEquipment_PublicPage.cpp).
    void PublicCategoryChange(const TcxEditSender& sender, int index);
    void AddPublicLightingRows();
    void AddPublicWallPlugRows();
    void PublicLightingChange(const TcxEditSender& sender, int index);
    void PublicLightingTableChange(const TcxEditSender& sender, int index);
    void PublicWallPlugChange(const TcxEditSender& sender, int index);
    void PublicWallPlugTableChange(const TcxEditSender& sender, int index);
    // Power lines of a public building (MasterEquipment_PowerLines.cpp).
    void AddPowerLineQuestion(const QString& caption);
    void PowerLineQuestionChange(const TcxEditSender& sender, int index);
    void PowerLineTableChange(const TcxEditSender& sender, int index);
    void DishwasherTableChange(const TcxEditSender& sender, int index);
    // Lookups by question caption or demand-factor row name; a text outside
    // the category list maps to nothing.
    void CreatePowerLine(const QString& caption);
    void DropPowerLine(const QString& caption);
    // Count<N>, Power<N>, Cos<N>, Combo<N>; empty names for no category.
    static QStringList GetPowerLineRowNames(const QString& caption);
    static QString GetPowerLineKcRowName(const QString& comboName);
    void SetPowerLineUseTable(const QString& comboName, bool useTable);
    // The seven building categories of a public building: the lighting
    // categories of TSpParameterForm after the two of flats.
    static QStringList PublicCategories();

    // Building-category caption of a lighting table, "None" for any other name.
    static QString GetLightingCategoryCaption(const QString& tableName);
    // Consumer-category caption of a power-equipment table, empty for any other name.
    static QString GetPowerCategoryCaption(const QString& tableName);

    // The SP table file of the lighting category (0 … 8) or power-equipment
    // category (0 … 16) at that index of the SP tables' category lists
    // (TSpTables::LightingTableFile, PowerTableFile); the empty text for any
    // other index.
    static QString GetLightingTableFile(int index);
    static QString GetPowerTableFile(int index);

protected:
    void FormCloseQuery(bool& canClose) override;
    void resizeEvent(class QResizeEvent* event) override;
    // A group a choice confirmed and not yet installed is the user's work:
    // the cancel asks before it drops it (RollbackPendingConsumer).
    bool ChangedSinceOpening() override { return PendingKind != -1; }
    void RestoreOpening() override;

private:
    // The selected feeder node's feeder in the model, with its switchboard;
    // null when the node, the switchboard or the feeder is missing.
    TEOutFider* SelectedFider(TEEShield** shield = nullptr) const;
    std::map<int, std::unique_ptr<TLEquipment>> pendingGroups_;
    TcxEditorRow* EditorRow(const QString& caption) const;
    // The value of an existing editor row, or nothing (row missing or unset).
    std::optional<QString> RowValue(const QString& caption) const;
    TcxEditorRow* AddButtonRow(TcxCustomRow* parent, const QString& caption, std::function<void()> click);
    // The building object waiting on the selected feeder; null for none.
    TEShieldPower* SelectedBuilding() const;
    // A combo row whose choice runs the member handler.
    TcxEditorRow* AddHandledCombo(TcxCustomRow* parent, const QString& caption, const QString& value,
                                  const QStringList& items,
                                  void (TAMasterEquipment::*handler)(const TcxEditSender&, int));
    // An editable row with a value typed in and a button running the handler.
    TcxEditorRow* AddValueButtonRow(TcxCustomRow* parent, const QString& caption,
                                    void (TAMasterEquipment::*handler)(const TcxEditSender&, int));
    // A combo choice ends the in-place edit: the grid takes the focus.
    void EndComboEdit();
    // Removes the row of that caption with its children, when present.
    void RemoveRowByCaption(const QString& caption);
    // Category I groups take their demand factor from the table while the
    // section's question (or, without it, the rebuilt section) says so.
    bool EliteUsesKcTable() const;
    // The category II header, its power factor and first group in the
    // order of the section as built (tableFirst: the rebuilt order).
    void AddFlatSection(TEShieldPower* building, TcxCustomRow* combo, bool tableFirst);
    void AddEliteFlatSection(TEShieldPower* building, TcxCustomRow* combo, bool withQuestion);
    void AddLiftKindRows(TcxCustomRow* question, bool upTo12);
    // A lift kind's question: "Да" a fresh load with its rows, "Нет" none.
    void SwitchLiftKind(const TcxEditSender& sender, int index, bool upTo12);
    // The row of a flat group whose delete button was pressed, once the
    // user confirmed; null otherwise.
    TcxCustomRow* ConfirmedGroupRow(const TcxEditSender& sender);
    void AddSanitaryQuestionRows(TcxCustomRow* question);
    // The rows under a line's demand-factor question while it says "Да".
    void AddLineTableRows(TcxCustomRow* question, int category);
    // The consumer just added shown: the scheme brought to the rows (the
    // group with its line, the board's currents, the cables the load run
    // chose), the project marked modified.
    void PaintAddedConsumer();
    // Rule groups of the edit handler.
    void ApplyGroupName(TcxEditorRow* row, TLEquipment* consumer);
    void ApplyCountsAndLength(TcxEditorRow* row, TLEquipment* consumer);
    // «Длина кабеля, м» of any pending kind: a length above zero goes into
    // the consumer; anything else is told and the row keeps its value.
    void ApplyCableLength(TcxEditorRow* row, TLEquipment* consumer);
    // The length the row «Длина кабеля, м» gives, or nothing after telling
    // why not (an empty text or no number: the conversion message).
    static std::optional<double> GivenCableLength(const TcxEditorRow* row);
    void ApplySocketCount(TcxEditorRow* row, TLEquipment* consumer);
    // Rule group 4; false when the whole handler stops (the plan name).
    bool ApplyBuildingRow(TcxEditorRow* row, TEShieldPower* building);
    // False, after telling which, when a flats section of the building is on
    // and its «Коэффициент мощности» row, which starts empty, is still empty.
    bool GivenFlatsCos(const TEShieldPower& building) const;
    void ApplySocketUnitPower(TcxEditorRow* row, TLEquipment* consumer);
    void ApplyCoefficient(TcxEditorRow* row, TLEquipment* consumer);
};

extern TAMasterEquipment* AMasterEquipment;
