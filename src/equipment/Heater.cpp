#include "equipment/Heater.h"

#include "platform/TreeView.h"
#include "platform/VerticalGrid.h"

THeaterForm* HeaterForm = nullptr;

THeaterForm::THeaterForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("HeaterForm"));
    TreeView1 = new TTreeView(this, QStringLiteral("TreeView1"));
    cxVerticalGrid1 = new TcxVerticalGrid(this, QStringLiteral("cxVerticalGrid1"));
    LayOutTreeAndGrid(this, TreeView1, cxVerticalGrid1);
}
