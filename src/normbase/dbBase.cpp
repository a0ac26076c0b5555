#include "normbase/dbBase.h"
#include "data/MainBaseData.h"
#include "widgets/TreeView.h"

TFormBase* FormBase = nullptr;

TFormBase::TFormBase(QWidget* owner) : TForm(owner), TBaseData(this)
{
    setObjectName(QStringLiteral("FormBase"));
    TreeView1 = new TTreeView(this, QStringLiteral("TreeView1"));
    TreeView1->OnGetImageIndex = [this](TTreeNode* node) { TreeView1GetImageIndex(node); };
    TreeView1->OnGetSelectedIndex = [this](TTreeNode* node) { TreeView1GetSelectedIndex(node); };
    TreeView1->OnMouseDown = [this](Qt::MouseButton b, Qt::KeyboardModifiers m, const QPoint& p) {
        TreeView1MouseDown(b, m, p);
    };
    CreateProjectDatasets();
    FormCreate();
    // The base connected at start-up (the data module is created after this
    // window) and every base connected later show their tree here.
    TMainData::OnNormativeBaseConnected = [this](TTable* table) { ShowBaseTree(table); };
}

TFormBase::~TFormBase()
{
    TMainData::OnNormativeBaseConnected = nullptr;
    FormDestroy();
}

void TFormBase::FormCreate()
{
    resize(580, 430);
    CreateRecordGrid();
}

void TFormBase::FormDestroy()
{
    // The table-name list exists only once a normative base was connected.
    if (BaseTableNamesExist) {
        BaseTableNames.clear();
        BaseTableNamesExist = false;
    }
}
