/*
 * Copies one record from a foreign equipment base into the target base, together with the records
 * it links to and, for boards and switchgear, their feeders and panels. Reading goes through
 * ReadRow and writing through Insert, both using per-table statements that Io prepares once and
 * keeps. Records are copied depth first: links get their copies before the row that names them is
 * written, while feeders and panels follow their owner, whose new id they carry. Ids handed out,
 * the copied count and the collected nodes live in the object and run on across calls.
 */
#include "normbase/BaseExport.h"

#include "data/BoardStructure.h"
#include "normbase/dbBase.h"
#include "normbase/BaseLinks.h"
#include "platform/Database.h"
#include "platform/Exceptions.h"

namespace {

QString Quoted(const QString& name)
{
    return TDatabase::QuoteIdentifier(name);
}

// Text that does not convert to a number also reads as 0 and so counts as no link.
bool IsZeroOrNone(const QVariant& v)
{
    return v.isNull() || v.toLongLong() == 0;
}

}  // namespace

// The statements of one table in both bases.
struct TBaseExport::TableIo {
    // Kept in the order of the Select's result columns, so ReadRow can pair names and values by
    // index.
    QStringList ForeignColumns;
    QList<TColumnDef> TargetColumns;
    std::unique_ptr<TSqlStatement> Select;  // foreign row by id
    std::unique_ptr<TSqlStatement> Insert;  // target row, every column
    // Read from the table once, then counted in memory. Rows added to this table by other means
    // while the object lives are not noticed, so their ids could collide.
    qint64 NextId = 0;
    bool HasColumn(const QString& name) const
    {
        for (const TColumnDef& c : TargetColumns)
            if (c.Name == name)
                return true;
        return false;
    }
};

TBaseExport::TBaseExport(TDatabase* foreign, TDatabase* target) : foreign_(foreign), target_(target) {}

// Defined here because destroying the map's unique_ptr needs the complete TableIo, which the
// header only declares.
TBaseExport::~TBaseExport() = default;

// The returned reference stays valid while further tables are added, since each TableIo sits on
// the heap behind its own pointer.
TBaseExport::TableIo& TBaseExport::Io(const QString& table)
{
    auto found = io_.find(table);
    if (found != io_.end())
        return *found->second;
    auto io = std::make_unique<TableIo>();
    QStringList select;
    for (const TColumnDef& c : foreign_->TableColumns(table)) {
        io->ForeignColumns.append(c.Name);
        select.append(Quoted(c.Name));
    }
    io->TargetColumns = target_->TableColumns(table);
    QStringList insert, parameters;
    for (int i = 0; i < io->TargetColumns.size(); ++i) {
        insert.append(Quoted(io->TargetColumns[i].Name));
        // SQL parameters count from 1, so column i is bound as i + 1 in Insert.
        parameters.append(QStringLiteral("?%1").arg(i + 1));
    }
    io->Select = std::make_unique<TSqlStatement>(
        foreign_->Handle(),
        QStringLiteral("SELECT %1 FROM %2 WHERE \"id\" = ?1").arg(select.join(QLatin1Char(',')), Quoted(table)),
        QStringLiteral("Не удалось прочитать таблицу \"%1\" импортируемой базы данных.").arg(table));
    io->Insert = std::make_unique<TSqlStatement>(
        target_->Handle(),
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
            .arg(Quoted(table), insert.join(QLatin1Char(',')), parameters.join(QLatin1Char(','))),
        QStringLiteral("Не удалось записать в таблицу \"%1\" нормативной базы данных.").arg(table));
    TSqlStatement highest(target_->Handle(), QStringLiteral("SELECT MAX(\"id\") FROM %1").arg(Quoted(table)),
                          QStringLiteral("Не удалось прочитать таблицу \"%1\".").arg(table));
    // With a highest id of 41 the first copy gets 42. MAX over an empty table yields one row
    // holding null rather than no row.
    io->NextId = (highest.Step() ? highest.ColumnInt64(0) : 0) + 1;
    return *io_.emplace(table, std::move(io)).first->second;
}

