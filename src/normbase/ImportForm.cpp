#include "normbase/ImportForm.h"
#include "widgets/TreeImages.h"

#include "boards/Shields.h"
#include "data/MainBaseData.h"
#include "normbase/RecData.h"
#include "normbase/dbBase.h"
#include "normbase/BaseExport.h"
#include "normbase/ImportBases.h"
#include "platform/Database.h"
#include "widgets/Dialogs.h"
#include "platform/Table.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"

#include <QFrame>
#include <QPushButton>
#include <QResizeEvent>
#include <QToolBar>

#include <algorithm>

TImportBaseForm* ImportBaseForm = nullptr;

TImportBaseForm::TImportBaseForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("ImportBaseForm"));
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    ToolBar1 = new QToolBar(Panel1);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    TreeView1 = new TTreeView(Panel1, QStringLiteral("TreeView1"));
    TreeView1->setIndentation(19);
    TreeView1->Images = TreeImage::List();
    cxVerticalGrid1 = new TcxVerticalGrid(Panel1, QStringLiteral("cxVerticalGrid1"));
    cxVerticalGrid1->SetHeaderWidth(139);
    Button1 = new QPushButton(QStringLiteral("Экспорт"), Panel1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("Закрыть"), Panel1);
    Button2->setObjectName(QStringLiteral("Button2"));
    for (QPushButton* b : {Button1, Button2})
        b->resize(75, 25);
    TreeView1->OnChange = [this](TTreeNode* node) { TreeView1Change(node); };
    TreeView1->OnGetImageIndex = [this](TTreeNode* node) { TreeView1GetImageIndex(node); };
    TreeView1->OnGetSelectedIndex = [this](TTreeNode* node) { TreeView1GetSelectedIndex(node); };
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    FormCreate();
}

void TImportBaseForm::FormCreate()
{
    SocketsChanged = false;
    LightingChanged = false;
    TransformersChanged = false;
    WiresChanged = false;
    ExportRunning = false;
    resize(580, 430);
    FormResize();
}

void TImportBaseForm::resizeEvent(QResizeEvent* event)
{
    TForm::resizeEvent(event);
    FormResize();
}

// Integer arithmetic throughout: tree and grid of one size, the buttons
// about the middle below them.
void TImportBaseForm::FormResize()
{
    Panel1->setGeometry(rect());
    ToolBar1->setGeometry(0, 0, width(), ToolBar1->sizeHint().height());
    const int w = width();
    const int h = Button1->height();
    const int side = std::max(0, width() / 2 - h / 3);
    const int tall = std::max(0, height() - ToolBar1->height() - 4 * h);
    const int top = ToolBar1->height();
    TreeView1->setGeometry(2, top, side, tall);
    cxVerticalGrid1->setGeometry(w / 2 + 2, top, side, tall);
    Button1->move(w / 2 - Button1->width() - 2, tall + 2 * h);
    Button2->move(w / 2 + 2, tall + 2 * h);
    cxVerticalGrid1->SetHeaderWidth(side / 2);
    update();
}

void TImportBaseForm::TreeView1GetImageIndex(TTreeNode* node)
{
    TTreeView::ImageByChildren(node);
}

void TImportBaseForm::TreeView1GetSelectedIndex(TTreeNode* node)
{
    TTreeView::SelectedAsImage(node);
}

bool TImportBaseForm::HasSeriesField(TTable* table)
{
    return table && table->FindField(QStringLiteral("Series")) != nullptr;
}

bool TImportBaseForm::HasWireMarkField(TTable* table)
{
    return table && table->FindField(QStringLiteral("wireMark")) != nullptr;
}

void TImportBaseForm::TreeView1Change(TTreeNode* node)
{
    cxVerticalGrid1->ClearRows();
    const RecData* record = node ? node->Data<RecData>() : nullptr;
    if (!record || !ImportBaseData->Database1->Connected() || !TImportBaseData::IsImportTable(record->TableName))
        return;
    TTable* table = ImportBaseData->Table1;
    if (!FormBase->OpenTableIndexed(table, record->TableName, 0, -1) || !table->FindKey({record->Id}))
        return;
    // Showing a record must not move the normative base's current record.
    const int currentId = FormBase->CurrentId;
    const QString currentTable = FormBase->CurrentTableName;
    TFormBase::RecordGridTables t;
    t.Record = table;
    t.Panels = ImportBaseData->EShieldsTable;
    t.Fiders = ImportBaseData->ElFiderTable;
    t.IsolationMaterial = ImportBaseData->ElWireIsolationMaterialTable;
    t.WireMark = ImportBaseData->ElWireMarkTable;
    t.CurrentScale = ImportBaseData->CurrentScaleTable;
    t.KratnostScale = ImportBaseData->CurrentKratnostScaleKzTable;
    t.ScaleKz = ImportBaseData->CurrentScaleKzTable;
    t.TypeScale = ImportBaseData->CurrentTypeScaleKzTable;
    t.SafeDegree = ImportBaseData->SafeDegreeTable;
    t.Climate = ImportBaseData->ClimateTable;
    t.ScaleUzo = ImportBaseData->CurrentScaleUzoTable;
    cxVerticalGrid1->ClearRows();
    FormBase->ShowRecordInGrid(t, record->Id, cxVerticalGrid1);
    FormBase->CurrentId = currentId;
    FormBase->CurrentTableName = currentTable;
    // Nothing of the foreign base is edited here.
    for (int i = 0; i < cxVerticalGrid1->RowCount(); ++i)
        if (auto* row = dynamic_cast<TcxEditorRow*>(cxVerticalGrid1->RowAt(i))) {
            row->EditProperties()->ReadOnly = true;
            row->EditProperties()->OnChange = nullptr;
        }
}

