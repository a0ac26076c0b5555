// The feeder list of the structure editor: entering a feeder node, delete,
// move down and up, copy, "Выход", the popup's commands and the layout.
#include "boards/Fider.h"
#include "data/BaseData.h"
#include "boards/FiderBoardScope.h"

#include "boards/RecordEdits.h"
#include "boards/Shields.h"
#include "boards/ShieldsUnit.h"
#include "editing/EquipmentForm.h"
#include "data/MainBaseData.h"
#include "normbase/RecDataFider.h"
#include "normbase/dbBase.h"
#include "platform/Database.h"
#include "platform/Exceptions.h"
#include "platform/Table.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"

#include <QPushButton>
#include <QResizeEvent>
#include <QToolBar>
#include <QToolButton>

namespace {

TcxVerticalGrid* baseGrid() { return FormBase ? FormBase->cxVerticalG : nullptr; }
TcxVerticalGrid* chooserGrid() { return ShieldsForm ? ShieldsForm->cxVerticalGrid1 : nullptr; }
TcxVerticalGrid* unitGrid() { return AShieldsUnitForm ? AShieldsUnitForm->cxVerticalGrid : nullptr; }

// Reads a row's value by its caption. A missing row, a category row or a row without a value gives
// back previous, so a caller that passes its own field keeps the old text when the new feeder has
// no such row.
QString shownValue(TcxVerticalGrid* grid, const QString& caption, const QString& previous)
{
    // Only a row that is not a category may be cast to TcxEditorRow, so the category test has to
    // stand before the cast.
    TcxCustomRow* row = grid->RowByCaption(caption);
    auto* editor = row && !row->IsCategory() ? static_cast<TcxEditorRow*>(row) : nullptr;
    return editor && editor->HasValue() ? editor->Value() : previous;
}

}  // namespace

// Loads the selected feeder in a fixed order: its record is found by id, the device ids are taken
// from the record, the grid is filled, and the Shown fields are read back from the filled rows.
void TPFider::TreeViewFiderChange(TTreeNode* node)
{
    // A node without feeder data leaves the grid's rows in place, unless FiderDeleted is set, when
    // they are cleared.
    const RecDataFider* data = node ? node->Data<RecDataFider>() : nullptr;
    if (!data) {
        if (FiderDeleted)
            cxVerticalGridFider->ClearRows();
        return;
    }
    cxVerticalGridFider->ClearRows();
    // Set before the lookup, so it names the chosen feeder even if the record is not found and the
    // grid stays empty.
    SelectedFiderId = data->idFiderTable;
    TTable* fiders = MainData->ElFiderTable;
    fiders->OpenIfClosed();
    // FindKey matches against the index in force, and other methods leave this shared table on an
    // owner and position index, so the id index is set again before each search by id.
    fiders->SetIndexFieldNames(QStringLiteral("id"));
    if (!fiders->FindKey({SelectedFiderId}))
        return;
    AutomatId = RecordEdits::IntegerOf(fiders, "SafeAutomat");
    UzoId = RecordEdits::IntegerOf(fiders, "Uzo");
    KnifeSwitchId = RecordEdits::IntegerOf(fiders, "KnifeSwitch");
    FuzeId = RecordEdits::IntegerOf(fiders, "SafeFuse");
    FillFiderEditGrid(cxVerticalGridFider, node->Text(), 0, node->Index());
    TcxVerticalGrid* g = cxVerticalGridFider;
    // These are the values the feeder was opened with. PurposeComboChange compares the new choice
    // with ShownPurpose and takes the pole count from ShownPoleCount.
    ShownPurpose = shownValue(g, QStringLiteral("Назначение"), ShownPurpose);
    ShownPoleCount = shownValue(g, QStringLiteral("Количество фаз"), ShownPoleCount);
    ShownFilling = shownValue(g, QStringLiteral("Наполнение фидера"), ShownFilling);
    ShownAutomat = shownValue(g, QStringLiteral("Автомат"), ShownAutomat);
    ShownUzo = shownValue(g, QStringLiteral("УЗО"), ShownUzo);
    ShownKnifeSwitch = shownValue(g, QStringLiteral("Рубильник"), ShownKnifeSwitch);
    ShownFuze = shownValue(g, QStringLiteral("Предохранитель"), ShownFuze);
}

void TPFider::ToolButton6Click()
{
    TTreeNode* node = TreeViewFider->Selected();
    const RecDataFider* data = node ? node->Data<RecDataFider>() : nullptr;
    if (!data)
        return;
    SelectedFiderId = data->idFiderTable;
    FiderBoardScope board(TreeViewFider);
    try {
        DeleteSelectedFider(TreeViewFider, baseGrid(), SelectedFiderId, data->TableNameShield, unitGrid(),
                            chooserGrid());
    } catch (const Exception& e) {
        ReportWriteFailure(e);
    }
}

