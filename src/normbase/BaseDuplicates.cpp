/*
 * Finds records of a base that are equal by value, keeps one of each and deletes the rest, and
 * deletes feeders and panels whose owner is gone. Equality is worked out as a class number: a
 * record's fields, the feeders and panels it owns and the classes of the records it links to are
 * joined into one key, and equal keys share a class. Links to a duplicate are moved to the kept
 * record before the duplicate is deleted. Rows and groupings are cached, so each change to a table
 * must be followed by Forget for it.
 */
#include "normbase/BaseDuplicates.h"

#include "data/BoardStructure.h"
#include "normbase/BaseLinks.h"
#include "platform/Database.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

QString Quoted(const QString& name)
{
    return TDatabase::QuoteIdentifier(name);
}

QString ReadContext(const QString& table)
{
    return QStringLiteral("Не удалось прочитать таблицу \"%1\".").arg(table);
}

QString WriteContext(const QString& table)
{
    return QStringLiteral("Не удалось изменить таблицу \"%1\".").arg(table);
}

// The text of a value as the comparison reads it: a number in one form
// whether stored as an integer or a real, null as the empty text.
QString ValueText(const QVariant& v)
{
    // Null and the empty text give the same result here; FieldsKey tells them apart for the types
    // where it matters.
    if (v.isNull())
        return QString();
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        // A whole real such as 25.0 becomes "25", the same text as the integer 25. Below 1e15 a
        // double holds whole numbers exactly, so the cast loses nothing.
        if (std::floor(d) == d && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        // Seventeen significant digits are enough to give two different doubles different texts.
        return QString::number(d, 'g', 17);
    }
    return v.toString();
}

// A field's part of a record key: its length first, so no text can run
// into the next field.
void AppendPart(QString& key, QChar tag, const QString& text)
{
    // The tag V with the text 16 gives "V2:16". The fields "1" and "23" give "V1:1V2:23", while
    // "12" and "3" give "V2:12V1:3", so the two records stay apart.
    key += tag;
    key += QString::number(text.size());
    key += QLatin1Char(':');
    key += text;
}

bool IsBoardTable(const QString& table)
{
    return BoardStructure::BoardTables().contains(table);
}

}  // namespace

// One table read whole into memory. A value's index in its row is the index of its column in
// Columns, and the id is at index 0. The object belongs to rows_, and a pointer to it is good only
// until Forget is called for its table.
struct TBaseDuplicates::Rows {
    QList<TColumnDef> Columns;
    QHash<QString, int> ColumnOf;
    std::vector<std::vector<QVariant>> Values;  // in id order
    QHash<qint64, int> RowOf;

    int Column(const QString& name) const { return ColumnOf.value(name, -1); }
    QVariant Value(int row, const QString& name) const
    {
        const int c = Column(name);
        // A column the table does not have reads as null, so callers need not test for it first.
        return c < 0 ? QVariant() : Values[row][c];
    }
    qint64 Id(int row) const { return Values[row][0].toLongLong(); }
};

TBaseDuplicates::TBaseDuplicates(TDatabase* database) : database_(database)
{
    // The table list is read once, so a table added to the base later is not seen by this object.
    tables_ = database_->GetTableNames();
}

// Defined here, where Rows is a complete type, as the unique pointers in rows_ need it to delete
// what they hold.
TBaseDuplicates::~TBaseDuplicates() = default;

