#pragma once
#include "platform/Forms.h"
#include "setup/AdjustmentCalculations.h"

class TTable;

class TAdjustmentParameter : public TForm, public TAdjustmentCalculations {
    Q_OBJECT
public:
    explicit TAdjustmentParameter(QWidget* owner = nullptr);

    // Deletes every node of the network tree (TreeView1) and every row of the
    // property grid (cxVerticalGrid1); the nodes carry model objects, so the
    // network model calls this whenever it frees them.
    void ClearNetworkTree();

    // Writes the cable journal row of one cable line (dbConsumer_Journal.cpp):
    // the cable table stands on the cable's record; rowId is the BDEClient row
    // that carries the cable and becomes the row's id.
    void WriteCableJournalRecord(TTable* cableTable, int beginId, int endId, int rowId,
                                 const QString& beginText, const QString& endText);
};

extern TAdjustmentParameter* AdjustmentParameter;
