#include "boards/Switch.h"

#include "data/RecData.h"
#include "data/dbBase.h"
#include "platform/TreeView.h"
#include "platform/VerticalGrid.h"

#include <QHash>

TSwitchForm* SwitchForm = nullptr;

TSwitchForm::TSwitchForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("SwitchForm"));
    SetCaption(QStringLiteral("Аппаратура управления"));
    TreeViewSwitch = new TTreeView(this, QStringLiteral("TreeViewSwitch"));
    cxVerticalGridSwitch = new TcxVerticalGrid(this, QStringLiteral("cxVerticalGridSwitch"));
    LayOutTreeAndGrid(this, TreeViewSwitch, cxVerticalGridSwitch);
    cxVerticalGridSwitch->OnEdited = [this](TcxEditorRow* row) { cxVerticalGridSwitchEdited(row); };
}

void TSwitchForm::cxVerticalGridSwitchEdited(TcxEditorRow* row)
{
    if (!EditPending)
        return;
    EditPending = false;
    if (row && row->Caption() == QStringLiteral("Выбор тока эл. магнитного расцепителя") &&
        FormBase->SelectedRecordTable(TreeViewSwitch) == QStringLiteral("ElAutomat"))
        FormBase->RebuildReleaseScaleRow(cxVerticalGridSwitch, row, FormBase->ChoiceTypeOfCaption(row->Value()));
}

QString TSwitchForm::CategoryCaption(const QString& tableName)
{
    static const QHash<QString, QString> captions = {
        {QStringLiteral("ElAutomat"), QStringLiteral("Автоматические выключатели")},
        {QStringLiteral("ElUzo"), QStringLiteral("УЗО")},
        {QStringLiteral("ElKnifeSwitch"), QStringLiteral("Рубильники")},
        {QStringLiteral("ElFuze"), QStringLiteral("Предохранители")},
        {QStringLiteral("ElDbEngine"), QStringLiteral("Асинхронные двигатели")},
        {QStringLiteral("MdbLighting"), QStringLiteral("Светильники")},
        {QStringLiteral("TWallPlug"), QStringLiteral("Розетки")},
        {QStringLiteral("ElBlockBoard"), QStringLiteral("Блок")},
        {QStringLiteral("ElBox"), QStringLiteral("Ящик")},
        {QStringLiteral("ElCasing"), QStringLiteral("Щит с DIN рейкой")},
        {QStringLiteral("ElDistPanel"), QStringLiteral("Панедь")},
        {QStringLiteral("ElInputAprBoard"), QStringLiteral("Шкаф ввода типа ШО/ШД")},
        {QStringLiteral("ElInputBusBoard"), QStringLiteral("Шкаф ввода типа Щина")},
        {QStringLiteral("ElStandartDistrBoard"), QStringLiteral("Стандартные шкафы")},
        {QStringLiteral("ElTransformer"), QStringLiteral("Трансформаторы")},
        {QStringLiteral("EBusWire"), QStringLiteral("Комплектные шинопроводы")},
    };
    return captions.value(tableName, tableName);
}

std::unique_ptr<RecData> TSwitchForm::NewItemNodeData(int id, const QString& tableName, const QString& itemText,
                                                      const QString& series)
{
    auto record = std::make_unique<RecData>();
    record->Id = id;
    record->TableName = tableName;
    record->Name = itemText;
    record->SeriesGrouped = true;
    record->CableGrouped = false;
    record->Series = series;
    return record;
}

namespace {
// The first group node (one without a record) of that text from `from` on, in tree order.
TTreeNode* FindGroupNode(TTreeNode* from, const QString& text)
{
    for (TTreeNode* node = from; node; node = node->GetNext())
        if (!node->HasData() && node->Text() == text)
            return node;
    return nullptr;
}
} // namespace

TTreeNode* TSwitchForm::AddItemNode(TTreeView* tree, std::unique_ptr<RecData> record, const QString& series,
                                    const QString& itemText, const QString& tableName)
{
    TTreeNode* category = FindGroupNode(tree->GetFirstNode(), CategoryCaption(tableName));
    if (!category)
        return nullptr;
    TTreeNode* seriesNode = FindGroupNode(category, series);
    if (!seriesNode)
        seriesNode = tree->AddChild(category, series);
    TTreeNode* item = tree->AddChild(seriesNode, itemText);
    item->SetData(std::move(record));
    return item;
}

void TSwitchForm::DeleteItemNode(TTreeNode* item, const QString& series)
{
    TTreeNode* seriesNode = nullptr;
    for (TTreeNode* node = item->GetPrev(); node; node = node->GetPrev())
        if (node->Text() == series) {
            seriesNode = node;
            break;
        }
    item->Delete();
    if (seriesNode && !seriesNode->HasChildren())
        seriesNode->Delete();
}

void TSwitchForm::ApplyDeviceToFider(int, int, const QString&, const QString&, int) {}
