#pragma once
#include "data/BaseData.h"
#include "widgets/Forms.h"
#include "widgets/TreeImages.h"

#include <QIcon>
#include <QList>
#include <QPair>
#include <QStringList>

#include <functional>

class QPainter;
class TTreeView;
class TTreeNode;

class TClientDataSet;
class TTable;
class TcxCategoryRow;
class TcxCustomRow;
class TcxEditorRow;
class TcxVerticalGrid;
class QPushButton;
struct TcxEditSender;


// The normative-base window; its data part (project datasets, record access,
// captions, board counts) is TBaseData.
class TFormBase : public TForm, public TBaseData {
    Q_OBJECT
public:
    explicit TFormBase(QWidget* owner = nullptr);
    ~TFormBase() override;

    void FormCreate();
    void FormDestroy();

    // --- Record editor state (CurrentId and CurrentTableName are TBaseData's) ---
    bool isNewRecord = false;
    bool EditMode = false;
    bool TreeChangeLocked = false;
    bool MarkRowsRebuilding = false;
    bool RebuildPending = false;
    int CurrentWireMark = -1;

    // --- Record grid (dbBase_RecordGrid*.cpp) ---
    // The tree of the normative base and, right of it, the grid that shows
    // the selected record.
    TcxVerticalGrid* cxVerticalG = nullptr;
    void CreateRecordGrid();
    // The save button "Сохранить" of the window, enabled by the edit and
    // new-record commands.
    QPushButton* Button1 = nullptr;
    // The tables ShowRecordInGrid reads: the record table (on the record,
    // or in insert state for a new record), the panels and feeders, and the
    // lookup tables, all of one data module.
    struct RecordGridTables {
        TTable* Record = nullptr;
        TTable* Panels = nullptr;          // EShields
        TTable* Fiders = nullptr;          // ElFider
        TTable* IsolationMaterial = nullptr;
        TTable* WireMark = nullptr;
        TTable* CurrentScale = nullptr;
        TTable* KratnostScale = nullptr;   // CurrentKratnostScaleKz
        TTable* ScaleKz = nullptr;         // CurrentScaleKz
        TTable* TypeScale = nullptr;       // CurrentTypeScaleKz
        TTable* SafeDegree = nullptr;
        TTable* Climate = nullptr;
        TTable* ScaleUzo = nullptr;        // CurrentScaleUzo
    };
    // The tables of MainData's normative base, Record being its Table1.
    static RecordGridTables NormativeTables();

    // A category row at the top level, after every row there.
    TcxCategoryRow* AddCategoryRow(TcxVerticalGrid* grid, const QString& caption);
    // Turns the row into an editable combo with a copy of the items.
    void SetComboEditor(TcxEditorRow* row, const QStringList& items);
    // Appends the record's categories and rows (the caller empties the grid;
    // isNewRecord tells a new record).
    void ShowRecordInGrid(const RecordGridTables& tables, int id, TcxVerticalGrid* grid);
    void AddGeneralRows(const RecordGridTables& tables, TcxVerticalGrid* grid, TcxCustomRow* category);
    void AddTechnicalRows(const RecordGridTables& tables, TcxVerticalGrid* grid, TcxCustomRow* category);
    void AddResistanceRows(const RecordGridTables& tables, TcxVerticalGrid* grid, TcxCustomRow* category);
    void AddMechanicalRows(const RecordGridTables& tables, TcxVerticalGrid* grid, TcxCustomRow* category);
    void AddDimensionRows(const RecordGridTables& tables, TcxVerticalGrid* grid, TcxCustomRow* category);
    void AddKpyPanelRows(const RecordGridTables& tables, int id, TcxVerticalGrid* grid);
    void AddBoardFiderRows(const RecordGridTables& tables, int id, TcxVerticalGrid* grid);
    // The read-only detail rows of the mark WireMark stands on, under "Марка".
    void AddMarkRowsOfRecord(const RecordGridTables& tables, TcxVerticalGrid* grid, TcxCustomRow* markRow);
    // Rebuilds the rows under "Марка" for the named mark of MainData's
    // ElWireMark; the mark's id, or 0 (no "Марка" row, no such mark).
    int AddMarkDetailRows(TcxVerticalGrid* grid, const QString& markName);
    void AddMarkDetailRowsFrom(TTable* marks, TTable* isolation, TcxVerticalGrid* grid, TcxCustomRow* markRow,
                               bool readOnly);
    // Empties the row below the release choice and makes it the scale row of
    // the chosen method (0 multiplicity, 1 current, 2 type); other choices change nothing.
    void RebuildReleaseScaleRow(TcxVerticalGrid* grid, TcxEditorRow* choiceRow, int choice);
    // Index in the flat row list of the first row with exactly that caption, or -1.
    int RowIndexByCaption(TcxVerticalGrid* grid, const QString& caption);
    // The Name of the record with that id ("" when none); the table is left indexed on "id".
    QString LookupNameById(TTable* table, int id);

