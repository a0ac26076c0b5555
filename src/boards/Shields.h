#pragma once
#include "platform/Forms.h"

#include <functional>

class QObject;
class TTable;
class TTreeView;
class TcxEditorRow;
class TcxVerticalGrid;
class TTreeNode;

class TShieldsForm : public TForm {
    Q_OBJECT
public:
    explicit TShieldsForm(QWidget* owner = nullptr);

    // --- Whole-scheme redraw (Shields_Redraw.cpp) ---
    // A new picture of Form2 of (largest XConnect + 2 steps) × (largest
    // YConnect + 2 steps) with every switchboard, switchgear, feeder device
    // and transformer, then the closing passes; Form2 is shown in the main
    // window. The text is not used.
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
    // unconnected state: texts empty, links and loads 0, cos fields 1,
    // KEngineMechanism 0.1.
    void ResetConnection();
    // The switchboard with every input and outgoing feeder, their devices,
    // cables and journal rows, its catalogue item and journal row; the rows
    // below move up into the freed space first, then the supplying feeder
    // is reset and a trunk parent linked again to its own feeder. The main
    // switchboard empties all three datasets.
    void DeleteShield(int shieldId);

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
    };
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
    void CopyFiders(int normId, int projectId, const QString& boardTable);
    int SumChosenKpyPanels(const std::function<int()>& perPanel);
};

extern TShieldsForm* ShieldsForm;
