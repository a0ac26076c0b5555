#pragma once
#include "platform/Forms.h"

class TAdjustmentParameter : public TForm {
    Q_OBJECT
public:
    explicit TAdjustmentParameter(QWidget* owner = nullptr);

    // Deletes every node of the network tree (TreeView1) and every row of the
    // property grid (cxVerticalGrid1); the nodes carry model objects, so the
    // network model calls this whenever it frees them.
    void ClearNetworkTree();
};

extern TAdjustmentParameter* AdjustmentParameter;
