// The frame of the catalogue choosers: layout, icons, showing the selected
// record, and storing an edit made in the grid into the normative base with
// its mirror in the normative-base window (value, name, series group).
#include "equipment/ChooserFrame.h"
#include "data/BaseData.h"
#include "widgets/TreeImages.h"

#include "boards/Shields.h"
#include "boards/Switch.h"
#include "data/MainBaseData.h"
#include "normbase/RecData.h"
#include "normbase/dbBase.h"
#include "normbase/GridNumberChecks.h"
#include "equipment/Wire.h"
#include "platform/Table.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"

#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>

// The tree, grid and buttons are made and their handlers wired before FormCreate runs as the last
// step, because filling the tree needs TreeView1 in place and FormResize dereferences the panel,
// the tool bar and both buttons. The design size set just before is only a default, since
// FormCreate may replace it.
TChooserFrame::TChooserFrame(QWidget* owner, Options options) : TForm(owner), options_(std::move(options))
{
    setObjectName(QString::fromLatin1(options_.objectName));
    SetCaption(options_.caption);
    if (options_.compact) {
        setMinimumSize(250, 250);
        setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                       Qt::WindowCloseButtonHint);
    }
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
    cxVerticalGrid1->NumberOf = &GridNumberChecks::NumberOf;
    cxVerticalGrid1->OnEditing = [this](TcxEditorRow* row, bool& allow) { cxVerticalGrid1Editing(row, allow); };
    cxVerticalGrid1->OnEdited = [this](TcxEditorRow* row) { cxVerticalGrid1Edited(row); };
    Button1 = new QPushButton(QStringLiteral("OK"), Panel1);
    Button1->setObjectName(QStringLiteral("Button1"));
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    // Cancel applies nothing, as the title bar's close does; Esc presses it.
    Button2 = new QPushButton(QStringLiteral("Отмена"), Panel1);
    Button2->setObjectName(QStringLiteral("Button2"));
    connect(Button2, &QPushButton::clicked, this, [this] { close(); });
    SetCancelButton(Button2);
    resize(options_.designWidth, options_.designHeight);
    FormCreate();
}

// A chooser without buildsTree leaves here with an empty tree and its design size, so the sized
// option counts only together with buildsTree. With buildsTree set, options_.tables must hold at
// least one name, as its first entry picks the table.
void TChooserFrame::FormCreate()
{
    if (!options_.buildsTree)
        return;
    // With no connected normative base, or before FormBase exists, the tree stays empty but the
    // window is still sized.
    if (MainData != nullptr && MainData->NormativeBaseConnected && FormBase != nullptr)
        FormBase->BuildTablePickerTree(MainData->Table1, TreeView1, options_.tables.first());
    if (options_.sized)
        resize(580, 430);
}

void TChooserFrame::resizeEvent(QResizeEvent* event)
{
    TForm::resizeEvent(event);
    FormResize();
}

void TChooserFrame::showEvent(QShowEvent* event)
{
    TForm::showEvent(event);
    if (options_.centred)
        CenterOnScreen();
}

// Places everything from the window size and the button height b. For 580 by 430 with b = 24 and
// the tool bar at 29: w = 290 - 8 = 282 and h = 430 - 29 - 96 = 305. The tree then ends at y =
// 334, the buttons start at 305 + 48 = 353 and end at 377, leaving 53 below them.
void TChooserFrame::FormResize()
{
    const int W = width(), H = height();
    Panel1->setGeometry(0, 0, W, H);
    ToolBar1->setGeometry(0, 0, W, ToolBar1->height());
    const int b = Button1->sizeHint().height();
    const int t = ToolBar1->height();
    const int w = width() / 2 - b / 3;
    const int h = H - t - 4 * b;
    TreeView1->setGeometry(2, t, w, h);
    cxVerticalGrid1->setGeometry(W / 2 + 2, t, w, h);
    // "OK" left of the middle, "Отмена" right of it, of one width.
    const int buttonWidth = std::max(Button1->sizeHint().width(), Button2->sizeHint().width());
    Button1->setGeometry(W / 2 - buttonWidth - 2, h + 2 * b, buttonWidth, b);
    Button2->setGeometry(W / 2 + 2, h + 2 * b, buttonWidth, b);
    cxVerticalGrid1->SetHeaderWidth(w / 2);
    update();
}