    // --- Change callbacks of the record grid's combos (dbBase_GridCallbacks.cpp) ---
    void OnUzoPoleCountChange(const TcxEditSender& sender, int index);
    void OnAutomatPoleCountChange(const TcxEditSender& sender, int index);
    void OnPhaseCountChange(const TcxEditSender& sender, int index);
    void OnAmountVeinsChange(const TcxEditSender& sender, int index);
    void OnAmountVeinsPenChange(const TcxEditSender& sender, int index);
    void OnConnectingSchemeChange(const TcxEditSender& sender, int index);
    void OnHasAbpChange(const TcxEditSender& sender, int index);
    void OnThermalScaleChange(const TcxEditSender& sender, int index);
    void OnReleaseChoiceChange(const TcxEditSender& sender, int index);
    void OnReleaseScaleChange(const TcxEditSender& sender, int index);
    void OnLookupComboChange(const TcxEditSender& sender, int index);
    void OnIsolationMaterialChange(const TcxEditSender& sender, int index);
    void OnWireArmorChange(const TcxEditSender& sender, int index);
    void OnCoreMaterialChange(const TcxEditSender& sender, int index);
    void OnWireMarkChange(const TcxEditSender& sender, int index);
    // Voltage rule of the pole-count callbacks ("1" and "3"/"4" fixed, "2"
    // gives forTwoPoles; any other text leaves the row).
    void ApplyPoleVoltage(const QString& poles, const QString& forTwoPoles);
    // Expands "Марка" and removes its child rows, the last first.
    void RemoveMarkDetailRows(TcxVerticalGrid* grid);
    // The catalogue record of the tree's selected node; false without one.
    bool SelectedRecord(class TTreeView* tree, int& id, QString& tableName);
    QString SelectedRecordTable(class TTreeView* tree);
    // A chooser's rule for a voltage row changed by a count: the value is
    // stored into the Voltage of the record selected in the chooser's tree
    // and shown in FormBase's grid when FormBase shows the same record.
    void StoreChooserVoltage(class TTreeView* tree, const QString& voltage);
    // Stores the text into a field of the record selected in the tree (Table1 on it).
    bool StoreSelectedField(class TTreeView* tree, const QString& fieldName, const QString& text);

    // --- Structure buttons of the record grid (dbBase_StructureRows.cpp) ---
    // "Устройство КРУ": the switchgear's panels into AShieldsUnitForm, shown modally.
    void OnKpyStructureClick();
    // "Устройство": the board's feeders into PFider, shown modally; the
    // current record is given back when PFider closes.
    void OnShieldStructureClick();
    // Fills PFider's feeder tree with the feeders of the board selected in
    // the source window (by PFider's HostMode).
    void LoadShieldFiders();
    // The tree the structure editor's board is taken from, by PFider's HostMode.
    class TTreeView* BoardSourceTree();

    // --- Editing commands of the window (dbBase_Editing.cpp) ---
    // Writes the text into the named field of Table1's current record (in
    // edit mode) by the field's type; a text that is not the number the
    // field needs shows "Введите цифровое значение" and gives false.
    bool SetFieldFromText(const QString& fieldName, const QString& text);
    void cxVerticalGEdited(TcxEditorRow* row);
    // The tree's change handler: a record node is shown in the grid.
    void TreeView1Change(class TTreeNode* node);
    // "Новая запись" and "Редактирование".
    void N2Click();
    void N3Click();