// Leaves row untouched when the id is not found. The shared statement is reset before returning,
// so copying a link may read the same table again.
bool TBaseExport::ReadRow(const QString& table, qint64 id, Row& row)
{
    TableIo& io = Io(table);
    io.Select->Bind(1, id);
    const bool found = io.Select->Step();
    if (found)
        for (int i = 0; i < io.ForeignColumns.size(); ++i)
            row.insert(io.ForeignColumns[i], io.Select->Column(i));
    io.Select->Reset();
    return found;
}

// The table's own columns decide what is written: a foreign column unknown to the target is
// dropped, and a target column the foreign row lacks is bound as null.
int TBaseExport::Insert(const QString& table, const Row& row, const Row& overrides)
{
    TableIo& io = Io(table);
    const qint64 id = io.NextId++;
    for (int i = 0; i < io.TargetColumns.size(); ++i) {
        const QString& name = io.TargetColumns[i].Name;
        // The new id wins over everything, then an override, then the foreign value.
        QVariant value = name == QLatin1String("id") ? QVariant(id)
                         : overrides.contains(name)  ? overrides.value(name)
                                                     : row.value(name);
        io.Insert->Bind(i + 1, value);
    }
    io.Insert->Step();
    io.Insert->Reset();
    ++copied_;
    return int(id);
}

// Returns only the fields that change, for use as Insert's overrides. A field must exist on both
// sides to be followed.
TBaseExport::Row TBaseExport::FollowLinks(const QString& table, const Row& row)
{
    Row links;
    TableIo& io = Io(table);
    const QVariant choice = row.value(QStringLiteral("ChoiceType"));
    // The kind of release decides which table a scale link points to; -1 stands for a null or
    // absent ChoiceType.
    const int choiceType = choice.isNull() ? -1 : int(choice.toLongLong());
    for (const QString& field : BaseLinks::RecordLinkFields()) {
        if (!io.HasColumn(field) || !row.contains(field))
            continue;
        const QString target = BaseLinks::LinkTarget(table, field, choiceType);
        const QVariant value = row.value(field);
        // No link (a release scale of an unknown kind included) stays as written.
        if (target.isEmpty() || IsZeroOrNone(value))
            continue;
        const int copy = CopyLinked(target, value.toLongLong());
        // A link of 7 whose record is copied as 120 becomes 120; if the foreign base has no record
        // 7, it becomes -1.
        links.insert(field, copy != 0 ? copy : -1);
    }
    return links;
}

int TBaseExport::CopyRecord(const QString& table, qint64 foreignId, Row& row)
{
    if (!foreign_->TableExists(table) || !ReadRow(table, foreignId, row))
        return 0;
    // FollowLinks runs before Insert is entered, so the linked copies are already written and
    // their new ids known.
    return Insert(table, row, FollowLinks(table, row));
}

// Nothing remembers earlier copies: two links to the same foreign record produce two new records
// and two nodes.
int TBaseExport::CopyLinked(const QString& table, qint64 foreignId)
{
    Row row;
    const int id = CopyRecord(table, foreignId, row);
    if (id == 0)
        return 0;
    TExportedNode node;
    node.Id = id;
    node.Table = table;
    const TableIo& io = Io(table);
    // The node shows the record's second field, as every base tree does.
    node.Name = io.TargetColumns.size() > 1 ? row.value(io.TargetColumns[1].Name).toString() : QString();
    node.SeriesGrouped = io.HasColumn(QStringLiteral("Series"));
    node.Series = node.SeriesGrouped ? row.value(QStringLiteral("Series")).toString() : QString();
    nodes_.append(node);
    return id;
}

int TBaseExport::ExportRecord(const QString& table, int foreignId)
{
    Row row;
    const int id = CopyRecord(table, foreignId, row);
    if (id == 0)
        return 0;
    // The owner row is already written here, so its feeders can be given the new id.
    if (BoardStructure::BoardTables().contains(table))
        CopyBoardFeeders(foreignId, id, table);
    if (table == QLatin1String("EKpy"))
        CopyKpyShields(int(row.value(QStringLiteral("CountShields")).toLongLong()), id, foreignId);
    return id;
}

