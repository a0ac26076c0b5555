#pragma once
#include "widgets/Forms.h"
#include "scheme/RecDataProject.h"

#include <functional>
#include <memory>

#include <QList>

class QAction;
class QMenu;
class QVBoxLayout;
class TcxCustomRow;
class TcxEditorRow;
class TcxVerticalGrid;
class TTreeNode;
class TTreeView;

// The project tree panel. Created hidden like every window, it is docked at
// the left edge of the main window when that window is first shown and
// then lives there as a panel; the "Вид" menu shows and hides it.
//
// The tree has a fixed layout that other windows rely on by absolute index
// (depth-first position): 0 the project name, 1 "Электрическая сеть",
// 2 "Оборудование", 3 the main switchboard with the whole network below it,
// and last "Документы" with "Спецификация" and "Кабельный журнал".
// One element the delete command takes out: a switchboard (Kind 0, with
// its Alias) or a consumer group (Kind 2).
struct AList {
    int id = 0;
    QString Alias;
    int Kind = 0;
};

class TProjectBS : public TForm {
    Q_OBJECT
public:
    explicit TProjectBS(QWidget* owner = nullptr);

    // Absolute indexes of the fixed layout.
    static constexpr int NetworkIndex = 1;    // "Электрическая сеть"
    static constexpr int EquipmentIndex = 2;  // "Оборудование"
    static constexpr int MainShieldIndex = 3;

    // The panel's contents are laid out here.
    QVBoxLayout* Content = nullptr;
    QWidget* Panel1 = nullptr;
    TTreeView* TreeView1 = nullptr;

    // Shown by TreeView1MouseDown, not attached to the tree.
    QMenu* PopupMenu1 = nullptr;
    QMenu* N1 = nullptr;                 // "Добавить объект"
    QAction* N2 = nullptr;               // "Щит"
    QAction* N3 = nullptr;               // "Потребители"
    QAction* N12 = nullptr;              // separator
    QAction* DeleteEquipment = nullptr;  // "Удалить"
    QAction* N4 = nullptr;               // separator
    QMenu* N5 = nullptr;                 // "Документы"
    QAction* N6 = nullptr;               // "Спецификация"
    QAction* N7 = nullptr;               // separator
    QAction* N8 = nullptr;               // "Кабельный журнал"
    QAction* N9 = nullptr;               // separator
    QAction* N10 = nullptr;              // "Принципиальная схема шита"

    // --- State shared with the wizards and the scheme editing ---
    // The node under which the next element node is added.
    TTreeNode* CurrentNode = nullptr;
    bool ShieldAdded = false;
    bool ConsumerAdded = false;
    bool ConnectByTrunk = false;
    // Running number of the default switchboard names "Щит" + N.
    int ShieldCounter = 0;
    int ConsumerCounter = 0;
    // The last mouse press in the tree hit an item's label or icon.
    bool ClickOnItem = false;

    // Adds an element node (a switchboard or a consumer group) with its
    // record as the last child of CurrentNode, makes it CurrentNode and
    // selects it. Without a CurrentNode nothing is added (null).
    TTreeNode* AddElementNode(const QString& text, std::unique_ptr<RecDataProject> record);

    // Adds a node to a project tree as the last child of parent; its label
    // can be edited in place.
    static TTreeNode* AddNode(TTreeView* tree, TTreeNode* parent, const QString& text);
    // The six fixed nodes of an empty project, in the fixed layout, into an
    // emptied tree.
    static void AddFixedNodes(TTreeView* tree, const QString& projectName);
    // Empties the project tree (the project closed).
    void ClearProjectTree();
    // The tree of a new project: the fixed nodes, expanded, "Оборудование"
    // selected; the switchboard names start again from "Щит1".
    void BuildNewProjectTree(const QString& projectName);


    // The first three characters of a node text (the whole text when
    // shorter), by which switchboard ("Щит") and group ("Гр.") nodes are told.
    static QString TextPrefix(const QString& text);
    // A typed name with its kind's prefix ("Щит ", "Гр. "): a text that
    // already begins with the prefix keeps it once; any other text gets the
    // prefix before it as typed ("A-1" -> "Щит A-1", "Щит 2" stays).
    static QString WithNamePrefix(const QString& prefix, const QString& typed);
    // The one rule of every place a name is typed (the tree, the wizards'
    // name rows): the typed name with its kind's prefix goes whole into the
    // element's alias or is refused in words naming `field` and the room the
    // typed text has beside the prefix (Messages::TooLongText), never cut.
    // Empty when it fits.
    static QString LongNameRefusal(const QString& field, const QString& prefix, const QString& typed);

    // --- Handlers ---
    void TreeView1GetImageIndex(TTreeNode* node);
    void TreeView1GetSelectedIndex(TTreeNode* node);
    void TreeView1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void TreeView1Click();
    void TreeView1Change(TTreeNode* node);
    void FormResize();
    void FormClose();
    void N2Click();
    void N3Click();
    void DeleteEquipmentClick();
    void N6Click();
    void N8Click();
    void N10Click();
    // Hands the selected switchboard's (or switchgear's) id to the
    // schematic export; any other node exports nothing.
    void ExportShieldSchematic();
    // The schematic export the command calls (the report library's);
    // tests put an observer in its place.
    std::function<bool(int)> ShieldSchemeExport;

    // --- Delete command (ProjectBase_Delete.cpp) ---
    // Appends the consumer groups on the switchboard's outgoing feeders.
    void CollectFedConsumerGroups(QList<AList>& list, int shieldId);
    // Appends the switchboards fed by the switchboard (its feeders, then
    // the next of its trunk), each followed by its groups and what it feeds.
    // A switchboard or group already in the list is not listed again, so a
    // loop in the links ends the walk.
    void CollectFedShields(QList<AList>& list, int shieldId);

    // --- Renaming (ProjectBase_Rename.cpp) ---
    // The end of an in-place edit: fixed nodes keep their texts; a
    // switchboard or group gets the typed name with its prefix in its row,
    // the cable journal and its scheme label. The text is replaced by what
    // the node shows.
    void TreeView1Edited(TTreeNode* node, QString& text);
    // Shows a new alias on the first node from absolute index 3 whose record
    // names the row (as a group when consumer, else as a switchboard); each
    // node passed after index 3 is selected on the way.
    void RenameNodeById(int rowId, const QString& text, bool consumer);
    // The typed name with its prefix into the row of the record's group or
    // switchboard, the journal rows that name it and its scheme labels; the
    // text becomes the stored name (the old one when refused). Also the
    // set-up wizard's name rows go through these.
    void RenameConsumer(RecDataProject* record, QString& text, const QString& prefix = QStringLiteral("Гр. "));
    void RenameShield(RecDataProject* record, QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreatePopupMenu();
    void DeleteShieldElement(int shieldId, const QString& name);
    // A delete question with the name of what goes on a line of its own.
    static QString NamedQuestion(const QString& question, const QString& name);
    void DeleteConsumerElement(TTreeNode* node, int groupId);
    // Whether a point of the tree's viewport lies on a node's icon or label
    // (not merely on its row).
    bool IsOnItem(const QPoint& point) const;
};

extern TProjectBS* ProjectBS;
