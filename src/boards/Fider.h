#pragma once
#include "widgets/Forms.h"

#include <QIcon>
#include <QList>
#include <QStringList>

class QMenu;
class QPushButton;
class QToolButton;
class TTable;
class TTreeNode;
class TTreeView;
class TcxCustomRow;
class TcxEditorRow;
class TcxVerticalGrid;
struct TcxEditSender;

// The structure editor of a catalogue switchboard ("Структура
// распределительных устройств"): the feeder rows (ElFider) of one board of
// the normative base, and the operations that keep the switchgear panels
// (EKpy, EShields) and the error flags of boards and switchgear in step with
// them. Every command writes the normative base in one transaction: whole or
// not at all.
class TPFider : public TForm {
    Q_OBJECT
public:
    explicit TPFider(QWidget* owner = nullptr);

    // PoleCount of the first input feeder of a normative board (EKpy too),
    // 0 without one; reads only.
    int GetInputPoleCount(int boardId, const QString& boardTable);
    // --- Feeder queries for other subsystems (Fider_Queries.cpp) ---
    // ConnectionToPhase of the row with that id, 0 without one; the table is
    // left indexed on id (on the row when found).
    int GetConnectionToPhase(class TTable* table, int rowId);
    // Whether FormBase's current board has input number k (from 0) among its
    // positions; MainData's ElFider is then on that input's row.
    bool HasInputFiderAt(int k);
    // PoleCount of the feeder at the position, 0 without one: of FormBase's
    // current board (normative true) or of ShieldsForm's chosen board.
    int GetFiderPoleCount(int position, bool normative);
    // Project-base id of the chosen board's feeder at the position, 0 without one.
    int GetChosenShieldFiderId(int position);
    // More than one input among the chosen board's positions; a gap in the
    // positions answers false.
    bool ChosenShieldHasTwoInputs();
    // Deletes every feeder row the normative board owns, at whatever
    // position; an unknown board table deletes nothing.
    void DeleteShieldFiders(int boardId, const QString& boardTable);
    // Deletes the first panel row of a normative switchgear; false when the
    // switchgear or every panel position is missing.
    bool DeleteFirstKpyPanel(int kpyId);
    // The board's feeders (root = the board's caption, one node per feeder
    // carrying a RecDataFider) and the grid of the selected feeder.
    TTreeView* TreeViewFider = nullptr;
    TcxVerticalGrid* cxVerticalGridFider = nullptr;

    // --- The window (Fider_Window.cpp) ---
    // Tool bar, in order: add, copy, delete, down, up, structure picture.
    QToolButton* Button3 = nullptr;
    QToolButton* ToolButton8 = nullptr;
    QToolButton* ToolButton6 = nullptr;
    QToolButton* ToolButton7 = nullptr;
    QToolButton* ToolButton9 = nullptr;
    QToolButton* ToolButton2 = nullptr;
    // "Сохранить" and "Выход".
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    // The tree's popup: N1 … N6, the tool bar's commands.
    QMenu* PopupMenu1 = nullptr;
    class QAction* N1 = nullptr;
    class QAction* N2 = nullptr;
    class QAction* N3 = nullptr;
    class QAction* N4 = nullptr;
    class QAction* N5 = nullptr;
    class QAction* N6 = nullptr;
    // The window's own pictures of the tool bar (places 4, 6, 17 … 20 drawn).
    QList<QIcon> ImageList1;

    // --- Editor state ---
    // A purpose or pole-count value was refused; the purpose handlers wait
    // for the next edit.
    bool PurposeGuard = false;
    // ElFider row whose properties the grid shows.
    int SelectedFiderId = 0;
    // A feeder added and not yet saved (Button3 then disabled).
    bool NewFiderPending = false;
    // The shown feeder was changed in the grid and not saved.
    bool FiderEdited = false;
    // A feeder was deleted since the last add.
    bool FiderDeleted = false;
    // Index among the root's children of the node last added (-1: none).
    int NewFiderIndex = -1;
    // Index among the root's children of the feeder last entered or saved.
    int SelectedFiderIndex = 0;
    // The switching-device chooser was filled from this editor and is open.
    bool SwitchChooserOpen = false;
    // --- Device lists of the chooser (Fider_DeviceLists.cpp) ---
    // Lists the normative base's devices of a table in the device chooser,
    // grouped by pole count (first, then second; 0 no group; fuses in one
    // group), series under each group; shows the chooser while its MayClose
    // allows, and returns when it has closed.
    void FillSwitchDeviceTree(const QString& caption, const QString& tableName, int firstPoles, int secondPoles);
    // The same with a group for every pole count; always shown.
    void FillSwitchDeviceTreeByPoles(const QString& caption, const QString& tableName);

