#include "widgets/TreeView.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

TTreeNode::TTreeNode(const QString& text) : QTreeWidgetItem(Type)
{
    setText(0, text);
}

TTreeNode::~TTreeNode()
{
    // Leave the tree while still a whole node: Qt's item destructor unlinks
    // it only after this part is gone, and views asking the tree for its
    // nodes in between would meet a half-destroyed one.
    if (QTreeWidgetItem* owner = QTreeWidgetItem::parent())
        owner->removeChild(this);
    else if (QTreeWidget* view = treeWidget()) {
        const int index = view->indexOfTopLevelItem(this);
        if (index >= 0)
            view->takeTopLevelItem(index);
    }
}

TTreeNode* TTreeNode::Of(QTreeWidgetItem* item)
{
    return item && item->type() == Type ? static_cast<TTreeNode*>(item) : nullptr;
}

TTreeView* TTreeNode::TreeView() const
{
    return qobject_cast<TTreeView*>(treeWidget());
}

int TTreeNode::Index() const
{
    if (parent())
        return parent()->indexOfChild(const_cast<TTreeNode*>(this));
    QTreeWidget* tree = treeWidget();
    return tree ? tree->indexOfTopLevelItem(const_cast<TTreeNode*>(this)) : -1;
}

int TTreeNode::Level() const
{
    int level = 0;
    for (QTreeWidgetItem* p = parent(); p; p = p->parent())
        ++level;
    return level;
}

int TTreeNode::AbsoluteIndex() const
{
    int index = 0;
    for (const TTreeNode* n = GetPrev(); n; n = n->GetPrev())
        ++index;
    return index;
}

TTreeNode* TTreeNode::GetNextSibling() const
{
    int index = Index();
    if (index < 0)
        return nullptr;
    if (parent())
        return Of(parent()->child(index + 1));
    return Of(treeWidget()->topLevelItem(index + 1));
}

TTreeNode* TTreeNode::GetPrevSibling() const
{
    int index = Index();
    if (index <= 0)
        return nullptr;
    if (parent())
        return Of(parent()->child(index - 1));
    return Of(treeWidget()->topLevelItem(index - 1));
}

TTreeNode* TTreeNode::GetNext() const
{
    if (childCount() > 0)
        return Item(0);
    for (const TTreeNode* n = this; n; n = n->Parent()) {
        if (TTreeNode* sibling = n->GetNextSibling())
            return sibling;
    }
    return nullptr;
}

TTreeNode* TTreeNode::GetPrev() const
{
    TTreeNode* n = GetPrevSibling();
    if (!n)
        return Parent();
    while (n->childCount() > 0)
        n = n->GetLastChild();
    return n;
}

void TTreeNode::Expand(bool recursive)
{
    setExpanded(true);
    if (recursive)
        for (int i = 0; i < childCount(); ++i)
            Item(i)->Expand(true);
}

void TTreeNode::Collapse(bool recursive)
{
    setExpanded(false);
    if (recursive)
        for (int i = 0; i < childCount(); ++i)
            Item(i)->Collapse(true);
}

bool TTreeNode::Selected() const
{
    TTreeView* view = TreeView();
    return view && view->Selected() == this;
}

void TTreeNode::Select()
{
    if (TTreeView* view = TreeView())
        view->SetSelected(this);
}

namespace {
bool Contains(const QTreeWidgetItem* ancestor, const QTreeWidgetItem* node)
{
    for (const QTreeWidgetItem* n = node; n; n = n->parent())
        if (n == ancestor)
            return true;
    return false;
}
}  // namespace

void TTreeNode::Delete()
{
    TTreeView* view = TreeView();
    if (!view || !Contains(this, view->currentItem())) {
        delete this;
        return;
    }
    TTreeNode* next = GetNextSibling();
    if (!next)
        next = GetPrevSibling();
    if (!next)
        next = Parent();
    ++view->changeSuppressed_;
    delete this;
    view->setCurrentItem(next);
    --view->changeSuppressed_;
    view->FireChange();
}