// Reads the table at the first ask and answers from rows_ afterwards. Gives null for a table the
// base does not have or one whose first column is not the id.
const TBaseDuplicates::Rows* TBaseDuplicates::TableRows(const QString& table)
{
    for (const auto& [name, rows] : rows_)
        if (name == table)
            return rows.get();
    if (!tables_.contains(table))
        return nullptr;
    auto rows = std::make_unique<Rows>();
    rows->Columns = database_->TableColumns(table);
    QStringList names;
    for (int i = 0; i < rows->Columns.size(); ++i) {
        rows->ColumnOf.insert(rows->Columns[i].Name, i);
        names.append(Quoted(rows->Columns[i].Name));
    }
    // Id() and RowOf take the id from index 0, so a table laid out otherwise cannot be used.
    if (rows->Column(QStringLiteral("id")) != 0)
        return nullptr;  // every table of a base has its key first
    // The columns are named in the order of Columns, which keeps the indexes in step. The order by
    // id decides which duplicate is kept: the one with the lowest id.
    TSqlStatement q(database_->Handle(),
                    QStringLiteral("SELECT %1 FROM %2 ORDER BY \"id\"").arg(names.join(QLatin1Char(',')), Quoted(table)),
                    ReadContext(table));
    while (q.Step()) {
        std::vector<QVariant> values;
        values.reserve(names.size());
        for (int i = 0; i < names.size(); ++i)
            values.push_back(q.Column(i));
        rows->RowOf.insert(values[0].toLongLong(), int(rows->Values.size()));
        rows->Values.push_back(std::move(values));
    }
    // Reading further tables may move the entries of rows_, but not the Rows they point to, so
    // pointers given out earlier stay good.
    rows_.emplace_back(table, std::move(rows));
    return rows_.back().second.get();
}

// Drops the rows and the groupings built on their row numbers, which would point at wrong rows
// after a new read. The classes stay. Forgetting a table that was never read does nothing.
void TBaseDuplicates::Forget(const QString& table)
{
    rows_.erase(std::remove_if(rows_.begin(), rows_.end(), [&](const auto& r) { return r.first == table; }),
                rows_.end());
    if (table == QLatin1String("ElFider"))
        fidersOf_.clear();
    if (table == QLatin1String("EShields")) {
        panelsOf_.clear();
        panelsRead_ = false;
    }
}

// Gives -1 when the table cannot be read or has no such id; LinkKey then compares the link by its
// number.
int TBaseDuplicates::ClassOf(const QString& table, qint64 id)
{
    auto known = classOf_.find(table);
    if (known != classOf_.end()) {
        auto c = known->find(id);
        if (c != known->end())
            return *c;
    }
    const Rows* rows = TableRows(table);
    if (!rows)
        return -1;
    const int row = rows->RowOf.value(id, -1);
    if (row < 0)
        return -1;
    // Working out a class asks for the classes of linked records, through this same method. The
    // result is stored only afterwards, so links must not lead back to a record still being worked
    // out.
    const int cls = ComputeClass(table, *rows, row);
    classOf_[table].insert(id, cls);
    return cls;
}

int TBaseDuplicates::ComputeClass(const QString& table, const Rows& rows, int row)
{
    QString key;
    const QString valueField = BaseLinks::ValueField(table);
    // A table with a value field is compared by that field alone; its other columns do not count.
    if (!valueField.isEmpty()) {
        key = ValueText(rows.Value(row, valueField));
    } else {
        const qint64 id = rows.Id(row);
        // The id is left out, since it differs between records that are otherwise equal.
        key = FieldsKey(table, rows, row, {QStringLiteral("id")});
        key += OwnedFidersKey(table, id);
        if (table == QLatin1String("EKpy"))
            key += PanelsKey(id);
    }
    // Taken only after the key is complete, because nested calls may add tables to classes_ while
    // the key is built.
    QHash<QString, int>& classes = classes_[table];
    auto found = classes.constFind(key);
    if (found != classes.constEnd())
        return *found;
    // Numbers run from 0 in the order the keys turn up: the first key of a table gets 0, the next
    // different one 1.
    const int cls = int(classes.size());
    classes.insert(key, cls);
    return cls;
}

