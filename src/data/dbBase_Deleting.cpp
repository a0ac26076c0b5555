// Deleting a record of the normative base: the rows that belong to it, its
// node in FormBase's tree and in the catalogue windows' trees, and the group
// nodes the removal leaves empty.
#include "data/dbBase.h"

#include "boards/Fider.h"
#include "data/BoardStructure.h"
#include "data/MainBaseData.h"
#include "data/RecData.h"
#include "equipment/Complex.h"
#include "equipment/Engine.h"
#include "equipment/Heater.h"
#include "equipment/Lighting.h"
#include "equipment/Wire.h"
#include "platform/Database.h"
#include "platform/Dialogs.h"
#include "platform/Table.h"
#include "platform/TreeView.h"
#include "platform/VerticalGrid.h"

namespace {
// Tables whose records own rows in ElFiderTable; deleting a record of one of them deletes its
// feeder rows too.
const QStringList kBoardTables = {QStringLiteral("ElBox"),         QStringLiteral("ElBlockBoard"),
                                  QStringLiteral("ElDistPanel"),   QStringLiteral("ElCasing"),
                                  QStringLiteral("ElStandartDistrBoard"), QStringLiteral("ElInputAprBoard"),
                                  QStringLiteral("ElInputBusBoard")};

// The group a record node hangs under: the nearest node before it in
// display order that has children (null when none does).
TTreeNode* groupNodeOf(TTreeNode* node)
{
    // Record nodes before this one have no children and are passed over. With leaves a, b and c
    // under group G, the walk from c goes b, a, G and stops at G.
    for (TTreeNode* n = node ? node->GetPrev() : nullptr; n; n = n->GetPrev())
        if (n->HasChildren())
            return n;
    return nullptr;
}

// Deletes the record node and the group nodes it leaves empty.
void deleteAndPrune(TTreeNode* node, bool seriesGrouped, bool cableGrouped, const QString& markName)
{
    // Both neighbours are looked up before the node is deleted, because the walk starts from it.
    TTreeNode* group = groupNodeOf(node);
    TTreeNode* beforeGroup = (group && cableGrouped && !seriesGrouped) ? group->GetPrev() : nullptr;
    node->Delete();
    if (!group)
        return;
    // Series grouping has one level to prune, so the work ends here even if the table also has a
    // wire mark.
    if (seriesGrouped) {
        if (!group->HasChildren())
            group->Delete();
        return;
    }
    if (!cableGrouped)
        return;
    // Cable records can leave two empty levels. When the last record of a group goes, the group
    // goes, and then the node that stood before it, provided that it carries the mark's name and
    // has no children left. The two checks spare a neighbouring record and a mark that still has
    // other groups.
    if (!group->HasChildren()) {
        group->Delete();
        if (beforeGroup && beforeGroup->Text() == markName && !beforeGroup->HasChildren())
            beforeGroup->Delete();
    }
}

// Every row of the table whose field holds the value, in one pass.
void deleteRowsWhere(TTable* table, const QString& field, int value)
{
    // FindKey searches the current index, so the table is indexed on the field first and stays so
    // afterwards. Each pass looks the value up afresh, since the row just found is gone, and the
    // loop ends when no row matches.
    table->OpenIfClosed();
    table->SetIndexFieldNames(field);
    while (table->FindKey({value}))
        table->Delete();
}

bool yes(const QStringList& lines)
{
    // Any answer other than Yes, such as closing the box, counts as a refusal.
    return Dialogs::MessageBox(lines.join(QLatin1Char('\n')), QString(), Dialogs::mbYesNo) == mrYes;
}

// The key values match the index fields by position: {id, tableName} goes with
// "idShield;TableNameShield". The table keeps this index after the call.
bool usedBy(TTable* table, const QString& indexFields, const QVariantList& key)
{
    table->OpenIfClosed();
    table->SetIndexFieldNames(indexFields);
    return table->FindKey(key);
}
}  // namespace