void TBaseExport::CopyBoardFeeders(int foreignBoardId, int newBoardId, const QString& boardTable)
{
    const QString owner = TFormBase::FiderParentField(boardTable);
    if (owner.isEmpty())
        return;
    const QString fiders = QStringLiteral("ElFider");
    // All ids are gathered and the query closed before copying starts.
    QList<qint64> ids;
    {
        TSqlStatement q(foreign_->Handle(),
                        QStringLiteral("SELECT \"id\" FROM \"ElFider\" WHERE %1 = ?1 ORDER BY \"id\"").arg(Quoted(owner)),
                        QStringLiteral("Не удалось прочитать таблицу \"ElFider\" импортируемой базы данных."));
        q.Bind(1, foreignBoardId);
        while (q.Step())
            ids.append(q.ColumnInt64(0));
    }
    QStringList otherOwners;
    for (const QString& board : BoardStructure::BoardTables())
        otherOwners.append(TFormBase::FiderParentField(board));
    otherOwners.append(BaseLinks::FiderOwnerField(QStringLiteral("EKpy")));
    // Without this the loop below would overwrite the new board id in the owner column with 0.
    otherOwners.removeAll(owner);

    for (qint64 fiderId : ids) {
        Row row;
        if (!ReadRow(fiders, fiderId, row))
            continue;
        Row values;
        values.insert(owner, newBoardId);
        // A feeder belongs to the new board alone.
        for (const QString& other : otherOwners)
            if (row.contains(other) && !IsZeroOrNone(row.value(other)))
                values.insert(other, 0);
        for (const BaseLinks::FiderDevice& d : BaseLinks::FiderDevices()) {
            if (!row.contains(d.Link))
                continue;
            // A flag column the foreign row lacks counts as not set, so the link is cleared.
            const bool present = row.contains(d.Flag) && row.value(d.Flag).toLongLong() != 0;
            const QVariant link = row.value(d.Link);
            // Flag 1 and link 15, copied as 230, gives link 230 with the flag kept. Flag 0 and
            // link 15 gives link 0, and flag 1 with link 0 gives a cleared flag; neither copies a
            // device.
            const int copy = present && !IsZeroOrNone(link) ? CopyLinked(d.Table, link.toLongLong()) : 0;
            if (copy != 0) {
                values.insert(d.Link, copy);
            } else {
                // No device, or one that is missing: neither flag nor link names one.
                if (present)
                    values.insert(d.Flag, false);
                if (!IsZeroOrNone(link))
                    values.insert(d.Link, 0);
            }
        }
        // Feeders are written directly, so they get no node, unlike the devices copied for them.
        Insert(fiders, row, values);
    }
}

// Panels are looked up by position, and the lowest id wins if two share one. Unusable positions
// are skipped without renumbering: of positions 0, 1 and 2 with no panel at 1, the copies keep 0
// and 2. A count of 0 copies nothing.
int TBaseExport::CopyKpyShields(int shieldCount, int newKpyId, int foreignKpyId)
{
    const QString panels = QStringLiteral("EShields");
    TSqlStatement q(foreign_->Handle(),
                    QStringLiteral("SELECT \"id\" FROM \"EShields\" WHERE \"Parent_Kpy\" = ?1 AND \"IndexShield\" = ?2 "
                                   "ORDER BY \"id\" LIMIT 1"),
                    QStringLiteral("Не удалось прочитать таблицу \"EShields\" импортируемой базы данных."));
    for (int i = 0; i < shieldCount; ++i) {
        q.Bind(1, foreignKpyId);
        q.Bind(2, i);
        const bool found = q.Step();
        const qint64 panelId = found ? q.ColumnInt64(0) : 0;
        // The panel id is taken out before the reset, which ends the current row and readies the
        // query for the next position.
        q.Reset();
        Row panel;
        if (!found || !ReadRow(panels, panelId, panel))
            continue;
        // Only a board table names a panel's board.
        const QString boardTable = panel.value(QStringLiteral("TableNameShield")).toString();
        if (!BoardStructure::BoardTables().contains(boardTable))
            continue;
        const qint64 board = panel.value(QStringLiteral("idShield")).toLongLong();
        const int newBoard = CopyLinked(boardTable, board);
        if (newBoard == 0)
            continue;
        // Written only once the board has its copy, so a panel whose board cannot be found is left
        // out altogether.
        Insert(panels, panel, {{QStringLiteral("Parent_Kpy"), newKpyId}, {QStringLiteral("idShield"), newBoard}});
        CopyBoardFeeders(int(board), newBoard, boardTable);
    }
    return newKpyId;
}
