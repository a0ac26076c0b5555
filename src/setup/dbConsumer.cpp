#include "setup/dbConsumer.h"

#include "model/NetworkModel.h"
#include "platform/TreeView.h"
#include "platform/VerticalGrid.h"

#include <QHBoxLayout>

TAdjustmentParameter* AdjustmentParameter = nullptr;

TAdjustmentParameter::TAdjustmentParameter(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("AdjustmentParameter"));
    auto* layout = new QHBoxLayout(this);
    TreeView1 = new TTreeView(this, QStringLiteral("TreeView1"));
    cxVerticalGrid1 = new TcxVerticalGrid(this, QStringLiteral("cxVerticalGrid1"));
    layout->addWidget(TreeView1);
    layout->addWidget(cxVerticalGrid1);
}

void TAdjustmentParameter::ClearNetworkTree()
{
    if (TreeView1 != nullptr)
        TreeView1->Clear();
    ClearPropertyGrid();
}

void TAdjustmentParameter::ClearPropertyGrid()
{
    if (cxVerticalGrid1 != nullptr)
        cxVerticalGrid1->ClearRows();
}

namespace {
// Deletes the children of a node (or the roots of the tree, without a node)
// whose object goes, and looks further down the ones that stay.
void pruneNodes(TTreeView* tree, TTreeNode* parent, const std::function<bool(const TEEShield*)>& goes)
{
    const int count = parent != nullptr ? parent->Count() : tree->RootCount();
    for (int i = count - 1; i >= 0; --i) {
        TTreeNode* node = parent != nullptr ? parent->Item(i) : tree->Root(i);
        if (goes(node->Object<TEEShield>()))
            node->Delete();
        else
            pruneNodes(tree, node, goes);
    }
}
}  // namespace

void TAdjustmentParameter::RemoveTreeNodesOf(const std::function<bool(const TEEShield*)>& goes)
{
    if (TreeView1 != nullptr)
        pruneNodes(TreeView1, nullptr, goes);
}

namespace {
void addNodes(TTreeView* tree, TTreeNode* parent, const QList<TNetworkTreeNode>& nodes)
{
    for (const TNetworkTreeNode& n : nodes) {
        TTreeNode* node = tree->AddChild(parent, n.Text);
        node->SetObject<TEEShield>(n.Data);
        addNodes(tree, node, n.Children);
    }
}
}  // namespace

void TAdjustmentParameter::FillNetworkTree(TTreeView* treeView)
{
    if (treeView == nullptr)
        return;
    treeView->BeginUpdate();
    treeView->Clear();
    ClearPropertyGrid();
    addNodes(treeView, nullptr, NetworkTreeNodes());
    treeView->EndUpdate();
    if (treeView->Selected() != nullptr)
        treeView->SetSelected(treeView->GetFirstNode());
}
