#pragma once
#include "widgets/Forms.h"

#include <functional>

class QObject;
class TTable;
class TTreeView;
class TcxEditorRow;
class TcxCustomRow;
class TcxVerticalGrid;
class TTreeNode;

class TShieldsForm : public TForm {
    Q_OBJECT
public:
    explicit TShieldsForm(QWidget* owner = nullptr);

    // --- The chooser "База данных ( щиты)" (Shields_Chooser*.cpp) ---
    // Who shows it: 1 the switchboard installation wizard, 2 the switchgear
    // editor (a new panel); any other value: "OK" only closes.
    int Tag = 0;
    class QWidget* Panel1 = nullptr;
    class QToolBar* ToolBar1 = nullptr;
    class QPushButton* Button1 = nullptr;
    // «Отмена»: closes the chooser choosing nothing, as its title bar's
    // close does; Esc presses it.
    class QPushButton* CancelButton = nullptr;
    // While set the tree's change does nothing (a node moved by program).
    bool TreeChangeLocked = false;
    // "Серия" and "Название" as they stood when a grid edit began.
    QString OldSeries;
    QString EditedItemName;
    void FormCreate();
    void FormResize();
    // The record of the selected node into the grid (FormBase's current record).
    void TreeView1Change(TTreeNode* node);
    void TreeView1GetImageIndex(TTreeNode* node);
    void TreeView1GetSelectedIndex(TTreeNode* node);
    void cxVerticalGrid1Editing(TcxEditorRow* row, bool& allow);
    // Stores the edited row; a rename or a new series follows in this tree
    // and in FormBase's.
    void cxVerticalGrid1Edited(TcxEditorRow* row);
    // "OK": by Tag, the wizard's placement or the editor's new panel.
    void Button1Click();
    // The load-coefficient rows of one section under the row (the wizard's grid).
    void AddShieldCoefficientRows(TcxCustomRow* parent);
    void AddSection1CoefficientRows(TcxCustomRow* parent);
    void AddSection2CoefficientRows(TcxCustomRow* parent);
    // Removes every coefficient row of the three variants (and the rows the
    // wizard's switches put in their place) from the grid.
    static void RemoveCoefficientRows(TcxVerticalGrid* grid);
    // Whether a table name read from a node, a row or a member may open a
    // table here: one of the seven board tables or EKpy.
    static bool IsChooserTable(const QString& tableName);
    // The layout of the chooser and the switchgear editor: tree and grid
    // side by side, the button (and the cancel button beside it) centred
    // under them.
    static void LayOutChooser(QWidget* form, QWidget* toolBar, QWidget* tree, TcxVerticalGrid* grid,
                              QWidget* button, QWidget* cancel = nullptr);
    // A refusal of a board as a switchboard or panel (empty caption, warning).
    static void RefuseBoard(const QString& reason);
    // Edits of a catalogue record shown in a grid, shared with the switchgear
    // editor: "Серия" and "Название" noted when an edit begins; the row
    // stored into the record (a board or EKpy only) and mirrored in
    // FormBase's grid when it shows the same record.
    static void NoteEditStart(TcxVerticalGrid* grid, TcxEditorRow* row, QString& oldSeries, QString& itemName);
    void StoreEditedRecordRow(TcxEditorRow* row, int id, const QString& tableName);
    // An item node moved to another series of its tree (an emptied series
    // goes), the new node selected; null when the tree has no category for it.
    static TTreeNode* MoveItemNode(TTreeNode* item, const QString& oldSeries, const QString& newSeries,
                                   const QString& itemName);
    // The same in FormBase's tree for the record's first node there, then the
    // node `reselect` selected again when it still exists.
    static void MoveBaseTreeItem(int id, const QString& tableName, const QString& oldSeries,
                                 const QString& newSeries, const QString& itemName, TTreeNode* reselect);
    static bool TreeHasNode(TTreeView* tree, const TTreeNode* node);

