#include "platform/Database.h"
#include "platform/DatabaseJournal.h"

#include "platform/DataSource.h"
#include "platform/SafeFile.h"
#include "platform/Table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QtDebug>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QList<TDatabase*>& session()
{
    static QList<TDatabase*> list;
    return list;
}

// One count for every base of the process: a generation is never given
// twice, so a value kept from one base (or one connection of it) never
// matches another's, nor the same base's after it was closed and opened
// (Open, Close and RestoreImage move it): a cache keyed by the value alone
// sees a write, a restored image and another file under the same name.
qint64 nextGeneration()
{
    static qint64 last = 0;
    return ++last;
}

QString reasonOf(int code)
{
    switch (code & 0xff) {
    case SQLITE_CONSTRAINT:
        switch (code) {
        case SQLITE_CONSTRAINT_PRIMARYKEY:
        case SQLITE_CONSTRAINT_UNIQUE:
            return QStringLiteral("Запись с таким значением ключа уже есть.");
        case SQLITE_CONSTRAINT_NOTNULL:
            return QStringLiteral("Не заполнено обязательное поле.");
        default:
            return QStringLiteral("Значение не удовлетворяет ограничениям таблицы.");
        }
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return QStringLiteral("База данных доступна только для чтения.");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("База данных занята другой программой.");
    case SQLITE_FULL:
        return QStringLiteral("На диске недостаточно места.");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("Файл базы данных повреждён.");
    case SQLITE_CANTOPEN:
        return QStringLiteral("Файл базы данных не удалось открыть.");
    case SQLITE_IOERR:
        return QStringLiteral("Ошибка чтения или записи файла базы данных.");
    default:
        return QStringLiteral("Ошибка при обращении к базе данных.");
    }
}

TFieldType typeOfDeclared(const QString& declared, int& size, bool& memo)
{
    const QString t = declared.trimmed().toUpper();
    size = 0;
    memo = false;
    static const QRegularExpression sized(QStringLiteral("^(?:VARCHAR|CHAR|NVARCHAR|NCHAR|VARYING CHARACTER|CHARACTER)\\s*\\(\\s*(\\d+)\\s*\\)$"));
    const auto m = sized.match(t);
    if (m.hasMatch()) {
        size = m.captured(1).toInt();
        return TFieldType::ftString;
    }
    if (t == "BOOLEAN" || t == "BOOL" || t == "BIT")
        return TFieldType::ftBoolean;
    if (t.startsWith("DOUBLE") || t == "REAL" || t == "FLOAT" || t.startsWith("NUMERIC") || t.startsWith("DECIMAL"))
        return TFieldType::ftFloat;
    if (t == "INTEGER" || t == "INT" || t == "SMALLINT" || t == "BIGINT")
        return TFieldType::ftInteger;
    memo = true;
    return TFieldType::ftString;
}

QString declaredOf(const TColumnDef& c)
{
    switch (c.DataType) {
    case TFieldType::ftAutoInc:
    case TFieldType::ftInteger:
    case TFieldType::ftWord:
        return QStringLiteral("INTEGER");
    case TFieldType::ftFloat:
        return QStringLiteral("DOUBLE");
    case TFieldType::ftBoolean:
        return QStringLiteral("BOOLEAN");
    case TFieldType::ftString:
        if (c.Memo || c.Size <= 0)
            return QStringLiteral("TEXT");
        return QStringLiteral("VARCHAR(%1)").arg(c.Size);
    }
    return QStringLiteral("TEXT");
}

QStringList splitFields(const QString& fields)
{
    QStringList out;
    for (const QString& f : fields.split(';'))
        if (!f.isEmpty())
            out.append(f);
    return out;
}

// Runs SQL text of one or more statements; throws with the context.
void execScript(sqlite3* db, const QString& sql, const QString& context)
{
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const QString detail = error ? QString::fromUtf8(error) : QString();
        sqlite3_free(error);
        qWarning().noquote() << context << detail;
        throw EDatabaseError(context + ' ' + reasonOf(rc) + (detail.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(detail)));
    }
}

