#include "setup/dbConsumer.h"
#include "widgets/TreeImages.h"

#include "boards/Shields.h"
#include "calc/EquipmentElectrics.h"
#include "data/OpenProject.h"
#include "editing/EquipmentForm.h"
#include "editing/ResultsGate.h"
#include "normbase/dbBase.h"
#include "scheme/SchemePicture.h"
#include "model/NetworkModel.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"
#include "setup/dbConsumer_Rows.h"

#include <QFrame>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QResizeEvent>
#include <QShowEvent>
#include <QToolBar>

#include <algorithm>

TAdjustmentParameter* AdjustmentParameter = nullptr;

namespace Caption = AdjustmentCaption;

TAdjustmentParameter::TAdjustmentParameter(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("AdjustmentParameter"));
    SetCaption(Caption::WindowCaption);
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setMinimumSize(250, 250);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    ToolBar1 = new QToolBar(Panel1);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    TreeView1 = new TTreeView(Panel1, QStringLiteral("TreeView1"));
    TreeView1->setIndentation(19);
    TreeView1->Images = TreeImage::List();
    cxVerticalGrid1 = new TcxVerticalGrid(Panel1, QStringLiteral("cxVerticalGrid1"));
    cxVerticalGrid1->SetHeaderWidth(138);
    cxVerticalGrid1->NumberOf = &TAdjustmentParameter::RowNumber;
    cxVerticalGrid1->TextRefusal = [this](const TcxEditorRow* row, const QString& text) {
        return CountRefusal(row, text);
    };
    Button1 = new QPushButton(Caption::OkButton, Panel1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->resize(75, 25);
    TreeView1->OnChange = [this](TTreeNode* node) { TreeView1Change(node); };
    TreeView1->OnGetImageIndex = [this](TTreeNode* node) { TreeView1GetImageIndex(node); };
    TreeView1->OnGetSelectedIndex = [this](TTreeNode* node) { TreeView1GetImageIndex(node); };
    cxVerticalGrid1->OnEditing = [this](TcxEditorRow* row, bool& allow) { cxVerticalGrid1Editing(row, allow); };
    cxVerticalGrid1->OnEditValueChanged = [this](TcxEditorRow* row) { cxVerticalGrid1EditValueChanged(row); };
    cxVerticalGrid1->OnEdited = [this](TcxEditorRow* row) { cxVerticalGrid1Edited(row); };
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    // The method is no row: its change is told on its own.
    connect(&OpenProject(), &TOpenProject::MethodSelected, this, [this] { RowsMoved(); });
    RowsWatch::Add(this);
    FormCreate();
}

TAdjustmentParameter::~TAdjustmentParameter() { RowsWatch::Remove(this); }

void TAdjustmentParameter::FormCreate()
{
    resize(WizardSize());
    FormResize();
}

void TAdjustmentParameter::resizeEvent(QResizeEvent* event)
{
    TForm::resizeEvent(event);
    FormResize();
}

void TAdjustmentParameter::showEvent(QShowEvent* event)
{
    TForm::showEvent(event);
    if (!event->spontaneous())
        CenterOnScreen();
}

// Whole-number divisions throughout; the sizes follow the window down to its
// minimum without further clamping.
void TAdjustmentParameter::FormResize()
{
    Panel1->setGeometry(rect());
    const int toolBar = ToolBar1->sizeHint().height();
    ToolBar1->setGeometry(0, 0, width(), toolBar);
    const int bh = Button1->height();
    const int side = std::max(0, width() / 2 - bh / 3);
    const int tall = std::max(0, height() - toolBar - 4 * bh);
    cxVerticalGrid1->setGeometry(width() / 2 + 2, toolBar, side, tall);
    TreeView1->setGeometry(2, toolBar, side, tall);
    Button1->move(width() / 2 - Button1->width() / 2, tall + 2 * bh);
    cxVerticalGrid1->SetHeaderWidth(side / 2);
    update();
}

// --- Tree ---

namespace {
template <class List>
bool holds(const List& list, const TEEShield* object)
{
    for (int i = 0; i < list.Count(); ++i)
        if (list[i] == object)
            return true;
    return false;
}

bool inFiders(const TEEShield* shield, const TEEShield* object)
{
    return holds(shield->InFiders, object) || holds(shield->OutFiders, object) || holds(shield->KpyInFiders, object)
           || holds(shield->KpyOutFiders, object);
}

// Whether the object is one the model holds now; compared by address only,
// so a node left pointing at a freed object is never followed.
bool inModel(const TEEShield* object)
{
    if (NetworkRoot == nullptr || object == nullptr)
        return false;
    for (const TOwnedList<TEEShield>* list : {&NetworkRoot->Shields, &NetworkRoot->KpyShields})
        for (int i = 0; i < list->Count(); ++i)
            if ((*list)[i] == object || inFiders((*list)[i], object))
                return true;
    return false;
}
}  // namespace

TEEShield* TAdjustmentParameter::SelectedElement() const
{
    TTreeNode* node = TreeView1 != nullptr ? TreeView1->Selected() : nullptr;
    TEEShield* object = node != nullptr ? node->Object<TEEShield>() : nullptr;
    return inModel(object) ? object : nullptr;
}

