#include "equipment/Wire.h"

#include "platform/TreeView.h"
#include "platform/VerticalGrid.h"

TWireForm* WireForm = nullptr;

TWireForm::TWireForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("WireForm"));
    TreeView1 = new TTreeView(this, QStringLiteral("TreeView1"));
    cxVerticalGrid1 = new TcxVerticalGrid(this, QStringLiteral("cxVerticalGrid1"));
    LayOutTreeAndGrid(this, TreeView1, cxVerticalGrid1);
}
