// Deleting a record of the normative base: the questions about its uses in
// switchgear and feeders, the feeder rule, the re-check of every board, the
// rows that belong to it and the links to a deleted parameter record, all in
// one transaction; then its node in FormBase's tree and in the catalogue
// windows' trees, with the group nodes the removal leaves empty.
#include "normbase/dbBase.h"

#include "boards/Fider.h"
#include "boards/ShieldsUnit.h"
#include "data/BoardStructure.h"
#include "data/MainBaseData.h"
#include "normbase/RecData.h"
#include "equipment/Complex.h"
#include "equipment/Engine.h"
#include "equipment/Heater.h"
#include "equipment/Lighting.h"
#include "equipment/Wire.h"
#include "platform/Database.h"
#include "widgets/Dialogs.h"
#include "platform/Table.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {
const QStringList kBoardTables = {QStringLiteral("ElBox"),         QStringLiteral("ElBlockBoard"),
                                  QStringLiteral("ElDistPanel"),   QStringLiteral("ElCasing"),
                                  QStringLiteral("ElStandartDistrBoard"), QStringLiteral("ElInputAprBoard"),
                                  QStringLiteral("ElInputBusBoard")};

// The group a record node hangs under: the nearest node before it in
// display order that has children (null when none does).
TTreeNode* groupNodeOf(TTreeNode* node)
{
    for (TTreeNode* n = node ? node->GetPrev() : nullptr; n; n = n->GetPrev())
        if (n->HasChildren())
            return n;
    return nullptr;
}

// Deletes the record node and the group nodes it leaves empty. The mark
// name is a copy: the caller's usually lives in the node deleted here.
void deleteAndPrune(TTreeNode* node, bool seriesGrouped, bool cableGrouped, QString markName)
{
    TTreeNode* group = groupNodeOf(node);
    TTreeNode* beforeGroup = (group && cableGrouped && !seriesGrouped) ? group->GetPrev() : nullptr;
    node->Delete();
    if (!group)
        return;
    if (seriesGrouped) {
        if (!group->HasChildren())
            group->Delete();
        return;
    }
    if (!cableGrouped)
        return;
    if (!group->HasChildren()) {
        group->Delete();
        if (beforeGroup && beforeGroup->Text() == markName && !beforeGroup->HasChildren())
            beforeGroup->Delete();
    }
}

// Every row of the table whose field holds the value, in one pass.
void deleteRowsWhere(TTable* table, const QString& field, int value)
{
    table->OpenIfClosed();
    table->SetIndexFieldNames(field);
    while (table->FindKey({value}))
        table->Delete();
}

bool yes(const QStringList& lines)
{
    return Dialogs::MessageBox(lines.join(QLatin1Char('\n')), QString(), Dialogs::mbYesNo) == mrYes;
}

// The link column and presence flag of a device in ElFider.
struct DeviceColumns {
    const char* link;
    const char* flag;
};

bool deviceColumns(const QString& deviceTable, DeviceColumns& columns)
{
    static const QHash<QString, DeviceColumns> devices = {
        {QStringLiteral("ElAutomat"), {"SafeAutomat", "IsSafeAutomat"}},
        {QStringLiteral("ElUzo"), {"Uzo", "IsUzo"}},
        {QStringLiteral("ElKnifeSwitch"), {"KnifeSwitch", "IsKnifeSwitch"}},
        {QStringLiteral("ElFuze"), {"SafeFuse", "IsSafeFuse"}},
        {QStringLiteral("ElStarter"), {"Starter", nullptr}}};
    const auto it = devices.constFind(deviceTable);
    if (it == devices.constEnd())
        return false;
    columns = *it;
    return true;
}

bool flagOf(TTable* fiders, const char* flag)
{
    return fiders->FieldByName(QString::fromLatin1(flag))->AsBoolean();
}

// The field of other records that links to a parameter record of the
// table, and the release choice the link belongs to (-1: any).
struct ParameterLink {
    const char* field;
    int choice;
};

