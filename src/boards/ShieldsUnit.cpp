#include "boards/ShieldsUnit.h"

#include "platform/TreeView.h"
#include "platform/VerticalGrid.h"

TAShieldsUnitForm* AShieldsUnitForm = nullptr;

TAShieldsUnitForm::TAShieldsUnitForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("AShieldsUnitForm"));
    TreeView = new TTreeView(this, QStringLiteral("TreeView"));
    cxVerticalGrid = new TcxVerticalGrid(this, QStringLiteral("cxVerticalGrid"));
    LayOutTreeAndGrid(this, TreeView, cxVerticalGrid);
}
