#include "boards/Shields.h"

#include "platform/TreeView.h"

#include "platform/VerticalGrid.h"

TShieldsForm* ShieldsForm = nullptr;

TShieldsForm::TShieldsForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("ShieldsForm"));
    TreeView1 = new TTreeView(this, QStringLiteral("TreeView1"));
    cxVerticalGrid1 = new TcxVerticalGrid(this, QStringLiteral("cxVerticalGrid1"));
    LayOutTreeAndGrid(this, TreeView1, cxVerticalGrid1);
}
