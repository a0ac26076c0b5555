/*
 * Runs the modal dialog in which a feeder is picked from a tree and connected to a switchboard
 * input, and releases the calculation results the same object holds. Selecting a tree node looks
 * its record up in the shared ElFiderTable, fills the grid and sets FiderChosen with the feeder's
 * id and name. OK relies on that state: with Tag 4 or 5 it refuses to go on without a chosen
 * feeder, otherwise it makes the connection and closes. Tag must therefore be set before a node is
 * selected, since the selection handler reads it too.
 */
#include "editing/EquipmentForm.h"
#include "editing/ResultsGate.h"

#include "boards/Fider.h"
#include "calc/RtmList.h"
#include "calc/SpList.h"
#include "data/ApplicationBases.h"
#include "normbase/RecDataFider.h"
#include "loads/SpParameter.h"
#include "loads/SpTechnoParameter.h"
#include "normbase/dbBase.h"
#include "widgets/Dialogs.h"
#include "platform/Exceptions.h"
#include "platform/Table.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"

#include <QFrame>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QToolBar>
#include <algorithm>

TEquipment* Equipment = nullptr;

TEquipment::TEquipment(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("Equipment"));
    SetCaption(QStringLiteral("Оборудование"));
    setMinimumSize(250, 250);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    ToolBar1 = new QToolBar(Panel1);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    TreeView1 = new TTreeView(Panel1, QStringLiteral("TreeView1"));
    cxEquipment = new TcxVerticalGrid(Panel1, QStringLiteral("cxEquipment"));
    Button1 = new QPushButton(QStringLiteral("OK"), Panel1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Отмена"), Panel1);
    Button2->setObjectName(QStringLiteral("Button2"));
    for (QPushButton* b : {Button1, Button2})
        b->resize(75, 25);
    TreeView1->setIndentation(19);
    cxEquipment->SetHeaderWidth(139);
    TreeView1->OnChange = [this](TTreeNode* node) { TreeView1Change(node); };
    TreeView1->OnGetImageIndex = [this](TTreeNode* node) { TreeView1GetImageIndex(node); };
    // One handler serves both callbacks because it sets ImageIndex and SelectedIndex together.
    TreeView1->OnGetSelectedIndex = [this](TTreeNode* node) { TreeView1GetImageIndex(node); };
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    SetCancelButton(Button2);
    FormCreate();
}

TEquipment::~TEquipment() { FormDestroy(); }

// Also called by the destructor, while the members still exist. A repeated call finds the trees
// already null and the lists empty, so it does no harm.
void TEquipment::FormDestroy()
{
    // The results go: the gate keeps no load run of them.
    ResultsGate::Forget();
    RtmResults.reset();
    SpResults.reset();
    SpDefaults.Clear();
    F20290Cells.clear();
    F20290NameAt.clear();
}

void TEquipment::resizeEvent(QResizeEvent* e)
{
    TForm::resizeEvent(e);
    FormResize();
}

// Integer arithmetic throughout, as the layout of every document window.
void TEquipment::FormResize()
{
    Panel1->setGeometry(rect());
    ToolBar1->setGeometry(0, 0, width(), ToolBar1->sizeHint().height());
    const int h = width() / 2;
    // At a width of 580 with buttons 25 high, h is 290 and side is 290 - 8 = 282: the tree covers
    // 2 to 284 and the grid starts at 292.
    const int side = width() / 2 - Button1->height() / 3;
    // Four button heights are kept free below the panes; the floor of 0 stops a low window from
    // giving them a negative height.
    const int tall = std::max(0, height() - ToolBar1->height() - 4 * Button1->height());
    const int top = ToolBar1->height();
    cxEquipment->setGeometry(h + 2, top, side, tall);
    TreeView1->setGeometry(2, top, side, tall);
    Button1->move(h - Button1->width() - 2, tall + 2 * Button1->height());
    Button2->move(h + 2, tall + 2 * Button1->height());
    cxEquipment->SetHeaderWidth(side / 2);
    update();
}

void TEquipment::FormCreate()
{
    SetClientSize(580, 430);
    FormResize();
}

void TEquipment::showEvent(QShowEvent* event)
{
    TForm::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window; centring then would undo the user's own placement.
    if (!event->spontaneous())
        CenterOnScreen();
}

void TEquipment::TreeView1Change(TTreeNode*)
{
    // Cleared before any early return, so a node without a record, another Tag or a missing row
    // cannot leave the previous choice valid for OK.
    FiderChosen = false;
    TTreeNode* node = TreeView1->Selected();
    const RecDataFider* record = node ? node->Data<RecDataFider>() : nullptr;
    if (record == nullptr)
        return;
    TreeView1->BeginUpdate();
    if (Tag == 4 || Tag == 5) {
        PFider->SelectedFiderId = record->idFiderTable;
        TTable* fiders = ApplicationData->ElFiderTable;
        fiders->OpenIfClosed();
        // FindKey searches the current index, so the table must be ordered by id first.
        fiders->SetIndexFieldNames(QStringLiteral("id"));
        if (fiders->FindKey({record->idFiderTable})) {
            FiderChosen = true;
            ChosenFiderId = fiders->FieldByName(QStringLiteral("id"))->AsInteger();
            ChosenFiderName = fiders->FieldByName(QStringLiteral("Name"))->AsString();
            cxEquipment->ClearRows();
            PFider->FillFiderGrid(cxEquipment, node->Text(), 0, node->Index());
        }
    }
    TreeView1->EndUpdate();
}

void TEquipment::TreeView1GetImageIndex(TTreeNode* node)
{
    node->ImageIndex = node->HasChildren() ? 1 : 0;
    node->SelectedIndex = node->ImageIndex;
}

void TEquipment::Button1Click()
{
    if (Tag == 4 || Tag == 5) {
        if (!FiderChosen) {
            Dialogs::MessageBox(QStringLiteral("Подключите ввод."), QString(), Dialogs::mbOK, Dialogs::mtNone);
            return;
        }
        try {
            ConnectShieldInput(100, 0);
        } catch (const std::exception& e) {
            // The connection has been taken back whole; the dialog stays for another choice.
            Dialogs::MessageBox(QString::fromUtf8(e.what()), QString(), Dialogs::mbOK, Dialogs::mtError);
            return;
        }
    }
    CloseModal(mrOk);
}

void TEquipment::Button2Click()
{
    // These flags belong to other forms and outlast this dialog, so cancelling here withdraws them
    // as well.
    SpParameterForm->Confirmed = false;
    SpTechnoParameterForm->Confirmed = false;
    CloseModal(mrCancel);
}
