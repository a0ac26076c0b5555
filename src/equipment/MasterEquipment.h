#pragma once
#include "platform/Forms.h"
#include "platform/TreeView.h"

// Data of a feeder node of the wizard's feeder tree.
struct TMasterFiderNodeData : TTreeNodeData {
    int idFiderTable = 0;  // the switchboard's catalogue feeder (ElFider id)
    int ShieldId = 0;      // row id of the switchboard
    int FiderRowId = 0;    // row id of the outgoing feeder
};

class TAMasterEquipment : public TForm {
    Q_OBJECT
public:
    explicit TAMasterEquipment(QWidget* owner = nullptr);

    // Shows the equipment installation wizard modally for the selected
    // switchboard node of the project tree.
    void ShowWizard();

    // The kind of consumer group waiting for the wizard's OK: 7 sockets,
    // 5 lighting, 4 technological equipment, 8 switchboard with a connected
    // building load; -1 none (OK then does nothing).
    int PendingKind = -1;

    // The feeders of the switchboard; node data TMasterFiderNodeData.
    TTreeView* TreeView1 = nullptr;

    // Building-category caption of a lighting table, "None" for any other name.
    static QString GetLightingCategoryCaption(const QString& tableName);
    // Consumer-category caption of a power-equipment table, empty for any other name.
    static QString GetPowerCategoryCaption(const QString& tableName);

    // The SP table file of the lighting category (0 … 8) or power-equipment
    // category (0 … 16) at that index of the category lists of
    // TSpParameterForm; the empty text for any other index.
    static QString GetLightingTableFile(int index);
    static QString GetPowerTableFile(int index);
};

extern TAMasterEquipment* AMasterEquipment;
