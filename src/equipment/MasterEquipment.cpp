// The equipment installation wizard's window: opening it for a switchboard
// of the project tree, "OK" that installs the pending consumer and draws it
// on the scheme without a redraw, closing, and the services it offers the
// other windows (the technological list, the name rows, the rollback).
#include "equipment/MasterEquipment.h"
#include "data/BaseData.h"
#include "widgets/TreeImages.h"

#include "boards/Shields.h"
#include "data/OpenProject.h"
#include "editing/EquipmentForm.h"
#include "normbase/RecDataFider.h"
#include "loads/SpParameter.h"
#include "loads/SpTechnoParameter.h"
#include "normbase/dbBase.h"
#include "equipment/MasterEquipment_Captions.h"
#include "equipment/TechnologicalEquipment.h"
#include "model/AEquipment_Groups.h"
#include "model/GroupCategories.h"
#include "model/NetworkModel.h"
#include "platform/Canvas.h"
#include "platform/ClientDataSet.h"
#include "platform/TypedNumber.h"
#include "widgets/Dialogs.h"
#include "platform/Exceptions.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"
#include "scheme/ProjectBase.h"
#include "scheme/drawingSh.h"
#include "setup/dbConsumer.h"
#include "scheme/SchemePicture.h"

#include <QPushButton>
#include <QResizeEvent>
#include <QToolButton>

#include <cmath>

TAMasterEquipment* AMasterEquipment = nullptr;

using namespace MasterCaptions;

namespace {

TClientDataSet* Bde() { return BaseData->BDEClient; }

bool SeekRow(int id)
{
    Bde()->OpenIfClosed();
    Bde()->SetIndexFieldNames(QStringLiteral("id"));
    return Bde()->FindKey({id});
}

int IntField(const char* name) { return Bde()->FieldByName(QString::fromLatin1(name))->AsInteger(); }

// The class each pending kind installs.
QString ClassOfKind(int kind)
{
    switch (kind) {
    case 4: return QStringLiteral("TETechno");
    case 5: return QStringLiteral("TELamp");
    case 7: return QStringLiteral("TERozetka");
    case 8: return QStringLiteral("TEShieldPower");
    default: return QString();
    }
}

}  // namespace

TAMasterEquipment::TAMasterEquipment(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("AMasterEquipment"));
    SetCaption(WindowCaption);
    setMinimumSize(260, 250);
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    ToolBar1 = new QWidget(Panel1);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setFixedHeight(29);
    TreeView1 = new TTreeView(Panel1, QStringLiteral("TreeView1"));
    TreeView1->setIndentation(19);
    TreeView1->Images = TreeImage::List();
    TreeView1->OnGetImageIndex = [this](TTreeNode* node) { TreeView1GetImageIndex(node); };
    TreeView1->OnGetSelectedIndex = [this](TTreeNode* node) { TreeView1GetSelectedIndex(node); };
    TreeView1->OnChange = [this](TTreeNode* node) { TreeView1Change(node); };
    cxVerticalGrid1 = new TcxVerticalGrid(Panel1, QStringLiteral("cxVerticalGrid1"));
    cxVerticalGrid1->SetHeaderWidth(154);
    cxVerticalGrid1->NumberOf = &TAMasterEquipment::RowNumber;
    cxVerticalGrid1->TextRefusal = &TAMasterEquipment::NameRefusal;
    cxVerticalGrid1->OnEditValueChanged = [this](TcxEditorRow* row) { cxVerticalGrid1EditValueChanged(row); };
    cxVerticalGrid1->OnEditing = [this](TcxEditorRow* row, bool& allow) { cxVerticalGrid1Editing(row, allow); };
    cxVerticalGrid1->OnEdited = [this](TcxEditorRow* row) { cxVerticalGrid1Edited(row); };
    Button1 = new QPushButton(QStringLiteral("OK"), Panel1);
    Button1->setObjectName(QStringLiteral("Button1"));
    CanselButton = new QPushButton(QStringLiteral("Закрыть"), Panel1);
    CanselButton->setObjectName(QStringLiteral("CanselButton"));
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(CanselButton, &QPushButton::clicked, this, [this] { CanselButtonClick(); });
    // Esc closes the wizard as «Закрыть» does, taking back what was not confirmed.
    SetCancelButton(CanselButton);
    FormCreate();
}