void TPFider::ToolButton7Click() { MoveFiderDown(); }
void TPFider::ToolButton9Click() { MoveFiderUp(); }
void TPFider::ToolButton8Click() { CopySelectedFider(); }

void TPFider::MoveFiderDown() { MoveFider(true); }

void TPFider::MoveFiderUp()
{
    // A move up is refused while a new feeder is pending. A move down is not, which is why
    // MoveFider still has to keep NewFiderIndex right.
    if (NewFiderPending)
        return;
    MoveFider(false);
}

// Trades places with the neighbouring feeder: first the stored positions in one transaction, then
// the tree nodes. Any failure reported on the way returns before the tree is touched, so the list
// still shows the stored order.
void TPFider::MoveFider(bool down)
{
    TTreeNode* node = TreeViewFider->Selected();
    const RecDataFider* data = node ? node->Data<RecDataFider>() : nullptr;
    if (!data || node->HasChildren())
        return;
    // A neighbour without feeder data or with children is no feeder to trade with, so a move past
    // either end of the list does nothing.
    TTreeNode* other = down ? node->GetNext() : node->GetPrev();
    const RecDataFider* otherData = other ? other->Data<RecDataFider>() : nullptr;
    if (!otherData || other->HasChildren())
        return;
    FiderBoardScope board(TreeViewFider);
    // The field that holds the position depends on the board's table, and an empty name means
    // there is nothing to trade.
    const QString position = TBaseData::FiderParentIndexField(data->TableNameShield);
    if (position.isEmpty())
        return;
    // The two rows trade their stored positions, found by their own ids.
    TTable* fiders = MainData->ElFiderTable;
    try {
        TTransaction transaction(MainData->Database1);
        fiders->OpenIfClosed();
        fiders->SetIndexFieldNames(QStringLiteral("id"));
        if (!fiders->FindKey({data->idFiderTable}))
            return;
        // The table has one cursor, so this position must be read before the next FindKey leaves
        // the row.
        const int mine = RecordEdits::IntegerOf(fiders, position.toLatin1().constData());
        if (!fiders->FindKey({otherData->idFiderTable}))
            return;
        const int theirs = RecordEdits::IntegerOf(fiders, position.toLatin1().constData());
        // The cursor still stands on the neighbour here, so the neighbour gets this feeder's
        // position first. With 4 and 5 stored, the neighbour's 5 becomes 4, then the search
        // returns to the own row and its 4 becomes 5.
        RecordEdits::Write(fiders, [&] { fiders->FieldByName(position)->SetAsInteger(mine); });
        fiders->FindKey({data->idFiderTable});
        RecordEdits::Write(fiders, [&] { fiders->FieldByName(position)->SetAsInteger(theirs); });
        // Runs after both writes, when the two positions differ again, and before Commit, so an
        // exception from it keeps the commit from being reached.
        CheckFiderErrors(data->idShieldTable, data->TableNameShield);
        transaction.Commit();
    } catch (const Exception& e) {
        ReportWriteFailure(e);
        return;
    }
    // The neighbour changes place, so the selected node keeps its selection.
    TTreeNode* root = node->Parent();
    // Taken before the neighbour leaves the tree, since its removal can shift the other indices.
    const int otherIndex = other->Index();
    root->takeChild(otherIndex);
    // Moving down from 2, the neighbour is taken from 3 and put in at 2, which pushes the node to
    // 3. Moving up from 2, taking the neighbour from 1 drops the node to 1, so the neighbour goes
    // in at 1 + 1 = 2.
    root->insertChild(down ? node->Index() : node->Index() + 1, other);
    SelectedFiderIndex = node->Index();
    // Either of the two may be the pending feeder, so its index is taken anew from whichever node
    // carries its id.
    if (NewFiderPending && pendingFiderId_ == data->idFiderTable)
        NewFiderIndex = node->Index();
    else if (NewFiderPending && pendingFiderId_ == otherData->idFiderTable)
        NewFiderIndex = other->Index();
    ReselectHostTrees();
    if (TTreeNode* selected = Equipment && Equipment->TreeView1 ? Equipment->TreeView1->Selected() : nullptr) {
        // The equipment window's grid borrows SelectedFiderId for its
        // project feeder; this editor's feeder stays the shown one.
        const int shown = SelectedFiderId;
        // Selecting the node that is already selected would be no change, so the selection passes
        // through null to make the window load the node again.
        Equipment->TreeView1->SetSelected(nullptr);
        Equipment->TreeView1->SetSelected(selected);
        SelectedFiderId = shown;
    }
}

