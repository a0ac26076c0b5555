#include "equipment/Transformer.h"

#include "platform/TreeView.h"
#include "platform/VerticalGrid.h"

TTransformerForm* TransformerForm = nullptr;

TTransformerForm::TTransformerForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("TransformerForm"));
    TreeView1 = new TTreeView(this, QStringLiteral("TreeView1"));
    cxVerticalGrid1 = new TcxVerticalGrid(this, QStringLiteral("cxVerticalGrid1"));
    LayOutTreeAndGrid(this, TreeView1, cxVerticalGrid1);
}
