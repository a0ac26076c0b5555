// The switchboard installation wizard: its window, the start of a run on the
// selected project-tree node, the board choice, and the run's one restore
// point that "Отмена", the close box, a phase refusal, a second choice and
// any error return to.
#include "boards/MasterShield.h"
#include "data/BaseData.h"
#include "widgets/GridRows.h"
#include "boards/MasterShield_Captions.h"

#include "boards/Shields.h"
#include "editing/EquipmentForm.h"
#include "equipment/MasterEquipment.h"
#include "data/ApplicationBases.h"
#include "data/ProjectDatasets.h"
#include "model/ModelRows.h"
#include "normbase/dbBase.h"
#include "model/NetworkModel.h"
#include "platform/ClientDataSet.h"
#include "platform/Database.h"
#include "widgets/Dialogs.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"
#include "scheme/ProjectBase.h"
#include "scheme/RecDataProject.h"

#include <QPushButton>
#include <QToolBar>

#include <utility>

// Carries out one installation as a run that is either kept whole or taken back. Start checks the
// selected tree node, marks the restore point, shows the window modally and leaves the outcome to
// FinishRun. The restore point has two halves: restore_ holds the save points of three datasets
// and the tree's state, while runDepth_ and runGeneration_ describe a transaction level of the
// project base. UndoAddedShield returns both halves to the mark but keeps the point held, so
// another board can be chosen in the same run. DropRestorePoint commits and forgets the point.
TAMasterShield* AMasterShield = nullptr;

namespace {

const QString kGeneral = QStringLiteral("Общие данные");
const QString kEquipment = QStringLiteral("Оборудование");
const QString kShieldPrefix = QStringLiteral("Щит");
const QString kNoFreeFider = QStringLiteral("Невозможно подключить щит. Нет свободного защитного устройства.");
const QString kTrunkQuestion = QStringLiteral("Подключить щит по магистральной схеме?");
// The refusals of the wizard's start, which opens on a switchboard or, for
// the main one, on «Оборудование».
const QString kChooseBoard = QStringLiteral(
    "Выберите в дереве проекта щит, к которому подключить новый щит (главный щит — «Оборудование»).");
const QString kMainBoardPlaced =
    QStringLiteral("Главный щит уже установлен. Выберите в дереве проекта щит, к которому подключить новый щит.");
const QString kBuildingFeedsNothing = QStringLiteral(
    "К нагрузке здания «%1» щит не подключить: она питается как один потребитель. Выберите в дереве проекта щит.");

// Returns nothing, so Start can show the reason and leave in a single return statement.
void refuseStart(const QString& why)
{
    Dialogs::MessageBox(why, QString(), Dialogs::mbOK, Dialogs::mtNone);
}

// The project base while a project is open; none otherwise.
TDatabase* projectBase()
{
    TDatabase* base = ApplicationData ? ApplicationData->Database1 : nullptr;
    // A base that isn't connected counts as none; the run then opens no transaction and its
    // restore point covers the datasets and the tree only.
    return base && base->Connected() ? base : nullptr;
}

// Walks the whole tree and gives the first node whose record has this id. Nodes without a record
// are passed over; null when there is no match.
TTreeNode* nodeOfShield(TTreeView* tree, int shieldId)
{
    for (TTreeNode* n = tree->GetFirstNode(); n; n = n->GetNext())
        if (const auto* r = n->Data<RecDataProject>(); r && r->idShield == shieldId)
            return n;
    return nullptr;
}

}  // namespace

TAMasterShield::TAMasterShield(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("AMasterShield"));
    SetCaption(QStringLiteral("Мастер установки распределительных устройств"));
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setMinimumSize(250, 200);
    setProperty("HelpContext", HelpContext);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    ToolBar1 = new QToolBar(Panel1);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setFixedHeight(29);
    cxVerticalGrid1 = new TcxVerticalGrid(Panel1, QStringLiteral("cxVerticalGrid1"));
    cxVerticalGrid1->SetHeaderWidth(196);
    cxVerticalGrid1->CaptionCase = Qt::CaseInsensitive;
    cxVerticalGrid1->NumberOf = &TAMasterShield::RowNumber;
    cxVerticalGrid1->TextRefusal = &TAMasterEquipment::NameRefusal;
    cxVerticalGrid1->OnEditValueChanged = [this](TcxEditorRow* row) { cxVerticalGrid1EditValueChanged(row); };
    cxVerticalGrid1->OnEdited = [this](TcxEditorRow* row) { cxVerticalGrid1Edited(row); };
    Button1 = new QPushButton(QStringLiteral("OK"), Panel1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setFixedSize(75, 25);
    CanselButton = new QPushButton(QStringLiteral("Отмена"), Panel1);
    CanselButton->setObjectName(QStringLiteral("CanselButton"));
    CanselButton->setFixedSize(75, 25);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(CanselButton, &QPushButton::clicked, this, [this] { CanselButtonClick(); });
    SetCancelButton(CanselButton);
    // Comes last because resizing leads to FormResize, which uses the panel, the tool bar, the
    // grid and both buttons.
    FormCreate();
}

