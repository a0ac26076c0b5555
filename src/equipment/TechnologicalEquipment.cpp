/*
 * Builds the window that edits the project's list of technological equipment and keeps its opening
 * state for a cancel. Tree, grid and list are tied by the item id in a node's data: selecting a
 * node finds the record by that id, builds the rows for its kind and then loads the fields into
 * them. The dataset is BaseData's, so a search here moves the cursor and index of a shared list.
 * OpeningMarked has to run before the edits, because ChangedSinceOpening and RestoreOpening work
 * from the save point it takes.
 */
#include "equipment/TechnologicalEquipment.h"
#include "data/BaseData.h"
#include "widgets/TreeImages.h"
#include "equipment/TechnologicalEquipment_Captions.h"

#include "data/OpenProject.h"
#include "data/ProjectSavePoints.h"
#include "equipment/MasterEquipment.h"
#include "normbase/dbBase.h"
#include "platform/AppPaths.h"
#include "platform/ClientDataSet.h"
#include "platform/Exceptions.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"

#include <QFile>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

using namespace TechnoCaptions;

TATechnologicalEquipment* ATechnologicalEquipment = nullptr;

namespace {

// The bar is the button's parent and also the context of the connection, so both end with the bar.
// The lambda owns the moved-in function and drops the checked flag that clicked sends.
QToolButton* AddToolButton(QToolBar* bar, const char* name, const QString& hint, const QString& text,
                           std::function<void()> click)
{
    auto* button = new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    button->setText(text);
    bar->addWidget(button);
    QObject::connect(button, &QToolButton::clicked, bar, [click = std::move(click)] { click(); });
    return button;
}

}  // namespace