// Deletes the record given by id and tableName, then the tree's selected node, so the caller must
// have that record's node selected. Without a selected node that carries data, or without the
// record, it returns before deleting anything.
void TFormBase::DeleteBaseRecord(TTreeView* tree, int id, const QString& tableName, bool keepGrid)
{
    TTreeNode* selected = tree ? tree->Selected() : nullptr;
    RecData* selectedData = selected ? selected->Data<RecData>() : nullptr;
    if (!selectedData)
        return;
    const int rememberedWireMark = CurrentWireMark;
    TTable* table = MainData->Table1;
    // Position 0 with -1 indexes the table on its first field alone, and the id is looked up
    // there.
    if (!OpenTableIndexed(table, tableName, 0, -1) || !table->FindKey({id}))
        return;

    QString markName;
    const bool cable = tableName == QStringLiteral("ElWire") || tableName == QStringLiteral("PWire");
    // The mark's name is fetched while the record still exists; pruning the tree needs it after
    // the record is gone.
    if (cable && table->FindField(QStringLiteral("wireMark"))) {
        CurrentWireMark = table->FieldByName(QStringLiteral("wireMark"))->AsInteger();
        TTable* marks = MainData->ElWireMarkTable;
        marks->OpenIfClosed();
        marks->SetIndexFieldNames(QStringLiteral("id"));
        if (marks->FindKey({CurrentWireMark}))
            markName = marks->FieldByName(QStringLiteral("markName"))->AsString();
    }
    // The table's own columns tell how its nodes are grouped: a Series field means series groups,
    // a wireMark field means groups under a mark.
    const bool seriesGrouped = table->FindField(QStringLiteral("Series")) != nullptr;
    const bool cableGrouped = table->FindField(QStringLiteral("wireMark")) != nullptr;

    {
        // The record and every row that belongs to it go together or not at all.
        TTransaction transaction(MainData->Database1);
        const QString current = table->TableName();
        if (kBoardTables.contains(current)) {
            // Every feeder row of the board, at whatever position: a board
            // given the freed id later must not inherit them.
            deleteRowsWhere(MainData->ElFiderTable, BoardStructure::ParentField(current, false), id);
        } else if (current == QStringLiteral("EKpy")) {
            deleteRowsWhere(MainData->EShieldsTable, QStringLiteral("Parent_Kpy"), selectedData->Id);
        }
        // Finds the record again right before deleting it. If it is gone, leaving here skips the
        // commit, so the dependent rows removed above are not given up on their own.
        if (!table->FindKey({id}))
            return;
        table->Delete();
        transaction.Commit();
    }

    // The tree is touched only after the commit, so a missing record or an exception in the block
    // leaves the node in place.
    TreeChangeLocked = true;
    deleteAndPrune(selected, seriesGrouped, cableGrouped, markName);
    // The mark lookup above replaced CurrentWireMark with the deleted record's mark; a grid that
    // stays gets its own mark back.
    if (keepGrid)
        CurrentWireMark = rememberedWireMark;
    else
        cxVerticalG->ClearRows();
    TreeChangeLocked = false;
}

void TFormBase::RemoveRecordNode(TTreeView* tree, int id, const QString& tableName)
{
    if (!tree || tree->Count() == 0)
        return;
    for (TTreeNode* n = tree->GetFirstNode(); n; n = n->GetNext()) {
        const RecData* data = n->Data<RecData>();
        if (data && data->Id == id && data->TableName == tableName) {
            // The grouping comes from the node's data, because N1Click calls this after the record
            // has left the table. The walk stops at once, as it cannot go on from a deleted node.
            deleteAndPrune(n, data->SeriesGrouped, data->CableGrouped, data->Mark);
            return;
        }
    }
}

// Changes the tree only; no table is read or written.
void TFormBase::RemoveSelectedRecordNode(TTreeView* tree)
{
    TTreeNode* node = tree ? tree->Selected() : nullptr;
    const RecData* data = node ? node->Data<RecData>() : nullptr;
    if (!data)
        return;
    deleteAndPrune(node, data->SeriesGrouped, data->CableGrouped, data->Mark);
}