void TChooserFrame::TreeView1GetImageIndex(TTreeNode* node) { TTreeView::ImageByChildren(node); }

void TChooserFrame::TreeView1GetSelectedIndex(TTreeNode* node) { TTreeView::SelectedAsImage(node); }

// True only for a node that carries a record of a table IsOwnTable accepts. On false, id and
// tableName keep what the caller put in them.
bool TChooserFrame::SelectedRecord(int& id, QString& tableName) const
{
    TTreeNode* node = TreeView1->Selected();
    const RecData* record = node ? node->Data<RecData>() : nullptr;
    if (!record || !IsOwnTable(record->TableName))
        return false;
    id = record->Id;
    tableName = record->TableName;
    return true;
}

// CurrentId and CurrentTableName are set before the lookup, so they name the requested record even
// when false is returned. On false the grid still holds its earlier rows, and the caller has to
// clear them.
bool TChooserFrame::ShowRecord(int id, const QString& tableName)
{
    BaseData->CurrentId = id;
    BaseData->CurrentTableName = tableName;
    TTable* table = MainData->Table1;
    if (!BaseData->OpenTableIndexed(table, tableName, 0, -1) || !table->FindKey({id}))
        return false;
    cxVerticalGrid1->ClearRows();
    // The grid builder reads the base window's new-record mode: a chooser
    // always shows a stored record, and the window keeps its mode.
    const bool newRecord = FormBase->isNewRecord;
    FormBase->isNewRecord = false;
    FormBase->ShowRecordInGrid(TFormBase::NormativeTables(), id, cxVerticalGrid1);
    FormBase->isNewRecord = newRecord;
    return true;
}

// A null node leaves the grid as it is, while a node without a showable record empties it. In a
// guarded chooser the changes of selection made by RegroupSeries are skipped through TreeUpdating,
// so the grid keeps the rows of the record being edited.
void TChooserFrame::TreeView1Change(TTreeNode* node)
{
    if ((options_.guarded && TreeUpdating) || node == nullptr)
        return;
    int id = 0;
    QString tableName;
    if (!SelectedRecord(id, tableName) || !ShowRecord(id, tableName))
        cxVerticalGrid1->ClearRows();
}

// Null for an unknown caption and for a category row; the category test is what makes the downcast
// valid.
TcxEditorRow* TChooserFrame::Row(const QString& caption) const
{
    TcxCustomRow* row = cxVerticalGrid1->RowByCaption(caption);
    return row && !row->IsCategory() ? static_cast<TcxEditorRow*>(row) : nullptr;
}

// Keeps the values from before the edit. RegroupSeries compares against OldSeries and MoveToSeries
// removes the node by it, so a chooser with regroupsSeries depends on remembers being set too. The
// edit is never refused here.
void TChooserFrame::cxVerticalGrid1Editing(TcxEditorRow* row, bool&)
{
    if (!options_.remembers || row == nullptr)
        return;
    if (row->Caption() == QStringLiteral("Серия"))
        OldSeries = row->Value();
    // Read whichever row is being edited; an empty name leaves the earlier OldName standing.
    if (TcxEditorRow* name = Row(QStringLiteral("Название")); name && name->HasValue())
        OldName = name->Value();
}

// Both parts are compared, because an id identifies a record only within its table.
bool TChooserFrame::BaseWindowShows(int id, const QString& tableName)
{
    int shownId = 0;
    QString shownTable;
    return FormBase->SelectedRecord(FormBase->TreeView1, shownId, shownTable) && shownId == id &&
           shownTable == tableName;
}