TATechnologicalEquipment::TATechnologicalEquipment(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("ATechnologicalEquipment"));
    SetCaption(WindowCaption);
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setMinimumSize(250, 250);
    resize(578, 432);
    // Opened from the set-up wizard or the equipment wizard, it stands
    // beside that window (both are as large), not exactly over it.
    ToolWindow = true;

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolButton2 = AddToolButton(ToolBar1, "ToolButton2", QStringLiteral("Добавить новое оборудование"), "+",
                                [this] { ToolButton2Click(); });
    ToolButton4 = AddToolButton(ToolBar1, "ToolButton4", QStringLiteral("Удалить оборудование"), "−",
                                [this] { ToolButton4Click(); });
    ToolButton6 = AddToolButton(ToolBar1, "ToolButton6", QStringLiteral("Переместить вниз"), "↓",
                                [this] { ToolButton6Click(); });
    ToolButton8 = AddToolButton(ToolBar1, "ToolButton8", QStringLiteral("Переместить вверх"), "↑",
                                [this] { ToolButton8Click(); });
    ImportButton = AddToolButton(ToolBar1, "ImportButton", QStringLiteral("Экспорт технологического оборудования"),
                                 "…", [this] { ImportButtonClick(); });
    ToolButton11 = AddToolButton(ToolBar1, "ToolButton11", QStringLiteral("База данных коэффициентов использования"),
                                 "Ки", [this] { ToolButton11Click(); });

    TreeView1 = new TTreeView(this, QStringLiteral("TreeView1"));
    TreeView1->Images = TreeImage::List();
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->OnChange = [this](TTreeNode* node) { TreeView1Change(node); };
    TreeView1->OnGetImageIndex = [this](TTreeNode* node) { TreeView1GetImageIndex(node); };
    TreeView1->OnGetSelectedIndex = [this](TTreeNode* node) { TreeView1GetSelectedIndex(node); };

    cxVerticalGrid1 = new TcxVerticalGrid(this, QStringLiteral("cxVerticalGrid1"));
    cxVerticalGrid1->SetHeaderWidth(139);
    cxVerticalGrid1->NumberOf = &TATechnologicalEquipment::RowNumber;
    cxVerticalGrid1->LengthOf = &TATechnologicalEquipment::RowLength;
    cxVerticalGrid1->OnEditing = [this](TcxEditorRow* row, bool& allow) { cxVerticalGrid1Editing(row, allow); };
    cxVerticalGrid1->OnEditValueChanged = [this](TcxEditorRow* row) { cxVerticalGrid1EditValueChanged(row); };
    cxVerticalGrid1->OnEdited = [this](TcxEditorRow* row) { cxVerticalGrid1Edited(row); };

    Button1 = new QPushButton(QStringLiteral("Ok"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    // Every edit is stored as it ends, so «Отмена» takes the list back to
    // its opening: the wizard's group gets no item, as by the title bar's
    // close; Esc presses it.
    CancelButton = new QPushButton(QStringLiteral("Отмена"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    connect(CancelButton, &QPushButton::clicked, this, [this] { Cancel(); });
    SetCancelButton(CancelButton);

    // Borrowed from BaseData, which therefore has to exist before this window is built.
    TechnologicalClient = BaseData->TechnologicalClient;
    ImportClient = new TClientDataSet(this, QStringLiteral("ImportClient"));
    // Comes last: its size replaces the one set above, and FormResize uses the toolbar, buttons,
    // tree and grid without null tests, so they must stand before a resize event arrives.
    FormCreate();
}

void TATechnologicalEquipment::FormCreate()
{
    BaseData->LoadRtmBase();
    resize(580, 430);
}

void TATechnologicalEquipment::resizeEvent(QResizeEvent* event)
{
    TForm::resizeEvent(event);
    FormResize();
}

void TATechnologicalEquipment::FormResize()
{
    const int W = width(), H = height();
    ToolBar1->setGeometry(0, 0, W, ToolBar1->sizeHint().height());
    const int b = Button1->sizeHint().height();
    const int t = ToolBar1->height();
    // With W = 580, H = 430, a toolbar of 30 and buttons 24 high, w = 290 - 8 = 282 and h = 430 -
    // 30 - 96 = 304. The tree then ends at y = 334 and the grid runs from x = 292 to 574.
    const int w = W / 2 - b / 3;
    const int h = H - t - 4 * b;
    TreeView1->setGeometry(2, t, w, h);
    cxVerticalGrid1->setGeometry(W / 2 + 2, t, w, h);
    const int buttonWidth = std::max(Button1->sizeHint().width(), CancelButton->sizeHint().width());
    const int gap = 8;
    // Centres the pair: buttons 80 wide start at 290 - 84 = 206 and end at 374, which leaves 206
    // on either side. Their top, h + 2 * b = 352 in the same example, stands 18 below the tree.
    const int left = W / 2 - (2 * buttonWidth + gap) / 2;
    Button1->setGeometry(left, h + 2 * b, buttonWidth, b);
    CancelButton->setGeometry(left + buttonWidth + gap, h + 2 * b, buttonWidth, b);
    cxVerticalGrid1->SetHeaderWidth(w / 2);
}

// --- Opening and cancel ---

void TATechnologicalEquipment::OpeningMarked()
{
    openingMark_.Take();
    // Cleared first, so that a list closed at this opening does not keep the point of an earlier
    // one.
    openingPoint_.reset();
    if (TechnologicalClient->Active())
        openingPoint_ = TechnologicalClient->SavePoint();
}

bool TATechnologicalEquipment::ChangedSinceOpening()
{
    if (!TechnologicalClient->Active())
        return false;
    // A list that is open now but gave no point at the opening was opened meanwhile, and counts as
    // changed even when empty.
    return !openingPoint_ || TechnologicalClient->SavePoint() != *openingPoint_;
}

void TATechnologicalEquipment::RestoreOpening()
{
    if (!ChangedSinceOpening())
        return;
    // The rows shown may belong to an item that going back takes out of the list.
    cxVerticalGrid1->ClearRows();
    // A list the window found closed held nothing: it is closed again.
    if (openingPoint_ && *openingPoint_ <= TechnologicalClient->SavePoint())
        TechnologicalClient->SetSavePoint(*openingPoint_);
    else
        TechnologicalClient->Close();
    AMasterEquipment->FillTechnoEquipmentList();
    // The list is as the window found it: so is the project's mark, unless
    // something else marked it meanwhile (a save while the window showed
    // wrote the list the cancel went back from: the project must be asked
    // for again).
    openingMark_.MarkOwnChange();
    openingMark_.ReturnIfOwnOnly();
}

// --- Tree ---

void TATechnologicalEquipment::TreeView1GetImageIndex(TTreeNode* node)
{
    // The root is told by its text alone, not by its place or its missing item data.
    node->ImageIndex = node->Text() == Root ? 16 : 17;
}

// Copies the image index, so TreeView1GetImageIndex has to have set it for the node first.
void TATechnologicalEquipment::TreeView1GetSelectedIndex(TTreeNode* node) { node->SelectedIndex = node->ImageIndex; }

int TATechnologicalEquipment::SelectedItemId() const
{
    const TTreeNode* node = TreeView1->Selected();
    const auto* data = node ? node->Data<TechnoItemData>() : nullptr;
    return data ? data->id : 0;
}

bool TATechnologicalEquipment::LocateSelectedItem()
{
    const int id = SelectedItemId();
    // An id of 0 covers the root, no selection and an item not yet posted; none of them has a
    // record to find.
    if (id == 0 || !TechnologicalClient->Active())
        return false;
    // FindKey searches by the current index, so the index is set first. It stays on id afterwards,
    // and the record found stays current for TreeView1Change to read.
    TechnologicalClient->SetIndexFieldNames(QStringLiteral("id"));
    return TechnologicalClient->FindKey({id});
}

void TATechnologicalEquipment::TreeView1Change(TTreeNode* node)
{
    // A null node leaves the grid as it is, while a node without item data empties it.
    if (node == nullptr)
        return;
    if (node->Data<TechnoItemData>() == nullptr) {
        cxVerticalGrid1->ClearRows();
        return;
    }
    // Tested before the grid is touched: when the record is not found the old rows stay, and no
    // BeginUpdate is left without its EndUpdate.
    if (!LocateSelectedItem())
        return;
    TClientDataSet* items = TechnologicalClient;
    cxVerticalGrid1->BeginUpdate();
    cxVerticalGrid1->ClearRows();
    AddGeneralRows();
    // Has to stand before ReplaceKindRows, which puts the kind's rows under this category.
    TcxCategoryRow* receiver = cxVerticalGrid1->AddCategory();
    receiver->SetCaption(Receiver);
    const int kind = items->FieldByName(QStringLiteral("TypeEquipment"))->AsInteger();
    // A kind outside this range gets no rows of its own, only the general ones and the bare
    // category.
    if (kind >= TechnologicalDataset::AsyncEngine && kind <= TechnologicalDataset::ComplexLoad)
        ReplaceKindRows(kind, false);
    // Pairs a field with the caption of its row. The order counts where loading one field creates
    // the row of a later one.
    static const std::pair<const char*, const QString*> fields[] = {
        {"IdText", &IdText},
        {"Name", &Name},
        {"Description", &Description},
        {"SpecDescription", &SpecDescription},
        {"Note", &Note},
        {"Manufacturer", &Manufacturer},
        {"TypeEquipment", &TypeEquipment},
        {"MarkEquipment", &Mark},
        {"Power", &Power},
        {"Voltage", &Voltage},
        {"NominalRotationEngine", &NominalRotation},
        {"SynchronousRotationEngine", &SynchronousRotation},
        {"ActivateMomenToNominalMoment", &StartTorque},
        {"CountPhase", &PhaseCount},
        {"Ku", &Ku},
        {"Cos", &Cos},
        {"CosConsumer", &CosConsumer},
        {"KEngineMechanism", &MechanismTorque},
        {"Kpd", &Kpd},
        {"KIpyckEngine", &StartCurrent},
        // The duty comes before PVEngine: loading it creates the row "ПВ".
        {"StateWorkingEngine", &Duty},
        {"PVEngine", &Pv},
        {"ConditionStarting", &StartCondition},
    };
    // Values come after the rows, because a field finds its place by caption.
    for (const auto& [field, caption] : fields)
        LoadFieldToRow(items, cxVerticalGrid1, QString::fromLatin1(field), *caption);
    cxVerticalGrid1->EndUpdate();
}
