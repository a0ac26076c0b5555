#include "boards/Shields.h"
#include "widgets/TreeImages.h"

#include "normbase/dbBase.h"
#include "normbase/GridNumberChecks.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"

#include <QPushButton>
#include <QToolBar>

TShieldsForm* ShieldsForm = nullptr;

TShieldsForm::TShieldsForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("ShieldsForm"));
    SetCaption(QStringLiteral("База данных ( щиты)"));
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setMinimumSize(250, 250);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    ToolBar1 = new QToolBar(Panel1);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    TreeView1 = new TTreeView(Panel1, QStringLiteral("TreeView1"));
    TreeView1->Images = TreeImage::List();
    cxVerticalGrid1 = new TcxVerticalGrid(Panel1, QStringLiteral("cxVerticalGrid1"));
    cxVerticalGrid1->NumberOf = &GridNumberChecks::NumberOf;
    cxVerticalGrid1->SetHeaderWidth(141);
    Button1 = new QPushButton(QStringLiteral("OK"), Panel1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setFixedSize(75, 25);
    CancelButton = new QPushButton(QStringLiteral("Отмена"), Panel1);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setFixedSize(75, 25);
    SetCancelButton(CancelButton);

    TreeView1->OnChange = [this](TTreeNode* node) { TreeView1Change(node); };
    TreeView1->OnGetImageIndex = [this](TTreeNode* node) { TreeView1GetImageIndex(node); };
    TreeView1->OnGetSelectedIndex = [this](TTreeNode* node) { TreeView1GetSelectedIndex(node); };
    cxVerticalGrid1->OnEditing = [this](TcxEditorRow* row, bool& allow) { cxVerticalGrid1Editing(row, allow); };
    cxVerticalGrid1->OnEdited = [this](TcxEditorRow* row) { cxVerticalGrid1Edited(row); };
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { close(); });
    FormCreate();
}