    // --- Device sets of a feeder (Fider_Devices.cpp) ---
    // Chooses one device of a filling in the chooser (pole counts by the
    // phase count) and puts its row; the name chosen, "" when none was.
    QString ChooseFillingDevice(const QString& rowCaption, const QString& chooserCaption, bool append,
                                const QString& phaseCount, const QString& tableName);
    // A device row under "Наполнение фидера" (the others go unless appended).
    void PutDeviceRow(const QString& rowCaption, const QString& deviceName, bool append);
    // The device row shows the chooser's pick with its catalogue rows; its
    // name and id are remembered by the row caption.
    void ShowChosenDevice(TcxEditorRow* row, const QString& rowCaption, const QString& deviceName);
    // Puts name, phase count, phase and filling (kept only while device rows
    // stand under it) back, the node's text too; the chooser's cancelled
    // mark is cleared.
    void RestoreFiderRows(const QString& phaseCount, const QString& phase, const QString& filling,
                          const QString& name);
    QString AutomatName;
    QString UzoName;
    QString FuzeName;
    QString KnifeSwitchName;
    // Device rows as they stood when the feeder was entered.
    QString ShownAutomat;
    QString ShownUzo;
    QString ShownKnifeSwitch;
    QString ShownFuze;
    // Device ids of the shown feeder (0 none).
    int AutomatId = 0;
    int UzoId = 0;
    int KnifeSwitchId = 0;
    int FuzeId = 0;
    // Which window's tree gives the board: 0 the switchboard chooser, 1 the
    // switchgear editor, 2 FormBase's tree.
    int HostMode = 2;
    // Saved name of the feeder node last entered or saved.
    QString SavedFiderName;
    QString ShownPurpose;
    QString ShownPoleCount;
    QString ShownFilling;

    // --- Feeder property grid (Fider_Grid.cpp) ---
    // Clears the grid and fills it with the properties of the feeder
    // SelectedFiderId: "Свойство фидера", "Комплектация" and a row per device
    // with its catalogue values; empty values and no device rows while a new
    // feeder is pending. The edit variant reads the normative base and makes
    // the choice rows combos carrying the structure rules; FillFiderGrid
    // reads the project base, every row read-only. The node text, flag and
    // node index are not used.
    void FillFiderEditGrid(TcxVerticalGrid* grid, const QString& nodeText, int flag, int nodeIndex);
    void FillFiderGrid(TcxVerticalGrid* grid, const QString& nodeText, int flag, int nodeIndex);
    // The feeder row's device id in the id field, and that device's Name in
    // its table ("" without one); the device table is left on the device.
    void GetDeviceName(TTable* fiders, TTable* deviceTable, QString& name, int& id, const QString& idField,
                       const QString& deviceTableName);
    // The catalogue values (37 shown fields, table order) and, for fuses and
    // breakers, the release scales of the device record under the row.
    void AddDeviceRows(TTable* device, TTable* thermalScale, TcxEditorRow* row, TcxVerticalGrid* grid,
                       TTable* typeScale, TTable* scaleKz, TTable* kratnostScale);
    // AddDeviceRows from the Table1 and scale tables of the project base
    // (ApplicationData) or the normative base (MainData); the row collapsed.
    void AddProjectDeviceRows(TcxVerticalGrid* grid, TcxEditorRow* deviceRow, int deviceId, const QString& text);
    void AddBaseDeviceRows(TcxVerticalGrid* grid, TcxEditorRow* deviceRow, int deviceId, const QString& text);
    // Change handler of "Наполнение фидера": the device choice of a filling.
    void FillingComboChange(const TcxEditSender& sender);