namespace {

// Clears ExportRunning and ends the tree update whichever way the export ends.
struct ExportScope {
    TTreeView* tree;
    bool locked;
    explicit ExportScope(TTreeView* t) : tree(t), locked(FormBase->TreeChangeLocked)
    {
        TImportBaseForm::ExportRunning = true;
        // The nodes the export adds are selected one after another; none
        // of them is shown until the last.
        FormBase->TreeChangeLocked = true;
        tree->BeginUpdate();
    }
    ~ExportScope()
    {
        tree->EndUpdate();
        FormBase->TreeChangeLocked = locked;
        TImportBaseForm::ExportRunning = false;
    }
};

void AddNode(TTreeView* import, const TExportedNode& n)
{
    ShieldsForm->AddBaseItemNode(FormBase->TreeView1, import, n.Id, n.Table, n.Name, n.Series, n.Mark, n.Cores,
                                 n.SeriesGrouped, n.CableGrouped);
}

// The export is one transaction of the normative base: whatever stops it,
// a full disk at the commit included, leaves the base's file as it was.
void RefuseExport(const RecData* record, const QString& reason)
{
    Dialogs::MessageBox(QStringLiteral("Запись «%1» не скопирована в нормативную базу данных «%2», база осталась "
                                       "прежней. %3")
                            .arg(record->Name, MainData->Database1->ConnectedFile(), reason),
                        QString(), Dialogs::mbOK, Dialogs::mtError);
}

}  // namespace

void TImportBaseForm::Button1Click()
{
    TTreeNode* node = TreeView1->Selected();
    const RecData* record = node ? node->Data<RecData>() : nullptr;
    if (!record)
        return;
    const RecData foreign = *record;
    if (!TImportBaseData::IsImportTable(foreign.TableName) || !ImportBaseData->Database1->Connected()
        || !MainData->Database1->Connected()) {
        RefuseExport(&foreign, QStringLiteral("Таблица записи не входит в базу данных оборудования."));
        return;
    }
    int newId = 0;
    QList<TExportedNode> nodes;
    {
        ExportScope scope(FormBase->TreeView1);
        try {
            TTransaction transaction(MainData->Database1);
            TReadPass reading(ImportBaseData->Database1);
            TBaseExport exporter(ImportBaseData->Database1, MainData->Database1);
            ImportBaseData->Export = &exporter;
            newId = exporter.ExportRecord(foreign.TableName, foreign.Id);
            ImportBaseData->Export = nullptr;
            if (newId == 0) {
                RefuseExport(&foreign, QStringLiteral("Запись не найдена в импортируемой базе данных."));
                return;
            }
            nodes = exporter.Nodes();
            transaction.Commit();
        } catch (const std::exception& e) {
            ImportBaseData->Export = nullptr;
            RefuseExport(&foreign, QString::fromUtf8(e.what()));
            return;
        }
        for (const TExportedNode& n : nodes)
            AddNode(TreeView1, n);
    }
    // The exported record's node last: selected with the selection followed
    // again, so the normative-base window shows the new record.
    TExportedNode own;
    own.Id = newId;
    own.Table = foreign.TableName;
    own.Name = foreign.Name;
    own.Series = foreign.Series;
    own.Mark = foreign.Mark;
    own.Cores = foreign.Cores;
    own.SeriesGrouped = foreign.SeriesGrouped;
    own.CableGrouped = foreign.CableGrouped;
    FormBase->TreeView1->BeginUpdate();
    AddNode(TreeView1, own);
    FormBase->TreeView1->EndUpdate();

    if (foreign.TableName == QLatin1String("ElTransformer"))
        TransformersChanged = true;
    else if (foreign.TableName == QLatin1String("TWallPlug"))
        SocketsChanged = true;
    else if (foreign.TableName == QLatin1String("MdbLighting"))
        LightingChanged = true;
    else if (foreign.TableName == QLatin1String("ElWire"))
        WiresChanged = true;
}

void TImportBaseForm::Button2Click()
{
    CloseModal(mrCancel);
    FormClose();
}

void TImportBaseForm::FormClose()
{
    TreeView1->Clear();
    cxVerticalGrid1->ClearRows();
    ImportBaseData->DisconnectImportBase();
}
