#pragma once
#include <QIcon>
#include <QList>
#include <QString>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <typeinfo>

class QMenu;
class TTreeView;

// A record a node owns (the records behind catalogue, feeder and project
// tree nodes derive from it); freed with its node.
class TTreeNodeData {
public:
    virtual ~TTreeNodeData() = default;
};

// One node of a TTreeView. Nodes are made by the view (AddChild, Add,
// Insert) and freed by Delete or by the view's Clear; a node's children go
// with it. "Display order" is depth first: a node, then its children, then
// its next sibling, whether the node is expanded or not.
class TTreeNode : public QTreeWidgetItem {
public:
    static constexpr int Type = QTreeWidgetItem::UserType + 12;
    explicit TTreeNode(const QString& text);
    ~TTreeNode() override;

    // The node behind a Qt item of a TTreeView (null for anything else).
    static TTreeNode* Of(QTreeWidgetItem* item);

    QString Text() const { return text(0); }
    void SetText(const QString& text) { setText(0, text); }

    TTreeView* TreeView() const;
    TTreeNode* Parent() const { return Of(parent()); }
    int Count() const { return childCount(); }
    bool HasChildren() const { return childCount() > 0; }
    TTreeNode* Item(int index) const { return Of(child(index)); }
    // Place among its siblings, from 0.
    int Index() const;
    // 0 for a root-level node.
    int Level() const;
    // Place in the display order of the whole tree, from 0.
    int AbsoluteIndex() const;

    TTreeNode* GetFirstChild() const { return Item(0); }
    TTreeNode* GetLastChild() const { return Item(childCount() - 1); }
    TTreeNode* GetNextSibling() const;
    TTreeNode* GetPrevSibling() const;
    // The next and the previous node in display order (null at the ends).
    TTreeNode* GetNext() const;
    TTreeNode* GetPrev() const;

    bool Expanded() const { return isExpanded(); }
    void Expand(bool recursive);
    void Collapse(bool recursive);

    bool Selected() const;
    // Makes the node the view's selected node (the view's change event fires).
    void Select();

    // Removes the node with its children (and their records). When the
    // selection was inside, the next sibling, else the previous one, else
    // the parent becomes selected and the change event fires once.
    void Delete();
    void DeleteChildren();

    // The record the node owns; Data<T>() is null when the node has none
    // or one of another kind.
    template <class T>
    T* SetData(std::unique_ptr<T> data)
    {
        T* raw = data.get();
        data_ = std::move(data);
        return raw;
    }
    template <class T>
    T* Data() const
    {
        return dynamic_cast<T*>(data_.get());
    }
    bool HasData() const { return data_ != nullptr; }

    // An object the node points to without owning it (a model object);
    // Object<T>() gives it back only as the type it was set with.
    template <class T>
    void SetObject(T* object)
    {
        object_ = const_cast<void*>(static_cast<const void*>(object));
        objectType_ = object ? &typeid(T) : nullptr;
    }
    template <class T>
    T* Object() const
    {
        return objectType_ && *objectType_ == typeid(T) ? static_cast<T*>(object_) : nullptr;
    }

    // Image indexes as last set (the view's image events set them).
    int ImageIndex = -1;
    int SelectedIndex = -1;

    QVariant data(int column, int role) const override;

private:
    std::unique_ptr<TTreeNodeData> data_;
    void* object_ = nullptr;
    const std::type_info* objectType_ = nullptr;
};

// The tree view component: one column of node texts, single selection,
// read-only; events as plain callbacks.
class TTreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TTreeView(QWidget* parent = nullptr, const QString& name = QString());
    ~TTreeView() override;

    // Adds a node as the last child of parent (a root-level node when parent
    // is null).
    TTreeNode* AddChild(TTreeNode* parent, const QString& text);
    // Adds a node as the first child of parent.
    TTreeNode* AddChildFirst(TTreeNode* parent, const QString& text);
    // Adds a node as the last sibling of sibling (root level when null).
    TTreeNode* Add(TTreeNode* sibling, const QString& text);
    // Inserts a node just before sibling (at the end of the root level when null).
    TTreeNode* Insert(TTreeNode* sibling, const QString& text);

    // Removes every node; a selection that existed ends with the change
    // event for no node.
    void Clear();
    // Nested; painting waits for the outermost EndUpdate.
    void BeginUpdate();
    void EndUpdate();

    // All nodes of the tree.
    int Count() const;
    // The node at a place of the display order (null outside).
    TTreeNode* Item(int absoluteIndex) const;
    TTreeNode* GetFirstNode() const { return TTreeNode::Of(topLevelItem(0)); }
    int RootCount() const { return topLevelItemCount(); }
    TTreeNode* Root(int index) const { return TTreeNode::Of(topLevelItem(index)); }

    TTreeNode* Selected() const;
    void SetSelected(TTreeNode* node);
    // Puts the selection back on the node without a change event, from a
    // change handler that refuses the change: at once, and again once the
    // event that moved it is done (a mouse press selects the pressed node
    // after telling the change).
    void KeepSelected(TTreeNode* node);

    void FullExpand();
    void FullCollapse();

    // The image index of a node as the image events give it.
    int ImageIndexOf(TTreeNode* node) const;
    int SelectedIndexOf(TTreeNode* node) const;
    // The usual image rule: 1 for a node with children, 0 without; the
    // selected image is the node's image.
    static void ImageByChildren(TTreeNode* node);
    static void SelectedAsImage(TTreeNode* node);

    // Opens PopupMenu at a point of the view's viewport when a node is selected.
    void ShowPopup(const QPoint& viewportPos);

    // Events. OnChange fires on every change of the selected node, with the
    // new one (null when none). OnMouseDown gets every mouse press on the
    // nodes' area; a right press on a node selects it (OnChange first) and,
    // without an OnMouseDown, opens PopupMenu itself.
    std::function<void(TTreeNode*)> OnChange;
    // Fires just before OnChange when a node becomes selected (never for no
    // node), with that node; the handler may delete other nodes.
    std::function<void(TTreeNode*)> OnChanging;
    std::function<void(TTreeNode*)> OnGetImageIndex;
    std::function<void(TTreeNode*)> OnGetSelectedIndex;
    std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, const QPoint&)> OnMouseDown;
    // Fires when an in-place edit of a node's label ends with the typed
    // text, before the node takes it; the handler may replace the text.
    std::function<void(TTreeNode*, QString&)> OnEdited;
    // The node of a model index of the view (null for none).
    TTreeNode* NodeAt(const QModelIndex& index) const;
    QMenu* PopupMenu = nullptr;
    QList<QIcon> Images;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    friend class TTreeNode;
    TTreeNode* Attach(TTreeNode* parent, int index, const QString& text);
    void CurrentChanged(QTreeWidgetItem* current);
    void FireChange();

    int updateDepth_ = 0;
    int changeSuppressed_ = 0;
};