    // --- Purpose and phase rules (Fider_Purpose.cpp) ---
    // Change handlers of "Назначение", "Количество фаз" and "Фаза": a value
    // that breaks a structure rule of the board is refused with a warning
    // and the fallback shown; an accepted one brings the name, phase and
    // filling rows and the node in line. They write only the demotion of a
    // second input, and that only with the feeder's save.
    void PurposeComboChange(const TcxEditSender& sender);
    void PhaseCountComboChange(const TcxEditSender& sender);
    void PhaseComboChange(const TcxEditSender& sender);
    // "Имя" and the node at SelectedFiderIndex take
    // "(" + purpose + "-" + phases + "Ф)" + the device names.
    void ComposeFiderName(const QString& firstDevice, const QString& secondDevice);
    // Removes every child row of a row of cxVerticalGridFider.
    TcxCustomRow* RemoveChildRows(TcxCustomRow* row);
    // An edit of a grid row begins: the refusal guard is lifted and the
    // shown purpose and pole count taken; a device row opens the chooser
    // for its device again (Fider_Devices.cpp). Never refuses.
    void cxVerticalGridFiderEditing(TcxEditorRow* row, bool& allow);

    // --- Saving (Fider_Save.cpp) ---
    // "Сохранить".
    void Button1Click();
    // Writes the shown feeder, its input cascades and its held demotion in
    // one transaction, then brings switchgear and error flags up to date.
    void SaveSelectedFider(TcxVerticalGrid* grid, TcxVerticalGrid* baseGrid, const QString& boardTable, int boardId,
                           TcxVerticalGrid* unitGrid, TcxVerticalGrid* chooserGrid);

    // --- Feeder list editing, copy, picture (Fider_List.cpp, Fider_Picture.cpp) ---
    void TreeViewFiderChange(TTreeNode* node);
    void ToolButton6Click();
    void ToolButton7Click();
    void ToolButton8Click();
    void ToolButton9Click();
    void MoveFiderDown();
    void MoveFiderUp();
    void Button2Click();
    void FormResize();
    void FormCreate();
    void CopySelectedFider();
    void ToolButton2Click();
    // The board Table1 stands on, with the feeders of FormBase's current
    // board, drawn into the image from x0 over the width.
    void DrawShieldStructure(class TImage* image, int x0, int width);

    // --- Feeder tree (Fider_Tree.cpp) ---
    // Image 1 for the root, a node with children and every node of a tree
    // holding only its root; 0 for a feeder; the selected image is the image.
    void TreeViewFiderGetImageIndex(TTreeNode* node);
    void TreeViewFiderGetSelectedIndex(TTreeNode* node);
    // Before the selection moves to the node: leaves the current feeder.
    void TreeViewFiderChanging(TTreeNode* node);
    // "Добавить новое устройство": a new feeder at the board's next position.
    void Button3Click();
    void AddNewFider(TTreeView* tree, TcxVerticalGrid* baseGrid, int boardId, const QString& boardTable,
                     TcxVerticalGrid* unitGrid, TcxVerticalGrid* chooserGrid);
    // The new ElFider row (its id) with its mirror rows.
    int AppendNewFiderRecord(TcxVerticalGrid* baseGrid, TcxVerticalGrid* chooserGrid, int boardId,
                             const QString& boardTable, TcxVerticalGrid* unitGrid);
    // A row "Фидер  " + n under "Устройство" in each grid that has one.
    void AddFiderRowToShieldGrids(TcxVerticalGrid* baseGrid, TcxVerticalGrid* chooserGrid, const QString& value,
                                  TcxVerticalGrid* unitGrid);
    // Gives an edited node its saved name back, discards a pending new
    // feeder that is not the entered node, and notes the entered feeder.
    void LeaveFiderNode(TTreeNode* node, TTreeView* tree, TcxVerticalGrid* unitGrid, TcxVerticalGrid* chooserGrid,
                        TcxVerticalGrid* baseGrid);
    // Deletes the feeder row of the selected node with its node and mirror
    // row, closes the gap and re-checks the board; throws (base unchanged)
    // when the base refuses a write.
    void DeleteSelectedFider(TTreeView* tree, TcxVerticalGrid* baseGrid, int fiderId, const QString& boardTable,
                             TcxVerticalGrid* unitGrid, TcxVerticalGrid* chooserGrid);
    // Positions of FormBase's current board become 0 … n-1 in their order;
    // the host windows show their record again.
    void RenumberFiderPositions();
    // Copy steps: the fields of an outgoing feeder as texts (false for
    // another purpose or no row), the copy appended as the board's last
    // feeder, and its node.
    bool ReadOutgoingFiderFields(TTable* table, QStringList& list, int fiderId);
    void AppendFiderCopy(TTable* table, const QStringList& list, int boardId, const QString& boardTable);
    void AddFiderNode(const QString& boardTable, int boardId);

