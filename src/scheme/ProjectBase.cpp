#include "scheme/ProjectBase.h"
#include "widgets/TreeImages.h"

#include "boards/MasterShield.h"
#include "data/OpenProject.h"
#include "data/ProjectDatasets.h"
#include "normbase/dbBase.h"
#include "widgets/TreeView.h"
#include "widgets/WindowHost.h"
#include "reports/ReportLibrary.h"
#include "scheme/SchemePicture.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QVBoxLayout>

TProjectBS* ProjectBS = nullptr;

namespace {

const QString kNetwork = QStringLiteral("Электрическая сеть");
const QString kEquipment = QStringLiteral("Оборудование");
const QString kDocuments = QStringLiteral("Документы");
const QString kSpecification = QStringLiteral("Спецификация");
const QString kCableJournal = QStringLiteral("Кабельный журнал");

QString currentProjectName()
{
    return OpenProject().Name;
}

}  // namespace

TProjectBS::TProjectBS(QWidget* owner) : TForm(owner)
{
    // No dialog: Esc does not close the project tree.
    EscapeCloses = false;
    setObjectName(QStringLiteral("ProjectBS"));
    SetCaption(QStringLiteral("База данных проекта"));
    setMinimumWidth(150);
    resize(211, 738);
    Content = new QVBoxLayout(this);
    Content->setContentsMargins(0, 0, 0, 0);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Content->addWidget(Panel1);
    auto* panelLayout = new QVBoxLayout(Panel1);
    panelLayout->setContentsMargins(2, 2, 2, 2);

    TreeView1 = new TTreeView(Panel1, QStringLiteral("TreeView1"));
    TreeView1->setIndentation(19);
    TreeView1->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    TreeView1->Images = TreeImage::List();
    TreeView1->OnChange = [this](TTreeNode* node) { TreeView1Change(node); };
    TreeView1->OnGetImageIndex = [this](TTreeNode* node) { TreeView1GetImageIndex(node); };
    TreeView1->OnGetSelectedIndex = [this](TTreeNode* node) { TreeView1GetSelectedIndex(node); };
    TreeView1->OnMouseDown = [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, const QPoint& p) {
        TreeView1MouseDown(button, shift, p.x(), p.y());
    };
    TreeView1->OnEdited = [this](TTreeNode* node, QString& text) { TreeView1Edited(node, text); };
    connect(TreeView1, &QAbstractItemView::clicked, this, [this] { TreeView1Click(); });
    ShieldSchemeExport = ExportShieldSchemeDocument;
    panelLayout->addWidget(TreeView1);

    CreatePopupMenu();
}

void TProjectBS::CreatePopupMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    auto submenu = [](QMenu* menu, const char* name, const QString& caption) {
        QMenu* sub = menu->addMenu(caption);
        sub->setObjectName(QString::fromLatin1(name));
        return sub;
    };
    auto item = [this](QMenu* menu, const char* name, const QString& caption, void (TProjectBS::*handler)()) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        return action;
    };
    auto separator = [](QMenu* menu, const char* name) {
        QAction* action = menu->addSeparator();
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    N1 = submenu(PopupMenu1, "N1", QStringLiteral("Добавить объект"));
    N2 = item(N1, "N2", QStringLiteral("Щит"), &TProjectBS::N2Click);
    N3 = item(N1, "N3", QStringLiteral("Потребители"), &TProjectBS::N3Click);
    N12 = separator(PopupMenu1, "N12");
    DeleteEquipment = item(PopupMenu1, "DeleteEquipment", QStringLiteral("Удалить"), &TProjectBS::DeleteEquipmentClick);
    N4 = separator(PopupMenu1, "N4");
    N5 = submenu(PopupMenu1, "N5", kDocuments);
    N6 = item(N5, "N6", kSpecification, &TProjectBS::N6Click);
    N7 = separator(N5, "N7");
    N8 = item(N5, "N8", kCableJournal, &TProjectBS::N8Click);
    N9 = separator(PopupMenu1, "N9");
    N10 = item(PopupMenu1, "N10", QStringLiteral("Принципиальная схема шита"), &TProjectBS::N10Click);
}

// --- The tree's layout ---

TTreeNode* TProjectBS::AddNode(TTreeView* tree, TTreeNode* parent, const QString& text)
{
    TTreeNode* node = tree->AddChild(parent, text);
    node->setFlags(node->flags() | Qt::ItemIsEditable);
    return node;
}

void TProjectBS::AddFixedNodes(TTreeView* tree, const QString& projectName)
{
    tree->Clear();
    TTreeNode* root = AddNode(tree, nullptr, projectName);
    TTreeNode* network = AddNode(tree, root, kNetwork);
    TTreeNode* documents = AddNode(tree, root, kDocuments);
    AddNode(tree, network, kEquipment);
    AddNode(tree, documents, kSpecification);
    AddNode(tree, documents, kCableJournal);
}

void TProjectBS::ClearProjectTree()
{
    TreeView1->Clear();
    CurrentNode = nullptr;
}

void TProjectBS::BuildNewProjectTree(const QString& projectName)
{
    ShieldCounter = 0;
    TreeView1->BeginUpdate();
    AddFixedNodes(TreeView1, projectName);
    TreeView1->FullExpand();
    TreeView1->EndUpdate();
    TreeView1->SetSelected(TreeView1->Item(EquipmentIndex));
}