TAMasterEquipment::~TAMasterEquipment() = default;

void TAMasterEquipment::FormCreate() { resize(WizardSize()); }

void TAMasterEquipment::resizeEvent(QResizeEvent* event)
{
    TForm::resizeEvent(event);
    FormResize();
}

void TAMasterEquipment::FormResize()
{
    const int W = width(), H = height(), CW = width();
    Panel1->setGeometry(0, 0, W, H);
    ToolBar1->setGeometry(0, 0, W, ToolBar1->height());
    const int b = Button1->sizeHint().height();
    const int t = ToolBar1->height();
    const int top = t + 2;
    // The tree of buildings takes two fifths, the grid the rest: its
    // questions stand six levels down and read whole there.
    const int treeWidth = CW * 2 / 5 - b / 3;
    const int gridLeft = CW * 2 / 5 + 2;
    const int gridWidth = CW - gridLeft - 2;
    const int h = H - t - 4 * b;
    TreeView1->setGeometry(2, top, treeWidth, h);
    cxVerticalGrid1->setGeometry(gridLeft, top, gridWidth, h);
    const int buttonWidth = Button1->sizeHint().width();
    Button1->setGeometry(gridLeft - buttonWidth - 4, h + 2 * b, buttonWidth, b);
    CanselButton->setGeometry(gridLeft, h + 2 * b, CanselButton->sizeHint().width(), b);
    cxVerticalGrid1->SetHeaderWidth(gridWidth / 2);
    update();
}

// --- Opening ---

void TAMasterEquipment::ShowWizard()
{
    if (ProjectBS == nullptr || FormBase == nullptr)
        return;
    TTreeNode* selected = ProjectBS->TreeView1->Selected();
    const RecDataProject* record = selected ? selected->Data<RecDataProject>() : nullptr;
    // The wizard opens on a switchboard only; any other choice is told why
    // nothing opens.
    const auto refuse = [](const QString& why) {
        Dialogs::MessageBox(why, QString(), Dialogs::mbOK, Dialogs::mtNone);
    };
    if (record == nullptr)
        return refuse(ChooseBoard);
    // A building fed as one consumer feeds nothing itself.
    if (record->Type == 8)
        return refuse(BuildingFeedsNothing.arg(selected->Text()));
    const int shieldId = record->idShield;
    if (SeekRow(shieldId)) {
        ShieldNode = selected;
        ShieldsForm->ChosenId = IntField("idShieldTable");
        ShieldsForm->ChosenTableName = Bde()->FieldByName(QStringLiteral("TableName"))->AsString();
        ShieldsForm->FillFreeFiderTree(TreeView1, cxVerticalGrid1, shieldId);
        ShieldsForm->ChosenId = record->idTable;
        ShieldsForm->ChosenTableName = record->TableName;
    }
    TTreeNode* current = ProjectBS->CurrentNode;
    const QString currentText = current ? current->Text() : QString();
    if (TProjectBS::TextPrefix(currentText) == QStringLiteral("Гр."))
        return refuse(ChooseBoard);
    if (!TEquipment::HasFreeOutFider(shieldId)) {
        Dialogs::MessageBox(NoFreeFider, QString(), Dialogs::mbOK, Dialogs::mtNone);
        return;
    }
    ProjectBS->ConsumerAdded = false;
    ProjectBS->ConnectByTrunk = false;
    Equipment->ShieldPlaced = false;
    TTreeNode* root = ProjectBS->TreeView1->GetFirstNode();
    if (current == nullptr || (root != nullptr && currentText == root->Text()) || FixedNodes.contains(currentText)
        || !current->Selected() || TProjectBS::TextPrefix(currentText) != QStringLiteral("Щит"))
        return refuse(ChooseBoard);
    CenterOnScreen();
    ShowModal();
}