QString TBaseDuplicates::FieldsKey(const QString& table, const Rows& rows, int row, const QStringList& skipped)
{
    const bool fider = table == QLatin1String("ElFider");
    const int choiceColumn = rows.Column(QStringLiteral("ChoiceType"));
    const QVariant choice = choiceColumn < 0 ? QVariant() : rows.Values[row][choiceColumn];
    // A missing or null ChoiceType is passed on as -1. The type matters because one link number
    // can name records of different tables under different types.
    const int choiceType = choice.isNull() ? -1 : int(choice.toLongLong());
    QString key;
    for (int c = 0; c < rows.Columns.size(); ++c) {
        const TColumnDef& column = rows.Columns[c];
        if (skipped.contains(column.Name))
            continue;
        const QVariant& v = rows.Values[row][c];
        QString target = BaseLinks::LinkTarget(table, column.Name, choiceType);
        // A feeder's device links have their table in FiderDevices, which overrides what
        // LinkTarget gave.
        if (fider)
            for (const BaseLinks::FiderDevice& d : BaseLinks::FiderDevices())
                if (d.Link == column.Name)
                    target = d.Table;
        // A link is compared by the class of its record, so two records linking to equal copies
        // under ids 4 and 9 are equal even before those copies are merged.
        if (!target.isEmpty() && tables_.contains(target)) {
            AppendPart(key, QLatin1Char('L'), LinkKey(target, v));
        } else if (v.isNull() && column.DataType != TFieldType::ftString) {
            // A null in a column that is not text gets a tag of its own, so an empty number
            // differs from 0: "N0:" against "V1:0". In a text column null and the empty text are
            // the same.
            AppendPart(key, QLatin1Char('N'), QString());
        } else {
            AppendPart(key, QLatin1Char('V'), ValueText(v));
        }
    }
    return key;
}

QString TBaseDuplicates::LinkKey(const QString& target, const QVariant& value)
{
    if (value.isNull())
        return QStringLiteral("N");
    // Class 4 gives "C4" and an unmatched link to record 4 gives "#4", so the two cannot be
    // confused.
    const int cls = ClassOf(target, value.toLongLong());
    // A link that names no record is compared by its number.
    return cls >= 0 ? QStringLiteral("C%1").arg(cls) : QLatin1Char('#') + ValueText(value);
}

QString TBaseDuplicates::OwnedFidersKey(const QString& table, qint64 id)
{
    const QString owner = BaseLinks::FiderOwnerField(table);
    if (owner.isEmpty())
        return QString();
    const Rows* fiders = TableRows(QStringLiteral("ElFider"));
    if (!fiders || fiders->Column(owner) < 0)
        return QString();
    // The feeders are grouped once for each owner field and reused until ElFider is forgotten;
    // without this each board would need a pass over the whole table.
    auto byOwner = fidersOf_.find(owner);
    if (byOwner == fidersOf_.end()) {
        QHash<qint64, QList<int>> grouped;
        const int ownerColumn = fiders->Column(owner);
        const int positionColumn = fiders->Column(BaseLinks::FiderPositionField(table));
        for (int r = 0; r < int(fiders->Values.size()); ++r) {
            const QVariant& o = fiders->Values[r][ownerColumn];
            if (!o.isNull())
                grouped[o.toLongLong()].append(r);
        }
        // Feeders are compared in position order, so two boards match only if their feeders match
        // place by place. A null position counts as -1 and comes before 0. The stable sort leaves
        // equal positions in id order.
        for (QList<int>& list : grouped)
            std::stable_sort(list.begin(), list.end(), [&](int a, int b) {
                if (positionColumn < 0)
                    return false;
                const QVariant& pa = fiders->Values[a][positionColumn];
                const QVariant& pb = fiders->Values[b][positionColumn];
                return (pa.isNull() ? -1 : pa.toLongLong()) < (pb.isNull() ? -1 : pb.toLongLong());
            });
        byOwner = fidersOf_.insert(owner, grouped);
    }
    QString key = QStringLiteral("|F");
    // The owner field is skipped: it holds the board's own id and would make the feeders of two
    // equal boards differ. The list is a copy, so nested calls that add to fidersOf_ do not
    // disturb the loop.
    for (int r : byOwner->value(id))
        AppendPart(key, QLatin1Char('R'), FieldsKey(QStringLiteral("ElFider"), *fiders, r, {QStringLiteral("id"), owner}));
    return key;
}

