// "Сохранить" of the normative-base window: the grid's rows turned into a
// new record or into the shown record, each store one transaction of the
// normative base checked whole before it is written, then the record's node
// placed in the tree and mirrored into the switchboard chooser, and the
// change marks the catalogue choosers read.
#include "normbase/dbBase.h"

#include "boards/Shields.h"
#include "boards/Switch.h"
#include "data/BoardStructure.h"
#include "data/MainBaseData.h"
#include "normbase/RecData.h"
#include "normbase/GridNumberChecks.h"
#include "equipment/Wire.h"
#include "platform/Database.h"
#include "widgets/Dialogs.h"
#include "platform/Table.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"
#include "model/LineConductors.h"

#include <QPushButton>

namespace {

// Category rows and rows of the structure buttons carry no field.
bool carriesNoField(const QString& caption)
{
    static const QStringList skipped = {
        QStringLiteral("Общие данные"),      QStringLiteral("Технические характеристики"),
        QStringLiteral("Сопротивление жил и конт. соединений"), QStringLiteral("Механические характеристики"),
        QStringLiteral("Габариты"),          QStringLiteral("Структура щита"),
        QStringLiteral("Структура КРУ"),     QStringLiteral("Устройство"),
        QStringLiteral("Свойство")};
    return skipped.contains(caption);
}

bool isCableTable(const QString& table)
{
    return table == QStringLiteral("ElWire") || table == QStringLiteral("PWire");
}

// The reference table and column a link field's display text names.
struct Lookup {
    TTable* table = nullptr;
    QString column;
};

bool lookupOf(const QString& field, const QString& tableName, Lookup& lookup)
{
    if (field == QStringLiteral("Climate") && tableName != QStringLiteral("ClimateTable"))
        lookup = {MainData->ClimateTable, QStringLiteral("Climate")};
    else if (field == QStringLiteral("SafeDegree"))
        lookup = {MainData->SafeDegreeTable, QStringLiteral("Degree")};
    else if (field == QStringLiteral("CurScale"))
        lookup = {MainData->CurrentScaleTable, QStringLiteral("Scale")};
    else if (field == QStringLiteral("MultiplicityScale"))
        lookup = {MainData->CurrentScaleUzoTable, QStringLiteral("Scale")};
    else if (field == QStringLiteral("isolationMaterialId"))
        lookup = {MainData->ElWireIsolationMaterialTable, QStringLiteral("Name")};
    else if (field == QStringLiteral("wireMark"))
        lookup = {MainData->ElWireMarkTable, QStringLiteral("markName")};
    else
        return false;
    return true;
}

void setFlags(TTable* table, std::initializer_list<const char*> fields, bool value)
{
    for (const char* name : fields)
        if (TField* f = table->FindField(QString::fromLatin1(name)))
            f->SetAsBoolean(value);
}

// Fields a new record starts with before its rows are written.
void writeNewRecordDefaults(TTable* table, const QString& tableName)
{
    if (tableName == QStringLiteral("ElInputAprBoard"))
        setFlags(table, {"IsRecator1", "IsRecator2", "_isOutput1", "_isOutput2", "_isOutput3", "_isOutput4"}, false);
    if (tableName == QStringLiteral("EKpy")) {
        setFlags(table, {"isSection"}, false);
        setFlags(table, {"isError"}, true);
    }
    // A new switchboard is faulty until its structure editor checks it.
    if (BoardStructure::BoardTables().contains(tableName))
        setFlags(table, {"isError", "isErrorInFider"}, true);
    if (tableName == QStringLiteral("TWallPlug"))
        setFlags(table, {"HasEarth"}, false);
}

void refuseWithMessage(const QString& text)
{
    Dialogs::MessageBox(text, QString(), Dialogs::mbOK, Dialogs::mtNone);
}

// The cores a cable record of Table1 has in all, as its tree groups count them.
int coreCountOf(TTable* table, const QString& tableName)
{
    return LineNeeds::RecordCores(tableName, table).All();
}

bool nodeInTree(TTreeView* tree, TTreeNode* node)
{
    for (TTreeNode* n = node ? tree->GetFirstNode() : nullptr; n; n = n->GetNext())
        if (n == node)
            return true;
    return false;
}

bool isSectionOf(TTreeNode* node, const QString& tableName)
{
    return !node->HasData() && TFormBase::CaptionToTableName(node->Text()) == tableName;
}

// The table's section node: backwards in tree order from the start node
// (itself included); from the end of the tree when the start is gone.
TTreeNode* sectionNodeOf(TTreeView* tree, TTreeNode* start, const QString& tableName)
{
    if (!nodeInTree(tree, start)) {
        start = tree->GetFirstNode();
        while (start && start->GetNext())
            start = start->GetNext();
    }
    for (TTreeNode* n = start; n; n = n->GetPrev())
        if (isSectionOf(n, tableName))
            return n;
    return nullptr;
}

TTreeNode* groupChild(TTreeNode* parent, const QString& text)
{
    for (int i = 0; i < parent->Count(); ++i)
        if (TTreeNode* child = parent->Item(i); !child->HasData() && child->Text() == text)
            return child;
    return nullptr;
}

TTreeNode* groupChildOrNew(TTreeView* tree, TTreeNode* parent, const QString& text)
{
    TTreeNode* group = groupChild(parent, text);
    return group ? group : tree->AddChild(parent, text);
}

// The group nodes a stored record of Table1 hangs under in its section, as
// AddSavedRecordNode places it: its series, or its mark and core count.
QStringList groupsOfRecord(TBaseData& data, TTable* table, const QString& tableName)
{
    if (TField* series = table->FindField(QStringLiteral("Series")); series && series->FieldName() == QLatin1String("Series"))
        return {series->AsString()};
    if (table->FindField(QStringLiteral("wireMark"))) {
        const int markId = table->FieldByName(QStringLiteral("wireMark"))->AsInteger();
        return {data.GetFieldById(MainData->ElWireMarkTable, QStringLiteral("markName"), markId),
                TFormBase::CoreCountCaption(coreCountOf(table, tableName))};
    }
    return {};
}

// The group nodes between the node and its section.
QStringList groupsOfNode(TTreeNode* node, const QString& tableName)
{
    QStringList groups;
    for (TTreeNode* n = node->Parent(); n && !isSectionOf(n, tableName); n = n->Parent())
        groups.prepend(n->Text());
    return groups;
}

}  // namespace