TTreeNode* TProjectBS::AddElementNode(const QString& text, std::unique_ptr<RecDataProject> record)
{
    if (!CurrentNode)
        return nullptr;
    TTreeNode* node = AddNode(TreeView1, CurrentNode, text);
    node->SetData(std::move(record));
    CurrentNode = node;
    node->Select();
    return node;
}

// --- Handlers ---

void TProjectBS::TreeView1GetImageIndex(TTreeNode* node)
{
    const QString text = node->Text();
    if (text == kNetwork || text == kEquipment || text == kDocuments || text == currentProjectName()) {
        node->ImageIndex = TreeImage::Folder;
        return;
    }
    if (const RecDataProject* record = node->Data<RecDataProject>()) {
        // A group's picture follows its kind, whatever its name.
        switch (record->Type) {
        case ElementType::PowerShield: node->ImageIndex = TreeImage::PowerShield; return;
        case ElementType::SocketGroup: node->ImageIndex = TreeImage::SocketGroup; return;
        case ElementType::TechnoGroup: node->ImageIndex = TreeImage::TechnoGroup; return;
        case ElementType::LightingGroup: node->ImageIndex = TreeImage::Consumer; return;
        default: break;
        }
    }
    const QString prefix = TextPrefix(text);
    if (prefix == QStringLiteral("Щит"))
        node->ImageIndex = TreeImage::Shield;
    else if (prefix == QStringLiteral("Гр."))
        node->ImageIndex = TreeImage::Consumer;
    else
        node->ImageIndex = TreeImage::Other;
}

void TProjectBS::TreeView1GetSelectedIndex(TTreeNode* node)
{
    node->SelectedIndex = node->ImageIndex;
}

bool TProjectBS::IsOnItem(const QPoint& point) const
{
    QTreeWidgetItem* item = TreeView1->itemAt(point);
    if (!item)
        return false;
    // The row reaches across the view; the item is its icon and its label.
    QStyleOptionViewItem option;
    option.initFrom(TreeView1);
    option.rect = TreeView1->visualItemRect(item);
    option.font = TreeView1->font();
    option.text = item->text(0);
    option.features = QStyleOptionViewItem::HasDisplay;
    option.icon = item->icon(0);
    if (!option.icon.isNull()) {
        option.features |= QStyleOptionViewItem::HasDecoration;
        option.decorationSize = TreeView1->iconSize();
    }
    QStyle* style = TreeView1->style();
    const QRect icon = style->subElementRect(QStyle::SE_ItemViewItemDecoration, &option, TreeView1);
    QRect label = style->subElementRect(QStyle::SE_ItemViewItemText, &option, TreeView1);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, TreeView1) + 1;
    label.setWidth(std::min(label.width(), TreeView1->fontMetrics().horizontalAdvance(option.text) + 2 * margin));
    return (!option.icon.isNull() && icon.contains(point)) || label.contains(point);
}

void TProjectBS::TreeView1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y)
{
    const QPoint point(x, y);
    ClickOnItem = IsOnItem(point);
    // The tree has selected the node under the pointer: every command of
    // the menu acts on it.
    if (button == Qt::RightButton)
        PopupMenu1->popup(TreeView1->viewport()->mapToGlobal(point));
}

namespace {

// The documents open from the tree only while a project is open, as from the
// main menu.
void showCableJournal()
{
    if (SchemeHost().SchemeShows())
        WindowHost().ShowCableJournal();
}

void showSpecification()
{
    if (SchemeHost().SchemeShows())
        WindowHost().ShowSpecification();
}

}  // namespace

void TProjectBS::TreeView1Click()
{
    TTreeNode* node = TreeView1->Selected();
    if (!node || !ClickOnItem)
        return;
    if (node->Text() == kCableJournal)
        showCableJournal();
    else if (node->Text() == kSpecification)
        showSpecification();
}

void TProjectBS::TreeView1Change(TTreeNode* node)
{
    CurrentNode = node;
}

void TProjectBS::FormResize()
{
    // The tree fills the panel through its layout; the panel is repainted.
    Panel1->update();
}

void TProjectBS::FormClose()
{
    SchemeHost().ProjectTreeClosed();
}

void TProjectBS::closeEvent(QCloseEvent* event)
{
    TForm::closeEvent(event);
    if (event->isAccepted())
        FormClose();
}

void TProjectBS::resizeEvent(QResizeEvent* event)
{
    TForm::resizeEvent(event);
    FormResize();
}

// --- Popup commands ---

void TProjectBS::N2Click()
{
    if (TreeView1->Selected() && AMasterShield)
        AMasterShield->Start();
}

void TProjectBS::N3Click()
{
    if (TreeView1->Selected())
        WindowHost().ShowEquipmentWizard();
}

void TProjectBS::N6Click() { showSpecification(); }

void TProjectBS::N8Click() { showCableJournal(); }

void TProjectBS::N10Click()
{
    ExportShieldSchematic();
}

void TProjectBS::ExportShieldSchematic()
{
    TTreeNode* node = TreeView1->Selected();
    const RecDataProject* record = node ? node->Data<RecDataProject>() : nullptr;
    if (record == nullptr || (record->Type != ElementType::Shield && record->Type != ElementType::Kpy))
        return;
    if (ShieldSchemeExport)
        ShieldSchemeExport(record->idShield);
}

QString TProjectBS::TextPrefix(const QString& text)
{
    return text.left(3);
}

QString TProjectBS::WithNamePrefix(const QString& prefix, const QString& typed)
{
    if (typed.startsWith(prefix))
        return typed;
    return prefix + typed;
}
