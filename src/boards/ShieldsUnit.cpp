// The switchgear editor's window: tool bar, panel tree, the panel's grid
// ("Свойство РУ" with the purpose, then the board's own rows), the purpose
// rules, edits of the board's record and leaving with the composition check.
#include "boards/ShieldsUnit.h"
#include "data/BaseData.h"
#include "widgets/GridRows.h"
#include "widgets/TreeImages.h"

#include "boards/Fider.h"
#include "boards/KpyPanels.h"
#include "boards/RecordEdits.h"
#include "boards/Shields.h"
#include "data/MainBaseData.h"
#include "normbase/RecData.h"
#include "normbase/dbBase.h"
#include "normbase/GridNumberChecks.h"
#include "equipment/Wire.h"
#include "platform/Database.h"
#include "widgets/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/Table.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"
#include "scheme/drawingSh.h"

#include <QCloseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QToolBar>
#include <QToolButton>

TAShieldsUnitForm* AShieldsUnitForm = nullptr;

namespace {

const QString kProperty = QStringLiteral("Свойство РУ");
const QString kPurpose = QStringLiteral("Назначение панели");
const QString kLine = QStringLiteral("Линейная");
const QString kInput = QStringLiteral("Вводная");

using RecordEdits::IntegerOf;

}  // namespace

TAShieldsUnitForm::TAShieldsUnitForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("AShieldsUnitForm"));
    SetCaption(QStringLiteral("Структура комплектных распределительных устройств "));
    CreateControls();
    FormCreate();
}