QString TBaseDuplicates::PanelsKey(qint64 kpyId)
{
    const Rows* panels = TableRows(QStringLiteral("EShields"));
    if (!panels)
        return QString();
    // A flag is needed because panelsOf_ may rightly be empty after reading, when no panel names a
    // switchgear.
    if (!panelsRead_) {
        const int parent = panels->Column(QStringLiteral("Parent_Kpy"));
        const int index = panels->Column(QStringLiteral("IndexShield"));
        for (int r = 0; parent >= 0 && r < int(panels->Values.size()); ++r)
            if (!panels->Values[r][parent].isNull())
                panelsOf_[panels->Values[r][parent].toLongLong()].append(r);
        for (QList<int>& list : panelsOf_)
            std::stable_sort(list.begin(), list.end(), [&](int a, int b) {
                return index >= 0 && panels->Values[a][index].toLongLong() < panels->Values[b][index].toLongLong();
            });
        panelsRead_ = true;
    }
    QString key = QStringLiteral("|P");
    for (int r : panelsOf_.value(kpyId)) {
        // Parent_Kpy differs between equal switchgears and is skipped; idShield is skipped because
        // its meaning depends on TableNameShield, and it is added separately below.
        AppendPart(key, QLatin1Char('R'),
                   FieldsKey(QStringLiteral("EShields"), *panels, r,
                             {QStringLiteral("id"), QStringLiteral("Parent_Kpy"), QStringLiteral("idShield")}));
        // The panel's board by value; a table name that is no board table
        // (EKpy itself included) is compared as written.
        const QString boardTable = panels->Value(r, QStringLiteral("TableNameShield")).toString();
        const QVariant board = panels->Value(r, QStringLiteral("idShield"));
        AppendPart(key, QLatin1Char('B'),
                   IsBoardTable(boardTable) ? LinkKey(boardTable, board) : QLatin1Char('#') + ValueText(board));
    }
    return key;
}

// Returns the deleted ids and leaves in keptOf_ the kept id for each. With ids 3, 5 and 9 in
// classes 0, 1 and 0, record 3 stays, keptOf_ holds 9 to 3, and the result is 9.
QList<int> TBaseDuplicates::RemoveTableDuplicates(const QString& table)
{
    keptOf_.clear();
    const Rows* rows = TableRows(table);
    if (!rows)
        return {};
    QHash<int, int> firstOf;
    const int count = int(rows->Values.size());
    QList<int> removed;
    for (int r = 0; r < count; ++r) {
        const int id = int(rows->Id(r));
        const int cls = ClassOf(table, id);
        auto first = firstOf.constFind(cls);
        if (first == firstOf.constEnd()) {
            firstOf.insert(cls, id);
        } else {
            keptOf_.insert(id, *first);
            removed.append(id);
        }
    }
    if (removed.isEmpty())
        return removed;
    // Must come before the deletes, or links would name records that are gone. It may forget this
    // table too, so rows is not to be used from here on.
    MergeReferences(table, keptOf_);
    const QString owner = BaseLinks::FiderOwnerField(table);
    for (int id : removed) {
        // The kept record has rows equal to these: they go with their owner.
        if (!owner.isEmpty() && tables_.contains(QStringLiteral("ElFider")))
            DeleteRowsWhere(QStringLiteral("ElFider"), owner, id);
        if (table == QLatin1String("EKpy") && tables_.contains(QStringLiteral("EShields")))
            DeleteRowsWhere(QStringLiteral("EShields"), QStringLiteral("Parent_Kpy"), id);
        DeleteRow(table, id);
    }
    // The deletes above go straight to the base and past the cache, so the three tables they may
    // touch are read anew at the next ask.
    Forget(table);
    Forget(QStringLiteral("ElFider"));
    Forget(QStringLiteral("EShields"));
    // Kept records hold on to their classes: their links now lead to another record of the same
    // class, which leaves their keys unchanged.
    for (int id : removed)
        classOf_[table].remove(id);
    return removed;
}

