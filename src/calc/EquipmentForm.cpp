#include "calc/EquipmentForm.h"

#include "calc/RtmList.h"
#include "calc/SpList.h"
#include "platform/TreeView.h"
#include "platform/VerticalGrid.h"

#include <QFrame>
#include <QPushButton>
#include <QResizeEvent>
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
    FormCreate();
}

TEquipment::~TEquipment() { FormDestroy(); }

void TEquipment::FormDestroy()
{
    RtmResults.reset();
    SpResults.reset();
    F20290Cells.clear();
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
    const int side = width() / 2 - Button1->height() / 3;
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
}