bool TFormBase::SaveNewRecord()
{
    return StoreGridRecord(true);
}

bool TFormBase::SaveEditedRecord()
{
    return StoreGridRecord(false);
}

bool TFormBase::StoreGridRecord(bool newRecord)
{
    const QString tableName = StoreTableName;
    TTable* table = MainData->Table1;
    auto refused = [&] {
        if (table->State() == TDataSetState::dsInsert || table->State() == TDataSetState::dsEdit)
            table->Cancel();
        Button1->setEnabled(true);
        return false;
    };
    // The table comes from the base's own list, never from a text alone.
    if (!TableExists(tableName) || !OpenTableIndexed(table, tableName, 0, -1))
        return refused();
    try {
        TTransaction transaction(MainData->Database1);
        int id = StoreRecordId;
        if (newRecord) {
            table->Last();
            id = table->IsEmpty() ? 1 : table->Fields(0)->AsInteger() + 1;
            table->Append();
            table->Fields(0)->SetAsInteger(id);
            writeNewRecordDefaults(table, tableName);
        } else {
            if (!table->FindKey({id}))
                return true;  // the record went meanwhile: nothing to write
            table->Edit();
        }
        if (!WriteGridRows(tableName, newRecord))
            return refused();
        if (isCableTable(tableName)) {
            const int cores = coreCountOf(table, tableName);
            if (cores < 1 || cores > 5) {
                refuseWithMessage(QStringLiteral("Кабель с числом жил %1 сохранить нельзя: всего жил должно быть "
                                                 "от 1 до 5.")
                                      .arg(cores));
                return refused();
            }
        }
        table->Post();
        // Every switchgear panel that names a renamed switchboard shows the new name.
        if (!newRecord && BoardStructure::BoardTables().contains(tableName) && WireForm && table->FindKey({id}))
            WireForm->RenameCatalogueItem(nullptr, id, table->FieldByName(QStringLiteral("Name"))->AsString(),
                                          tableName);
        transaction.Commit();
        StoreRecordId = id;
        table->FindKey({id});
    } catch (const Exception& e) {
        Dialogs::MessageBox(e.Message(), QStringLiteral("Ошибка"), Dialogs::mbOK, Dialogs::mtError);
        return refused();
    }
    if (newRecord)
        isNewRecord = false;
    RecordTyped = false;
    Button1->setEnabled(false);
    return true;
}