// --- "OK" ---

void TAMasterEquipment::Button1Click()
{
    TTreeNode* projectNode = ProjectBS ? ProjectBS->TreeView1->Selected() : nullptr;
    TTreeNode* fiderNode = TreeView1->Selected();
    const auto* fiderData = fiderNode ? fiderNode->Data<RecDataFider>() : nullptr;
    if (projectNode != nullptr && projectNode->Data<RecDataProject>() != nullptr && fiderData != nullptr) {
        TEOutFider* fider = SelectedFider();
        if (fider == nullptr)
            return;
        TLEquipment* consumer = PendingGroup();
        // Only what the grid shows is installed: the kind a choice confirmed,
        // over a pending object of that very class.
        const QString expected = ClassOfKind(PendingKind);
        if (consumer == nullptr || expected.isEmpty() || consumer->ClassName() != expected)
            return;
        // A group is laid with the cable length it was given, never with a stand-in.
        if (TcxEditorRow* length = EditorRow(CableLength); length != nullptr && !GivenCableLength(length))
            return;
        if (const auto* building = dynamic_cast<const TEShieldPower*>(consumer);
            building != nullptr && !GivenFlatsCos(*building))
            return;
        const int kind = PendingKind;
        if (!consumer->AddToProject()) {
            // The addition left the project as it was; the wizard stays on the
            // feeder with its pending object for another try.
            PendingKind = kind;
            return;
        }
        PaintAddedConsumer();
        ProjectBS->CurrentNode = ShieldNode;
        if (ShieldNode != nullptr)
            ShieldNode->Select();
        ProjectBS->CurrentNode = ShieldNode;
        consumer->AddTreeNode();
        // The group is the project's now: the model's feeder holds what the
        // build makes of its rows, and the feeder's node goes.
        pendingGroups_.erase(fiderData->idProjectRow);
        TTreeNode* board = TreeView1->Item(1);
        fiderNode->Delete();
        if (board != nullptr && board->HasChildren())
            TreeView1->Item(2)->Select();
    }
    if (AdjustmentParameter != nullptr && AdjustmentParameter->isVisible())
        AdjustmentParameter->close();
}

void TAMasterEquipment::PaintAddedConsumer()
{
    // The scheme's labels have one writer: the group, its link, the board's
    // currents and the cables the load run's automatic choice changed (a
    // trunk's every run among them) are drawn by the scheme brought to the
    // rows, not in place beside it.
    RedrawSchemeIfStale();
    if (ProjectBS != nullptr)
        ProjectBS->ConsumerAdded = false;
    MarkProjectModified();
}

// --- Closing ---

void TAMasterEquipment::CanselButtonClick() { Cancel(); }

void TAMasterEquipment::RestoreOpening()
{
    RollbackPendingConsumer();
    // A group dialog's "OK" of this showing counts no more once the group is dropped.
    SpParameterForm->Confirmed = false;
    SpTechnoParameterForm->Confirmed = false;
}

void TAMasterEquipment::FormCloseQuery(bool& canClose)
{
    if (HasUnfilledRow())
        RollbackPendingConsumer();
    // The pending groups the grid shows go with the window: a later "OK"
    // never installs something no grid shows.
    pendingGroups_.clear();
    PendingKind = -1;
    canClose = true;
}

bool TAMasterEquipment::HasUnfilledRow()
{
    for (const QString& caption : {TechnoChoice, TechnoConnection, LampChoice, LampConnection, GroupName, CableLength,
                                   LampsA, LampsB, LampsC, SocketsA, SocketsB, SocketsC, SocketUnitPower, SocketKo}) {
        TcxEditorRow* row = EditorRow(caption);
        if (row != nullptr && !row->HasValue())
            return true;
    }
    return false;
}