// How long a base another copy is committing to is waited for.
constexpr int kBusyWaitMs = DatabaseJournal::kBusyWaitMs;

}  // namespace

QString DatabaseJournal::BusySentence(const QString& path)
{
    return QStringLiteral("База данных \"%1\" занята: в нее записывает изменения другая программа. "
                          "Повторите попытку позже.")
        .arg(path);
}

void DatabaseJournal::ThrowUnlessDamaged(const QString& path, int code, const QString& damaged)
{
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw EDatabaseBusy(BusySentence(path));
    case SQLITE_IOERR:
    case SQLITE_NOMEM:
        throw EDatabaseError(QStringLiteral("Файл базы данных \"%1\" не удалось прочитать. %2").arg(path, reasonOf(code)));
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        throw EDatabaseError(QStringLiteral("Запись в базу данных \"%1\" была прервана, и ее нельзя восстановить: "
                                            "файл или его папку нельзя изменить.")
                                 .arg(path));
    default:
        throw EDatabaseError(damaged);
    }
}

[[noreturn]] void ThrowSqliteError(sqlite3* db, int code, const QString& context)
{
    const int extended = db ? sqlite3_extended_errcode(db) : code;
    if (db)
        qWarning().noquote() << context << QString::fromUtf8(sqlite3_errmsg(db));
    // Damage met after the connect check names the file, so that the user
    // knows which base to restore.
    const char* file = db ? sqlite3_db_filename(db, "main") : nullptr;
    if (((extended & 0xff) == SQLITE_CORRUPT || (extended & 0xff) == SQLITE_NOTADB) && file && *file)
        throw EDatabaseError(context + ' ' + QStringLiteral("Файл базы данных \"%1\" повреждён.").arg(QFile::decodeName(file)));
    throw EDatabaseError(context + ' ' + reasonOf(extended));
}

// --- TSqlStatement ---

TSqlStatement::TSqlStatement(sqlite3* db, const QString& sql, const QString& context)
    : db_(db), context_(context)
{
    if (!db_)
        throw EDatabaseError(context_ + QStringLiteral(" База данных не подключена."));
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK)
        ThrowSqliteError(db_, rc, context_);
}

TSqlStatement::~TSqlStatement()
{
    sqlite3_finalize(stmt_);
}

void TSqlStatement::Bind(int index, const QVariant& value)
{
    int rc = SQLITE_OK;
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(stmt_, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int(stmt_, index, value.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::Short:
        case QMetaType::UShort:
            rc = sqlite3_bind_int64(stmt_, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt_, index, value.toDouble());
            break;
        default: {
            const QByteArray text = value.toString().toUtf8();
            rc = sqlite3_bind_text(stmt_, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        }
    }
    if (rc != SQLITE_OK)
        ThrowSqliteError(db_, rc, context_);
}

bool TSqlStatement::Step()
{
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    ThrowSqliteError(db_, rc, context_);
}

QVariant TSqlStatement::Column(int index) const
{
    bool bytes = false;
    return Column(index, bytes);
}

QVariant TSqlStatement::Column(int index, bool& bytes) const
{
    const int type = sqlite3_column_type(stmt_, index);
    bytes = type == SQLITE_BLOB;
    switch (type) {
    case SQLITE_INTEGER:
        return QVariant::fromValue<qint64>(sqlite3_column_int64(stmt_, index));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt_, index));
    case SQLITE_NULL:
        return QVariant();
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(stmt_, index)));
    }
    }
}

