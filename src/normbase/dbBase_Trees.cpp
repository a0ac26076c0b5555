// The trees of the bases: the whole normative base in FormBase's tree and
// the pickers of the catalogue windows, built by one set of builders that
// take the tree to fill.
#include "data/BoardStructure.h"
#include "data/MainBaseData.h"
#include "model/LineConductors.h"
#include "normbase/RecData.h"
#include "normbase/dbBase.h"
#include "platform/Database.h"
#include "platform/Table.h"
#include "widgets/TreeView.h"

#include <QHash>
#include <QSet>

namespace {

// One record of a table as the trees need it, read in id order.
struct TreeRow {
    int Id = 0;
    QString Name;   // the table's second field
    QString Group;  // the group field's text ("" without one)
    int Cores = 0;  // core count of a cable or wire
};

// Compares names exactly, case included. The -1 for a missing field can be passed on as it is:
// ReadTreeRows turns it into an empty column.
int FieldIndex(TTable* t, const QString& name)
{
    const QList<TFieldDef>& defs = t->FieldDefs();
    for (int i = 0; i < defs.size(); ++i)
        if (defs[i].Name == name)
            return i;
    return -1;
}

// Reads the records of the open table in one statement (the trees of a
// large base would otherwise read row by row); groupIndex is the position
// of the group field (-1: none), nameField the name field (default: the second).
QList<TreeRow> ReadTreeRows(TTable* t, int groupIndex, const QString& nameField = QString())
{
    const QList<TFieldDef>& defs = t->FieldDefs();
    const int nameIndex = nameField.isEmpty() ? 1 : FieldIndex(t, nameField);
    auto column = [&](int index) {
        // A missing column becomes NULL, so the statement keeps five columns and the fixed
        // positions read below stay right: no group gives an empty text, no core fields give 0.
        return index >= 0 && index < defs.size() ? TDatabase::QuoteIdentifier(defs[index].Name)
                                                 : QStringLiteral("NULL");
    };
    // The record's cores as every reader counts them (RecordCores: a
    // cable's thin cores count, no other table's).
    const int veins = FieldIndex(t, QStringLiteral("AmountVeins"));
    const int veinsPen = FieldIndex(t, QStringLiteral("AmountVeinsPEN"));
    // The first field is selected as %1 and reused for the ordering, so rows come out by id and
    // the groups later appear in the order of their lowest id.
    const QString sql = QStringLiteral("SELECT %1, %2, %3, %4, %5 FROM %6 ORDER BY %1")
                            .arg(column(0), column(nameIndex), column(groupIndex), column(veins),
                                 column(veinsPen), TDatabase::QuoteIdentifier(t->TableName()));
    TSqlStatement q(t->Database()->Handle(), sql,
                    QStringLiteral("Не удалось прочитать таблицу \"%1\".").arg(t->TableName()));
    QList<TreeRow> rows;
    while (q.Step()) {
        TreeRow r;
        r.Id = int(q.ColumnInt64(0));
        r.Name = q.Column(1).toString();
        r.Group = q.Column(2).toString();
        r.Cores = LineNeeds::RecordCores(t->TableName(), int(q.ColumnInt64(3)), int(q.ColumnInt64(4))).All();
        rows.append(r);
    }
    return rows;
}

// Keeps the order of first appearance, which a set alone would lose. Rows without a group text
// form a group of their own under "".
QStringList DistinctGroups(const QList<TreeRow>& rows)
{
    QStringList groups;
    QSet<QString> seen;
    for (const TreeRow& r : rows)
        if (!seen.contains(r.Group)) {
            seen.insert(r.Group);
            groups.append(r.Group);
        }
    return groups;
}

// The node takes ownership of the record through the unique_ptr; the raw pointer is for filling it
// in, and callers reach it again through Data<RecData>() to add the series, mark or cores.
TTreeNode* AddRecordNode(TTreeView* tree, TTreeNode* parent, const TreeRow& row, const QString& table)
{
    TTreeNode* node = tree->AddChild(parent, row.Name);
    auto* rec = node->SetData(std::make_unique<RecData>());
    rec->Id = row.Id;
    rec->TableName = table;
    rec->Name = row.Name;
    return node;
}

// Reopens the table on another table of its base, indexed as asked.
void PointAt(TTable* t, const QString& tableName, const QString& index)
{
    t->Close();
    t->SetTableName(tableName);
    // The old index may name fields the new table lacks, so it is cleared before Open and the
    // wanted one is set afterwards.
    t->SetIndexFieldNames(QString());
    t->Open();
    t->SetIndexFieldNames(index);
}

// Captions of wire marks by id text (second field of ElWireMark; "" when missing).
QHash<QString, QString> MarkCaptions(TTable* marks, const QStringList& ids)
{
    QHash<QString, QString> captions;
    for (const QString& id : ids) {
        bool ok = false;
        const qint64 key = id.toLongLong(&ok);
        // FindKey searches by the index the caller has set, which must be the id. Text that is no
        // number, such as the "" of a record without a mark, skips the search and gets an empty
        // caption.
        captions.insert(id, ok && marks->FindKey({key}) ? marks->Fields(1)->AsString() : QString());
    }
    return captions;
}

// Whether the connection may not write (PRAGMA query_only).
bool ReadOnlyBase(TDatabase* db)
{
    if (!db || !db->Connected())
        return false;
    TSqlStatement q(db->Handle(), QStringLiteral("PRAGMA query_only"),
                    QStringLiteral("Не удалось прочитать свойства базы данных."));
    return q.Step() && q.ColumnInt64(0) != 0;
}

}  // namespace