void TChooserFrame::StoreEdit(TcxEditorRow* row, int id, const QString& tableName)
{
    ShieldsForm->ApplyEquipmentRowEdit(TreeView1, row, id, tableName);
    // The base window's grid is written only while it stands on this same record; otherwise the
    // value would land in the rows of another one.
    if (BaseWindowShows(id, tableName))
        WireForm->SetBaseGridValue(row->Caption(), row->Value());
    // A name is also the node text, so both trees are relabelled, the base window's even when it
    // shows a different record.
    if (row->Caption() == QStringLiteral("Название")) {
        WireForm->RenameCatalogueItem(TreeView1, id, row->Value(), tableName);
        WireForm->RenameCatalogueItem(FormBase->TreeView1, id, row->Value(), tableName);
    }
}

// An edit that leaves the row without a value is not stored. Regrouping comes after the store and
// uses the new series from the row.
void TChooserFrame::cxVerticalGrid1Edited(TcxEditorRow* row)
{
    int id = 0;
    QString tableName;
    if (row == nullptr || !row->HasValue() || !SelectedRecord(id, tableName))
        return;
    StoreEdit(row, id, tableName);
    if (options_.regroupsSeries && row->Caption() == QStringLiteral("Серия"))
        RegroupSeries(id, tableName, row->Value());
}

// Walks the tree from its first node and returns the first match, or null; nodes without a record
// are passed over.
TTreeNode* TChooserFrame::FindRecordNode(TTreeView* tree, int id, const QString& tableName)
{
    for (TTreeNode* node = tree->GetFirstNode(); node; node = node->GetNext())
        if (const RecData* record = node->Data<RecData>(); record && record->Id == id && record->TableName == tableName)
            return node;
    return nullptr;
}

// Moves by deleting and adding again, so the result is a new node and the caller must go on with
// that one. Null means nothing was moved.
TTreeNode* TChooserFrame::MoveToSeries(TTreeNode* node, int id, const QString& tableName, const QString& newSeries)
{
    TTreeView* tree = node->TreeView();
    // A tree without the table's category keeps the node where it is.
    if (!TShieldsForm::FindNodeByText(tree, TSwitchForm::CategoryCaption(tableName)))
        return nullptr;
    // The node's own text is the record's name as the tree shows it.
    const QString name = node->Text();
    // The tree and the text were read from node beforehand, since it is not to be used past this
    // call.
    TSwitchForm::DeleteItemNode(node, OldSeries);
    return TSwitchForm::AddItemNode(tree, TSwitchForm::NewItemNodeData(id, tableName, name, newSeries), newSeries,
                                    name, tableName);
}

// Moves the record in this chooser's tree and then, independently, in the base window's. With
// OldSeries "A" and newSeries "B" both nodes go from A to B; with equal series neither tree is
// touched.
void TChooserFrame::RegroupSeries(int id, const QString& tableName, const QString& newSeries)
{
    if (newSeries == OldSeries)
        return;
    if (TTreeNode* node = TreeView1->Selected()) {
        TreeUpdating = true;
        if (TTreeNode* moved = MoveToSeries(node, id, tableName, newSeries))
            moved->Select();
        TreeUpdating = false;
    }

    TTreeView* baseTree = FormBase->TreeView1;
    TTreeNode* baseNode = FindRecordNode(baseTree, id, tableName);
    if (!baseNode)
        return;
    // The base window's tree follows without showing the records it passes.
    FormBase->TreeChangeLocked = true;
    baseNode->Select();
    TTreeNode* baseMoved = MoveToSeries(baseNode, id, tableName, newSeries);
    FormBase->TreeChangeLocked = false;
    // Selected with the lock already lifted, unlike the chooser's own node, which is selected
    // while TreeUpdating is still set.
    if (baseMoved)
        baseMoved->Select();
}