void TSqlStatement::Reset()
{
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

qint64 TSqlStatement::ColumnInt64(int index) const
{
    return sqlite3_column_int64(stmt_, index);
}

// --- TDatabase ---

TDatabase::TDatabase(QObject* owner, const QString& name) : QObject(owner)
{
    setObjectName(name);
    MoveUntold();
}

TDatabase::~TDatabase()
{
    try {
        Close();
    } catch (const EDatabaseError& e) {
        qWarning("%s", e.what());
    }
    for (TTable* table : tables_)
        table->DatabaseGone(this);
}

void TDatabase::SetAliasName(const QString& alias)
{
    if (Connected())
        throw EDatabaseError(QStringLiteral("Нельзя сменить псевдоним подключённой базы данных \"%1\".").arg(databaseName_));
    alias_ = alias;
}

void TDatabase::SetDatabaseName(const QString& name)
{
    if (Connected())
        throw EDatabaseError(QStringLiteral("Нельзя сменить имя подключённой базы данных \"%1\".").arg(databaseName_));
    databaseName_ = name;
}

void TDatabase::SetFileName(const QString& path)
{
    if (Connected())
        throw EDatabaseError(QStringLiteral("Нельзя сменить файл подключённой базы данных \"%1\".").arg(databaseName_));
    fileName_ = path;
}

QString TDatabase::Described() const
{
    return databaseName_.isEmpty() ? objectName() : databaseName_;
}

void TDatabase::CheckBaseFile(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        throw EDatabaseError(QStringLiteral("Файл базы данных \"%1\" не найден.").arg(path));
    // A FIFO or a device would block the read of the header or never end.
    if (!info.isFile())
        throw EDatabaseError(QStringLiteral("На месте файла базы данных \"%1\" стоит не обычный файл.").arg(path));
    const QString notOurs = QStringLiteral("Файл \"%1\" не является базой данных программы.").arg(path);
    const QString damaged = QStringLiteral("Файл базы данных \"%1\" повреждён.").arg(path);

    // The header tells an SQLite base before the library is asked at all.
    bool walHeader = false;
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw EDatabaseError(QStringLiteral("Файл базы данных \"%1\" не удалось прочитать.").arg(path));
        const QByteArray header = file.read(100);
        if (header.size() < 100 || !header.startsWith(QByteArray("SQLite format 3\0", 16)))
            throw EDatabaseError(notOurs);
        // Bytes 18 and 19 are the write and read format: 1 for a rollback
        // journal, 2 for a write-ahead log. The program's bases never use the
        // log; another program may have put one in that mode.
        const char format = header.at(18);
        if (format != header.at(19) || (format != 1 && format != 2))
            throw EDatabaseError(notOurs);
        walHeader = format == 2;
    }

    DatabaseJournal::SettleBeforeReading(path, walHeader);

    sqlite3* db = nullptr;
    const QByteArray native = QFile::encodeName(path);
    int rc = sqlite3_open_v2(native.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    struct Closer {
        sqlite3* db;
        ~Closer() { sqlite3_close(db); }
    } closer{db};
    if (rc != SQLITE_OK)
        throw EDatabaseError(damaged);
    // Another copy's commit holds the base for a moment: waited for, as the
    // snapshot's read waits.
    sqlite3_busy_timeout(db, kBusyWaitMs);
    sqlite3_extended_result_codes(db, 1);

    auto single = [&](const char* sql, QVariant& out) {
        sqlite3_stmt* stmt = nullptr;
        int r = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        if (r == SQLITE_OK) {
            r = sqlite3_step(stmt);
            if (r == SQLITE_ROW) {
                if (sqlite3_column_type(stmt, 0) == SQLITE_INTEGER)
                    out = QVariant::fromValue<qint64>(sqlite3_column_int64(stmt, 0));
                else
                    out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
                r = SQLITE_OK;
            } else if (r == SQLITE_DONE) {
                r = SQLITE_ERROR;
            }
        }
        if (r != SQLITE_OK)
            r = sqlite3_extended_errcode(db);
        sqlite3_finalize(stmt);
        // Only what the base holds is damage: a base busy or unreadable
        // for the moment is told as such.
        if (r != SQLITE_OK)
            DatabaseJournal::ThrowUnlessDamaged(path, r, damaged);
    };

    QVariant appId, pageSize, pageCount, check;
    single("PRAGMA application_id", appId);
    if (appId.toLongLong() != ApplicationId)
        throw EDatabaseError(notOurs);
    // A cut file still opens; its header keeps the size it had.
    single("PRAGMA page_size", pageSize);
    single("PRAGMA page_count", pageCount);
    if (info.size() < pageSize.toLongLong() * pageCount.toLongLong())
        throw EDatabaseError(damaged);
    // The full check also compares every index with its table: an index out
    // of step would answer queries wrongly without any error.
    single("PRAGMA integrity_check", check);
    if (check.toString() != QLatin1String("ok"))
        throw EDatabaseError(damaged);
}

void TDatabase::Open()
{
    if (Connected())
        return;
    QString path = alias_ == DataSource::Name() ? DataSource::Path() : fileName_;
    path.replace('\\', '/');
    if (path.isEmpty())
        throw EDatabaseError(QStringLiteral("Для базы данных \"%1\" не указан файл.").arg(Described()));
    const QString context = QStringLiteral("Базу данных \"%1\" не удалось подключить.").arg(Described());
    // A copy from the bytes an open has just read and checked.
    const QByteArray image = std::exchange(openingImage_, QByteArray());
    if (snapshotWanted_ && !image.isEmpty()) {
        db_ = OpenImage(image, context);
        HookWrites(db_);
        onSnapshot_ = true;
        connectedFile_ = QFileInfo(path).absoluteFilePath();
        session().append(this);
        TakeFileCounters();
        MarkChanged();
        return;
    }
    CheckBaseFile(path);

    sqlite3* db = nullptr;
    const QByteArray native = QFile::encodeName(path);
    // A snapshot only reads the file, once.
    const int rc = sqlite3_open_v2(native.constData(), &db,
                                   snapshotWanted_ ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(db);
        throw EDatabaseError(context + ' ' + reasonOf(rc));
    }
    sqlite3_busy_timeout(db, kBusyWaitMs);
    sqlite3_extended_result_codes(db, 1);
    if (snapshotWanted_)
        db = TakeSnapshot(db, context);
    db_ = db;
    HookWrites(db_);
    onSnapshot_ = snapshotWanted_;
    connectedFile_ = QFileInfo(path).absoluteFilePath();
    session().append(this);
    TakeFileCounters();
    MarkChanged();
}

void TDatabase::TakeFileCounters()
{
    // The counters of the base connected before tell nothing of this one.
    // Those of this one are taken as they stand: the first ask after the
    // open moves the generation only when another connection committed
    // since, so the tables read right after the open keep what they read.
    seenVersion_ = seenDataVersion_ = -1;
    AskFile();
}

void TDatabase::Close()
{
    if (!Connected())
        return;
    ReleaseReadLock();
    readPassDepth_ = 0;
    const QList<TTable*> tables = tables_;
    for (TTable* table : tables)
        table->Close();
    sqlite3_finalize(dataVersion_);
    dataVersion_ = nullptr;
    // A statement still alive elsewhere keeps the connection until it is
    // finalized, then the connection goes with it: nothing is abandoned. An
    // open transaction is rolled back by the close.
    sqlite3_update_hook(db_, nullptr, nullptr);
    sqlite3_commit_hook(db_, nullptr, nullptr);
    const int rc = sqlite3_close_v2(db_);
    if (rc != SQLITE_OK)
        ThrowSqliteError(db_, rc, QStringLiteral("Базу данных \"%1\" не удалось отключить.").arg(Described()));
    db_ = nullptr;
    transactionDepth_ = 0;
    connectedFile_.clear();
    session().removeAll(this);
    // What was read through the connection is no longer the base's: a
    // cache keyed by the generation reads again, whichever file opens next.
    seenChanges_ = -1;
    MarkChanged();
}

QStringList TDatabase::GetTableNames() const
{
    TSqlStatement q(db_,
                    QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                   "AND substr(name, 1, 7) <> 'sqlite_' ORDER BY name COLLATE BINARY"),
                    QStringLiteral("Не удалось прочитать список таблиц базы данных \"%1\".").arg(Described()));
    QStringList names;
    while (q.Step())
        names.append(q.Column(0).toString());
    return names;
}