// Moves the links in every table that can name a record of this one. The field CurrentReleaseScale
// has no fixed target: its rows are moved only where their ChoiceType is the one that belongs to
// this table.
void TBaseDuplicates::MergeReferences(const QString& table, const QHash<int, int>& keptOf)
{
    const int choice = BaseLinks::ChoiceTypeOf(table);
    for (const QString& referencing : tables_) {
        if (referencing == QLatin1String("ElFider") || referencing == QLatin1String("EShields"))
            continue;  // their links are the devices and boards below
        const Rows* rows = TableRows(referencing);
        if (!rows)
            continue;
        const bool hasChoice = rows->Column(QStringLiteral("ChoiceType")) >= 0;
        // Re-pointing a field forgets the table's rows: read the columns first.
        QStringList fields;
        for (const QString& field : BaseLinks::RecordLinkFields())
            if (rows->Column(field) >= 0)
                fields << field;
        rows = nullptr;
        for (const QString& field : fields) {
            if (field == QLatin1String("CurrentReleaseScale")) {
                if (choice >= 0 && hasChoice)
                    RepointReferences(referencing, field, keptOf, QStringLiteral("ChoiceType"), choice);
            } else if (BaseLinks::LinkTarget(referencing, field, -1) == table) {
                RepointReferences(referencing, field, keptOf);
            }
        }
    }
    RepointFiderDevices(table, keptOf);
    RepointPanelShields(table, keptOf);
}

void TBaseDuplicates::RepointReferences(const QString& referencingTable, const QString& field,
                                        const QHash<int, int>& keptOf, const QString& conditionField,
                                        const QVariant& conditionValue)
{
    if (!tables_.contains(referencingTable))
        return;
    // Without a condition a NULL is selected in its place, so the column numbers read below stay
    // the same.
    const QString condition = conditionField.isEmpty() ? QStringLiteral("NULL") : Quoted(conditionField);
    // The changes are collected first and the reading statement is closed with this block, so no
    // row is updated while the table is still being read.
    QList<QPair<qint64, int>> changes;
    {
        TSqlStatement q(database_->Handle(),
                        QStringLiteral("SELECT \"id\", %1, %2 FROM %3")
                            .arg(Quoted(field), condition, Quoted(referencingTable)),
                        ReadContext(referencingTable));
        const QString wanted = ValueText(conditionValue);
        while (q.Step()) {
            const QVariant link = q.Column(1);
            if (link.isNull())
                continue;
            auto kept = keptOf.constFind(int(link.toLongLong()));
            if (kept == keptOf.constEnd())
                continue;
            // Both sides go through ValueText, so a condition stored as 2.0 still matches the
            // integer 2.
            if (!conditionField.isEmpty() && ValueText(q.Column(2)) != wanted)
                continue;
            changes.append({q.ColumnInt64(0), *kept});
        }
    }
    if (changes.isEmpty())
        return;
    TSqlStatement update(database_->Handle(),
                         QStringLiteral("UPDATE %1 SET %2 = ?1 WHERE \"id\" = ?2").arg(Quoted(referencingTable), Quoted(field)),
                         WriteContext(referencingTable));
    // One prepared statement serves all changes and has to be reset before it is bound again. With
    // 9 mapped to 3, a row linking to 9 now links to 3.
    for (const auto& [id, kept] : changes) {
        update.Bind(1, kept);
        update.Bind(2, id);
        update.Step();
        update.Reset();
    }
    Forget(referencingTable);
}

void TBaseDuplicates::RepointPanelShields(const QString& boardTable, const QHash<int, int>& keptOf)
{
    // The number in idShield means nothing without TableNameShield, as record 5 may exist in
    // several board tables; only panels naming this table are moved.
    if (IsBoardTable(boardTable))
        RepointReferences(QStringLiteral("EShields"), QStringLiteral("idShield"), keptOf,
                          QStringLiteral("TableNameShield"), boardTable);
}