void TFormBase::ShowBaseTree(TTable* table)
{
    BuildBaseTree(table, TreeView1);
    if (TTreeNode* first = TreeView1->GetFirstNode())
        first->Expand(false);
}

void TFormBase::BuildBaseTree(TTable* table, TTreeView* tree)
{
    tree->BeginUpdate();
    tree->Clear();
    TTreeNode* root = tree->AddChild(nullptr, QStringLiteral("База"));
    TTreeNode* devices = tree->AddChild(root, QStringLiteral("Устройства"));
    // Returns the section's node so that more tables can be hung under it later, as the sockets
    // are under the consumers.
    auto section = [&](TTreeNode* under, const char* caption, std::initializer_list<const char*> tables) {
        TTreeNode* node = tree->AddChild(under, QString::fromUtf8(caption));
        for (const char* t : tables)
            AddTableToTree(table, tree, node, QString::fromLatin1(t));
        return node;
    };
    section(devices, "Параметры",
            {"CurrentScale", "ClimateTable", "SafeDegree", "CurrentScaleUzo", "CurrentKratnostScaleKz",
             "CurrentScaleKz", "CurrentTypeScaleKz"});
    TTreeNode* consumers = section(devices, "Электроприемники", {"ElDbEngine", "MdbLighting", "MdbComplex", "ElHeater"});
    // A base opened only for reading (a foreign base being imported) is
    // shown as it is: without a socket table it has no socket section.
    if (!ReadOnlyBase(table->Database()))
        EnsureWallPlugTable(table);
    // Asked after the step above: a writable base has had its chance to gain the table, a
    // read-only one may still lack it.
    if (table->Database() && table->Database()->TableExists(QStringLiteral("TWallPlug")))
        AddTableToTree(table, tree, consumers, QStringLiteral("TWallPlug"));
    section(devices, "Щиты", {"ElBox", "ElBlockBoard", "ElDistPanel", "ElCasing", "ElStandartDistrBoard", "EKpy"});
    section(devices, "Комутационные устройства", {"ElAutomat", "ElUzo", "ElKnifeSwitch", "ElFuze"});
    section(devices, "Источники питания", {"ElTransformer"});
    section(root, "Кабельная продукция",
            {"ElWire", "EBusWire", "EBus", "PWire", "ElWireMark", "ElWireIsolationMaterial"});
    tree->EndUpdate();
}

void TFormBase::BuildTablePickerTree(TTable* table, TTreeView* tree, const QString& tableName)
{
    tree->BeginUpdate();
    tree->Clear();
    AddTableToTree(table, tree, tree->AddChild(nullptr, QStringLiteral("База данных")), tableName);
    tree->EndUpdate();
}

void TFormBase::BuildSwitchPickerTree(TTable* table, TTreeView* tree)
{
    tree->BeginUpdate();
    tree->Clear();
    TTreeNode* root = tree->AddChild(nullptr, QStringLiteral("База"));
    for (const char* t : {"ElAutomat", "ElUzo", "ElKnifeSwitch", "ElFuze"})
        AddTableToTree(table, tree, root, QString::fromLatin1(t));
    tree->EndUpdate();
}

void TFormBase::BuildShieldPickerTree(TTreeView* tree)
{
    BuildShieldPickerTreeEx(tree, true, true, false, false);
}