bool TFormBase::WriteGridRows(const QString& tableName, bool newRecord)
{
    TTable* table = MainData->Table1;
    int choice = -1;  // the release choice of this store
    for (int i = 0; i < cxVerticalG->RowCount(); ++i) {
        TcxCustomRow* r = cxVerticalG->RowAt(i);
        if (r->IsCategory() || carriesNoField(r->Caption()))
            continue;
        const QString caption = r->Caption();
        const QString field = CaptionToFieldName(table, caption);
        TField* target = field.isEmpty() ? nullptr : table->FindField(field);
        if (!target || target->FieldName() != field)
            continue;  // a row of no field of this table stores nothing
        // A number the record cannot be used without is asked for, named as
        // the grid names a refused cell; any other empty number is stored empty.
        if (const QString missing = GridNumberChecks::MissingValue(static_cast<TcxEditorRow*>(r)); !missing.isEmpty()) {
            Dialogs::MessageBox(missing, QString(), Dialogs::mbOK, Dialogs::mtError);
            return false;
        }
        QString text = static_cast<TcxEditorRow*>(r)->Value();
        if (!StoredText(tableName, field, caption, newRecord, choice, text))
            return false;
        if (!SetFieldFromText(field, text))
            return false;
    }
    return true;
}

bool TFormBase::StoredText(const QString& tableName, const QString& field, const QString& caption, bool newRecord,
                           int& choice, QString& text)
{
    const QString yes = QStringLiteral("Да");
    if (field == QStringLiteral("Name")) {
        if (newRecord && text.isEmpty())
            text = QStringLiteral("Не задано");
    } else if (field == QStringLiteral("Scale") && tableName == QStringLiteral("CurrentScale")) {
        int count = 0;
        QList<double> values;
        if (!ParseSlashList(text, count, values))
            return false;
    } else if (field == QStringLiteral("HasABP")) {
        text = text == yes ? QStringLiteral("1") : QStringLiteral("0");
    } else if (field == QStringLiteral("WireArmor")) {
        text = text == yes                                   ? QStringLiteral("1")
               : newRecord && text != QStringLiteral("Нет") ? QStringLiteral("-1")
                                                             : QStringLiteral("0");
    } else if (field == QStringLiteral("materialId")) {
        text = text == QStringLiteral("Медь")                     ? QStringLiteral("1")
               : !newRecord || text == QStringLiteral("Алюминий") ? QStringLiteral("2")
                                                                   : QStringLiteral("-1");
    } else if (field == QStringLiteral("ChoiceType")) {
        choice = ChoiceTypeOfCaption(text);
        text = QString::number(choice);
    } else if (field == QStringLiteral("ConnectingScheme")) {
        if (text == QStringLiteral("Треугольник/Y-o"))
            text = QStringLiteral("0");
        else if (text == QStringLiteral("Y/Y-o"))
            text = QStringLiteral("1");
    } else {
        int id = -1;
        Lookup lookup;
        if (field == QStringLiteral("CurrentReleaseScale")) {
            if (!text.isEmpty())
                id = ReleaseScaleIdByValue(text, choice);
        } else if (lookupOf(field, tableName, lookup)) {
            if (!text.isEmpty()) {
                id = FindIdByField(lookup.table, lookup.column, text);
                lookup.table->SetIndexFieldNames(QStringLiteral("id"));
            }
        } else {
            return true;  // no conversion
        }
        // An empty link is "not given"; a text that names no record is refused.
        if (id < 0 && !text.isEmpty()) {
            refuseWithMessage(QStringLiteral("В строке \"%1\" значение \"%2\" не найдено в нормативной базе.")
                                  .arg(caption, text));
            return false;
        }
        text = QString::number(id);
    }
    return true;
}