    // --- Whole-scheme redraw (Shields_Redraw.cpp) ---
    // A new picture of Form2 of (largest XConnect + 2 steps) × (largest
    // YConnect + 2 steps) with every switchboard, switchgear, feeder device
    // and transformer, then the closing passes; Form2 is shown in the main
    // window, its scroll position kept, and the chosen board stays as it
    // was (a chooser may be open). The text is not used.
    void RedrawScheme(int step, int smallStep, const QString& text);
    // One panel of a complete switchgear: the chosen board is the panel's
    // board; BDEClient's current row is the switchgear's and is current again
    // afterwards. The last integer is not used.
    void DrawKpyShield(class TCanvas* canvas, const QString& panelName, int x, int y, int s, int unused);
    // The running outgoing feeder index of the switchgear being drawn.
    int KpyOutFiderIndex = 0;
    // Rebuilds a project tree (the panel's) from BDEClient: the fixed nodes,
    // every switchboard and consumer group under the switchboard that feeds
    // it, expanded, the node at absolute index 3 selected; the panel's
    // ShieldCounter continues from the largest "Щит" + N of the project.
    void BuildProjectTree(TTreeView* tree);
    // The name of the project transformer of an input (0 or 1): the first
    // transformer row with that IndexTransformer, its record in the table
    // ("" when there is none). BDEClient ends indexed on "id" at the row of
    // the switchboard.
    void TransformerName(TTable* transformers, int shieldId, int input, QString& name);

    // --- Removing elements from the project data (Shields_Removal.cpp) ---
    // Only BDEClient, CableJournalClient and SpecificationClient change; the
    // caller keeps the save points that take a refused change back.
    // The group row with its catalogue item; its outgoing feeder is marked
    // free, loses its cable (bill of materials and journal row) but keeps
    // its alias and loads until ResetConnection.
    void DeleteConsumerGroup(int groupId);
    // Returns BDEClient's current row (an outgoing feeder) to the
    // unconnected state: texts empty, links and loads 0, no losses, cos
    // fields 1, KEngineMechanism 0.1.
    void ResetConnection();
    // The switchboard with every input and outgoing feeder, their devices,
    // cables and journal rows, its catalogue item and journal row; the rows
    // below move up into the freed space first, then the supplying feeder
    // is reset (and every other feeder whose line ends at one of its
    // inputs) and a trunk parent linked again to its own feeder. The main
    // switchboard empties all three datasets.
    void DeleteShield(int shieldId);
    // Frees a feeder that fed board S as the board's removal frees it: the
    // rows below move up by (dy, step) while the board still stands under
    // it, the line's journal row and its cable's occurrence in the bill go,
    // and the feeder takes a new one's values (ResetConnection).
    void ReleaseFider(int shieldId, int fiderId, int dy, int step);

    // --- Catalogue record grid (Shields_RowEdit.cpp) ---
    TcxVerticalGrid* cxVerticalGrid1 = nullptr;
    // Stores an edited row of a catalogue window's record grid into the
    // record (id, table) of the normative base at once; the tree is not used.
    void ApplyEquipmentRowEdit(QObject* tree, TcxEditorRow* row, int id, const QString& tableName);

