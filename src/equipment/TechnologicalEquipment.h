#pragma once
#include "data/OpenProject.h"
#include "data/TechnologicalDataset.h"
#include "platform/DataSet.h"
#include "widgets/Forms.h"
#include "widgets/TreeView.h"

#include <QList>
#include <optional>
#include <QString>
#include <QVariant>

class QPushButton;
class QToolBar;
class QToolButton;
class TClientDataSet;
class TcxCustomRow;
class TcxEditorRow;
class TcxVerticalGrid;
struct TNumberRule;
using TcxNumber = TNumberRule;
class TDataSet;
class TTable;
class TTreeView;
struct TcxEditSender;

// Node data of an item of the technological-equipment list: the item's id
// (0 until the new item's record is posted).
struct TechnoItemData : TTreeNodeData {
    explicit TechnoItemData(int itemId) : id(itemId) {}
    int id;
};

// The technological-equipment editor. It owns the project's list of
// technological equipment items, TechnologicalClient, saved with the
// project as <name>Techno.xml.
class TATechnologicalEquipment : public TForm {
    Q_OBJECT
public:
    explicit TATechnologicalEquipment(QWidget* owner = nullptr);

    static constexpr int HelpContext = 1015;

    // --- Controls ---
    QToolBar* ToolBar1 = nullptr;
    QToolButton* ToolButton2 = nullptr;   // "Добавить новое оборудование"
    QToolButton* ToolButton4 = nullptr;   // "Удалить оборудование"
    QToolButton* ToolButton6 = nullptr;   // "Переместить вниз"
    QToolButton* ToolButton8 = nullptr;   // "Переместить вверх"
    QToolButton* ImportButton = nullptr;  // imports, whatever its hint says
    QToolButton* ToolButton11 = nullptr;  // "База данных коэффициентов использования"
    QPushButton* Button1 = nullptr;       // "Ok"
    QPushButton* CancelButton = nullptr;  // "Отмена": closes, choosing nothing
    // The import's file dialog filter (OpenDialog1).
    static inline const QString OpenDialog1Filter = QStringLiteral("(*.xml)|*.xml");

    // --- State ---
    // The phase count by which the motor, complex-load and heater choosers
    // are filled; only the phase list of the grid changes it.
    int ChooserPhaseCount = 3;
    // Raised while a row is edited, consumed when the edit ends.
    bool TechnoTypeChanged = false;
    bool TechnoPhaseCountChanged = false;
    bool TechnoValueChanged = false;

    // The list of the project's items (root "Технологическое оборудование";
    // item nodes carry the item's id) and the grid of the chosen item.
    TTreeView* TreeView1 = nullptr;
    TcxVerticalGrid* cxVerticalGrid1 = nullptr;

    // The project's list this window shows and edits (BaseData's); a
    // project's opening or creation replaces its content from the project's
    // file.
    TClientDataSet* TechnologicalClient = nullptr;
    // Scratch dataset of the import command: its definitions and rows are
    // those of the last file it loaded.
    TClientDataSet* ImportClient = nullptr;

    // Loads BaseData's RtmBase and gives the window its size, 580 × 430.
    void FormCreate();
    // Tree and grid side by side, "Ok" under the grid's middle.
    void FormResize();

    // --- Tree (TechnologicalEquipment.cpp) ---
    // The root empties the grid; an item shows its rows and fields.
    void TreeView1Change(TTreeNode* node);
    // Image 16 for the root "Технологическое оборудование", 17 for an item.
    void TreeView1GetImageIndex(TTreeNode* node);
    void TreeView1GetSelectedIndex(TTreeNode* node);
    // The id of the selected item node; 0 for the root or no selection.
    int SelectedItemId() const;
    // Makes the selected node's item the current record of the list (index
    // "id"); false when no item is selected or it is not in the list.
    bool LocateSelectedItem();

    // --- Rows of an item (TechnologicalEquipment_Rows.cpp) ---
    // With the caption "Тип электроприемника" these replace the kind rows;
    // BuildEngineRows with "Режим работы" adds or removes "ПВ"; any other
    // caption does nothing. Values are the built ones; no field is touched.
    void BuildEngineRows(const QString& caption);
    void BuildHeaterRows(const QString& caption);
    void BuildComplexRows(const QString& caption);
    // The category "Общие данные" with its seven rows.
    void AddGeneralRows();
    // The grid of an item just added (motor rows without "Условие пуска").
    void BuildNewItemRows();
    // Shows a field of the dataset's current record in the row of that
    // caption. Showing stores nothing: a designation, name or mark the user
    // has not given stays empty and shows empty.
    void LoadFieldToRow(TDataSet* dataset, TcxVerticalGrid* grid, const QString& fieldName,
                        const QString& caption);