void TAMasterEquipment::RollbackPendingConsumer()
{
    TTreeNode* node = ProjectBS ? ProjectBS->TreeView1->Selected() : nullptr;
    const RecDataProject* record = node != nullptr ? node->Data<RecDataProject>() : nullptr;
    if (record == nullptr || !ProjectBS->ConsumerAdded)
        return;
    // Inside the wizard the placement flag is always clear (ShowWizard clears
    // it), so confirmed consumers stay; a window that placed a switchboard
    // together with its group takes the group back here.
    if (Equipment != nullptr && Equipment->ShieldPlaced)
        RemovePlacedConsumer(node, record->idConsumer);
    ProjectBS->ConsumerAdded = false;
}

void TAMasterEquipment::RemovePlacedConsumer(TTreeNode* node, int groupId)
{
    int section = -1;
    int shieldId = 0;
    if (SeekRow(groupId)) {
        const int fiderId = IntField("idConnectionToFider");
        shieldId = IntField("Parent");
        ShieldsForm->DeleteConsumerGroup(groupId);
        if (SeekRow(fiderId))
            section = IntField("ParentInFiderIndex");
    }
    node->Delete();
    --ProjectBS->ShieldCounter;
    Equipment->ShieldPlaced = false;
    if (!SeekRow(shieldId))
        return;
    if (Bde()->FieldByName(QStringLiteral("MainShield"))->AsBoolean()) {
        Bde()->SetIndexFieldNames(QStringLiteral("Parent;IndexInFider"));
        if (!Bde()->FindKey({shieldId, section}))
            return;
    }
    Bde()->Edit();
    Bde()->FieldByName(QStringLiteral("CountConnectConsumer"))->SetValue(IntField("CountConnectConsumer") - 1);
    Bde()->Post();
    Bde()->SetIndexFieldNames(QStringLiteral("id"));
}

// --- Services of other windows ---

QString TAMasterEquipment::NamePrefixOf(const QString& caption)
{
    if (caption == GroupName)
        return QStringLiteral("Гр. ");
    if (caption == ShieldName || caption == PlanName)
        return QStringLiteral("Щит ");
    return QString();
}

QString TAMasterEquipment::NameRefusal(const TcxEditorRow* row, const QString& text)
{
    const QString prefix = NamePrefixOf(row->Caption());
    return prefix.isEmpty() ? QString() : TProjectBS::LongNameRefusal(row->Caption(), prefix, text);
}

bool TAMasterEquipment::SaveRowToField(TcxVerticalGrid* grid, const QString& caption, const QString& fieldName)
{
    QString text;
    auto* row = dynamic_cast<TcxEditorRow*>(grid->RowByCaption(caption));
    if (row != nullptr && row->HasValue()) {
        const QString prefix = NamePrefixOf(caption);
        // The store holds the editor's rule: a name that reached the row
        // some other way is refused in the same words, never cut by the
        // field's length.
        if (const QString why = NameRefusal(row, row->Value()); !why.isEmpty()) {
            Dialogs::MessageBox(why, QString(), Dialogs::mbOK, Dialogs::mtError);
            return false;
        }
        text = prefix.isEmpty() ? row->Value() : TProjectBS::WithNamePrefix(prefix, row->Value());
        TTreeNode* node = ProjectBS ? ProjectBS->TreeView1->Selected() : nullptr;
        if (!prefix.isEmpty() && node != nullptr) {
            node->SetText(text);
            if (auto* record = node->Data<RecDataProject>())
                record->Alias = text;
        }
    }
    Bde()->Edit();
    Bde()->FieldByName(fieldName)->SetAsString(text);
    Bde()->Post();
    return true;
}

void TAMasterEquipment::ShowTechnoEquipmentList()
{
    FillTechnoEquipmentList();
    // From the modal wizard the editor is shown modally over it: beside it,
    // the editor would take no input.
    Dialogs::ShowWindow(ATechnologicalEquipment);
}