void TBaseDuplicates::RepointFiderDevices(const QString& deviceTable, const QHash<int, int>& keptOf)
{
    // The loop goes on after a match, since more than one feeder link may name the same device
    // table.
    for (const BaseLinks::FiderDevice& d : BaseLinks::FiderDevices())
        if (d.Table == deviceTable)
            RepointReferences(QStringLiteral("ElFider"), d.Link, keptOf);
}

void TBaseDuplicates::DeleteRowsWhere(const QString& table, const QString& field, qint64 value)
{
    TSqlStatement q(database_->Handle(),
                    QStringLiteral("DELETE FROM %1 WHERE %2 = ?1").arg(Quoted(table), Quoted(field)),
                    WriteContext(table));
    q.Bind(1, value);
    q.Step();
}

void TBaseDuplicates::DeleteRow(const QString& table, qint64 id)
{
    DeleteRowsWhere(table, QStringLiteral("id"), id);
}

QSet<qint64> TBaseDuplicates::IdsOf(const QString& table)
{
    // Read from the base itself and not from the cached rows.
    QSet<qint64> ids;
    TSqlStatement q(database_->Handle(), QStringLiteral("SELECT \"id\" FROM %1").arg(Quoted(table)), ReadContext(table));
    while (q.Step())
        ids.insert(q.ColumnInt64(0));
    return ids;
}

// Returns the ids it deleted. With owners 1 and 2, a row naming 7 goes in either mode. A null
// owner stays when zeroIsNone is set and goes when it is not; 0 is treated likewise, unless a
// record with id 0 exists.
QList<int> TBaseDuplicates::DeleteOrphans(const QString& table, const QString& ownerField, const QString& ownerTable,
                                          bool zeroIsNone)
{
    const QSet<qint64> owners = IdsOf(ownerTable);
    QList<int> orphans;
    {
        TSqlStatement q(database_->Handle(),
                        QStringLiteral("SELECT \"id\", %1 FROM %2").arg(Quoted(ownerField), Quoted(table)),
                        ReadContext(table));
        while (q.Step()) {
            const QVariant owner = q.Column(1);
            const bool none = zeroIsNone && (owner.isNull() || owner.toLongLong() == 0);
            if (!none && (owner.isNull() || !owners.contains(owner.toLongLong())))
                orphans.append(int(q.ColumnInt64(0)));
        }
    }
    // The reading statement is closed by now, so the deletes do not change a table that is still
    // being stepped through.
    for (int id : orphans)
        DeleteRow(table, id);
    if (!orphans.isEmpty())
        Forget(table);
    return orphans;
}

QList<int> TBaseDuplicates::DeleteOrphanFiders(const QString& boardTable)
{
    // A table with no owner field for feeders, or one missing from the base, gives an empty list
    // and deletes nothing.
    const QString owner = BoardStructure::ParentField(boardTable, false);
    if (owner.isEmpty() || !tables_.contains(boardTable) || !tables_.contains(QStringLiteral("ElFider")))
        return {};
    // A feeder whose owner column is 0 or empty belongs to another board.
    return DeleteOrphans(QStringLiteral("ElFider"), owner, boardTable, true);
}

void TBaseDuplicates::DeleteAllOrphanFiders()
{
    // Each table has its own pass, because a feeder is judged by one owner column at a time.
    // Tables the base lacks are passed over, and the deleted ids are not reported.
    for (const char* t : {"ElBlockBoard", "ElBox", "ElCasing", "ElDistPanel", "ElInputAprBoard", "ElInputBusBoard",
                          "ElStandartDistrBoard"})
        DeleteOrphanFiders(QString::fromLatin1(t));
}

QList<int> TBaseDuplicates::DeleteOrphanPanels()
{
    // Both tables are needed, the panels and the owners they are checked against; without either,
    // nothing is deleted.
    if (!tables_.contains(QStringLiteral("EShields")) || !tables_.contains(QStringLiteral("EKpy")))
        return {};
    // Every panel names its switchgear: 0 or none names no switchgear either.
    return DeleteOrphans(QStringLiteral("EShields"), QStringLiteral("Parent_Kpy"), QStringLiteral("EKpy"), false);
}