    // Deleting a record (dbBase_Deleting.cpp): the delete command, its
    // questions about the record's uses, the base rows and the tree nodes.
    void N1Click();
    void DeleteBaseRecord(TTreeView* tree, int id, const QString& tableName, bool keepGrid);
    void RemoveRecordNode(TTreeView* tree, int id, const QString& tableName);
    void RemoveSelectedRecordNode(TTreeView* tree);

    // --- Record editor: commands, modes, store and delete (dbBase_Editing.cpp,
    // dbBase_Store*.cpp, dbBase_Deleting.cpp) ---
    // Popup items and tool buttons of the commands, in the order shown:
    // "Удалить дубликаты", "Удалить запись", "Новая запись",
    // "Редактирование", "Импорт оборудования".
    class QMenu* PopupMenu1 = nullptr;
    class QAction* N4 = nullptr;
    class QAction* N1 = nullptr;
    class QAction* N2 = nullptr;
    class QAction* N3 = nullptr;
    class QAction* N5 = nullptr;
    class QToolBar* ToolBar1 = nullptr;
    class QToolButton* ToolButton3 = nullptr;
    class QToolButton* ToolButton6 = nullptr;
    class QToolButton* ToolButton8 = nullptr;
    class QToolButton* ToolButton10 = nullptr;
    class QToolButton* ToolButton2 = nullptr;
    QPushButton* Button2 = nullptr;  // "Выход"
    // The node the last selection change chose; a stored record's node is
    // placed starting from it.
    TTreeNode* LastSelectedNode = nullptr;
    // A value the grid took (a refused entry is none) since the shown or
    // composed record was last stored: «Сохранить» lights, and leaving the
    // record (another node, «Выход», Esc) asks before it is given up.
    bool RecordTyped = false;
    // The table and id a store writes to, remembered when "Новая запись" or
    // the selection chose them (the shared Table1 may have moved since).
    QString StoreTableName;
    int StoreRecordId = 0;
    void CreateCommands();
    void FormResize();
    void Button1Click();
    void Button2Click();
    void cxVerticalGEditValueChanged(TcxEditorRow* row);
    // The typed record given up: a new one dropped, an edited one shown as
    // stored again.
    void DropTypedRecord();
    // Appends the grid's record / writes the grid into the shown record, each
    // as one transaction checked whole first; false when a row was refused
    // (after its message) and nothing was written.
    bool SaveNewRecord();
    bool SaveEditedRecord();
    bool StoreGridRecord(bool newRecord);
    // Every row of the grid into Table1's record (in insert or edit state).
    bool WriteGridRows(const QString& tableName, bool newRecord);
    // The grid's display text of a field turned into its stored text; false
    // (after a message naming the row) for a text that cannot be stored.
    bool StoredText(const QString& tableName, const QString& field, const QString& caption, bool newRecord,
                    int& choice, QString& text);
    // The grid shows the stored record (StoreTableName, StoreRecordId) again.
    void ShowStoredRecord();
    // Places the node of Table1's current record (the one just stored) in
    // the tree and selects it; none when no section node is found.
    TTreeNode* AddSavedRecordNode(TTreeNode* start, TTreeView* tree, const QString& tableName);
    // Use checks of a deletion: true when the user refused.
    bool CheckShieldInKpys(int id, const QString& tableName);
    bool CheckDeviceInFiders(int id, const QString& tableName);
    // The feeder rule on ElFider's current row: true when the row stays
    // (the device cleared from it), false when it must be deleted.
    bool RemoveDeviceFromFider(const QString& deviceTable);
    // Renumbers the feeders and re-checks every board, then the switchgear.
    void RecheckAllShields();
    // Deletes the record's rows (a board's feeders, a switchgear's panels);
    // false when the record is not found. The caller holds the transaction.
    bool DeleteBaseRows(int id, const QString& tableName);
    // Links of other records to a deleted parameter record become -1.
    void ClearParameterReferences(int id, const QString& tableName);
    // What the node of a record to delete hangs in, read before the deletion.
    struct DeletedNodeGroups {
        QString MarkName;
        bool SeriesGrouped = false;
        bool CableGrouped = false;
    };
    bool ReadNodeGroups(int id, const QString& tableName, DeletedNodeGroups& groups);
    // Removes a deleted record's node and its emptied groups (the tree
    // shows nothing meanwhile); clears the grid unless it is kept.
    void RemoveDeletedNode(TTreeNode* node, const DeletedNodeGroups& groups, bool keepGrid, int wireMark);

protected:
    void resizeEvent(class QResizeEvent* event) override;
    // «Выход», Esc and the title bar's close are the window's cancel: a
    // typed record not stored is given up after «Отменить изменения?»
    // («Нет» keeps it and the window open).
    bool ChangedSinceOpening() override { return RecordTyped; }
    void RestoreOpening() override;

private:
    // The selection put back on the typed record's node after «Нет».
    bool keepingRecord_ = false;
    // Whether the record shown may be left for the node: asks when it was
    // typed and not stored; «Нет» puts the selection back on its node.
    bool MayLeaveTypedRecord(TTreeNode* node);

public:

    // --- Base trees and pickers ---
    // The whole normative base (records carry RecData); images by children,
    // the popup on a right press over a selected node.
    TTreeView* TreeView1 = nullptr;
    void BuildBaseTree(class TTable* table, TTreeView* tree);
    // TreeView1 shows the base tree of the table's base, its first node expanded.
    void ShowBaseTree(class TTable* table);
    void BuildTablePickerTree(class TTable* table, TTreeView* tree, const QString& tableName);
    void BuildSwitchPickerTree(class TTable* table, TTreeView* tree);
    void BuildShieldPickerTree(TTreeView* tree);
    void BuildShieldPickerTreeEx(TTreeView* tree, bool skipSinglePoleInputs, bool includeAll,
                                 bool skipErrorInFider, bool skipError);
    void AddTableToTree(class TTable* table, TTreeView* tree, TTreeNode* parent, const QString& tableName);
    void AddShieldTableToTree(class TTable* table, TTreeView* tree, bool includeAll, bool skipErrorInFider,
                              bool skipError, bool skipSinglePoleInputs, TTreeNode* parent);
    void AddCablePickerNodes(TTreeView* tree, TTreeNode* parent, const QString& role, bool withoutThreeCore,
                             int phaseCount, class TTable* table);
    void AddCableCoreRecords(class TTable* table, TTreeNode* coreNode, const QString& markId,
                             const QString& coreCaption, int cores);
    void AddBusWirePickerNodes(TTreeView* tree, TTreeNode* parent, class TTable* table);
    void AddBusPickerNodes(TTreeView* tree, TTreeNode* parent, class TTable* table);
    bool ShieldHasFiderType3(class TTable* boardTable, int id);
    void TreeView1GetImageIndex(TTreeNode* node);
    void TreeView1GetSelectedIndex(TTreeNode* node);
    void TreeView1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, const QPoint& pos);

    // --- Removal of duplicate records (dbBase_Duplicates.cpp) and equipment
    // import (normbase/dbBase_Import.cpp) ---
    // "Удалить дубликаты": cleans the base, a section of the tree or one
    // table, by the selected node.
    void N4Click();
    // Each run is one transaction of the normative base (a run inside a run
    // joins it); the tree loses the removed records' nodes after the commit.
    void RemoveTableDuplicates(const QString& tableName);
    void RemoveBaseDuplicates();
    void RemoveDeviceDuplicates();
    void DeleteOrphanFiders(const QString& tableName);
    void DeleteAllOrphanFiders();
    void DeleteOrphanPanels();
    // Runs the steps as one transaction with the progress window closed at
    // the end; a failure takes the base back and is told. False on failure.
    bool RunDuplicateRemoval(const std::function<void()>& steps);
    // The engine of the run in progress (null outside one) and the records it removed.
    class TBaseDuplicates* DuplicateEngine = nullptr;
    QList<QPair<QString, int>> RemovedDuplicates;
    // "Импорт оборудования": binds a foreign base and shows the import window.
    void N5Click();
};

extern TFormBase* FormBase;