bool TDatabase::TableExists(const QString& table) const
{
    if (!Connected() || table.isEmpty())
        return false;
    TSqlStatement q(db_,
                    QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE BINARY"),
                    QStringLiteral("Не удалось прочитать список таблиц базы данных \"%1\".").arg(Described()));
    q.Bind(1, table);
    return q.Step();
}

QList<TColumnDef> TDatabase::TableColumns(const QString& table) const
{
    if (!TableExists(table))
        throw EDatabaseError(QStringLiteral("Таблица \"%1\" не найдена в базе данных \"%2\".").arg(table, Described()));
    TSqlStatement q(db_, QStringLiteral("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?1) ORDER BY cid"),
                    QStringLiteral("Не удалось прочитать поля таблицы \"%1\".").arg(table));
    q.Bind(1, table);
    QList<TColumnDef> columns;
    int keyParts = 0;
    while (q.Step()) {
        TColumnDef c;
        c.Name = q.Column(0).toString();
        c.DataType = typeOfDeclared(q.Column(1).toString(), c.Size, c.Memo);
        c.Required = q.ColumnInt64(2) != 0;
        c.RowKey = q.ColumnInt64(3) == 1 && q.Column(1).toString().trimmed().toUpper() == QLatin1String("INTEGER");
        keyParts += q.ColumnInt64(3) > 0 ? 1 : 0;
        columns.append(c);
    }
    // Only a primary key of one INTEGER column is the row key.
    if (keyParts != 1)
        for (TColumnDef& c : columns)
            c.RowKey = false;
    return columns;
}