bool parameterLinkOf(const QString& tableName, ParameterLink& link)
{
    static const QHash<QString, ParameterLink> links = {
        {QStringLiteral("ClimateTable"), {"Climate", -1}},
        {QStringLiteral("SafeDegree"), {"SafeDegree", -1}},
        {QStringLiteral("CurrentScale"), {"CurScale", -1}},
        {QStringLiteral("CurrentScaleUzo"), {"MultiplicityScale", -1}},
        {QStringLiteral("CurrentKratnostScaleKz"), {"CurrentReleaseScale", 0}},
        {QStringLiteral("CurrentScaleKz"), {"CurrentReleaseScale", 1}},
        {QStringLiteral("CurrentTypeScaleKz"), {"CurrentReleaseScale", 2}},
        {QStringLiteral("ElWireIsolationMaterial"), {"isolationMaterialId", -1}},
        {QStringLiteral("ElWireMark"), {"wireMark", -1}}};
    const auto it = links.constFind(tableName);
    if (it == links.constEnd())
        return false;
    link = *it;
    return true;
}

bool hasField(TTable* table, const QString& name)
{
    TField* field = table->FindField(name);
    return field && field->FieldName() == name;
}
// The feeder rule on a row: whether it keeps its other devices when the
// device of that table goes.
bool feederStaysWithout(const QString& deviceTable, TTable* fiders)
{
    DeviceColumns columns{};
    if (!deviceColumns(deviceTable, columns) || !columns.flag)
        return false;
    if (deviceTable == QStringLiteral("ElAutomat"))
        return flagOf(fiders, "IsKnifeSwitch") || flagOf(fiders, "IsUzo");
    if (deviceTable == QStringLiteral("ElKnifeSwitch"))
        return flagOf(fiders, "IsSafeAutomat") || flagOf(fiders, "IsSafeFuse");
    if (deviceTable == QStringLiteral("ElUzo"))
        return flagOf(fiders, "IsSafeAutomat");
    if (deviceTable == QStringLiteral("ElFuze"))
        return flagOf(fiders, "IsKnifeSwitch");
    return false;
}

// Positions of the boards' feeder rows become 0 … n-1 in their order, in
// one pass of statements (the rule leaves gaps where it deleted rows).
void closeFiderGapsOf(const QSet<QPair<QString, int>>& boards)
{
    sqlite3* db = MainData->Database1->Handle();
    const QString context = QStringLiteral("Не удалось перенумеровать фидеры распределительного устройства.");
    for (const auto& [board, boardId] : boards) {
        const QString owner = TDatabase::QuoteIdentifier(TFormBase::FiderParentField(board));
        const QString position = TDatabase::QuoteIdentifier(TFormBase::FiderParentIndexField(board));
        // The rows in position order (ties by id), as the structure editor orders them.
        QList<QPair<int, qint64>> rows;  // id, position (-1 for none)
        {
            TSqlStatement read(db,
                               QStringLiteral("SELECT \"id\", %2 FROM \"ElFider\" WHERE %1 = ?1 ORDER BY %2, \"id\"")
                                   .arg(owner, position),
                               context);
            read.Bind(1, boardId);
            while (read.Step())
                rows.append({int(read.ColumnInt64(0)), read.Column(1).isNull() ? -1 : read.ColumnInt64(1)});
        }
        TSqlStatement write(db, QStringLiteral("UPDATE \"ElFider\" SET %1 = ?1 WHERE \"id\" = ?2").arg(position),
                            context);
        for (int i = 0; i < rows.size(); ++i) {
            if (rows[i].second == i)
                continue;
            write.Bind(1, i);
            write.Bind(2, rows[i].first);
            write.Step();
            write.Reset();
        }
    }
}

}  // namespace


