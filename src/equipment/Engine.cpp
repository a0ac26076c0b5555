#include "equipment/Engine.h"

#include "platform/TreeView.h"
#include "platform/VerticalGrid.h"

TEngineForm* EngineForm = nullptr;

TEngineForm::TEngineForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("EngineForm"));
    TreeView1 = new TTreeView(this, QStringLiteral("TreeView1"));
    cxVerticalGrid1 = new TcxVerticalGrid(this, QStringLiteral("cxVerticalGrid1"));
    LayOutTreeAndGrid(this, TreeView1, cxVerticalGrid1);
}