// includeAll does two things: it adds the EKpy table and, in AddShieldTableToTree, lifts the ban
// on boards with a sectional feeder. The other three flags each leave out more boards.
void TFormBase::BuildShieldPickerTreeEx(TTreeView* tree, bool skipSinglePoleInputs, bool includeAll,
                                        bool skipErrorInFider, bool skipError)
{
    tree->BeginUpdate();
    tree->Clear();
    TTreeNode* root = tree->AddChild(nullptr, QStringLiteral("База данных"));
    TTreeNode* boards = tree->AddChild(root, QStringLiteral("Щиты"));
    QList<TTable*> tables = {MainData->EBox, MainData->EBlockBoard, MainData->EDistPanel, MainData->ECasing,
                             MainData->EStandartDistBoard};
    if (includeAll)
        tables.append(MainData->EKpy);
    // The flags are handed over in another order than they came: skipSinglePoleInputs is first
    // here and last among the flags there. All are bool, so a swap would compile unnoticed.
    for (TTable* t : tables)
        AddShieldTableToTree(t, tree, includeAll, skipErrorInFider, skipError, skipSinglePoleInputs, boards);
    tree->EndUpdate();
}

// Points the one table at tableName, reads its rows once and sorts them in memory: flat without a
// group field, by series, or by wire mark and then core count. Leaves the table open on tableName
// and CurrentTableName changed.
void TFormBase::AddTableToTree(TTable* table, TTreeView* tree, TTreeNode* parent, const QString& tableName)
{
    TTreeNode* caption = tree->AddChild(parent, TableNameToCaption(tableName));
    table->Close();
    table->SetTableName(tableName);
    CurrentTableName = tableName;
    table->SetIndexFieldNames(QString());
    table->Open();

    int group = -1;
    // The first field named either way wins and ends the loop, so a table holding both is grouped
    // by whichever comes first.
    for (int i = 0; i < table->FieldDefs().size() && group < 0; ++i) {
        const QString& name = table->FieldDefs()[i].Name;
        if (name == QLatin1String("Series") || name == QLatin1String("wireMark"))
            group = i;
    }
    const QList<TreeRow> rows = ReadTreeRows(table, group);
    if (group < 0) {
        for (const TreeRow& r : rows)
            AddRecordNode(tree, caption, r, tableName);
        return;
    }
    const QStringList groups = DistinctGroups(rows);
    if (table->FieldDefs()[group].Name == QLatin1String("Series")) {
        for (const QString& series : groups) {
            TTreeNode* seriesNode = tree->AddChild(caption, series);
            for (const TreeRow& r : rows)
                if (r.Group == series) {
                    auto* rec = AddRecordNode(tree, seriesNode, r, tableName)->Data<RecData>();
                    rec->SeriesGrouped = true;
                    rec->Series = series;
                }
        }
        return;
    }
    // The rows are already in memory, so the same table can visit ElWireMark for the captions and
    // then go back. The first field serves as the index because MarkCaptions looks marks up by id.
    PointAt(table, QStringLiteral("ElWireMark"), QString());
    table->SetIndexFieldNames(table->FieldDefs()[0].Name);
    const QHash<QString, QString> marks = MarkCaptions(table, groups);
    PointAt(table, tableName, QString());
    for (const QString& mark : groups) {
        const QString markCaption = marks.value(mark);
        TTreeNode* markNode = tree->AddChild(caption, markCaption);
        // Core counts run from 1 to 5; a record with 0 or 6 matches no pass and is not shown.
        for (int k = 1; k <= 5; ++k) {
            const QString cores = CoreCountCaption(k);
            TTreeNode* coreNode = tree->AddChild(markNode, cores);
            for (const TreeRow& r : rows)
                if (r.Group == mark && r.Cores == k) {
                    auto* rec = AddRecordNode(tree, coreNode, r, tableName)->Data<RecData>();
                    rec->CableGrouped = true;
                    rec->Mark = markCaption;
                    rec->Cores = cores;
                }
            // The node has to exist before records can be hung under it, so an empty one is
            // removed afterwards; the mark goes the same way when none of its core nodes stayed.
            if (!coreNode->HasChildren())
                coreNode->Delete();
        }
        if (!markNode->HasChildren())
            markNode->Delete();
    }
}