void TAMasterShield::FormCreate() { resize(WizardSize()); }

void TAMasterShield::resizeEvent(QResizeEvent* event)
{
    TForm::resizeEvent(event);
    FormResize();
}

// Sizes follow the button height b. For a 600 by 500 window with b 25 and a 29 high tool bar, the
// grid is 592 wide and 371 high, so it ends at y 400; the buttons stand at y 421, at x 223 and
// 302, two pixels either side of the middle.
void TAMasterShield::FormResize()
{
    const int W = width(), H = height();
    const int b = Button1->height();
    Panel1->setGeometry(0, 0, W, H);
    ToolBar1->setGeometry(0, 0, W, ToolBar1->height());
    const int gridWidth = W - b / 3;
    const int gridHeight = H - ToolBar1->height() - 4 * b;
    cxVerticalGrid1->setGeometry(4, ToolBar1->height(), gridWidth, gridHeight);
    const int top = gridHeight + 2 * b;
    Button1->move(W / 2 - Button1->width() - 2, top);
    CanselButton->move(W / 2 + 2, top);
    // Replaces the constructor's fixed header width, so captions and values share the grid equally
    // at any size.
    cxVerticalGrid1->SetHeaderWidth(gridWidth / 2);
    update();
}

// --- Start ---

void TAMasterShield::Start()
{
    if (!ProjectBS || !Equipment || !FormBase)
        return;
    // A run still holding its point (a test or a caller that never showed
    // the window) ends taken back before a new one starts.
    if (restore_.Held)
        FinishRun();
    // The flags are cleared before the checks, so a refused start leaves none set from an earlier
    // run.
    ProjectBS->ShieldAdded = false;
    ProjectBS->ConsumerAdded = false;
    ProjectBS->ConnectByTrunk = false;
    Equipment->ShieldPlaced = false;
    TTreeNode* node = ProjectBS->TreeView1->Selected();
    if (!node)
        return refuseStart(kChooseBoard);
    const auto* record = node->Data<RecDataProject>();
    if (record && record->Type == ElementType::PowerShield)
        return refuseStart(kBuildingFeedsNothing.arg(node->Text()));
    // An equipment node without children passes: this is how the main board itself gets installed.
    if (node->AbsoluteIndex() == TProjectBS::EquipmentIndex && node->HasChildren())
        return refuseStart(kMainBoardPlaced);
    if (node->Text() != kEquipment && TProjectBS::TextPrefix(node->Text()) != kShieldPrefix)
        return refuseStart(kChooseBoard);
    // A node without a record names no parent board, so there is no feeder to look for.
    if (record && !ParentMayFeed(node))
        return;
    // Set before the point is marked, so the mark remembers true and an undo in the middle of the
    // run doesn't switch the flag off.
    ProjectBS->ShieldAdded = true;
    BuildStartRows();
    ClosedByOk = false;
    PhaseRefused = false;
    runKept_ = false;
    MarkRestorePoint();
    CenterOnScreen();
    ShowModal();
    // ShowModal returns once the window is closed; runKept_ then decides between keeping and
    // taking back.
    FinishRun();
}

// Besides answering, refreshes the record's isMainMagistral from the model row and may set
// ConnectByTrunk. A parent whose row isn't found counts as outside any trunk, so unless it is one
// of the two main nodes the trunk question is asked.
bool TAMasterShield::ParentMayFeed(TTreeNode* node)
{
    auto* record = node->Data<RecDataProject>();
    const int parentId = record->idShield;
    ModelRows::table()->OpenIfClosed();
    const bool found = ModelRows::locateRow(parentId);
    record->isMainMagistral = found && ModelRows::boolOf("isMainMagistral");
    const bool trunkMember = found && ModelRows::boolOf("isConnectionMagistral");
    const int index = node->AbsoluteIndex();
    // The question is put only for a board that is neither a main node nor already in a trunk, as
    // head or member. Yes makes a free feeder unnecessary; No requires one.
    if (index != TProjectBS::EquipmentIndex && index != TProjectBS::MainShieldIndex && !trunkMember
        && !record->isMainMagistral) {
        if (Dialogs::MessageBox(kTrunkQuestion, QString(), Dialogs::mbYesNo, Dialogs::mtNone) == mrYes) {
            ProjectBS->ConnectByTrunk = true;
        } else if (!TEquipment::HasFreeOutFider(parentId)) {
            Dialogs::MessageBox(kNoFreeFider, QString(), Dialogs::mbOK, Dialogs::mtNone);
            return false;
        }
    }
    // Also covers the parents for which no question was asked: without a trunk connection chosen
    // here they need a free outgoing feeder.
    if (!ProjectBS->ConnectByTrunk && !TEquipment::HasFreeOutFider(parentId)) {
        Dialogs::MessageBox(kNoFreeFider, QString(), Dialogs::mbOK, Dialogs::mtNone);
        return false;
    }
    return true;
}