// Asks only when the record is in use; otherwise it gives true without a question. For id 7 of
// ElUzo it looks for 7 in the Uzo field of ElFiderTable.
bool TFormBase::ConfirmDeletingUsedRecord(int id, const QString& tableName)
{
    static const QStringList kpyBoards = {QStringLiteral("ElBox"), QStringLiteral("ElCasing"),
                                          QStringLiteral("ElDistPanel"), QStringLiteral("ElInputAprBoard"),
                                          QStringLiteral("ElInputBusBoard"),
                                          QStringLiteral("ElStandartDistrBoard")};
    static const QList<QPair<QString, QString>> devices = {
        {QStringLiteral("ElAutomat"), QStringLiteral("SafeAutomat")},
        {QStringLiteral("ElFuze"), QStringLiteral("SafeFuse")},
        {QStringLiteral("ElKnifeSwitch"), QStringLiteral("KnifeSwitch")},
        {QStringLiteral("ElStarter"), QStringLiteral("Starter")},
        {QStringLiteral("ElUzo"), QStringLiteral("Uzo")}};
    // The table name is part of the key because boards of different tables can share an id.
    if (kpyBoards.contains(tableName)
        && usedBy(MainData->EShieldsTable, QStringLiteral("idShield;TableNameShield"), {id, tableName}))
        return yes({QStringLiteral("Данное РУ используется в комплектном распределительном устройстве."),
                    QStringLiteral("При удалении изменится структура КРУ."),
                    QStringLiteral("Продолжить удаление?")});
    for (const auto& [table, field] : devices)
        if (table == tableName && usedBy(MainData->ElFiderTable, field, {id}))
            return yes({QStringLiteral("Данное защитное оборудование используется в распределительном устройстве."),
                        QStringLiteral("При удалении изменится структура РУ."),
                        QStringLiteral("Продолжить удаление?")});
    return true;
}

void TFormBase::N1Click()
{
    TTreeNode* node = TreeView1->Selected();
    const RecData* data = node ? node->Data<RecData>() : nullptr;
    if (!data)
        return;
    if (Dialogs::MessageBox(QStringLiteral("Удалить записи?"), QString(), Dialogs::mbYesNo) != mrYes)
        return;
    // Copied because the node is deleted below, while the catalogue windows still need both
    // values.
    const int id = data->Id;
    const QString tableName = data->TableName;
    if (!ConfirmDeletingUsedRecord(id, tableName))
        return;
    // DeleteBaseRecord acts on the selected node, so this one is selected again after the
    // questions.
    node->Select();
    DeleteBaseRecord(TreeView1, id, tableName, EditMode);
    // Each catalogue window's tree holds records of its own table only: a
    // node of another table that shares the id stays.
    if (LightingForm && tableName == QStringLiteral("MdbLighting"))
        RemoveRecordNode(LightingForm->TreeView1, id, tableName);
    if (EngineForm && tableName == QStringLiteral("ElDbEngine"))
        RemoveRecordNode(EngineForm->TreeView1, id, tableName);
    if (ComplexForm && tableName == QStringLiteral("MdbComplex"))
        RemoveRecordNode(ComplexForm->TreeView1, id, tableName);
    if (HeaterForm && tableName == QStringLiteral("ElHeater"))
        RemoveRecordNode(HeaterForm->TreeView1, id, tableName);
    // These four tables share one catalogue window, so the node is matched there by table as well
    // as id.
    static const QStringList wires = {QStringLiteral("ElWire"), QStringLiteral("PWire"), QStringLiteral("EBus"),
                                      QStringLiteral("EBusWire")};
    if (WireForm && wires.contains(tableName))
        RemoveRecordNode(WireForm->TreeView1, id, tableName);
    cxVerticalG->ClearRows();
}