bool TFormBase::ShieldHasFiderType3(TTable* boardTable, int id)
{
    if (!boardTable)
        return false;
    TTable* fiders = MainData->ElFiderTable;
    fiders->OpenIfClosed();
    // FindKey takes its values in index order: the feeder type first, then the board's id. The
    // index stays on the shared feeder table, so later lookups there must set their own.
    fiders->SetIndexFieldNames(QStringLiteral("FiderType;") + FiderParentField(boardTable->TableName()));
    return fiders->FindKey({BoardStructure::SectionalFider, id});
}

// The error flags come by id from one statement and the rows from another; the filters then run
// over the rows, and the sectional and pole checks look into the feeder table for one board at a
// time.
void TFormBase::AddShieldTableToTree(TTable* table, TTreeView* tree, bool includeAll, bool skipErrorInFider,
                                     bool skipError, bool skipSinglePoleInputs, TTreeNode* parent)
{
    const QString tableName = table->TableName();
    TTreeNode* caption = tree->AddChild(parent, TableNameToCaption(tableName));
    table->Close();
    table->Open();
    const bool kpy = tableName == QLatin1String("EKpy");
    const int errorField = FieldIndex(table, QStringLiteral("isError"));
    const int errorInFiderField = FieldIndex(table, QStringLiteral("isErrorInFider"));
    const bool series = FieldIndex(table, QStringLiteral("Series")) >= 0;

    // Flags read in the same statement as the rows, so the filters need no
    // second pass over the table.
    QHash<int, QPair<bool, bool>> errors;
    {
        auto column = [&](int index) {
            // A table without the flag field selects a literal 0, so its records read as free of
            // errors.
            return index >= 0 ? TDatabase::QuoteIdentifier(table->FieldDefs()[index].Name) : QStringLiteral("0");
        };
        TSqlStatement q(table->Database()->Handle(),
                        QStringLiteral("SELECT id, %1, %2 FROM %3")
                            .arg(column(errorField), column(errorInFiderField), TDatabase::QuoteIdentifier(tableName)),
                        QStringLiteral("Не удалось прочитать таблицу \"%1\".").arg(tableName));
        while (q.Step())
            errors.insert(int(q.ColumnInt64(0)), {q.ColumnInt64(1) != 0, q.ColumnInt64(2) != 0});
    }
    // Says whether a board passes the filters. EKpy records are exempt from the sectional and pole
    // checks, which go by a feeder's parent board; an id missing from errors reads as two false
    // flags.
    auto listed = [&](const TreeRow& r) {
        if (!includeAll && !kpy && ShieldHasFiderType3(table, r.Id))
            return false;
        // A table without isError has no record in error.
        if (skipError && errors.value(r.Id).first)
            return false;
        if (skipErrorInFider && errorInFiderField >= 0 && errors.value(r.Id).second)
            return false;
        // Only a count of exactly 1 drops the board: 0, 2 or 3 poles keep it.
        if (skipSinglePoleInputs && !kpy && BoardStructure::InputPoleCount(MainData->ElFiderTable,
                                                                          BoardStructure::ParentField(tableName, true),
                                                                          r.Id) == 1)
            return false;
        return true;
    };
    // Series is detected by name but read by position, so a board table that has it must keep it
    // as the third field.
    const QList<TreeRow> rows = ReadTreeRows(table, series ? 2 : -1);
    QList<TreeRow> kept;
    for (const TreeRow& r : rows)
        if (listed(r))
            kept.append(r);
    if (!series) {
        for (const TreeRow& r : kept)
            AddRecordNode(tree, caption, r, tableName);
        return;
    }
    // Groups come from all rows, not the kept ones, so a series whose boards were all filtered out
    // gets a node here and loses it below.
    for (const QString& value : DistinctGroups(rows)) {
        TTreeNode* seriesNode = tree->AddChild(caption, value);
        for (const TreeRow& r : kept)
            if (r.Group == value) {
                auto* rec = AddRecordNode(tree, seriesNode, r, tableName)->Data<RecData>();
                rec->SeriesGrouped = true;
                rec->Series = value;
            }
        if (!seriesNode->HasChildren())
            seriesNode->Delete();
    }
}

