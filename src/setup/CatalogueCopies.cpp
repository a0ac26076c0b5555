/*
 * Clears out catalogue records that were added to the project base but that nothing uses. Take
 * notes the highest id of each table and has to run before the records are added;
 * RemoveUnreferenced later treats ids above that mark as added. It collects the added records
 * named by project rows or by older base rows, follows links from those to further added records,
 * and deletes the rest in one transaction. The helpers supply the references: one set reads link
 * columns of base tables, the other reads the project datasets, whose cursors are put back
 * afterwards.
 */
#include "setup/CatalogueCopies.h"

#include "data/BoardStructure.h"
#include "normbase/BaseLinks.h"
#include "platform/Database.h"
#include "platform/DataSet.h"

#include <QSet>

#include <functional>

namespace CatalogueCopies {
namespace {

using TRecord = QPair<QString, qint64>;  // table, id

// A column of a base table that names a record of another table.
struct TLink {
    // linksOf gives each link one way of finding its table: Target, TargetColumn or ByChoiceType.
    // The reader tries ByChoiceType first, then TargetColumn, then Target.
    QString Column;
    QString Target;             // the table it names, when fixed
    QString TargetColumn;       // else the row's column that names the table (TableNameShield)
    bool ByChoiceType = false;  // else the table its ChoiceType names (CurrentReleaseScale)
    // A board's feeder rows and a switchgear's panel rows name their owner:
    // they stay and go with it.
    bool Owner = false;
};

TLink linkTo(const QString& column, const QString& target, bool owner = false)
{
    return {column, target, QString(), false, owner};
}

qint64 idOf(const QVariant& value)
{
    // Text that is not a number, 0 and negative values all give 0, which callers take as naming no
    // record.
    bool ok = false;
    const qint64 id = value.toLongLong(&ok);
    return ok && id > 0 ? id : 0;
}

QList<TLink> linksOf(const QString& table, const QSet<QString>& columns)
{
    // Only columns the table really has become links, because each link's column goes into the
    // SELECT that reads the table.
    QList<TLink> links;
    for (const QString& field : BaseLinks::RecordLinkFields()) {
        if (!columns.contains(field))
            continue;
        // This column has no fixed table: the same id can mean different records depending on the
        // row's ChoiceType, so the table is chosen row by row.
        if (field == QLatin1String("CurrentReleaseScale"))
            links.append({field, QString(), QString(), true, false});
        else if (const QString target = BaseLinks::LinkTarget(table, field, -1); !target.isEmpty())
            links.append(linkTo(field, target));
    }
    if (table == QLatin1String("ElFider")) {
        for (const BaseLinks::FiderDevice& device : BaseLinks::FiderDevices())
            if (columns.contains(device.Link))
                links.append(linkTo(device.Link, device.Table));
        // A feeder row belongs to the board or switchgear its parent column names. Marking these
        // links as owning keeps a board's feeders with the board.
        QStringList owners = BoardStructure::BoardTables();
        owners << QStringLiteral("EKpy");
        for (const QString& board : owners)
            if (const QString column = BoardStructure::ParentField(board, true); columns.contains(column))
                links.append(linkTo(column, board, true));
    }
    if (table == QLatin1String("EShields")) {
        if (columns.contains(QStringLiteral("Parent_Kpy")))
            links.append(linkTo(QStringLiteral("Parent_Kpy"), QStringLiteral("EKpy"), true));
        // Both columns are needed, as the id alone does not tell which table it points into.
        if (columns.contains(QStringLiteral("idShield")) && columns.contains(QStringLiteral("TableNameShield")))
            links.append({QStringLiteral("idShield"), QString(), QStringLiteral("TableNameShield"), false, false});
    }
    return links;
}

// Every reference a row of the base makes: the referring record, the named
// one, and whether the referring row is owned by it.
void forEachBaseReference(TDatabase* base, const QString& table,
                          const std::function<void(const TRecord& from, const TRecord& to, bool owner)>& refer)
{
    QSet<QString> columns;
    for (const TColumnDef& c : base->TableColumns(table))
        columns.insert(c.Name);
    const QList<TLink> links = linksOf(table, columns);
    // A table without links is not read at all, and without an id its rows could not be named as
    // the source of a reference.
    if (links.isEmpty() || !columns.contains(QStringLiteral("id")))
        return;
    // The order of this list fixes the positions used when reading the rows: id at 0, the links
    // from 1, then ChoiceType if present, then the columns naming a table. With three links
    // ChoiceType is at 4.
    QStringList read{QStringLiteral("id")};
    for (const TLink& link : links)
        read << link.Column;
    const bool choiceType = columns.contains(QStringLiteral("ChoiceType"));
    if (choiceType)
        read << QStringLiteral("ChoiceType");
    for (const TLink& link : links)
        if (!link.TargetColumn.isEmpty())
            read << link.TargetColumn;
    QStringList quoted;
    for (const QString& column : read)
        quoted << TDatabase::QuoteIdentifier(column);
    TSqlStatement rows(base->Handle(),
                       QStringLiteral("SELECT %1 FROM %2").arg(quoted.join(QStringLiteral(", ")),
                                                               TDatabase::QuoteIdentifier(table)),
                       QStringLiteral("Не удалось прочитать таблицу \"%1\" базы проекта.").arg(table));
    while (rows.Step()) {
        const TRecord from{table, rows.ColumnInt64(0)};
        // The value sits just after the links; -1 stands for a table without that column.
        const int choice = choiceType ? int(rows.Column(int(links.size()) + 1).toLongLong()) : -1;
        for (int i = 0; i < links.size(); ++i) {
            const TLink& link = links[i];
            const qint64 id = idOf(rows.Column(i + 1));
            if (id == 0)
                continue;
            // The table is settled anew for each row, since two of the three kinds of link depend
            // on the row's own values.
            QString target = link.Target;
            if (link.ByChoiceType)
                target = BaseLinks::ReleaseScaleTable(choice);
            else if (!link.TargetColumn.isEmpty())
                target = rows.Column(int(read.indexOf(link.TargetColumn))).toString();
            // A link whose table cannot be told is dropped and so protects no record.
            if (!target.isEmpty())
                refer(from, {target, id}, link.Owner);
        }
    }
}

// The records a project row names: its transformer, its feeder set, its
// cable and its board in the table its TableName names, and its consumer's
// type (a group's, a feeder's, an item of the technological list), taken
// in every table a consumer type or machine can stand in.
void forEachProjectReference(TDataSet* rows, const std::function<void(const TRecord&)>& refer)
{
    // A dataset that is not open contributes no references and is not opened here.
    if (rows == nullptr || !rows->Active())
        return;
    // The row does not tell which of these tables its consumer id belongs to, so id 7 is reported
    // for all six. This can keep an unused record that happens to have the same id, but does not
    // lose a used one.
    static const QStringList consumerTables = {
        QStringLiteral("TechnoEquipment"), QStringLiteral("MdbLighting"), QStringLiteral("TWallPlug"),
        QStringLiteral("ElDbEngine"),      QStringLiteral("ElHeater"),    QStringLiteral("MdbComplex")};
    struct TNaming {
        const char* Field;
        QStringList Tables;
        bool ByTableName;  // the table the row's TableName names
    };
    // The list is static because the field pairs built below point into its elements.
    static const QList<TNaming> namings = {
        {"idTransformerTable", {QStringLiteral("ElTransformer")}, false},
        {"idFiderTable", {QStringLiteral("ElFider")}, false},
        {"idWireTable", {}, true},
        {"idShieldTable", {}, true},
        {"idConsumerTable", consumerTables, false},
    };
    TField* tableName = rows->FindField(QStringLiteral("TableName"));
    QList<QPair<TField*, const TNaming*>> fields;
    for (const TNaming& naming : namings)
        if (TField* f = rows->FindField(QLatin1String(naming.Field)))
            fields.append({f, &naming});
    if (fields.isEmpty())
        return;
    // The walk leaves the dataset at its end, so a caller who cares about the position holds a
    // TKeptCursor around it.
    for (rows->First(); !rows->Eof(); rows->Next())
        for (const auto& [field, naming] : fields) {
            const qint64 id = idOf(field->Value());
            if (id == 0)
                continue;
            for (const QString& table : naming->Tables)
                refer({table, id});
            // Without a TableName the id cannot be placed in a table, and the reference is passed
            // over.
            if (naming->ByTableName && tableName != nullptr && !tableName->IsNull())
                refer({tableName->AsString(), id});
        }
}

// The dataset's cursor and order as the caller had them, back after a walk.
class TKeptCursor {
public:
    // Remembers the order and the id of the current row. A dataset that is empty, at its end or
    // without an id column has no row to return to, so only its order is kept.
    explicit TKeptCursor(TDataSet* rows) : rows_(rows)
    {
        if (rows_ == nullptr || !rows_->Active())
            return;
        index_ = rows_->IndexFieldNames();
        TField* id = rows_->FindField(QStringLiteral("id"));
        if (id != nullptr && !rows_->Eof() && !rows_->IsEmpty())
            id_ = id->Value();
    }
    // The order of steps matters: FindKey searches by the current index, so the dataset is first
    // ordered by id to find the row, and the caller's index is set last.
    ~TKeptCursor()
    {
        if (rows_ == nullptr || !rows_->Active())
            return;
        if (id_.isValid() && rows_->FindField(QStringLiteral("id")) != nullptr) {
            rows_->SetIndexFieldNames(QStringLiteral("id"));
            rows_->FindKey({id_});
        }
        rows_->SetIndexFieldNames(index_);
    }
    // A copy would move the dataset a second time when destroyed, possibly after the caller has
    // gone on to another row.
    TKeptCursor(const TKeptCursor&) = delete;
    TKeptCursor& operator=(const TKeptCursor&) = delete;

private:
    TDataSet* rows_;
    QString index_;
    // Stays invalid when there was no current row, which the destructor takes as a sign to skip
    // the search.
    QVariant id_;
};

}  // namespace

TMark Take(TDatabase* base)
{
    TMark mark;
    // The empty mark returned here makes RemoveUnreferenced do nothing.
    if (base == nullptr || !base->Connected())
        return mark;
    for (const QString& table : base->GetTableNames()) {
        bool hasId = false;
        for (const TColumnDef& c : base->TableColumns(table))
            hasId = hasId || c.Name == QLatin1String("id");
        // Tables without an id column are left out of the mark, so their rows are neither deleted
        // nor read for references.
        if (!hasId)
            continue;
        TSqlStatement highest(base->Handle(),
                              QStringLiteral("SELECT MAX(id) FROM ") + TDatabase::QuoteIdentifier(table),
                              QStringLiteral("Не удалось прочитать таблицу \"%1\" базы проекта.").arg(table));
        // A mark of 0 means that every row with a positive id found later counts as added.
        mark.insert(table, highest.Step() ? highest.ColumnInt64(0) : 0);
    }
    return mark;
}

int RemoveUnreferenced(TDatabase* base, const TMark& mark, const QList<TDataSet*>& projectRows)
{
    // An empty mark gives no line between old and added rows, so nothing may be deleted on its
    // strength.
    if (base == nullptr || !base->Connected() || mark.isEmpty())
        return 0;
    // The rows added since the mark.
    QSet<TRecord> added;
    for (auto it = mark.cbegin(); it != mark.cend(); ++it) {
        // A table can be gone since the mark was taken; querying it would fail. Tables created
        // since then are not in the mark and are left alone.
        if (!base->TableExists(it.key()))
            continue;
        TSqlStatement rows(base->Handle(),
                           QStringLiteral("SELECT id FROM %1 WHERE id > ?1").arg(TDatabase::QuoteIdentifier(it.key())),
                           QStringLiteral("Не удалось прочитать таблицу \"%1\" базы проекта.").arg(it.key()));
        // The comparison is strict: with a mark of 40, rows 41 and 42 are added and row 40 is not.
        rows.Bind(1, it.value());
        while (rows.Step())
            added.insert({it.key(), rows.ColumnInt64(0)});
    }
    if (added.isEmpty())
        return 0;

    // Kept: named by a project row or by a row that stays; an added row
    // leads on to what it names, and an owner to the rows it owns.
    QSet<TRecord> kept;
    // Links between added rows are only noted here, because whether the referring row itself stays
    // is not known until all tables have been read.
    QHash<TRecord, QList<TRecord>> leadsTo;
    const auto keep = [&](const TRecord& record) {
        // Older records are never candidates for deletion, so references to them are ignored.
        if (added.contains(record))
            kept.insert(record);
    };
    for (TDataSet* rows : projectRows) {
        // Made anew for each dataset and destroyed at the end of the pass, which puts that dataset
        // back before the next one is walked.
        const TKeptCursor cursor(rows);
        forEachProjectReference(rows, keep);
    }
    for (auto it = mark.cbegin(); it != mark.cend(); ++it) {
        if (!base->TableExists(it.key()))
            continue;
        forEachBaseReference(base, it.key(), [&](const TRecord& from, const TRecord& to, bool owner) {
            // An added row protects what it names only if it is itself kept; an older row stays in
            // any case, so what it names is kept at once.
            if (added.contains(from))
                leadsTo[from].append(to);
            else
                keep(to);
            // Ownership works in both directions. If added feeder F belongs to added board B, each
            // leads to the other, so keeping one keeps both. If the board is older, its added
            // feeder is kept straight away.
            if (owner) {
                if (added.contains(to))
                    leadsTo[to].append(from);
                else
                    keep(from);
            }
        });
    }
    // Starts from the records kept directly and spreads along leadsTo until nothing new is
    // reached. Added rows that name only each other are never reached and are deleted together.
    QList<TRecord> pending(kept.cbegin(), kept.cend());
    while (!pending.isEmpty()) {
        const TRecord record = pending.takeLast();
        for (const TRecord& next : leadsTo.value(record))
            if (added.contains(next) && !kept.contains(next)) {
                // Marked as kept before it is queued, so a record enters the queue once and
                // circular links, such as board and feeder, come to an end.
                kept.insert(next);
                pending.append(next);
            }
    }

    // One change of the base: a statement that fails takes the others back.
    TTransaction transaction(base);
    // Counts the unkept records for which a delete was run; this is what the caller gets back.
    int removed = 0;
    for (const TRecord& record : added) {
        if (kept.contains(record))
            continue;
        TSqlStatement remove(base->Handle(),
                             QStringLiteral("DELETE FROM %1 WHERE id = ?1").arg(TDatabase::QuoteIdentifier(record.first)),
                             QStringLiteral("Не удалось удалить запись из таблицы \"%1\" базы проекта.").arg(record.first));
        remove.Bind(1, record.second);
        remove.Step();
        ++removed;
    }
    transaction.Commit();
    // Done after the commit and only if something was deleted, so a pass that finds nothing to
    // remove does not mark the base as changed.
    if (removed > 0)
        base->MarkChanged();
    return removed;
}

}  // namespace CatalogueCopies