void TDatabase::CreateTable(const QString& table, const QList<TColumnDef>& columns,
                            const QList<TIndexDef>& indexes)
{
    const QString context = QStringLiteral("Не удалось создать таблицу \"%1\" в базе данных \"%2\".").arg(table, Described());
    if (!Connected())
        throw EDatabaseError(context + QStringLiteral(" База данных не подключена."));
    if (table.isEmpty() || columns.isEmpty())
        throw EDatabaseError(context + QStringLiteral(" Не заданы имя или поля таблицы."));
    if (TableExists(table))
        throw EDatabaseError(context + QStringLiteral(" Такая таблица уже есть."));

    QStringList names;
    for (const TColumnDef& c : columns) {
        if (c.Name.isEmpty() || names.contains(c.Name, Qt::CaseInsensitive))
            throw EDatabaseError(context + QStringLiteral(" Имена полей пусты или повторяются."));
        names.append(c.Name);
    }
    auto checkFields = [&](const QStringList& fields) {
        if (fields.isEmpty())
            throw EDatabaseError(context + QStringLiteral(" У индекса нет полей."));
        for (const QString& f : fields)
            if (!names.contains(f))
                throw EDatabaseError(context + QStringLiteral(" Поле индекса \"%1\" не входит в таблицу.").arg(f));
    };

    // A primary index on one integer field becomes the row key of the table.
    QString rowKey;
    QStringList primaryFields;
    for (const TIndexDef& ix : indexes) {
        if (!ix.Primary)
            continue;
        const QStringList fields = splitFields(ix.Fields);
        checkFields(fields);
        primaryFields = fields;
        if (fields.size() == 1) {
            const auto& c = columns.at(names.indexOf(fields.first()));
            if (c.DataType == TFieldType::ftInteger || c.DataType == TFieldType::ftAutoInc)
                rowKey = fields.first();
        }
    }

    QStringList parts;
    for (const TColumnDef& c : columns) {
        QString part = QuoteIdentifier(c.Name) + ' ' + declaredOf(c);
        if (c.Name == rowKey)
            part += QStringLiteral(" NOT NULL PRIMARY KEY");
        else if (c.Required)
            part += QStringLiteral(" NOT NULL");
        parts.append(part);
    }
    if (!primaryFields.isEmpty() && rowKey.isEmpty()) {
        QStringList quoted;
        for (const QString& f : primaryFields)
            quoted.append(QuoteIdentifier(f));
        parts.append(QStringLiteral("PRIMARY KEY (%1)").arg(quoted.join(", ")));
    }

    QStringList script;
    script.append(QStringLiteral("CREATE TABLE %1 (%2);").arg(QuoteIdentifier(table), parts.join(", ")));
    int n = 0;
    for (const TIndexDef& ix : indexes) {
        if (ix.Primary)
            continue;
        const QStringList fields = splitFields(ix.Fields);
        checkFields(fields);
        QStringList quoted;
        for (const QString& f : fields)
            quoted.append(QuoteIdentifier(f));
        const QString name = table + '_' + (ix.Name.isEmpty() ? QStringLiteral("ix%1").arg(++n) : ix.Name);
        script.append(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4);")
                          .arg(ix.Unique ? QStringLiteral("UNIQUE ") : QString(), QuoteIdentifier(name),
                               QuoteIdentifier(table), quoted.join(", ")));
    }
    ReleaseReadLock();
    execScript(db_, QStringLiteral("BEGIN; %1 COMMIT;").arg(script.join(' ')), context);
    // sqlite counts no change for a table made: the base is another one all
    // the same, and a save point or a kept read must see it.
    MarkChanged();
}