void TFormBase::AddCablePickerNodes(TTreeView* tree, TTreeNode* parent, const QString& role, bool withoutThreeCore,
                                    int phaseCount, TTable* table)
{
    const bool input = role == QStringLiteral("Вводной");
    table->Close();
    table->Open();
    const QStringList marks = DistinctGroups(ReadTreeRows(table, FieldIndex(table, QStringLiteral("wireMark"))));
    TTable* markTable = MainData->ElWireMarkTable;
    markTable->OpenIfClosed();
    // MarkCaptions needs the id order, and AddCableCoreRecords relies on it again below without
    // setting it.
    markTable->SetIndexFieldNames(QStringLiteral("id"));
    const QHash<QString, QString> captions = MarkCaptions(markTable, marks);

    // Tables other than ElWire and PWire hang their marks straight under the parent.
    TTreeNode* group = parent;
    if (table->TableName() == QLatin1String("ElWire"))
        group = tree->AddChild(parent, QStringLiteral("Кабели"));
    else if (table->TableName() == QLatin1String("PWire"))
        group = tree->AddChild(parent, QStringLiteral("Провода"));

    QList<int> counts;
    if (phaseCount == 1)
        counts = {1, 2, 3};
    else if (phaseCount == 3) {
        counts = {1};
        // For three phases the counts are {1, 3, 4, 5}, or {1, 4, 5} for the input role or when
        // three-core cables are excluded.
        if (!withoutThreeCore && !input)
            counts.append(3);
        counts << 4 << 5;
    } else
        return;
    for (const QString& mark : marks) {
        TTreeNode* markNode = tree->AddChild(group, captions.value(mark));
        for (int k : counts) {
            TTreeNode* coreNode = tree->AddChild(markNode, CoreCountCaption(k));
            AddCableCoreRecords(table, coreNode, mark, CoreCountCaption(k), k);
            if (!coreNode->HasChildren())
                coreNode->Delete();
        }
        if (!markNode->HasChildren())
            markNode->Delete();
    }
}

// Reads the whole table again for one mark and one core count; coreNode stays childless when
// nothing matches, which tells the caller to delete it.
void TFormBase::AddCableCoreRecords(TTable* table, TTreeNode* coreNode, const QString& markId,
                                    const QString& coreCaption, int cores)
{
    TTreeView* tree = coreNode->TreeView();
    const QString markCaption = MarkCaptions(MainData->ElWireMarkTable, {markId}).value(markId);
    for (const TreeRow& r : ReadTreeRows(table, FieldIndex(table, QStringLiteral("wireMark")))) {
        if (r.Group != markId || r.Cores != cores)
            continue;
        auto* rec = AddRecordNode(tree, coreNode, r, table->TableName())->Data<RecData>();
        rec->CableGrouped = true;
        rec->Cores = coreCaption;
        rec->Mark = markCaption;
    }
}

void TFormBase::AddBusWirePickerNodes(TTreeView* tree, TTreeNode* parent, TTable* table)
{
    table->Close();
    table->Open();
    table->SetIndexFieldNames(QStringLiteral("id"));
    // The caption comes from the field called Name here, not from the second field by position.
    const QList<TreeRow> rows = ReadTreeRows(table, FieldIndex(table, QStringLiteral("Series")), QStringLiteral("Name"));
    TTreeNode* group = tree->AddChild(parent, QStringLiteral("Комплектные шинопроводы"));
    for (const QString& series : DistinctGroups(rows)) {
        TTreeNode* seriesNode = tree->AddChild(group, series);
        // The node's caption keeps the name, while the name in its record is cleared; a reader of
        // the record has Id and TableName to go by.
        for (const TreeRow& r : rows)
            if (r.Group == series)
                AddRecordNode(tree, seriesNode, r, table->TableName())->Data<RecData>()->Name.clear();
    }
}

void TFormBase::AddBusPickerNodes(TTreeView* tree, TTreeNode* parent, TTable* table)
{
    TTreeNode* group = tree->AddChild(parent, QStringLiteral("Шины"));
    table->Close();
    table->Open();
    for (const TreeRow& r : ReadTreeRows(table, -1, QStringLiteral("Name")))
        AddRecordNode(tree, group, r, table->TableName())->Data<RecData>()->Name.clear();
}

void TFormBase::TreeView1GetImageIndex(TTreeNode* node)
{
    TTreeView::ImageByChildren(node);
}

void TFormBase::TreeView1GetSelectedIndex(TTreeNode* node)
{
    TTreeView::SelectedAsImage(node);
}

void TFormBase::TreeView1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint& pos)
{
    // A right press with nothing selected opens no menu.
    if (button == Qt::RightButton && TreeView1->Selected())
        TreeView1->ShowPopup(pos);
}