void TAMasterShield::BuildStartRows()
{
    cxVerticalGrid1->ClearRows();
    TcxCustomRow* general = GeneralDataRow();
    TcxEditorRow* choice = AddTextRow(cxVerticalGrid1, general, MasterShieldCaption::Choice, QString(), true);
    TcxEditProperties* props = choice->SetEditorKind(TcxEditorKind::Button);
    // Typing is barred, so the row changes through its button, which opens the chooser.
    props->ReadOnly = true;
    props->OnButtonClick = [this](const TcxEditSender& sender, int index) { ChooseShieldButtonClick(sender, index); };
}

void TAMasterShield::FinishRun()
{
    if (runKept_) {
        DropRestorePoint();
    } else {
        // The close query may have undone the run already. A second call finds PlacedId 0, removes
        // no board and sets the same save points again.
        UndoAddedShield();
        // UndoAddedShield leaves a transaction level open for a further choice, so it is closed
        // here. With runDepth_ 1 and a depth of 2, two rollbacks bring the depth to 0; levels
        // below the run's own are not touched.
        if (TDatabase* base = projectBase(); base && runDepth_ > 0)
            while (base->TransactionDepth() >= runDepth_)
                base->Rollback();
        restore_ = {};
        runDepth_ = 0;
    }
    runKept_ = false;
    ClosedByOk = false;
    PhaseRefused = false;
}

// --- Small handlers ---

void TAMasterShield::SetRowValue(const QString& caption, const QString& value)
{
    // The cast gives null both for a missing row and for a row of another kind, such as a
    // category.
    if (auto* row = dynamic_cast<TcxEditorRow*>(cxVerticalGrid1->RowByCaption(caption)))
        row->SetValue(value);
}

TcxCustomRow* TAMasterShield::GeneralDataRow()
{
    if (TcxCustomRow* row = cxVerticalGrid1->RowByCaption(kGeneral))
        return row;
    TcxCategoryRow* row = cxVerticalGrid1->AddCategory();
    row->SetCaption(kGeneral);
    return row;
}

void TAMasterShield::cxVerticalGrid1EditValueChanged(TcxEditorRow*)
{
    // Set before the focus moves, because moving it ends the edit and the handler of that end
    // follows at once.
    ValueChanged = true;
    if (TcxCustomRow* general = cxVerticalGrid1->RowByCaption(kGeneral))
        cxVerticalGrid1->SetFocusedRow(general);
}

void TAMasterShield::ChooseShieldButtonClick(const TcxEditSender&, int)
{
    TTreeNode* selected = ProjectBS->TreeView1->Selected();
    TTreeNode* current = ProjectBS->CurrentNode;
    // Does nothing unless the tree's selection and CurrentNode agree on a node that can take a
    // board, since the placement relies on both.
    if (!current || current != selected
        || (current->Text() != kEquipment && TProjectBS::TextPrefix(current->Text()) != kShieldPrefix))
        return;
    // The rows of a board chosen before stay until a new board is placed
    // (the chooser's "OK" empties them then): a chooser closed without a
    // choice leaves that board complete.
    ShieldsForm->TreeView1->FullCollapse();
    ShieldsForm->Tag = 1;
    // No rows in the element dataset means that this will be the project's first board.
    const bool firstShield = BaseData->BDEClient->RecordCount() == 0;
    FormBase->BuildShieldPickerTreeEx(ShieldsForm->TreeView1, true, firstShield, firstShield, firstShield);
    if (TTreeNode* shields = TShieldsForm::FindNodeByText(ShieldsForm->TreeView1, QStringLiteral("Щиты"))) {
        shields->Select();
        shields->Expand(false);
    }
    PhaseRefused = false;
    ShieldsForm->ShowModal();
}

void TAMasterShield::CanselButtonClick() { Cancel(); }

// Compares the element dataset's save point with the marked one instead of tracking edits. False
// while no point is held or the dataset is closed.
bool TAMasterShield::ChangedSinceOpening()
{
    return restore_.Held && BaseData->BDEClient->Active() && BaseData->BDEClient->SavePoint() != restore_.Elements;
}

// Never refuses to close. ClosedByOk is cleared here so that the next close isn't taken for an
// "OK"; FinishRun, which runs later, therefore relies on runKept_ instead.
void TAMasterShield::FormCloseQuery(bool& canClose)
{
    if (!ClosedByOk)
        UndoAddedShield();
    ClosedByOk = false;
    PhaseRefused = false;
    canClose = true;
}