void TTreeNode::DeleteChildren()
{
    while (childCount() > 0)
        GetLastChild()->Delete();
}

QVariant TTreeNode::data(int column, int role) const
{
    if (role == Qt::DecorationRole && column == 0) {
        TTreeView* view = TreeView();
        if (view && !view->Images.isEmpty()) {
            auto* self = const_cast<TTreeNode*>(this);
            int index = Selected() ? view->SelectedIndexOf(self) : view->ImageIndexOf(self);
            return index >= 0 && index < view->Images.size() ? QVariant(view->Images[index])
                                                              : QVariant();
        }
    }
    return QTreeWidgetItem::data(column, role);
}

namespace {

// Hands the text of an ended in-place edit to the view's OnEdited, which
// may replace it, before the node takes it.
class TNodeEditDelegate : public QStyledItemDelegate {
public:
    explicit TNodeEditDelegate(TTreeView* view) : QStyledItemDelegate(view), view_(view) {}
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (line == nullptr) {
            QStyledItemDelegate::setModelData(editor, model, index);
            return;
        }
        QString text = line->text();
        if (view_->OnEdited)
            if (TTreeNode* node = view_->NodeAt(index))
                view_->OnEdited(node, text);
        model->setData(index, text, Qt::EditRole);
    }

private:
    TTreeView* view_;
};

}  // namespace

TTreeNode* TTreeView::NodeAt(const QModelIndex& index) const { return TTreeNode::Of(itemFromIndex(index)); }

TTreeView::TTreeView(QWidget* parent, const QString& name) : QTreeWidget(parent)
{
    setItemDelegate(new TNodeEditDelegate(this));
    if (!name.isEmpty())
        setObjectName(name);
    setColumnCount(1);
    header()->hide();
    // Every node shows its whole text (a scroll bar when the tree is
    // narrower): nodes that differ only at their ends must not read the same.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    setTextElideMode(Qt::ElideNone);
    // Every node is one line of text in one font, with or without its
    // picture for the whole tree: one height. Told so, the view finds the
    // rows it shows by arithmetic; otherwise each column fit after a node's
    // text changes walks every row above the one scrolled to.
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) { CurrentChanged(current); });
}

TTreeView::~TTreeView()
{
    // The nodes go, without change events, while the view is still whole.
    // The owner is already destroyed when its children go, so none of its
    // handlers may run now (the style asks for image indexes while clearing).
    ++changeSuppressed_;
    OnChange = nullptr;
    OnChanging = nullptr;
    OnGetImageIndex = nullptr;
    OnGetSelectedIndex = nullptr;
    OnMouseDown = nullptr;
    OnEdited = nullptr;
    clear();
}

TTreeNode* TTreeView::Attach(TTreeNode* parent, int index, const QString& text)
{
    auto* node = new TTreeNode(text);
    if (parent)
        parent->insertChild(index < 0 ? parent->childCount() : index, node);
    else
        insertTopLevelItem(index < 0 ? topLevelItemCount() : index, node);
    return node;
}

TTreeNode* TTreeView::AddChild(TTreeNode* parent, const QString& text)
{
    return Attach(parent, -1, text);
}

TTreeNode* TTreeView::AddChildFirst(TTreeNode* parent, const QString& text)
{
    return Attach(parent, 0, text);
}

TTreeNode* TTreeView::Add(TTreeNode* sibling, const QString& text)
{
    return Attach(sibling ? sibling->Parent() : nullptr, -1, text);
}

TTreeNode* TTreeView::Insert(TTreeNode* sibling, const QString& text)
{
    if (!sibling)
        return Attach(nullptr, -1, text);
    return Attach(sibling->Parent(), sibling->Index(), text);
}

void TTreeView::Clear()
{
    bool hadSelection = currentItem() != nullptr;
    ++changeSuppressed_;
    clear();
    --changeSuppressed_;
    if (hadSelection)
        FireChange();
}

void TTreeView::BeginUpdate()
{
    if (updateDepth_++ == 0)
        setUpdatesEnabled(false);
}