    // --- Free-feeder trees (Shields_FreeFiders.cpp) ---
    // The free outgoing feeders of the project switchboard of BDEClient row
    // R (its project-base record in ChosenId/ChosenTableName) into the tree;
    // the grid is emptied and the first feeder selected.
    void FillFreeFiderTree(TTreeView* tree, TcxVerticalGrid* grid, int shieldRowId);
    // The same into Equipment's tree, only feeders of that pole count, none selected.
    void FillFreeFiderTreeByPoles(int shieldRowId, int poleCount);
    // Whether FillFreeFiderTreeByPoles with that count would list a feeder;
    // BDEClient is left on row R, indexed on "id".
    bool HasFreeOutFider(int shieldRowId, int phaseCount);
    struct FreeFider {
        int fiderId;   // project-base ElFider row
        int rowId;     // BDEClient feeder row
        QString name;
        int position = 0;  // the feeder's place in its board, from 1
        int panel = 0;     // its panel in a switchgear of several, from 1; else 0
    };
    // The list text of a free feeder: its place (panel and number) before
    // its name, so feeders of one kind read apart («Фидер 3: …»,
    // «РУ 2, фидер 1: …»).
    static QString FreeFiderText(const FreeFider& fider);
    void ForEachFreeFider(int shieldRowId, int poleCount, const std::function<void(const FreeFider&)>& visit);
    // Fills the tree ("База оборудования" › board › free feeders) and empties
    // the grid; the board node.
    class TTreeNode* FillFreeFiders(TTreeView* tree, TcxVerticalGrid* grid, int shieldRowId, int poleCount);
    // The catalogue tree of the chooser (nodes carry RecData).
    TTreeView* TreeView1 = nullptr;

    // --- The chosen board of the project base ---
    int ChosenId = 0;
    QString ChosenTableName;

    // Board structure queries on the chosen board (EKpy maps to KpyParent).
    QString FiderParentField() const;
    QString FiderParentIndexField() const;
    int CountShieldFiders();
    int CountFidersOfType2();
    int CountFidersBeforeType3();
    bool HasFiderType3();
    bool HasInputFiderAt(int k);
    // The chosen switchgear: panel count and section flag (0, false when
    // absent); cells, feeders and cells before the section switch visit its
    // panels and restore ChosenId and ChosenTableName.
    int KpyShieldCount();
    bool KpyIsSection();
    int KpyCells();
    int KpyFiderCount();
    int KpyCellsBeforeSection();
    // Name of the chosen board ("" when absent); leaves ApplicationData's
    // Table1 open on its table, on the board.
    QString ChosenItemName();

    // --- Catalogue items: tree nodes and copies in the project base ---
    // Adds a record's node under its category (the table's section caption),
    // in its series or its mark and core-count group, and selects it; only
    // when both trees are given and the source has a record node selected.
    void AddBaseItemNode(TTreeView* target, TTreeView* source, int id, const QString& tableName,
                         const QString& name, const QString& series, const QString& mark, const QString& cores,
                         bool seriesGrouped, bool cableGrouped);
    // The first node in display order whose text is exactly the text.
    static TTreeNode* FindNodeByText(TTreeView* tree, const QString& text);
    // Copies the record of the source tree's selected node into the project
    // base with its lookup rows (and a board's feeders and devices) in one
    // transaction; the new id, or 0 when nothing was copied (a failure is
    // told to the user and leaves the project base as it was).
    int CopyItemToProjectBase(TTreeView* source, TTreeView* target);
    // The same for a complete switchgear with its panels and their feeders.
    int CopyKpyToProjectBase(TTreeView* source, int unused);
    // Copies a normative board's feeders with their devices to a project board.
    void CopyShieldFidersToProjectBase(int normId, int projectId, const QString& boardTable);

protected:
    // The structure editor takes its board from this window's tree while it
    // shows (Shields_StructureHost.cpp).
    void showEvent(class QShowEvent* event) override;
    void hideEvent(class QHideEvent* event) override;

private:
    // Wizard mode of "OK": the checks, the copy, the placement and the rows.
    // The refusal to show ("" when placed, or when nothing could be).
    QString PlaceChosenShield();
    // The refusal checks of the chosen record (Table1 on it); false refuses.
    bool ChosenRecordAccepted(const QString& tableName);
    void AddCoefficientRows(TcxCustomRow* parent, const QString& suffix, int section);
    void resizeEvent(class QResizeEvent* event) override;
    void CopyFiders(int normId, int projectId, const QString& boardTable);
    int SumChosenKpyPanels(const std::function<int()>& perPanel);
};

extern TShieldsForm* ShieldsForm;