void TPFider::Button2Click()
{
    Cancel();
}

// Puts the editor back to its state without an edit: a pending feeder is discarded, a held
// demotion is taken back, and the edit flag, the grid and the four device ids are cleared.
void TPFider::RestoreOpening()
{
    if (NewFiderPending) {
        NewFiderPending = false;
        NewFiderIndex = -1;
        TTreeNode* root = TreeViewFider->GetFirstNode();
        if (root && root->HasChildren()) {
            // The pending feeder is about to go, so the selected index steps back by one.
            --SelectedFiderIndex;
            try {
                DiscardPendingFider(nullptr, unitGrid(), chooserGrid(), baseGrid());
            } catch (const Exception& e) {
                ReportWriteFailure(e);
            }
        }
        // The id stays set during the discard and is cleared afterwards, also when the discard was
        // reported as failed.
        pendingFiderId_ = 0;
        Button3->setEnabled(true);
    }
    DropHeldDemotion();
    FiderEdited = false;
    cxVerticalGridFider->ClearRows();
    AutomatId = UzoId = KnifeSwitchId = FuzeId = 0;
}

// Forgets the demotion that PurposeComboChange holds. That rule only changed the node's text, so
// the name still in the table is the one to show again.
void TPFider::DropHeldDemotion()
{
    // Zero means that no demotion is held, and then neither the table nor the tree is touched.
    if (!demotedInputId_)
        return;
    TTable* fiders = MainData->ElFiderTable;
    fiders->OpenIfClosed();
    fiders->SetIndexFieldNames(QStringLiteral("id"));
    const QString stored = fiders->FindKey({demotedInputId_}) ? fiders->FieldByName(QStringLiteral("Name"))->AsString()
                                                               : QString();
    TTreeNode* root = TreeViewFider->GetFirstNode();
    for (int i = 0; root && i < root->Count(); ++i) {
        const RecDataFider* data = root->Item(i)->Data<RecDataFider>();
        if (data && data->idFiderTable == demotedInputId_)
            root->Item(i)->SetText(stored);
    }
    demotedInputId_ = 0;
    demotedInputName_.clear();
}

// Lays out two equal panes below the tool bar and the buttons in the space of four button heights
// kept free at the bottom. With a window height of 430, a bar of 30 and buttons of 24, the panes
// are 430 - 30 - 96 = 304 high and end at 336, and the buttons start at 304 + 48 = 352.
void TPFider::FormResize()
{
    const int W = width();
    const int F = width();
    const int H = height();
    const int b = Button1->height();
    auto* bar = findChild<QToolBar*>(QStringLiteral("ToolBar1"));
    const int t = bar ? bar->sizeHint().height() : 0;
    if (bar)
        bar->setGeometry(0, 0, W, t);
    const int w = W / 2 - b / 3;
    // A window lower than the bar and the button space would give a negative height, so it stops
    // at zero.
    const int h = std::max(H - t - 4 * b, 0);
    TreeViewFider->setGeometry(2, t + 2, w, h);
    cxVerticalGridFider->setGeometry(F / 2 + 2, t + 2, w, h);
    Button1->move(F / 2 - Button1->width() - 2, h + 2 * b);
    Button2->move(F / 2 + 2, h + 2 * b);
    cxVerticalGridFider->SetHeaderWidth(w / 2);
    update();
}

void TPFider::resizeEvent(QResizeEvent* event)
{
    TForm::resizeEvent(event);
    FormResize();
}

void TPFider::FormCreate()
{
    resize(580, 430);
}

// Copies a feeder by reading its fields into a list and appending them as a new row of the same
// board. The grids and the tree are brought in line only after the append succeeded.
void TPFider::CopySelectedFider()
{
    TTreeNode* node = TreeViewFider->Selected();
    const RecDataFider* data = node ? node->Data<RecDataFider>() : nullptr;
    if (!data)
        return;
    // The ids and the table name are copied out of the node's data, so the later steps do not
    // depend on the node.
    const int fiderId = data->idFiderTable;
    const int boardId = data->idShieldTable;
    const QString boardTable = data->TableNameShield;
    QStringList list;
    TTable* fiders = MainData->ElFiderTable;
    try {
        if (!ReadOutgoingFiderFields(fiders, list, fiderId))
            return;
        AppendFiderCopy(fiders, list, boardId, boardTable);
    } catch (const Exception& e) {
        ReportWriteFailure(e);
        return;
    }
    // The name comes from the record the table stands on after AppendFiderCopy, so no search may
    // be put between the two calls.
    AddFiderRowToShieldGrids(baseGrid(), chooserGrid(), fiders->FieldByName(QStringLiteral("Name"))->AsString(),
                             unitGrid());
    AddFiderNode(boardTable, boardId);
}