    // --- Editing (TechnologicalEquipment_Edits.cpp) ---
    void cxVerticalGrid1Editing(TcxEditorRow* row, bool& allow);
    void cxVerticalGrid1EditValueChanged(TcxEditorRow* row);
    void cxVerticalGrid1Edited(TcxEditorRow* row);
    void TypeEquipmentChange(const TcxEditSender& sender, int index);
    void StateWorkingChange(const TcxEditSender& sender, int index);
    void ConditionStartingChange(const TcxEditSender& sender, int index);
    void CountPhaseChange(const TcxEditSender& sender, int index);
    // Stores the row of that caption into the field of the list's current
    // record (coded fields by their code) and rebuilds the selected node's
    // text; nothing without the row. Marks the project modified.
    void SaveRowToField(TcxVerticalGrid* grid, const QString& caption, const QString& fieldName);
    // The selected node's text from the designation and name rows.
    void RefreshSelectedNodeText();

    // --- List commands (TechnologicalEquipment_List.cpp) ---
    void ToolButton2Click();   // add
    void ToolButton4Click();   // delete
    void ToolButton6Click();   // move down
    void ToolButton8Click();   // move up
    void ImportButtonClick();  // import another project's list
    void ToolButton11Click();  // the utilisation-factor window
    // Appends the new-item record and gives its id to the selected node.
    void AppendDefaultItem();
    void MoveNodeUp(TTreeView* tree);
    void MoveNodeDown(TTreeView* tree);
    // Whether a technological group of the project uses a copy of the item
    // with that designation (TechnoEquipment idText = IdText).
    static bool ItemInUse(const QString& idText);
    // Appends every row of ImportClient (already loaded and checked) to the
    // list, or none: a failure returns the list to where it was and says why.
    bool AppendImportedItems(QString& failure);

    // --- "Ok" (TechnologicalEquipment_Confirm.cpp) ---
    void Button1Click();

    // --- Catalogue choosers (TechnologicalEquipment_Choosers.cpp) ---
    void OpenEngineChooser();
    void OpenComplexChooser();
    void OpenHeaterChooser();
    // Fill a chooser's tree from the normative-base cursor with the records
    // of that phase count.
    void FillEngineTree(TTable* cursor, TTreeView* tree, int phaseCount);
    void FillComplexTree(TTable* cursor, TTreeView* tree, int phaseCount);
    void FillHeaterTree(TTable* cursor, TTreeView* tree, int phaseCount);

    // The number a row's typed text must be: the rows stored after a number
    // check are numbers (the lists convert their own texts).
    static TcxNumber RowNumber(const TcxEditorRow* row);
    // The most characters a row's text may have: its field's length in the
    // technological list (0: any).
    static int RowLength(const TcxEditorRow* row);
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
    using NumberCheck = bool (TATechnologicalEquipment::*)(const QString& text, TcxEditorRow* row);
    // The range a number check takes (none for no check): a grid refuses a
    // typed text out of it, naming the row and keeping its value, before the
    // check would put its default in the row without a word.
    static TcxNumber CheckRule(NumberCheck check);

protected:
    void resizeEvent(class QResizeEvent* event) override;
    // «Отмена», Esc and the title bar's close leave the list as the window
    // found it: every item added, deleted, moved, imported or edited since
    // goes back (the list's save point at the opening).
    void OpeningMarked() override;
    bool ChangedSinceOpening() override;
    void RestoreOpening() override;

private:
    // The list's save point at the opening; none when the list was closed.
    std::optional<int> openingPoint_;
    // The project's unsaved-changes mark at the opening; the window's own
    // changes mark the project through it.
    TOpeningMark openingMark_;
    TcxEditorRow* EditorRow(const QString& caption) const;
    // Ends the running edit once the user's event is done.
    void EndEditNow();
    // Adds the kind's rows under "Электроприемник" after removing what follows it.
    void ReplaceKindRows(int kind, bool newItem);
    void AddDutyRow(TcxCustomRow* duty);
    // Stores a coded or plain field of the selected item at once (list handlers).
    void StoreSelectedField(const QString& fieldName, const QVariant& value);
    void FillChooserTree(TTable* cursor, TTreeView* tree, int phaseCount, const QString& table);
};

extern TATechnologicalEquipment* ATechnologicalEquipment;