void TAdjustmentParameter::TreeView1Change(TTreeNode*)
{
    // No element (a tree emptied as a project closes or opens): no page.
    if (!restoring_ && SelectedElement() != nullptr)
        ResultsGate::Current();
    ShowShieldParameters(TreeView1, cxVerticalGrid1);
    ShowFiderParameters(TreeView1, cxVerticalGrid1);
    pageShownFor_ = PageStateNow();
}

TAdjustmentParameter::TPageShown TAdjustmentParameter::PageStateNow()
{
    return TPageShown{RunSeal::Now(), OpenProject().Method, ResultsGate::Runs()};
}

void TAdjustmentParameter::RowsMoved() { FollowRowsLater(); }

void TAdjustmentParameter::FollowRowsLater()
{
    // Told in the middle of the writer's steps: the page and the scheme
    // wait for the end.
    if (followPending_)
        return;
    followPending_ = true;
    QMetaObject::invokeMethod(this, [this] { FollowRows(); }, Qt::QueuedConnection);
}

void TAdjustmentParameter::FollowRows()
{
    followPending_ = false;
    if (!isVisible() || restoring_)
        return;
    ShowPageThroughGate();
    // After the page, whose gate brings a change made elsewhere current,
    // so the labels carry the figures the page shows.
    RedrawSchemeIfStale();
}

void TAdjustmentParameter::ShowPageThroughGate()
{
    if (cxVerticalGrid1 == nullptr || pageShownFor_ == PageStateNow())
        return;
    if (SelectedElement() == nullptr) {
        // Its element went with the change, or the model is being read
        // anew (an open): no page, nothing to calculate for it.
        ClearPropertyGrid();
        return;
    }
    ResultsGate::Current();
    ShowPageFiguresAgain();
    pageShownFor_ = PageStateNow();
}

void TAdjustmentParameter::TreeView1GetImageIndex(TTreeNode* node)
{
    if (node == nullptr)
        return;
    node->ImageIndex = node->HasChildren() ? 1 : 0;
    node->SelectedIndex = node->ImageIndex;
}

// --- Edits ---

void TAdjustmentParameter::cxVerticalGrid1Editing(TcxEditorRow* row, bool& allow)
{
    allow = true;
    const QString caption = row != nullptr ? row->Caption() : QString();
    const bool valued = row != nullptr && row->HasValue();
    editBeganRow_ = row;
    editBeganValue_ = valued ? std::optional<QString>(row->Value()) : std::nullopt;
    FiderTextBeforeEdit = caption == Caption::Fider && valued ? row->Value() : QString();
    if (caption == Caption::AutomatSetting) {
        EditingAutomatSetting = true;
        EditingUzoSetting = false;
        EditingFuzeSetting = false;
    } else if (caption == Caption::UzoSetting) {
        EditingAutomatSetting = false;
        EditingUzoSetting = true;
        EditingFuzeSetting = false;
    } else if (caption == Caption::FuzeSetting) {
        EditingAutomatSetting = false;
        EditingUzoSetting = false;
        EditingFuzeSetting = true;
    }
}

void TAdjustmentParameter::cxVerticalGrid1EditValueChanged(TcxEditorRow*) { ValueChanged = true; }

void TAdjustmentParameter::ComboChanged(const TcxEditSender& sender)
{
    ValueChanged = true;
    if (sender.Properties != nullptr)
        sender.Properties->ReadOnly = true;
    cxVerticalGrid1->setFocus();
    cxVerticalGrid1->PostEdit();
}


// --- "ОК" ---

void TAdjustmentParameter::Button1Click()
{
    SchemeHost().ClosePreview();
    if (TcxCustomRow* purpose = cxVerticalGrid1->RowByCaption(Caption::Purpose)) {
        // Moving the focus ends an open edit, which is applied on the spot;
        // nothing is pending afterwards.
        cxVerticalGrid1->SetFocusedRow(purpose);
        ValueChanged = false;
    }
    if (LoadsChanged && Equipment != nullptr) {
        if (OpenProject().IsSp())
            Equipment->CalcLoadsSp();
        else if (OpenProject().IsRtm())
            Equipment->CalcLoadsRtm();
        if (ShieldsForm != nullptr)
            ShieldsForm->RedrawScheme(100, 5, QString());
        LoadsChanged = false;
    }
    // The loads, losses and starts of the rows as the edits left them, the
    // refused feeders told; the gate runs nothing when nothing moved.
    ResultsGate::CurrentTold();
    openingValues_.clear();
    hide();
}

void TAdjustmentParameter::ClearNetworkTree()
{
    // Edits of elements that go cannot be taken back: the project stays marked.
    if (!openingValues_.isEmpty())
        openingMark_.KeepMarked();
    openingValues_.clear();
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
    if (openingValues_.removeIf([&goes](const TOpeningValue& v) { return goes(v.Element); }) > 0)
        openingMark_.KeepMarked();
    // The model is taking the objects out: a page selected meanwhile asks
    // the gate nothing (its run would read the model again under the taker).
    const QScopedValueRollback quiet(restoring_, true);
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
    ResultsGate::Current();
    treeView->BeginUpdate();
    treeView->Clear();
    ClearPropertyGrid();
    addNodes(treeView, nullptr, NetworkTreeNodes());
    treeView->EndUpdate();
    if (treeView->Selected() != nullptr)
        treeView->SetSelected(treeView->GetFirstNode());
}
