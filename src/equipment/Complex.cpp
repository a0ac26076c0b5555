#include "equipment/Complex.h"

#include "platform/TreeView.h"
#include "platform/VerticalGrid.h"

TComplexForm* ComplexForm = nullptr;

TComplexForm::TComplexForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("ComplexForm"));
    TreeView1 = new TTreeView(this, QStringLiteral("TreeView1"));
    cxVerticalGrid1 = new TcxVerticalGrid(this, QStringLiteral("cxVerticalGrid1"));
    LayOutTreeAndGrid(this, TreeView1, cxVerticalGrid1);
}