qint64 TDatabase::Generation() const
{
    if (db_) {
        // Every row SQLite counted as changed was told by the hook (which
        // moved the generation on for each), or the log does not tell the
        // base as it stands: a change the hook does not see (a table
        // emptied whole, a row a REPLACE took away) or a row it told that
        // SQLite did not count (a trigger's, a statement that failed).
        const qint64 changes = sqlite3_total_changes64(db_);
        if (changes != seenChanges_ || hookedRows_ != seenHookedRows_) {
            const bool told = seenChanges_ >= 0 && changes - seenChanges_ == hookedRows_ - seenHookedRows_;
            seenChanges_ = changes;
            seenHookedRows_ = hookedRows_;
            if (!told)
                MoveUntold();
        }
    }
    return generation_;
}

void TDatabase::MoveUntold() const
{
    generation_ = nextGeneration();
    untoldAt_ = generation_;
}

void TDatabase::HookWrites(sqlite3* db)
{
    sqlite3_update_hook(db, &TDatabase::RowWritten, this);
    sqlite3_commit_hook(db, &TDatabase::Committed, this);
}

int TDatabase::Committed(void* self)
{
    ++static_cast<TDatabase*>(self)->ownCommits_;
    return 0;  // the commit goes on
}

void TDatabase::RowWritten(void* self, int /*operation*/, const char* /*base*/, const char* table, long long rowId)
{
    auto* d = static_cast<TDatabase*>(self);
    ++d->hookedRows_;
    d->generation_ = nextGeneration();
    if (d->writes_.size() == kWriteLogLength) {
        // What the dropped row told is told no more: asked from before it, untold.
        d->untoldAt_ = std::max(d->untoldAt_, d->writes_.front().Generation);
        d->writes_.pop_front();
    }
    d->writes_.push_back({d->generation_, {QString::fromUtf8(table), rowId}});
}

std::optional<std::vector<TDatabase::TRowWrite>> TDatabase::WritesSince(qint64 generation) const
{
    Generation();  // what the counters tell, settled first
    if (generation <= 0 || generation < untoldAt_)
        return std::nullopt;
    // The rows after the write that gave `generation`; a generation no
    // write of the log gave and no untold move either is another base's.
    const auto after = std::upper_bound(writes_.begin(), writes_.end(), generation,
                                        [](qint64 g, const TLoggedWrite& w) { return g < w.Generation; });
    const bool known =
        generation == untoldAt_ || (after != writes_.begin() && std::prev(after)->Generation == generation);
    if (!known)
        return std::nullopt;
    std::vector<TRowWrite> rows;
    for (auto it = after; it != writes_.end(); ++it)
        rows.push_back(it->Row);
    return rows;
}