void TTreeView::EndUpdate()
{
    if (updateDepth_ > 0 && --updateDepth_ == 0)
        setUpdatesEnabled(true);
}

int TTreeView::Count() const
{
    int count = 0;
    for (TTreeNode* n = GetFirstNode(); n; n = n->GetNext())
        ++count;
    return count;
}

TTreeNode* TTreeView::Item(int absoluteIndex) const
{
    if (absoluteIndex < 0)
        return nullptr;
    TTreeNode* n = GetFirstNode();
    for (int i = 0; n && i < absoluteIndex; ++i)
        n = n->GetNext();
    return n;
}

TTreeNode* TTreeView::Selected() const
{
    return TTreeNode::Of(currentItem());
}

void TTreeView::SetSelected(TTreeNode* node)
{
    if (node && node->treeWidget() != this)
        return;
    setCurrentItem(node);
}

void TTreeView::KeepSelected(TTreeNode* node)
{
    if (!node || node->treeWidget() != this)
        return;
    const auto keep = [this, node] {
        ++changeSuppressed_;
        setCurrentItem(node);
        --changeSuppressed_;
    };
    keep();
    QTimer::singleShot(0, this, [this, node, keep] {
        // Only while it is still the current node (compared, never read:
        // it may have gone meanwhile).
        if (currentItem() == node)
            keep();
    });
}

void TTreeView::FullExpand()
{
    for (int i = 0; i < topLevelItemCount(); ++i)
        Root(i)->Expand(true);
}

void TTreeView::FullCollapse()
{
    for (int i = 0; i < topLevelItemCount(); ++i)
        Root(i)->Collapse(true);
}

int TTreeView::ImageIndexOf(TTreeNode* node) const
{
    if (OnGetImageIndex)
        OnGetImageIndex(node);
    return node->ImageIndex;
}

int TTreeView::SelectedIndexOf(TTreeNode* node) const
{
    ImageIndexOf(node);
    if (OnGetSelectedIndex)
        OnGetSelectedIndex(node);
    return node->SelectedIndex;
}

void TTreeView::ImageByChildren(TTreeNode* node)
{
    node->ImageIndex = node->HasChildren() ? 1 : 0;
}

void TTreeView::SelectedAsImage(TTreeNode* node)
{
    node->SelectedIndex = node->ImageIndex;
}

void TTreeView::ShowPopup(const QPoint& viewportPos)
{
    if (PopupMenu && Selected())
        PopupMenu->popup(viewport()->mapToGlobal(viewportPos));
}

void TTreeView::mousePressEvent(QMouseEvent* event)
{
    QPoint pos = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        // A right press on a node selects it first: the menu acts on the
        // node under the pointer. Elsewhere the selection stays.
        event->accept();
        if (TTreeNode* node = NodeAt(indexAt(pos)); node != nullptr && node != Selected())
            SetSelected(node);
        if (OnMouseDown)
            OnMouseDown(event->button(), event->modifiers(), pos);
        else
            ShowPopup(pos);
        return;
    }
    QTreeWidget::mousePressEvent(event);
    if (OnMouseDown)
        OnMouseDown(event->button(), event->modifiers(), pos);
}

void TTreeView::focusInEvent(QFocusEvent* event)
{
    // Taking the focus selects nothing: Qt would make the first node current.
    bool hadNone = currentItem() == nullptr;
    ++changeSuppressed_;
    QTreeWidget::focusInEvent(event);
    if (hadNone && currentItem())
        setCurrentItem(nullptr);
    --changeSuppressed_;
}

void TTreeView::CurrentChanged(QTreeWidgetItem* current)
{
    if (changeSuppressed_ > 0)
        return;
    // Every current node is also the selected one.
    if (current && !current->isSelected())
        current->setSelected(true);
    FireChange();
}

void TTreeView::FireChange()
{
    if (OnChanging) {
        if (TTreeNode* entered = Selected())
            OnChanging(entered);
    }
    if (OnChange)
        OnChange(Selected());
}
