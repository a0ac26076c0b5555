#pragma once
#include "platform/Forms.h"
#include "setup/AdjustmentCalculations.h"

#include <functional>

class TECustomWire;
class TEEShield;
class TEFider;
class TTable;
class TTreeView;
class TcxVerticalGrid;

class TAdjustmentParameter : public TForm, public TAdjustmentCalculations {
    Q_OBJECT
public:
    explicit TAdjustmentParameter(QWidget* owner = nullptr);

    // The network tree: one node per switchboard, under it its feeders; each
    // node points at its model object (a switchboard or panel has NodeKind 1).
    TTreeView* TreeView1 = nullptr;
    // The property grid of the element chosen in the tree.
    TcxVerticalGrid* cxVerticalGrid1 = nullptr;

    // Deletes every node of the network tree (TreeView1) and every row of the
    // property grid (cxVerticalGrid1); the nodes carry model objects, so the
    // network model calls this whenever it frees them.
    void ClearNetworkTree();
    // Deletes the nodes (with their children) of the network tree whose model
    // object is one that goes; the model calls it before it frees them.
    void RemoveTreeNodesOf(const std::function<bool(const TEEShield*)>& goes);
    // Fills a tree view with the network model (NetworkTreeNodes), each node
    // pointing at its model object; the property grid is emptied first.
    void FillNetworkTree(TTreeView* treeView);

    // Writes the cable journal row of one cable line (dbConsumer_Journal.cpp):
    // the cable table stands on the cable's record; rowId is the BDEClient row
    // that carries the cable and becomes the row's id.
    void WriteCableJournalRecord(TTable* cableTable, int beginId, int endId, int rowId,
                                 const QString& beginText, const QString& endText);

    // Loads were moved between phases: the load calculation runs again when
    // the wizard closes.
    bool LoadsChanged = false;
    // The "Фидер" row's value when its edit began (empty for any other row);
    // the automatic cable choice stores the chosen cable's name here. The
    // cable labels size their white box over the old label by it.
    QString FiderTextBeforeEdit;
    // The Name of the trunk cable whose labels the automatic cable choice
    // wrote last; the next trunk labels are as wide as it needs.
    QString LastMagistralWireName;

    // Creates the feeder's cable object of the kind its TableName names from
    // its idWireTable (dbConsumer_Cables.cpp); the slot's previous object
    // must have been removed by the caller. None for another class, id 0 or
    // an unknown table name.
    static TECustomWire* RebuildFiderCable(TEFider* fider);

private:
    // Removes every row of the property grid (cxVerticalGrid1).
    void ClearPropertyGrid();
};

extern TAdjustmentParameter* AdjustmentParameter;