namespace {
// The file change counter of a base in rollback-journal mode (header bytes
// 24-27, moved on by every commit of any connection), read with one read of
// the file and no lock; -1 for a base in WAL mode, where it does not move.
qint64 fileChangeCounter(sqlite3* db)
{
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods)
        return -1;
    unsigned char header[10] = {};
    if (file->pMethods->xRead(file, header, int(sizeof header), 18) != SQLITE_OK || header[0] == 2)
        return -1;
    return (qint64(header[6]) << 24) | (qint64(header[7]) << 16) | (qint64(header[8]) << 8) | qint64(header[9]);
}

// The pager's count of the changes it has met (own commits and those of
// other connections it noticed when it took the lock); -1 when unknown.
qint64 pagerDataVersion(sqlite3* db)
{
    unsigned int version = 0;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_DATA_VERSION, &version) != SQLITE_OK)
        return -1;
    return qint64(version);
}
}  // namespace

void TDatabase::SeePagerVersion(qint64 version) const
{
    // The pager's version moves on once for each commit of this connection
    // and once for each time it meets the file changed by another.
    if (version != seenDataVersion_) {
        const bool own =
            seenDataVersion_ >= 0 && version - seenDataVersion_ == ownCommits_ - seenOwnCommitsByPager_;
        seenDataVersion_ = version;
        if (!own)
            MoveUntold();
    }
    seenOwnCommitsByPager_ = ownCommits_;
}

qint64 TDatabase::CheckForChanges() const
{
    // No other connection reaches a snapshot.
    if (!Connected() || onSnapshot_)
        return Generation();
    switch (sqlite3_txn_state(db_, "main")) {
    case SQLITE_TXN_WRITE:
        // While this connection writes, no other one can commit: nothing to ask.
        return Generation();
    case SQLITE_TXN_READ:
        // Nor while it holds the read lock (a read pass); whether one did
        // before the lock was taken the pager knows (its data version moves
        // on every change it meets), without a read of the file.
        if (const qint64 version = pagerDataVersion(db_); version >= 0)
            SeePagerVersion(version);
        return Generation();
    default:
        return AskFile();
    }
}

qint64 TDatabase::AskFile() const
{
    // The counter in the file's header costs one read; PRAGMA data_version
    // takes and drops a lock on the file, several calls to the system.
    if (const qint64 counter = fileChangeCounter(db_); counter >= 0) {
        // The counter moves on once for each commit of any connection: by
        // as many as this one committed, the writes are all its own, which
        // its write log tells.
        if (counter != seenVersion_) {
            const bool own = seenVersion_ >= 0 && counter - seenVersion_ == ownCommits_ - seenOwnCommits_;
            seenVersion_ = counter;
            if (!own)
                MoveUntold();
        }
        seenOwnCommits_ = ownCommits_;
        // The pager's version as it stands with the file asked: a move of it
        // from here is a commit, this connection's or one the pager meets.
        seenDataVersion_ = pagerDataVersion(db_);
        seenOwnCommitsByPager_ = ownCommits_;
        return Generation();
    }
    if (!dataVersion_)
        sqlite3_prepare_v2(db_, "PRAGMA data_version", -1, &dataVersion_, nullptr);
    if (dataVersion_) {
        qint64 version = seenVersion_;
        if (sqlite3_step(dataVersion_) == SQLITE_ROW)
            version = sqlite3_column_int64(dataVersion_, 0);
        sqlite3_reset(dataVersion_);
        if (version != seenVersion_) {
            seenVersion_ = version;
            MoveUntold();
        }
    }
    return Generation();
}