void TAMasterEquipment::FillTechnoEquipmentList()
{
    TATechnologicalEquipment* window = ATechnologicalEquipment;
    window->TreeView1->Clear();
    TTreeNode* root = window->TreeView1->AddChild(nullptr, QStringLiteral("Технологическое оборудование"));
    // No item is selected: the grid shows none (nor one of a project before).
    window->cxVerticalGrid1->ClearRows();
    TClientDataSet* items = window->TechnologicalClient;
    if (items->Active() && items->RecordCount() > 0) {
        items->SetIndexFieldNames(QStringLiteral("id"));
        for (items->First(); !items->Eof(); items->Next()) {
            const QString text = items->FieldByName(QStringLiteral("IdText"))->AsString() + QStringLiteral("    ( ")
                                 + items->FieldByName(QStringLiteral("Name"))->AsString() + QStringLiteral(" )");
            window->TreeView1->AddChild(root, text)->SetData(
                std::make_unique<TechnoItemData>(items->FieldByName(QStringLiteral("id"))->AsInteger()));
        }
    }
}

// --- Shared lookups ---

TEOutFider* TAMasterEquipment::SelectedFider(TEEShield** shield) const
{
    TTreeNode* node = TreeView1->Selected();
    const auto* data = node ? node->Data<RecDataFider>() : nullptr;
    if (data == nullptr)
        return nullptr;
    TEEShield* board = FindShield(data->idProjectShield);
    if (shield != nullptr)
        *shield = board;
    return board != nullptr ? dynamic_cast<TEOutFider*>(FindFider(board, data->idProjectRow)) : nullptr;
}

TLEquipment* TAMasterEquipment::PendingGroup() const
{
    TTreeNode* node = TreeView1->Selected();
    const auto* data = node ? node->Data<RecDataFider>() : nullptr;
    // A feeder the model no longer holds has no group to prepare.
    if (data == nullptr || SelectedFider() == nullptr)
        return nullptr;
    const auto found = pendingGroups_.find(data->idProjectRow);
    return found != pendingGroups_.end() ? found->second.get() : nullptr;
}

void TAMasterEquipment::PlacePendingGroup(int fiderRowId, std::unique_ptr<TLEquipment> group)
{
    pendingGroups_[fiderRowId] = std::move(group);
}

TcxEditorRow* TAMasterEquipment::EditorRow(const QString& caption) const
{
    return dynamic_cast<TcxEditorRow*>(cxVerticalGrid1->RowByCaption(caption));
}

std::optional<QString> TAMasterEquipment::RowValue(const QString& caption) const
{
    TcxEditorRow* row = EditorRow(caption);
    if (row == nullptr || !row->HasValue())
        return std::nullopt;
    return row->Value();
}

std::optional<double> TAMasterEquipment::ReadNumber(const QString& text)
{
    return ::ReadTypedNumber(QString(), text, TNumberRule::Real).value;
}

std::optional<int> TAMasterEquipment::ReadCount(const QString& text)
{
    const std::optional<double> value = ReadNumber(text);
    if (!value || *value != std::floor(*value) || std::fabs(*value) > 2147483647.0)
        return std::nullopt;
    return int(*value);
}

std::optional<double> TAMasterEquipment::ReadTypedNumber(const QString& text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return TakeTypedNumber(QString(), text, TNumberRule::Real);
}

std::optional<int> TAMasterEquipment::ReadTypedCount(const QString& text)
{
    if (!ReadTypedNumber(text))
        return std::nullopt;
    return ReadCount(text);
}

QString TAMasterEquipment::GetLightingCategoryCaption(const QString& tableName)
{
    return GroupCategories::LightingCaption(tableName);
}

QString TAMasterEquipment::GetPowerCategoryCaption(const QString& tableName)
{
    return GroupCategories::PowerCaption(tableName);
}