bool TFormBase::ReadNodeGroups(int id, const QString& tableName, DeletedNodeGroups& groups)
{
    TTable* table = MainData->Table1;
    if (!OpenTableIndexed(table, tableName, 0, -1) || !table->FindKey({id}))
        return false;
    const bool cable = tableName == QStringLiteral("ElWire") || tableName == QStringLiteral("PWire");
    if (cable && hasField(table, QStringLiteral("wireMark"))) {
        CurrentWireMark = table->FieldByName(QStringLiteral("wireMark"))->AsInteger();
        TTable* marks = MainData->ElWireMarkTable;
        marks->OpenIfClosed();
        marks->SetIndexFieldNames(QStringLiteral("id"));
        if (marks->FindKey({CurrentWireMark}))
            groups.MarkName = marks->FieldByName(QStringLiteral("markName"))->AsString();
        table->FindKey({id});
    }
    groups.SeriesGrouped = hasField(table, QStringLiteral("Series"));
    groups.CableGrouped = hasField(table, QStringLiteral("wireMark"));
    return true;
}

bool TFormBase::DeleteBaseRows(int id, const QString& tableName)
{
    TTable* table = MainData->Table1;
    if (!OpenTableIndexed(table, tableName, 0, -1) || !table->FindKey({id}))
        return false;
    const QString current = table->TableName();
    if (kBoardTables.contains(current)) {
        // Every feeder row of the board, at whatever position: a board
        // given the freed id later must not inherit them.
        deleteRowsWhere(MainData->ElFiderTable, BoardStructure::ParentField(current, false), id);
    } else if (current == QStringLiteral("EKpy")) {
        deleteRowsWhere(MainData->EShieldsTable, QStringLiteral("Parent_Kpy"), id);
    }
    if (!table->FindKey({id}))
        return false;
    table->Delete();
    return true;
}

void TFormBase::RemoveDeletedNode(TTreeNode* node, const DeletedNodeGroups& groups, bool keepGrid, int wireMark)
{
    TreeChangeLocked = true;
    deleteAndPrune(node, groups.SeriesGrouped, groups.CableGrouped, groups.MarkName);
    if (keepGrid)
        CurrentWireMark = wireMark;
    else
        cxVerticalG->ClearRows();
    TreeChangeLocked = false;
}

void TFormBase::DeleteBaseRecord(TTreeView* tree, int id, const QString& tableName, bool keepGrid)
{
    TTreeNode* selected = tree ? tree->Selected() : nullptr;
    if (!selected || !selected->Data<RecData>())
        return;
    const int rememberedWireMark = CurrentWireMark;
    DeletedNodeGroups groups;
    {
        // The record and every row that belongs to it go together or not at all.
        TTransaction transaction(MainData->Database1);
        if (!ReadNodeGroups(id, tableName, groups) || !DeleteBaseRows(id, tableName))
            return;
        transaction.Commit();
    }
    RemoveDeletedNode(selected, groups, keepGrid, rememberedWireMark);
}

void TFormBase::RemoveRecordNode(TTreeView* tree, int id, const QString& tableName)
{
    if (!tree || tree->Count() == 0)
        return;
    for (TTreeNode* n = tree->GetFirstNode(); n; n = n->GetNext()) {
        const RecData* data = n->Data<RecData>();
        if (data && data->Id == id && data->TableName == tableName) {
            deleteAndPrune(n, data->SeriesGrouped, data->CableGrouped, data->Mark);
            return;
        }
    }
}

void TFormBase::RemoveSelectedRecordNode(TTreeView* tree)
{
    TTreeNode* node = tree ? tree->Selected() : nullptr;
    const RecData* data = node ? node->Data<RecData>() : nullptr;
    if (!data)
        return;
    deleteAndPrune(node, data->SeriesGrouped, data->CableGrouped, data->Mark);
}