void TDatabase::BeginReadPass()
{
    if (!Connected())
        return;
    if (readPassDepth_++ > 0 || !sqlite3_get_autocommit(db_))
        return;
    // BEGIN takes no lock; the first read of the file does, and the
    // transaction keeps it.
    if (sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
        return;
    readLockHeld_ = true;
    if (sqlite3_exec(db_, "SELECT 1 FROM sqlite_schema LIMIT 1", nullptr, nullptr, nullptr) != SQLITE_OK) {
        ReleaseReadLock();
        return;
    }
    // Under the lock the file is asked once; the pager's version from here
    // on tells of nothing but what happens after.
    AskFile();
    seenDataVersion_ = pagerDataVersion(db_);
    seenOwnCommitsByPager_ = ownCommits_;
}

void TDatabase::EndReadPass()
{
    if (readPassDepth_ == 0 || --readPassDepth_ > 0)
        return;
    ReleaseReadLock();
}

void TDatabase::ReleaseReadLock()
{
    if (!readLockHeld_)
        return;
    readLockHeld_ = false;
    // Nothing was written under it: the commit only gives the lock back.
    if (db_ && !sqlite3_get_autocommit(db_) && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

TReadPass::TReadPass(TDatabase* database) : database_(database)
{
    if (database_)
        database_->BeginReadPass();
}

TReadPass::~TReadPass()
{
    if (database_)
        database_->EndReadPass();
}

void TDatabase::AfterOwnWrite(qint64 changesBefore)
{
    if (db_ == nullptr || sqlite3_total_changes64(db_) == changesBefore)
        MarkChanged();
    else
        Generation();
}

void TDatabase::MarkChanged()
{
    MoveUntold();
    if (db_)
        seenChanges_ = sqlite3_total_changes64(db_);
    seenHookedRows_ = hookedRows_;
}

QString TDatabase::QuoteIdentifier(const QString& name)
{
    QString quoted = name;
    quoted.replace('"', QStringLiteral("\"\""));
    return '"' + quoted + '"';
}

TDatabase* TDatabase::FindDatabase(const QString& name)
{
    if (name.isEmpty())
        return nullptr;
    for (TDatabase* db : session())
        if (db->DatabaseName() == name)
            return db;
    return nullptr;
}

void TDatabase::AttachTable(TTable* table)
{
    if (!tables_.contains(table))
        tables_.append(table);
}

void TDatabase::DetachTable(TTable* table)
{
    tables_.removeAll(table);
}

void TDatabase::CreateBaseFile(const QString& path, const QStringList& scripts)
{
    const QFileInfo target(path);
    const QString context = QStringLiteral("Не удалось создать базу данных \"%1\".").arg(path);
    if (!QDir().mkpath(target.absolutePath()))
        throw EFileError(context + QStringLiteral(" Папку не удалось создать."));

    QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.%1.XXXXXX").arg(target.fileName()));
    temp.setAutoRemove(true);
    if (!temp.open())
        throw EFileError(context + QStringLiteral(" Временный файл не удалось создать."));
    const QString tempPath = temp.fileName();
    temp.close();

    sqlite3* db = nullptr;
    const QByteArray native = QFile::encodeName(tempPath);
    int rc = sqlite3_open_v2(native.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(db);
        throw EDatabaseError(context + ' ' + reasonOf(rc));
    }
    try {
        execScript(db, QStringLiteral("PRAGMA journal_mode = DELETE; PRAGMA application_id = %1; PRAGMA user_version = %2;")
                           .arg(ApplicationId).arg(SchemaVersion),
                   context);
        execScript(db, QStringLiteral("BEGIN;"), context);
        for (const QString& script : scripts)
            execScript(db, script, context);
        execScript(db, QStringLiteral("COMMIT;"), context);
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);

    // rename(2) replaces the target in one step.
    if (std::rename(QFile::encodeName(tempPath).constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        throw EFileError(context + QStringLiteral(" Файл не удалось записать на место."));
    temp.setAutoRemove(false);
    QFile::setPermissions(target.absoluteFilePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                         | QFile::ReadOther);
}
