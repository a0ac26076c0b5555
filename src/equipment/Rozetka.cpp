#include "equipment/Rozetka.h"

#include "platform/TreeView.h"
#include "platform/VerticalGrid.h"

TRozetkaForm* RozetkaForm = nullptr;

TRozetkaForm::TRozetkaForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("RozetkaForm"));
    TreeView1 = new TTreeView(this, QStringLiteral("TreeView1"));
    cxVerticalGrid1 = new TcxVerticalGrid(this, QStringLiteral("cxVerticalGrid1"));
    LayOutTreeAndGrid(this, TreeView1, cxVerticalGrid1);
}