bool TFormBase::CheckShieldInKpys(int id, const QString& tableName)
{
    // Every board table, ElBlockBoard too: the switchgear editor offers its
    // records as panels, so a panel row must not outlive its board.
    if (!kBoardTables.contains(tableName))
        return false;
    TTable* panels = MainData->EShieldsTable;
    panels->Close();
    panels->Open();
    panels->SetIndexFieldNames(QStringLiteral("idShield;TableNameShield"));
    if (panels->FindKey({id, tableName})) {
        if (!yes({QStringLiteral("Данное РУ используется в комплектном распределительном устройстве."),
                  QStringLiteral("При удалении изменится структура КРУ."), QStringLiteral("Продолжить удаление?")}))
            return true;
        PFider->DeleteShieldFiders(id, tableName);
    }
    PFider->RemoveShieldFromKpys(id, tableName);
    if (AShieldsUnitForm)
        AShieldsUnitForm->RenumberAllDevices();
    return false;
}

bool TFormBase::CheckDeviceInFiders(int id, const QString& tableName)
{
    DeviceColumns columns{};
    if (!deviceColumns(tableName, columns))
        return false;
    const QString link = QString::fromLatin1(columns.link);
    TTable* fiders = MainData->ElFiderTable;
    fiders->OpenIfClosed();
    fiders->SetIndexFieldNames(link);
    if (!fiders->FindKey({id}))
        return false;
    if (!yes({QStringLiteral("Данное защитное оборудование используется в распределительном устройстве."),
              QStringLiteral("При удалении изменится структура РУ."), QStringLiteral("Продолжить удаление?")}))
        return true;
    // The rule is decided for every row using the device in one read pass
    // (on the link's own order), then written row by row in id order: a
    // write between reads would make the table read its whole order again.
    QList<int> ids;
    QSet<int> staying;
    QSet<QPair<QString, int>> boards;
    for (; !fiders->Eof() && !fiders->FieldByName(link)->IsNull() && fiders->FieldByName(link)->AsInteger() == id;
         fiders->Next()) {
        const int fiderId = fiders->FieldByName(QStringLiteral("id"))->AsInteger();
        ids.append(fiderId);
        if (feederStaysWithout(tableName, fiders))
            staying.insert(fiderId);
        else
            for (const QString& board : kBoardTables)
                if (const int owner = fiders->FieldByName(FiderParentField(board))->AsInteger(); owner > 0)
                    boards.insert({board, owner});
    }
    std::sort(ids.begin(), ids.end());
    sqlite3* db = MainData->Database1->Handle();
    const QString context = QStringLiteral("Не удалось изменить фидеры распределительных устройств.");
    TSqlStatement clear(db,
                        QStringLiteral("UPDATE \"ElFider\" SET %1 = 0, %2 = 0 WHERE \"id\" = ?1")
                            .arg(TDatabase::QuoteIdentifier(QString::fromLatin1(columns.flag ? columns.flag : "id")),
                                 TDatabase::QuoteIdentifier(link)),
                        context);
    TSqlStatement remove(db, QStringLiteral("DELETE FROM \"ElFider\" WHERE \"id\" = ?1"), context);
    for (int fiderId : ids) {
        TSqlStatement& statement = staying.contains(fiderId) ? clear : remove;
        statement.Bind(1, fiderId);
        statement.Step();
        statement.Reset();
    }
    closeFiderGapsOf(boards);
    RecheckAllShields();
    return false;
}

bool TFormBase::RemoveDeviceFromFider(const QString& deviceTable)
{
    TTable* fiders = MainData->ElFiderTable;
    if (!feederStaysWithout(deviceTable, fiders))
        return false;
    DeviceColumns columns{};
    deviceColumns(deviceTable, columns);
    fiders->Edit();
    fiders->FieldByName(QString::fromLatin1(columns.flag))->SetAsBoolean(false);
    fiders->FieldByName(QString::fromLatin1(columns.link))->SetAsInteger(0);
    fiders->Post();
    return true;
}