void TAShieldsUnitForm::CreateControls()
{
    setMinimumSize(250, 250);
    // The structure editor's pictures: the same commands, the same places.
    if (PFider)
        ImageList1 = PFider->ImageList1;
    while (ImageList1.size() < 21)
        ImageList1 << QIcon();
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    Button3 = AddToolButton(ToolBar1, "Button3", QStringLiteral("Добавить новое устройство"), ImageList1[17]);
    ToolBar1->addSeparator();
    ToolButton6 = AddToolButton(ToolBar1, "ToolButton6", QStringLiteral("Удалить устройство"), ImageList1[18]);
    ToolBar1->addSeparator();
    ToolButton7 = AddToolButton(ToolBar1, "ToolButton7", QStringLiteral("Переместить вниз"), ImageList1[19]);
    ToolButton9 = AddToolButton(ToolBar1, "ToolButton9", QStringLiteral("Переместить вверх"), ImageList1[20]);
    ToolBar1->addSeparator();
    ToolButton2 = AddToolButton(ToolBar1, "ToolButton2", QStringLiteral("Структура щита"), ImageList1[4]);

    TreeView = new TTreeView(this, QStringLiteral("TreeView"));
    TreeView->Images = TreeImage::List();
    cxVerticalGrid = new TcxVerticalGrid(this, QStringLiteral("cxVerticalGrid"));
    cxVerticalGrid->NumberOf = &GridNumberChecks::NumberOf;
    cxVerticalGrid->SetHeaderWidth(141);
    Button2 = new QPushButton(QStringLiteral("Выход"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->setFixedSize(75, 25);
    SetCancelButton(Button2);

    TreeView->OnChange = [this](TTreeNode* node) { TreeViewChange(node); };
    TreeView->OnGetImageIndex = [this](TTreeNode* node) { TreeViewGetImageIndex(node); };
    TreeView->OnGetSelectedIndex = [this](TTreeNode* node) { TreeViewGetSelectedIndex(node); };
    cxVerticalGrid->OnEditing = [this](TcxEditorRow* row, bool& allow) { cxVerticalGridEditing(row, allow); };
    cxVerticalGrid->OnEdited = [this](TcxEditorRow* row) { cxVerticalGridEdited(row); };
    connect(Button3, &QToolButton::clicked, this, [this] { Button3Click(); });
    connect(ToolButton6, &QToolButton::clicked, this, [this] { ToolButton6Click(); });
    connect(ToolButton7, &QToolButton::clicked, this, [this] { ToolButton7Click(); });
    connect(ToolButton9, &QToolButton::clicked, this, [this] { ToolButton9Click(); });
    connect(ToolButton2, &QToolButton::clicked, this, [this] { ToolButton2Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

void TAShieldsUnitForm::FormCreate()
{
    SetClientSize(580, 430);
    FormResize();
}

void TAShieldsUnitForm::FormResize()
{
    TShieldsForm::LayOutChooser(this, ToolBar1, TreeView, cxVerticalGrid, Button2);
}

void TAShieldsUnitForm::resizeEvent(QResizeEvent* event)
{
    TForm::resizeEvent(event);
    FormResize();
}

void TAShieldsUnitForm::TreeViewGetImageIndex(TTreeNode* node)
{
    // A lone root shows as a group too.
    node->ImageIndex = node->HasChildren() || (!node->Parent() && !node->HasData()) ? 1 : 0;
}

void TAShieldsUnitForm::TreeViewGetSelectedIndex(TTreeNode* node)
{
    TTreeView::SelectedAsImage(node);
}

TTreeNode* TAShieldsUnitForm::SelectedPanel() const
{
    TTreeNode* node = TreeView->Selected();
    const RecData* record = node ? node->Data<RecData>() : nullptr;
    return record && !node->HasChildren() && TShieldsForm::IsChooserTable(record->TableName)
                   && record->TableName != QStringLiteral("EKpy")
               ? node
               : nullptr;
}

void TAShieldsUnitForm::CurrentFromBaseTree()
{
    int id = 0;
    QString table;
    if (FormBase->SelectedRecord(FormBase->TreeView1, id, table)) {
        BaseData->CurrentId = id;
        BaseData->CurrentTableName = table;
    }
}

void TAShieldsUnitForm::ReselectOtherTrees()
{
    for (TTreeView* tree : {FormBase->TreeView1, ShieldsForm->TreeView1}) {
        TTreeNode* selected = tree->Selected();
        if (!selected)
            continue;
        tree->SetSelected(nullptr);
        tree->SetSelected(selected);
    }
}

void TAShieldsUnitForm::ReportWriteFailure(const Exception& e)
{
    Dialogs::MessageBox(e.Message(), QStringLiteral("Ошибка"), Dialogs::mbOK, Dialogs::mtError);
}

void TAShieldsUnitForm::TreeViewChange(TTreeNode* node)
{
    if (!node)
        return;
    const RecData* record = node->Data<RecData>();
    if (!record || TBaseData::FiderParentField(record->TableName).isEmpty()) {
        cxVerticalGrid->ClearRows();
        return;
    }
    const int savedId = BaseData->CurrentId;
    const QString savedTable = BaseData->CurrentTableName;
    BaseData->CurrentId = record->Id;
    BaseData->CurrentTableName = record->TableName;
    TTable* board = MainData->Table1;
    const auto findBoard = [&] {
        return BaseData->OpenTableIndexed(board, record->TableName, 0, -1) && board->FindKey({record->Id});
    };
    cxVerticalGrid->ClearRows();
    if (findBoard()) {
        TcxCustomRow* category = FormBase->AddCategoryRow(cxVerticalGrid, kProperty);
        if (BaseData->CurrentShieldHasFiderType3()) {
            AddTextRow(cxVerticalGrid, category, kPurpose, QStringLiteral("Секционная"), true);
        } else {
            QString value;
            TTable* panels = MainData->EShieldsTable;
            panels->OpenIfClosed();
            panels->SetIndexFieldNames(QStringLiteral("Parent_Kpy;IndexShield"));
            if (panels->FindKey({record->ParentId, node->Index()})) {
                const int purpose = IntegerOf(panels, "PurposeShield");
                value = purpose == 0 ? kLine : purpose == 1 ? kInput : QString();
            }
            TcxEditorRow* row = AddComboRow(cxVerticalGrid, category, kPurpose, value, {kLine, kInput}, false);
            row->EditProperties()->OnChange = KnownComboTextOnly([this](const TcxEditSender& sender, int index) {
                PanelPurposeChange(sender, index);
            });
        }
        if (findBoard())
            FormBase->ShowRecordInGrid(TFormBase::NormativeTables(), record->Id, cxVerticalGrid);
    }
    BaseData->CurrentId = savedId;
    BaseData->CurrentTableName = savedTable;
}

void TAShieldsUnitForm::PanelPurposeChange(const TcxEditSender& sender, int)
{
    if (PurposeChangeLocked) {
        PurposeChangeLocked = false;
        return;
    }
    TTreeNode* node = SelectedPanel();
    if (!node)
        return;
    const RecData* record = node->Data<RecData>();
    const int kpyId = record->ParentId;
    const int index = node->Index();
    TcxEditorRow* combo = sender.Row;
    const auto settle = [&](bool refused) {
        if (combo && combo->Attached()) {
            if (refused)
                combo->SetValue(kLine);
            combo->EditProperties()->ReadOnly = true;
        }
        if (TcxCustomRow* property = cxVerticalGrid->RowByCaption(kProperty))
            cxVerticalGrid->SetFocusedRow(property);
    };

    TTable* kpy = MainData->EKpy;
    TTable* panels = MainData->EShieldsTable;
    QString refusal;
    bool refused = false;
    try {
        TTransaction transaction(MainData->Database1);
        kpy->OpenIfClosed();
        kpy->SetIndexFieldNames(QStringLiteral("id"));
        if (!kpy->FindKey({kpyId}))
            return;
        int countIn = IntegerOf(kpy, "CountInShield");
        const bool isSection = kpy->FieldByName(QStringLiteral("isSection"))->AsBoolean();
        panels->OpenIfClosed();
        panels->SetIndexFieldNames(QStringLiteral("Parent_Kpy;IndexShield"));
        if (panels->FindKey({kpyId, index})) {
            const int panelId = IntegerOf(panels, "id");
            const bool wasInput = IntegerOf(panels, "PurposeShield") == 1;
            if (sender.Text == kLine && wasInput) {
                // Only an input panel gives its input back.
                RecordEdits::Write(panels, [&] {
                    panels->FieldByName(QStringLiteral("PurposeShield"))->SetAsInteger(0);
                    panels->FieldByName(QStringLiteral("IndexInShield"))->SetAsInteger(-1);
                });
                if (countIn > 0)
                    --countIn;
                if (countIn == 1)
                    KpyPanels::InputOneToZero(kpyId);
            } else if (sender.Text == kInput && !wasInput) {
                const int boardInputs = TBaseData::FiderParentField(record->TableName).isEmpty()
                                            ? 0
                                            : BaseData->CountFidersOfType1Of(MainData->ElFiderTable,
                                                                              record->TableName, record->Id);
                if (boardInputs == 0) {
                    refused = true;
                    refusal = QStringLiteral("Панель не имеет вводного устройства");
                } else if ((countIn == 2 && isSection) || (countIn == 1 && !isSection)) {
                    refused = true;
                } else {
                    ++countIn;
                    panels->SetIndexFieldNames(QStringLiteral("id"));
                    panels->FindKey({panelId});
                    RecordEdits::Write(panels, [&] {
                        panels->FieldByName(QStringLiteral("PurposeShield"))->SetAsInteger(1);
                        if (countIn == 1 || countIn == 2)
                            panels->FieldByName(QStringLiteral("IndexInShield"))->SetAsInteger(countIn - 1);
                    });
                }
            }
            if (!refused) {
                kpy->SetIndexFieldNames(QStringLiteral("id"));
                kpy->FindKey({kpyId});
                RecordEdits::Write(kpy, [&] { kpy->FieldByName(QStringLiteral("CountInShield"))->SetAsInteger(countIn); });
                OrderInputPanels(kpyId);
            }
        }
        transaction.Commit();
    } catch (const Exception& e) {
        ReportWriteFailure(e);
        return;
    }
    if (!refusal.isEmpty())
        TShieldsForm::RefuseBoard(refusal);
    settle(refused);
}

void TAShieldsUnitForm::cxVerticalGridEditing(TcxEditorRow* row, bool&)
{
    TShieldsForm::NoteEditStart(cxVerticalGrid, row, OldSeries, EditedItemName);
}

void TAShieldsUnitForm::cxVerticalGridEdited(TcxEditorRow* row)
{
    TTreeNode* node = SelectedPanel();
    if (!row || !row->HasValue() || !node || row->Caption() == kPurpose)
        return;
    const RecData* record = node->Data<RecData>();
    const int id = record->Id;
    const QString table = record->TableName;
    TTreeNode* baseNode = FormBase->TreeView1->Selected();
    if (baseNode && !baseNode->HasData())
        baseNode = nullptr;
    ShieldsForm->StoreEditedRecordRow(row, id, table);
    const QString caption = row->Caption();
    if (caption == QStringLiteral("Название")) {
        WireForm->RenameCatalogueItem(TreeView, id, row->Value(), table);
        WireForm->RenameCatalogueItem(FormBase->TreeView1, id, row->Value(), table);
        TcxCustomRow* device = FormBase->cxVerticalG->RowByCaption(QStringLiteral("Устройство КРУ"));
        if (device && node->Index() < device->Count())
            if (auto* panelRow = dynamic_cast<TcxEditorRow*>(device->Rows(node->Index())))
                panelRow->SetValue(row->Value());
    } else if (caption == QStringLiteral("Серия")) {
        TShieldsForm::MoveBaseTreeItem(id, table, OldSeries, row->Value(), EditedItemName, baseNode);
    }
}

void TAShieldsUnitForm::Button2Click()
{
    close();
}

void TAShieldsUnitForm::closeEvent(QCloseEvent* event)
{
    // The check marks the switchgear and names the broken rule; the window
    // closes whatever it finds.
    if (KpyId != 0)
        DrawingShield->CheckKpyShields(KpyId);
    TForm::closeEvent(event);
}

void TAShieldsUnitForm::showEvent(QShowEvent* event)
{
    TForm::showEvent(event);
    if (PFider)
        PFider->HostMode = 1;
    if (event->spontaneous())
        return;
    // Filled with FormBase's current record set to the switchgear.
    KpyId = BaseData->CurrentId;
    PlaceOverOpener(this, size());
}

void TAShieldsUnitForm::hideEvent(QHideEvent* event)
{
    TForm::hideEvent(event);
    if (PFider)
        PFider->HostMode = 2;
}