TTreeNode* TFormBase::AddSavedRecordNode(TTreeNode* start, TTreeView* tree, const QString& tableName)
{
    TTable* table = MainData->Table1;
    TTreeNode* section = sectionNodeOf(tree, start, tableName);
    if (!section)
        return nullptr;
    const int id = table->Fields(0)->AsInteger();
    const QString name = table->Fields(1)->AsString();
    TTreeNode* node = nullptr;
    if (TField* series = table->FindField(QStringLiteral("Series")); series && series->FieldName() == QLatin1String("Series")) {
        const QString text = series->AsString();
        node = TSwitchForm::AddItemNode(tree, TSwitchForm::NewItemNodeData(id, tableName, name, text), text, name,
                                        tableName);
        // A series group of the same text in a later section is not this record's place.
        if (node && node->Parent()->Parent() != section) {
            node->Delete();
            node = nullptr;
        }
        if (!node) {
            node = tree->AddChild(groupChildOrNew(tree, section, text), name);
            node->SetData(TSwitchForm::NewItemNodeData(id, tableName, name, text));
        }
    } else if (table->FindField(QStringLiteral("wireMark"))) {
        const int markId = table->FieldByName(QStringLiteral("wireMark"))->AsInteger();
        const QString mark = GetFieldById(MainData->ElWireMarkTable, QStringLiteral("markName"), markId);
        const QString cores = CoreCountCaption(coreCountOf(table, tableName));
        if (cores.isEmpty())
            return nullptr;
        // The groups of this section only: another table's mark of the same name is not this record's place.
        TTreeNode* coreGroup = groupChildOrNew(tree, groupChildOrNew(tree, section, mark), cores);
        node = tree->AddChild(coreGroup, name);
        auto* data = node->SetData(std::make_unique<RecData>());
        data->Id = id;
        data->TableName = tableName;
        data->Name = name;
        data->CableGrouped = true;
        data->Mark = mark;
        data->Cores = cores;
    } else {
        node = tree->AddChild(section, name);
        auto* data = node->SetData(std::make_unique<RecData>());
        data->Id = id;
        data->TableName = tableName;
        data->Name = name;
    }
    isNewRecord = false;
    EditMode = false;
    node->Select();
    return node;
}

void TFormBase::ShowStoredRecord()
{
    cxVerticalG->ClearRows();
    TTable* table = MainData->Table1;
    if (OpenTableIndexed(table, StoreTableName, 0, -1) && table->FindKey({StoreRecordId}))
        ShowRecordInGrid(NormativeTables(), StoreRecordId, cxVerticalG);
    CurrentTableName = StoreTableName;
    CurrentId = StoreRecordId;
}

void TFormBase::Button1Click()
{
    Button1->setEnabled(false);
    // The cable chooser shows its record again from the base when next opened.
    if (WireForm && WireForm->cxVerticalGrid1)
        WireForm->cxVerticalGrid1->ClearRows();
    BaseChanged = true;
    const QString tableName = StoreTableName;
    static const QStringList wireTables = {QStringLiteral("ElWire"), QStringLiteral("PWire"), QStringLiteral("EBus"),
                                           QStringLiteral("EBusWire")};
    if (wireTables.contains(tableName))
        WiresChanged = true;
    if (isNewRecord) {
        if (!SaveNewRecord())
            return;
        if (TTreeNode* node = AddSavedRecordNode(LastSelectedNode, TreeView1, tableName); node && ShieldsForm) {
            const RecData* d = node->Data<RecData>();
            ShieldsForm->AddBaseItemNode(ShieldsForm->TreeView1, TreeView1, d->Id, d->TableName, d->Name, d->Series,
                                         d->Mark, d->Cores, d->SeriesGrouped, d->CableGrouped);
        }
        TreeView1->setFocus();
        return;
    }
    if (!EditMode)
        return;
    if (!SaveEditedRecord())
        return;
    TTreeNode* selected = TreeView1->Selected();
    TTable* table = MainData->Table1;
    const bool found = OpenTableIndexed(table, tableName, 0, -1) && table->FindKey({StoreRecordId});
    EditMode = false;
    // The node moves only when a value that places it (series, mark, core
    // count) changed: a record stored as it was keeps its place in its list.
    if (found && selected && selected->Data<RecData>()
        && groupsOfNode(selected, tableName) != groupsOfRecord(*this, table, tableName)) {
        TTreeNode* section = sectionNodeOf(TreeView1, selected, tableName);
        TreeChangeLocked = true;
        RemoveSelectedRecordNode(TreeView1);
        TreeChangeLocked = false;
        // The removal's selection change may have moved the shared table.
        table->FindKey({StoreRecordId});
        if (!AddSavedRecordNode(section, TreeView1, tableName))
            ShowStoredRecord();
    } else {
        if (found && selected && selected->Data<RecData>()) {
            selected->SetText(table->Fields(1)->AsString());
            selected->Data<RecData>()->Name = selected->Text();
        }
        ShowStoredRecord();
    }
    TreeView1->setFocus();
}