void TFormBase::RecheckAllShields()
{
    for (const char* name : {"ElBox", "ElBlockBoard", "ElCasing", "ElDistPanel", "ElStandartDistrBoard",
                             "ElInputAprBoard", "ElInputBusBoard"}) {
        const QString boardTable = QString::fromLatin1(name);
        TTable* boards = PFider->GetPartTable(boardTable);
        if (!boards)
            continue;
        boards->OpenIfClosed();
        boards->SetIndexFieldNames(QStringLiteral("id"));
        // The ids first: the checks move the same table component.
        QList<int> ids;
        for (boards->First(); !boards->Eof(); boards->Next())
            ids.append(boards->Fields(0)->AsInteger());
        for (int id : ids) {
            CurrentId = id;
            CurrentTableName = boardTable;
            PFider->RenumberFiderPositions();
            PFider->CheckFiderErrors(id, boardTable);
        }
    }
    PFider->CheckShieldStructure();
}

void TFormBase::ClearParameterReferences(int id, const QString& tableName)
{
    ParameterLink link{};
    if (!parameterLinkOf(tableName, link))
        return;
    const QString field = QString::fromLatin1(link.field);
    // Table names from the base's own list; field names from each table's schema.
    for (const QString& name : MainData->Database1->GetTableNames()) {
        if (name == tableName)
            continue;
        TTable table(nullptr, QString(), name);
        table.SetDatabase(MainData->Database1);
        table.Open();
        if (!hasField(&table, field) || (link.choice >= 0 && !hasField(&table, QStringLiteral("ChoiceType"))))
            continue;
        QVariantList key = {id};
        QString index = field;
        if (link.choice >= 0) {
            index += QStringLiteral(";ChoiceType");
            key.append(link.choice);
        }
        table.SetIndexFieldNames(index);
        while (table.FindKey(key)) {
            table.Edit();
            table.FieldByName(field)->SetAsInteger(-1);
            table.Post();
        }
    }
}

void TFormBase::N1Click()
{
    TTreeNode* node = TreeView1->Selected();
    const RecData* data = node ? node->Data<RecData>() : nullptr;
    if (!data)
        return;
    // The question names the record: the node may have been selected by
    // the right click that opened the menu.
    if (!yes({QStringLiteral("Удалить записи?"), QStringLiteral("«%1»").arg(node->Text())}))
        return;
    const int id = data->Id;
    const QString tableName = data->TableName;
    const int rememberedWireMark = CurrentWireMark;
    DeletedNodeGroups groups;
    bool deleted = false;
    // The checks renumber feeders and reselect the host trees: FormBase's
    // tree shows nothing meanwhile.
    TreeChangeLocked = true;
    try {
        TTransaction transaction(MainData->Database1);
        if (CheckShieldInKpys(id, tableName) || CheckDeviceInFiders(id, tableName)) {
            TreeChangeLocked = false;
            return;
        }
        if (kBoardTables.contains(tableName))
            PFider->DeleteShieldFiders(id, tableName);
        ClearParameterReferences(id, tableName);
        // A record no longer found takes the checks' changes back with it.
        if (ReadNodeGroups(id, tableName, groups) && DeleteBaseRows(id, tableName)) {
            transaction.Commit();
            deleted = true;
        }
    } catch (const Exception& e) {
        TreeChangeLocked = false;
        Dialogs::MessageBox(e.Message(), QStringLiteral("Ошибка"), Dialogs::mbOK, Dialogs::mtError);
        return;
    }
    TreeChangeLocked = false;
    if (deleted) {
        RemoveDeletedNode(node, groups, EditMode, rememberedWireMark);
        BaseChanged = true;
    }
    static const QStringList wires = {QStringLiteral("ElWire"), QStringLiteral("PWire"), QStringLiteral("EBus"),
                                      QStringLiteral("EBusWire")};
    if (deleted && wires.contains(tableName))
        WiresChanged = true;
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
    if (WireForm && wires.contains(tableName))
        RemoveRecordNode(WireForm->TreeView1, id, tableName);
    cxVerticalG->ClearRows();
}