// --- The run's restore point ---

void TAMasterShield::MarkRestorePoint()
{
    // Marking anew over a held point commits the earlier level: what was written up to now stays
    // and can no longer be taken back.
    if (restore_.Held)
        DropRestorePoint();
    restore_ = {};
    restore_.Held = true;
    // The datasets must be open before their save points are read.
    for (TClientDataSet* d : {BaseData->BDEClient, BaseData->SpecificationClient, BaseData->CableJournalClient})
        d->OpenIfClosed();
    restore_.Elements = BaseData->BDEClient->SavePoint();
    restore_.Specification = BaseData->SpecificationClient->SavePoint();
    restore_.Journal = BaseData->CableJournalClient->SavePoint();
    restore_.Counter = ProjectBS->ShieldCounter;
    restore_.ShieldAdded = ProjectBS->ShieldAdded;
    restore_.CurrentNode = ProjectBS->CurrentNode;
    restore_.Selected = ProjectBS->TreeView1->Selected();
    // The catalogue copies of the run (the chooser's, the transformer
    // chooser's) nest inside this level of the project base.
    if (TDatabase* base = projectBase()) {
        base->StartTransaction();
        // Read after the level is opened, so it is the number of the run's own level: 1 when no
        // transaction was open before. Anything nested in it gets a higher number.
        runDepth_ = base->TransactionDepth();
        runGeneration_ = base->Generation();
    }
}

// An id of 0 stands for no board placed; UndoAddedShield then skips the model object and the tree
// node.
void TAMasterShield::NotePlacedShield(int rowId)
{
    restore_.PlacedId = rowId;
}

// Commits the run's level and those nested in it, innermost first, and leaves outer levels open.
// Clearing restore_ makes a later undo do nothing.
void TAMasterShield::DropRestorePoint()
{
    if (TDatabase* base = projectBase(); base && runDepth_ > 0)
        while (base->TransactionDepth() >= runDepth_)
            base->Commit();
    runDepth_ = 0;
    restore_ = {};
}

// An unchanged generation means that nothing was written at this level, so it is left open as it
// is.
void TAMasterShield::RollBackProjectBase()
{
    TDatabase* base = projectBase();
    if (!base || runDepth_ == 0 || base->Generation() == runGeneration_)
        return;
    while (base->TransactionDepth() >= runDepth_)
        base->Rollback();
    // The rollback closed the run's own level. A fresh one is opened and its depth and generation
    // noted, so the next choice can be taken back too.
    base->StartTransaction();
    runDepth_ = base->TransactionDepth();
    runGeneration_ = base->Generation();
}

void TAMasterShield::UndoAddedShield()
{
    if (!restore_.Held)
        return;
    // Works from a copy, so the marks stay the same through the calls below. The order matters:
    // model object, rows, project base, model reread, then tree.
    const RestorePoint point = restore_;
    TTreeView* tree = ProjectBS->TreeView1;
    // The model object goes while its row still tells its kind; links other
    // objects hold to it (the parent's feeders, the transformers of its
    // inputs) go with it.
    if (point.PlacedId != 0)
        RemoveShieldFromModel(point.PlacedId);
    // Closed datasets are passed over, as a save point can only be set on an open one.
    for (const auto& [dataset, marker] : {std::pair{BaseData->BDEClient, point.Elements},
                                          std::pair{BaseData->SpecificationClient, point.Specification},
                                          std::pair{BaseData->CableJournalClient, point.Journal}})
        if (dataset->Active())
            dataset->SetSavePoint(marker);
    RollBackProjectBase();
    // What the run wrote into rows beside the new board's own (a length
    // typed on the parent's feeder, the parent made a riser head) went back
    // with the rows: the model reads them again, as an open would.
    RereadNetworkModel();
    // The node is looked up by the board's id, so a node that is already gone is no problem.
    if (point.PlacedId != 0)
        if (TTreeNode* placed = nodeOfShield(tree, point.PlacedId))
            placed->Delete();
    ProjectBS->ShieldCounter = point.Counter;
    ProjectBS->ShieldAdded = point.ShieldAdded;
    // The remembered node may have been deleted since the mark, so the tree is asked whether it
    // still holds it before the pointer is used. CurrentNode gets the same test and becomes null
    // when its node is gone.
    if (TShieldsForm::TreeHasNode(tree, point.Selected) && tree->Selected() != point.Selected)
        tree->SetSelected(point.Selected);
    ProjectBS->CurrentNode = TShieldsForm::TreeHasNode(tree, point.CurrentNode) ? point.CurrentNode : nullptr;
    Equipment->ShieldPlaced = false;
    // Only the placed board is forgotten; Held and the marks remain for the rest of the run.
    restore_.PlacedId = 0;
}
