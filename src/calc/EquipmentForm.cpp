#include "calc/EquipmentForm.h"

#include "platform/TreeView.h"
#include "platform/VerticalGrid.h"

TEquipment* Equipment = nullptr;

TEquipment::TEquipment(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("Equipment"));
    SetCaption(QStringLiteral("Оборудование"));
    TreeView1 = new TTreeView(this, QStringLiteral("TreeView1"));
    cxEquipment = new TcxVerticalGrid(this, QStringLiteral("cxEquipment"));
    LayOutTreeAndGrid(this, TreeView1, cxEquipment);
    FormCreate();
}

// The result trees free themselves through the function their calculation gave.
TEquipment::~TEquipment() = default;

void TEquipment::FormCreate()
{
    SetClientSize(580, 430);
}
