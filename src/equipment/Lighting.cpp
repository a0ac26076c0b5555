#include "equipment/Lighting.h"

#include "platform/TreeView.h"
#include "platform/VerticalGrid.h"

TLightingForm* LightingForm = nullptr;

TLightingForm::TLightingForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("LightingForm"));
    TreeView1 = new TTreeView(this, QStringLiteral("TreeView1"));
    cxVerticalGrid1 = new TcxVerticalGrid(this, QStringLiteral("cxVerticalGrid1"));
    LayOutTreeAndGrid(this, TreeView1, cxVerticalGrid1);
}