    // --- Switchgear panel records (Fider_KpyRecords.cpp) ---
    // The board owning ElFider's current row (id 0 and the name unchanged
    // when no owner column is set).
    void GetFiderOwner(int& ownerId, QString& boardTable);
    // ElFider on the feeder's row and its board; false when no row has the id.
    bool FindFiderOwner(int fiderId, int& boardId, QString& boardTable);
    // Whether the feeder's board stands in a switchgear so that its purpose
    // may not change; the name is that switchgear's.
    bool ShieldInSectionedKpy(int fiderId, QString& kpyName);
    bool ShieldIsKpyInput(int fiderId, QString& kpyName);
    bool ShieldIsFirstKpyInput(int fiderId, QString& kpyName);
    // Deletes the board's panels in one switchgear; panelCount less those deleted.
    int DeleteShieldPanels(int kpyId, int boardId, int panelCount, const QString& boardTable);
    // Takes the board out of every switchgear, repairs inputs and sections
    // and closes the panel positions.
    void RemoveShieldFromKpys(int boardId, const QString& boardTable);
    // Deletes the panels at positions 0 … CountShields-1; true when one went.
    bool DeleteKpyPanels(int kpyId);
    // Gives sectioned switchgear that lost panels or inputs a sound composition.
    void RepairKpyInputs();
    // Carries a feeder's change to or from sectional into the switchgear
    // holding its board.
    void ApplyFiderTypeToKpys(int fiderId, int fiderType, int wasSectional);

    // --- Board feeder rules (Fider_Rules.cpp) ---
    // MainData's component of one of the seven board tables, else none.
    TTable* GetPartTable(const QString& tableName);
    // Recomputes isError and isErrorInFider of the board.
    void CheckFiderErrors(int boardId, const QString& boardTable);
    // The same for the board of a feeder whose purpose was saved.
    void CheckChangedFider(int fiderId);

    // --- Switchgear composition checks (Fider_KpyChecks.cpp) ---
    void CheckKpySections();
    void CheckShieldStructure();

protected:
    // Each showing is centred over the window it is opened from (PlaceOverOpener).
    void showEvent(class QShowEvent* event) override;
    // "Выход" and the title bar's close are the window's cancel: a feeder
    // added or changed and not saved is given up, after «Отменить
    // изменения?» («Нет» keeps it and the window open).
    bool ChangedSinceOpening() override { return NewFiderPending || FiderEdited; }
    void RestoreOpening() override;

private:
    void CreateControls();
    // Positions of the board's rows become 0 … n-1 in their order.
    void CloseFiderGaps(int boardId, const QString& boardTable);
    // The host windows show their selected record again.
    void ReselectHostTrees();
    // The pending new feeder's row id (discarded by its own id).
    int pendingFiderId_ = 0;
    // Both grid variants (Fider_Grid.cpp).
    void FillFeederRows(TcxVerticalGrid* grid, bool editable);
    // The demotion of the second input held with the edit: its row id and
    // new name (0: none); written by the save, dropped on leaving.
    int demotedInputId_ = 0;
    QString demotedInputName_;
    // Forgets a held demotion; the input's node shows its stored name again.
    void DropHeldDemotion();
    // Deletes the pending new feeder's row by its id, its mirror rows and
    // its node (unless that is `keep`).
    void DiscardPendingFider(TTreeNode* keep, TcxVerticalGrid* unitGrid, TcxVerticalGrid* chooserGrid,
                             TcxVerticalGrid* baseGrid);
    // A failed write of a command: the base is as it was, the user is told.
    static void ReportWriteFailure(const class Exception& e);
    void resizeEvent(class QResizeEvent* event) override;
    // Moves the selected feeder node after (down) or before (up) its
    // neighbour and swaps the two rows' positions.
    void MoveFider(bool down);
};

extern TPFider* PFider;
