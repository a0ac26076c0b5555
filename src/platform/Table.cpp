/*
 * Presents one SQLite table as a list of row ids in index order with a cursor on it, and reads
 * field values only when asked. Open takes the columns from the base and builds the list; later
 * accesses go through Sync, which calls Reload when the master's key or the base's generation has
 * moved. Edits collect in a buffer, and Post and Delete write them by row id, then
 * KeepOrdersAfterWrite mends the kept lists so that Reload need not read them again. Orders built
 * or mended in memory must equal SQL's ORDER BY, so whatever cannot be compared reliably here is
 * left to a statement.
 */
#include "platform/Table.h"

#include "platform/DataSource.h"
#include "platform/VariantType.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

namespace {
// Ordered key lists kept per table: enough for the index lists a pass moves
// between, few enough that a detail table following its master stays small.
constexpr size_t kKeptKeyLists = 8;
// Rows read with a row that is not read yet.
constexpr int kRowsReadAhead = 64;

// The order of stored key values as SQL's ORDER BY gives it with the binary
// collation of a UTF-8 base: null first, then numbers by value (integers
// and reals together), then texts by their characters.
int storageClass(const QVariant& v)
{
    // Whatever is neither null, a 64-bit integer nor a real lands in class 2, and compareStored
    // then reads it as a QString in place. So only values that readAsStored accepted may be
    // compared.
    switch (v.typeId()) {
    case QMetaType::UnknownType: return 0;
    case QMetaType::LongLong:
    case QMetaType::Double: return 1;
    default: return 2;
    }
}

// Compares without turning the integer into a double, which is exact only up to 2^53. With i =
// 9007199254740993 and r = 9007199254740992.0 a converted compare would find them equal; here
// whole is 9007199254740992, i differs from it, and the result is 1.
int compareIntegerReal(qint64 i, double r)
{
    // Both range checks must come before the cast below, since casting a real outside the qint64
    // range is undefined. The lower bound, -2^63, is itself a valid qint64 and passes; 2^63 is
    // not, hence the >= in the second check.
    if (r < -9223372036854775808.0)
        return 1;
    if (r >= 9223372036854775808.0)
        return -1;
    const auto whole = qint64(r);  // toward zero, exact
    // Different whole parts settle it; with equal ones the fraction does. For i = 2 and r = 2.5
    // the fraction is 0.5 and the integer is less; for i = -2 and r = -2.5 it is -0.5 and the
    // integer is greater.
    if (i != whole)
        return i < whole ? -1 : 1;
    const double fraction = r - double(whole);
    return fraction > 0 ? -1 : (fraction < 0 ? 1 : 0);
}

// Code point order (the order of the UTF-8 bytes), not UTF-16 unit order.
int compareTexts(const QString& a, const QString& b)
{
    // Surrogates (D800 to DFFF) stand for characters above U+FFFF but are smaller units than E000
    // to FFFF, so the two ranges trade places. U+1F600 starts with D83D, lifted to F83D; U+FF01 is
    // lifted to F701 and so sorts first, as its UTF-8 bytes do.
    const auto lift = [](char16_t u) { return u >= 0xD800 ? (u >= 0xE000 ? u - 0x800 : u + 0x2000) : int(u); };
    const qsizetype n = std::min(a.size(), b.size());
    const QChar* x = a.constData();
    const QChar* y = b.constData();
    for (qsizetype i = 0; i < n; ++i)
        if (x[i] != y[i])
            return lift(x[i].unicode()) < lift(y[i].unicode()) ? -1 : 1;
    // With no difference in the common part, the shorter text is a prefix of the other and sorts
    // first.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Gives a negative, zero or positive result. Zero must mean that ORDER BY would see a tie too,
// because rankColumn and PutIn then fall back on the row id order.
int compareStored(const QVariant& a, const QVariant& b)
{
    const int ca = storageClass(a);
    const int cb = storageClass(b);
    if (ca != cb)
        return ca < cb ? -1 : 1;
    // Two nulls tie here, as they do in ORDER BY, although SQL's = finds no null equal to another.
    if (ca == 0)
        return 0;
    if (ca == 2)
        return compareTexts(*static_cast<const QString*>(a.constData()), *static_cast<const QString*>(b.constData()));
    const bool ia = a.typeId() == QMetaType::LongLong;
    const bool ib = b.typeId() == QMetaType::LongLong;
    if (ia && ib) {
        const qint64 x = a.toLongLong(), y = b.toLongLong();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (!ia && !ib) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // The helper takes the integer first, so when the integer is b the arguments are swapped and
    // the sign is turned.
    return ia ? compareIntegerReal(a.toLongLong(), b.toDouble()) : -compareIntegerReal(b.toLongLong(), a.toDouble());
}

// Reads a key value and tells whether it was read back as stored, so that
// compareStored orders it as SQL does: not bytes, and no text that was not
// valid UTF-8 in the base. The kind is asked before the value is read: a
// read as text converts bytes, and their kind is then the library's guess.
bool readAsStored(const TSqlStatement& q, int column, QVariant& value)
{
    bool bytes = false;
    value = q.Column(column, bytes);
    if (bytes)
        return false;
    // A replacement character is taken as the trace of bytes that were not valid UTF-8. A text
    // that really holds U+FFFD is refused as well, which costs only the sort in memory: the order
    // then comes from SQL.
    return value.typeId() != QMetaType::QString
           || !static_cast<const QString*>(value.constData())->contains(QChar(QChar::ReplacementCharacter));
}

// Each value's place among the values in the order compareStored gives
// (equal values alike), so a sort on several keys compares numbers. A
// column of integers and nulls (most keys) is ranked on the numbers alone;
// one in order already (a row key) in one pass.
void rankColumn(const std::vector<QVariant>& values, std::vector<quint32>& ranks)
{
    // For the values 30, null, 10, 30 the sorted places are null, 10, 30, 30 and the ranks become
    // 2, 0, 1, 2. The sort need not be stable, because equal values get the same rank whichever
    // comes first.
    const size_t n = values.size();
    ranks.assign(n, 0);
    std::vector<quint32> byValue(n);
    for (size_t i = 0; i < n; ++i)
        byValue[i] = quint32(i);
    // The flag is compared before the number, so a null sorts below every integer, negative ones
    // included.
    std::vector<std::pair<int, qint64>> integers;  // (0, 0) for null, (1, value)
    integers.reserve(n);
    for (const QVariant& v : values) {
        if (v.typeId() == QMetaType::LongLong)
            integers.emplace_back(1, *static_cast<const qint64*>(v.constData()));
        else if (v.typeId() == QMetaType::UnknownType)
            integers.emplace_back(0, 0);
        else
            break;
    }
    // The sizes match only when the loop above met nothing but integers and nulls. One real or
    // text breaks it off, and the whole column goes through compareStored instead.
    if (integers.size() == n) {
        // When the column is in order already, byValue still holds 0, 1, 2 and so on, which is the
        // sorted order, and the sort is skipped.
        if (!std::is_sorted(integers.begin(), integers.end()))
            std::sort(byValue.begin(), byValue.end(),
                      [&integers](quint32 a, quint32 b) { return integers[a] < integers[b]; });
        for (size_t i = 1; i < n; ++i)
            ranks[byValue[i]] = ranks[byValue[i - 1]] + (integers[byValue[i - 1]] != integers[byValue[i]] ? 1 : 0);
        return;
    }
    std::sort(byValue.begin(), byValue.end(),
              [&values](quint32 a, quint32 b) { return compareStored(values[a], values[b]) < 0; });
    for (size_t i = 1; i < n; ++i)
        ranks[byValue[i]] =
            ranks[byValue[i - 1]] + (compareStored(values[byValue[i - 1]], values[byValue[i]]) != 0 ? 1 : 0);
}

}  // namespace

// Holds a kept statement for the length of a scope and resets it at the end, also when an
// exception leaves the scope. SQLite keeps the read of an unfinished statement open until it is
// reset, so loops that stop early, such as a LIMIT 1 search, depend on this.
class TTable::Lease {
public:
    explicit Lease(TSqlStatement* statement) : q_(statement) {}
    // The moved-from lease is left with null, so the statement is reset once, by the last holder.
    Lease(Lease&& other) noexcept : q_(std::exchange(other.q_, nullptr)) {}
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    ~Lease()
    {
        if (q_)
            q_->Reset();
    }
    TSqlStatement* operator->() const { return q_; }
    TSqlStatement& operator*() const { return *q_; }

private:
    TSqlStatement* q_;
};

// Statements are kept by their SQL text until Close. Two leases of the same text must not overlap,
// since the second call resets the statement the first is stepping through. The context is handed
// over only when the statement is made; later calls with the same text keep the first one.
TTable::Lease TTable::Prepared(const QString& sql, const QString& context) const
{
    std::unique_ptr<TSqlStatement>& kept = statements_[sql];
    if (!kept)
        kept = std::make_unique<TSqlStatement>(open_->Handle(), sql, context);
    else
        kept->Reset();
    return Lease(kept.get());
}

TTable::TTable(QObject* owner, const QString& name, const QString& tableName)
    : QObject(owner), tableName_(tableName)
{
    setObjectName(name);
}

TTable::~TTable()
{
    Close();
}

QString TTable::Context(const QString& action) const
{
    return action.arg(tableName_.isEmpty() ? objectName() : tableName_);
}

QString TTable::Quoted() const
{
    return TDatabase::QuoteIdentifier(tableName_);
}

// --- Binding ---

void TTable::SetDatabaseName(const QString& name)
{
    // Setting the name in use again is accepted even on an open table, but only while the table is
    // bound by name. A binding by pointer is dropped in favour of the name, so that counts as a
    // change.
    if (!database_ && name == databaseName_)
        return;
    CheckInactive("сменить базу данных");
    database_ = nullptr;
    databaseName_ = name;
}

void TTable::SetDatabase(TDatabase* database)
{
    if (database && database_ == database && databaseName_ == database->DatabaseName())
        return;
    CheckInactive("сменить базу данных");
    database_ = database;
    databaseName_ = database ? database->DatabaseName() : QString();
}

TDatabase* TTable::Database() const
{
    // A database given by pointer wins over the name. Otherwise the name is looked up at each
    // call, so the database may be set up after the table.
    if (database_)
        return database_;
    return TDatabase::FindDatabase(databaseName_);
}

void TTable::SetTableName(const QString& name)
{
    // Refused on an open table even when the name is the same. A new name drops the column
    // definitions, which describe the former table.
    CheckInactive("сменить таблицу");
    if (name == tableName_)
        return;
    tableName_ = name;
    columns_.clear();
    defs_.clear();
}

bool TTable::Exists() const
{
    TDatabase* db = Database();
    return db && db->Connected() && db->TableExists(tableName_);
}

// Close comes first because it detaches through open_, which must still be alive then. The name
// stays, so Database() goes back to looking it up.
void TTable::DatabaseGone(TDatabase* database)
{
    if (open_ == database)
        Close();
    if (database_ == database)
        database_ = nullptr;
}

// --- Definitions ---

void TTable::SetColumns(const QList<TColumnDef>& columns)
{
    // Every change of the columns goes through here or clears them, because defs_, the row
    // statement and the two column numbers are derived from the list and index into it by
    // position.
    columns_ = columns;
    defs_.clear();
    rowSql_.clear();
    idColumn_ = -1;
    rowKeyColumn_ = -1;
    for (int i = 0; i < columns_.size(); ++i) {
        const TColumnDef& c = columns_[i];
        TFieldDef d;
        d.Name = c.Name;
        d.DataType = c.DataType;
        d.Size = c.Memo ? 0 : c.Size;
        defs_.append(d);
        // The column named exactly "id" is the order, link and search key when no index fields are
        // set, and Post numbers it when it is left null.
        if (c.Name == QLatin1String("id"))
            idColumn_ = i;
        // The values of this column are the row ids themselves. ReadStoredColumns relies on that
        // to fill it without reading, and Post to follow a row whose key was changed.
        if (c.RowKey)
            rowKeyColumn_ = i;
    }
}

void TTable::ClearFieldDefs()
{
    CheckInactive("сменить определения полей");
    columns_.clear();
    defs_.clear();
}

void TTable::AddFieldDef(const QString& name, TFieldType type, int size, bool required)
{
    CheckInactive("сменить определения полей");
    TColumnDef c;
    c.Name = name;
    c.DataType = type;
    c.Size = type == TFieldType::ftString ? size : 0;
    c.Required = required;
    QList<TColumnDef> columns = columns_;
    columns.append(c);
    SetColumns(columns);
}

void TTable::AddMemoFieldDef(const QString& name, bool required)
{
    CheckInactive("сменить определения полей");
    TColumnDef c;
    c.Name = name;
    c.DataType = TFieldType::ftString;
    c.Memo = true;
    c.Required = required;
    QList<TColumnDef> columns = columns_;
    columns.append(c);
    SetColumns(columns);
}

void TTable::ClearIndexDefs()
{
    indexDefs_.clear();
}

void TTable::AddIndexDef(const QString& name, const QString& fields, bool primary, bool unique)
{
    indexDefs_.append(TIndexDef{name, fields, primary, unique});
}

void TTable::CreateTable()
{
    CheckInactive("создать таблицу");
    TDatabase* db = Database();
    if (!db || !db->Connected())
        throw EDatabaseError(Context(QStringLiteral("Таблицу \"%1\" нельзя создать: база данных не подключена.")));
    db->CreateTable(tableName_, columns_, indexDefs_);
}

// --- Checks ---

void TTable::CheckActive() const
{
    if (!active_)
        throw EDatabaseError(Context(QStringLiteral("Таблица \"%1\" не открыта.")));
}

void TTable::CheckInactive(const char* what) const
{
    if (active_)
        throw EDatabaseError(QStringLiteral("Нельзя %1 у открытой таблицы \"%2\".")
                                 .arg(QString::fromUtf8(what), tableName_.isEmpty() ? objectName() : tableName_));
}

// Moving the cursor, changing the order or refreshing saves a pending edit first. When Post
// throws, the caller stops before it moves, and the table is still in its edit state with the
// buffer intact if the write itself failed.
void TTable::CheckBrowseMode()
{
    if (State() == TDataSetState::dsEdit || State() == TDataSetState::dsInsert)
        Post();
}

int TTable::ColumnIndex(const QString& name) const
{
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].Name == name)
            return i;
    return -1;
}

// The order of the names is the order of the sort. Empty parts are skipped, so "a;;b" gives two
// fields and an empty string gives none, which means the default order.
std::vector<int> TTable::ResolveFields(const QString& names) const
{
    std::vector<int> fields;
    for (const QString& name : names.split(';')) {
        if (name.isEmpty())
            continue;
        const int i = ColumnIndex(name);
        if (i < 0)
            throw EDatabaseError(QStringLiteral("Поле \"%1\" не найдено в таблице \"%2\".").arg(name, tableName_));
        fields.push_back(i);
    }
    return fields;
}

// --- Activity ---

void TTable::SetActive(bool active)
{
    if (active)
        Open();
    else
        Close();
}

void TTable::Open()
{
    if (active_)
        return;
    TDatabase* db = Database();
    if (!db || !db->Connected())
        throw EDatabaseError(QStringLiteral("Таблицу \"%1\" нельзя открыть: база данных \"%2\" не подключена.")
                                 .arg(tableName_.isEmpty() ? objectName() : tableName_, DatabaseName()));
    if (tableName_.isEmpty())
        throw EDatabaseError(QStringLiteral("У компонента \"%1\" не задано имя таблицы.").arg(objectName()));
    // The columns the base reports replace definitions set by hand. This and the next step may
    // throw, so they run while the table still counts as closed and nothing has to be undone.
    SetColumns(db->TableColumns(tableName_));
    keyFields_ = ResolveFields(indexNames_);

    // The table must be active, with open_ set, before the first Sync, which otherwise returns at
    // once. It also lets Close in the handler below undo everything done from here on.
    active_ = true;
    open_ = db;
    db->AttachTable(this);
    SetState(TDataSetState::dsBrowse);
    try {
        // Clearing the master key and the stamp makes the Sync below read the list: a linked table
        // sees a changed key, an unlinked one a changed generation.
        masterKeyValid_ = false;
        masterKey_.clear();
        stamp_ = -1;
        keyLists_.clear();
        Sync(true);
    } catch (...) {
        Close();
        throw;
    }
    // An empty table has no position and is at both ends at once. With rows the cursor stands on
    // the first one, with Bof true and Eof false.
    pos_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
}

void TTable::Close()
{
    if (!active_)
        return;
    // A pending edit is dropped here, not posted; a caller that wants it saved must call Post
    // first.
    buffer_.clear();
    modified_.clear();
    SetState(TDataSetState::dsInactive);
    active_ = false;
    rows_.clear();
    positions_.clear();
    keyLists_.clear();
    // keyList_ points into keyLists_, and cached_ into rowValues_, so each pointer is cleared
    // together with its owner.
    keyList_ = nullptr;
    stored_ = StoredRows();
    rowValues_.clear();
    cached_ = nullptr;
    // The statements belong to the connection of open_, so they go before the table detaches from
    // it.
    statements_.clear();
    characterOrder_ = -1;
    pos_ = -1;
    eof_ = bof_ = true;
    cachedRow_ = -1;
    masterKeyValid_ = false;
    if (open_)
        open_->DetachTable(this);
    open_ = nullptr;
}

void TTable::Refresh()
{
    CheckActive();
    CheckBrowseMode();
    open_->CheckForChanges();
    // The kept lists and values go even when the base reports the same generation, so a Refresh
    // reads from the base in any case. The cursor stays on its row, or at its position when the
    // row is gone.
    keyLists_.clear();
    stored_ = StoredRows();
    rowValues_.clear();
    Reload(pos_ >= 0 ? rows_[pos_] : -1, pos_);
}

// --- Order and synchronisation ---

QString TTable::OrderClause() const
{
    QStringList parts;
    if (!keyFields_.empty()) {
        for (int i : keyFields_)
            parts.append(TDatabase::QuoteIdentifier(columns_[i].Name));
    } else if (idColumn_ >= 0) {
        parts.append(TDatabase::QuoteIdentifier(columns_[idColumn_].Name));
    }
    // The row id comes last, so no two rows tie and the order is the same at each read.
    // SortInMemory and PutIn break ties the same way; if one of the three changed alone, mended
    // lists would differ from read ones.
    parts.append(QStringLiteral("rowid"));
    return QStringLiteral(" ORDER BY ") + parts.join(", ");
}

// The key fields a master link and FindKey match: the index fields, or `id`.
static std::vector<int> effectiveKeys(const std::vector<int>& keyFields, int idColumn)
{
    // With no index fields and no id column the list is empty: rows then stand in row id order,
    // and a search key or a master link has no field to match.
    if (!keyFields.empty() || idColumn < 0)
        return keyFields;
    return {idColumn};
}

// Tells whether the table is linked, not whether the master has a row. A linked table whose master
// is missing, closed or empty still returns true, and a null among the key values makes Reload
// pick no rows.
bool TTable::MasterKey(QVariantList& key) const
{
    key.clear();
    if (!master_ || masterFields_.isEmpty())
        return false;
    const std::vector<int> keys = effectiveKeys(keyFields_, idColumn_);
    const QStringList names = masterFields_.split(';', Qt::SkipEmptyParts);
    // The link may use fewer fields than the index: they are matched by position, the first master
    // field with the first index field and so on, whatever their names.
    if (names.size() > int(keys.size()))
        throw EDatabaseError(QStringLiteral("У таблицы \"%1\" меньше индексных полей, чем полей связи с главной таблицей.")
                                 .arg(tableName_));
    TDataSet* master = master_->DataSet();
    for (int i = 0; i < names.size(); ++i) {
        QVariant value;
        if (master && master->Active() && !master->IsEmpty())
            value = master->FieldByName(names[i])->Value();
        try {
            value = Coerce(defs_[keys[i]], value);
        } catch (const EConvertError&) {
            value = QVariant();  // a master value that cannot be a key matches no row
        }
        key.append(value);
    }
    return true;
}

// Brings the row list in step with the master and the base before an access, and may move the
// cursor doing so. With askBase the base is asked for changes first; without it only the
// generation already known is compared, which is cheaper for calls made at every field read.
void TTable::Sync(bool askBase) const
{
    if (!active_ || !open_)
        return;
    if (askBase)
        open_->CheckForChanges();
    QVariantList key;
    const bool linked = MasterKey(key);
    // A linked table has changed when it had no valid key or the key differs; an unlinked one when
    // a key from a former link is still in force.
    const bool masterChanged = linked ? (!masterKeyValid_ || key != masterKey_) : masterKeyValid_;
    if (masterChanged) {
        // When a link was just taken away the current row is looked for in the full list. A new
        // master key brings another set of rows, so there the cursor starts again at the first
        // one.
        const qint64 keep = (!linked && pos_ >= 0) ? rows_[pos_] : -1;
        masterKey_ = key;
        masterKeyValid_ = linked;
        Reload(keep, 0);
        if (linked) {
            pos_ = rows_.empty() ? -1 : 0;
            bof_ = true;
            eof_ = rows_.empty();
        }
        return;
    }
    if (open_->Generation() != stamp_)
        Reload(pos_ >= 0 ? rows_[pos_] : -1, pos_);
}

// Makes rows_ the list for the present order and master key, from the kept lists when one fits,
// and places the cursor. A keepRow of -1 means no row to look for; fallbackPos is used when the
// row is not in the list.
void TTable::Reload(qint64 keepRow, int fallbackPos) const
{
    // These point at or describe what may be cleared below, so they are reset before anything
    // else.
    cachedRow_ = -1;
    cached_ = nullptr;
    positions_.clear();
    const qint64 generation = open_->Generation();
    // A new generation makes everything read earlier stale. After an own write
    // KeepOrdersAfterWrite has already moved stamp_ on, so the mended lists pass this check and
    // survive.
    if (generation != stamp_) {
        keyLists_.clear();
        rowValues_.clear();
        stored_ = StoredRows();
    }
    stamp_ = generation;
    keyList_ = nullptr;
    // No index list and "id" are one order.
    const std::vector<int> keys = effectiveKeys(keyFields_, idColumn_);
    for (const auto& list : keyLists_)
        if (list->fields == keys && list->linked == masterKeyValid_
            && (!list->linked || list->masterKey == masterKey_))
            keyList_ = list.get();
    if (!keyList_) {
        auto list = std::make_unique<KeyList>();
        list->fields = keys;
        list->linked = masterKeyValid_;
        list->masterKey = masterKey_;
        list->keyCount = int(keys.size());
        QString sql = QStringLiteral("SELECT rowid");
        for (int k : keys)
            sql += QStringLiteral(", ") + TDatabase::QuoteIdentifier(columns_[k].Name);
        sql += QStringLiteral(" FROM ") + Quoted();
        QVariantList binds;
        bool none = false;
        if (masterKeyValid_) {
            QStringList where;
            for (int i = 0; i < masterKey_.size(); ++i) {
                // In SQL "field = null" is true for no row, so a null in the master key means an
                // empty list. The statement is then not run, and the empty list is kept like any
                // other.
                if (masterKey_[i].isNull())
                    none = true;
                where.append(TDatabase::QuoteIdentifier(columns_[keys[i]].Name) + QStringLiteral(" = ?%1").arg(i + 1));
                binds.append(masterKey_[i]);
            }
            if (!where.isEmpty())
                sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
        }
        // The master's rows are SQL's to pick (its comparison converts).
        if (!none && (masterKeyValid_ || !SortInMemory(*list))) {
            // SQL gives the order for a linked list, or when SortInMemory refused. A refusal comes
            // before it has added anything, so the list is still empty here.
            sql += OrderClause();
            Lease q = Prepared(sql, Context(QStringLiteral("Не удалось прочитать таблицу \"%1\".")));
            for (int i = 0; i < binds.size(); ++i)
                q->Bind(i + 1, binds[i]);
            while (q->Step()) {
                list->rows.push_back(q->ColumnInt64(0));
                // The keys lie flat, one row after the other: with two key fields, row 3 has its
                // values at places 6 and 7. One value that cannot be compared as SQL does marks
                // the whole list, which then serves for reading but is not mended after a write.
                for (size_t k = 0; k < keys.size(); ++k) {
                    list->keys.emplace_back();
                    if (!readAsStored(*q, int(k) + 1, list->keys.back()))
                        list->placeable = false;
                }
            }
        }
        // With eight lists kept, a ninth pushes out the one made first. Lists are held by pointer,
        // so shifting the others leaves their addresses valid.
        if (keyLists_.size() >= kKeptKeyLists)
            keyLists_.erase(keyLists_.begin());
        keyLists_.push_back(std::move(list));
        keyList_ = keyLists_.back().get();
    }
    // This is a copy, so rows_ and pos_ still fit together while KeepOrdersAfterWrite changes or
    // erases the kept lists, until the next Reload.
    rows_ = keyList_->rows;

    if (rows_.empty()) {
        pos_ = -1;
        eof_ = bof_ = true;
        return;
    }
    if (keepRow >= 0)
        for (size_t i = 0; i < rows_.size(); ++i)
            if (rows_[i] == keepRow) {
                pos_ = int(i);
                return;
            }
    // After the last of five rows is deleted, position 4 is brought down to 3; after a row in the
    // middle is deleted, the position holds the row that followed it.
    pos_ = qBound(0, fallbackPos, int(rows_.size()) - 1);
    eof_ = bof_ = false;
}

// Adds whole columns to those kept for this generation. The caller passes only columns not kept
// yet, since the row key's values are appended to whatever is there. Returns false, with
// everything kept thrown away, when the rows no longer match; the caller then turns to SQL.
bool TTable::ReadStoredColumns(const std::vector<int>& fields) const
{
    // The row key's values are the row keys themselves: not read.
    std::vector<int> asked;
    for (int f : fields)
        if (f != rowKeyColumn_)
            asked.push_back(f);
    // The row ids are read even when no column is asked for, for they are the frame the columns
    // are lined up with.
    if (!stored_.read || !asked.empty()) {
        QString sql = QStringLiteral("SELECT rowid");
        for (int f : asked)
            sql += QStringLiteral(", ") + TDatabase::QuoteIdentifier(columns_[f].Name);
        // Ascending row ids are needed twice: ReadColumns finds a row by binary search, and
        // SortInMemory takes the index of a row as its tie breaker.
        sql += QStringLiteral(" FROM ") + Quoted() + QStringLiteral(" ORDER BY rowid");
        std::vector<StoredColumn> read(asked.size());
        std::vector<qint64> rows;
        {
            Lease q = Prepared(sql, Context(QStringLiteral("Не удалось прочитать таблицу \"%1\".")));
            while (q->Step()) {
                rows.push_back(q->ColumnInt64(0));
                for (size_t c = 0; c < asked.size(); ++c) {
                    read[c].values.emplace_back();
                    if (!readAsStored(*q, int(c) + 1, read[c].values.back()))
                        read[c].placeable = false;
                }
            }
        }
        if (!stored_.read) {
            stored_.rows = std::move(rows);
            stored_.read = true;
        } else if (rows != stored_.rows) {
            // Not the rows read before at this generation: nothing kept is sound.
            stored_ = StoredRows();
            return false;
        }
        for (size_t c = 0; c < asked.size(); ++c)
            stored_.columns[asked[c]] = std::move(read[c]);
    }
    if (std::find(fields.begin(), fields.end(), rowKeyColumn_) != fields.end()) {
        StoredColumn& key = stored_.columns[rowKeyColumn_];
        key.values.reserve(stored_.rows.size());
        for (qint64 row : stored_.rows)
            key.values.push_back(QVariant::fromValue<qint64>(row));
    }
    return true;
}

// Orders the whole table from the kept columns instead of a sorting statement, so a switch to
// another index reads only the columns not seen yet. Returns false, leaving the list untouched,
// whenever the result could differ from SQL's order.
bool TTable::SortInMemory(KeyList& list) const
{
    if (!TextsInCharacterOrder())
        return false;
    std::vector<int> missing;
    for (int f : list.fields)
        if (stored_.columns.find(f) == stored_.columns.end()
            && std::find(missing.begin(), missing.end(), f) == missing.end())
            missing.push_back(f);
    if ((!stored_.read || !missing.empty()) && !ReadStoredColumns(missing))
        return false;
    std::vector<const StoredColumn*> columns;
    for (int f : list.fields) {
        StoredColumn& column = stored_.columns.at(f);
        if (!column.placeable)
            return false;
        // The ranks stay with the column, so another list that uses the same field does not sort
        // its values again.
        if (column.ranks.empty())
            rankColumn(column.values, column.ranks);
        columns.push_back(&column);
    }
    // The stored rows stand in row key order, so equal keys stay in it.
    const size_t n = stored_.rows.size();
    std::vector<quint32> order(n);
    for (size_t i = 0; i < n; ++i)
        order[i] = quint32(i);
    // The ranks of a row side by side in one number when they fit (most
    // lists: a few keys of some thousand values each), so the sort
    // compares one number and then the row.
    int bits = 0;
    std::vector<int> widths;
    for (const StoredColumn* c : columns) {
        const quint32 top = c->ranks.empty() ? 0 : *std::max_element(c->ranks.begin(), c->ranks.end());
        // The width is the number of bits the highest rank needs. A column with a single value has
        // top rank 0, gets no bits and is left out of the number, as it cannot decide anything.
        widths.push_back(top == 0 ? 0 : int(std::bit_width(top)));
        bits += widths.back();
    }
    if (bits <= 64) {
        std::vector<std::pair<quint64, quint32>> keyed(n);
        for (size_t i = 0; i < n; ++i) {
            quint64 key = 0;
            // The first field ends up in the highest bits and so weighs most. With top ranks 5 and
            // 300 the widths are 3 and 9; a row with ranks 2 and 7 gets (2 << 9) | 7 = 1031, below
            // any row whose first rank is 3.
            for (size_t k = 0; k < columns.size(); ++k)
                if (widths[k] > 0)
                    key = (key << widths[k]) | columns[k]->ranks[i];
            keyed[i] = {key, quint32(i)};
        }
        // Pairs compare the packed ranks and then the row's index, so rows with equal keys stay in
        // row id order although std::sort is not stable.
        if (!std::is_sorted(keyed.begin(), keyed.end()))
            std::sort(keyed.begin(), keyed.end());
        for (size_t i = 0; i < n; ++i)
            order[i] = keyed[i].second;
    } else {
        // Reached when the ranks need more than 64 bits, for instance three fields with over
        // 2097152 different values each, 22 bits apiece. The order is the same, compared field by
        // field.
        auto before = [&columns](quint32 a, quint32 b) {
            for (const StoredColumn* c : columns)
                if (c->ranks[a] != c->ranks[b])
                    return c->ranks[a] < c->ranks[b];
            return a < b;
        };
        if (!std::is_sorted(order.begin(), order.end(), before))
            std::sort(order.begin(), order.end(), before);
    }
    list.rows.reserve(n);
    list.keys.reserve(n * columns.size());
    for (quint32 i : order) {
        list.rows.push_back(stored_.rows[i]);
        for (const StoredColumn* c : columns)
            list.keys.push_back(c->values[i]);
    }
    return true;
}

// Makes one text of a key, used both for the searched key and for the kept ones, so values SQL
// finds equal must give the same text. Texts carry their length in bytes so that fields cannot run
// together: "a", "bc" gives T1:aT2:bc, while "ab", "c" gives T2:abT1:c.
void TTable::AppendKeyText(QByteArray& text, const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        text += 'N';
        return;
    case QMetaType::Bool:
        text += value.toBool() ? "I1;" : "I0;";
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        text += 'I' + QByteArray::number(value.toLongLong()) + ';';
        return;
    case QMetaType::Double: {
        // SQL finds 2 for 2.0: a whole real is keyed as the integer.
        const double d = value.toDouble();
        // So 2.0 becomes I2; and 2.5 becomes R2.5;. The limit keeps the cast inside the qint64
        // range, which ends near 9.22e18; larger whole reals stay in the R form, where 17 digits
        // tell any two doubles apart.
        if (d == std::floor(d) && std::fabs(d) < 9.0e18)
            text += 'I' + QByteArray::number(qint64(d)) + ';';
        else
            text += 'R' + QByteArray::number(d, 'g', 17) + ';';
        return;
    }
    default: {
        const QByteArray utf8 = value.toString().toUtf8();
        text += 'T' + QByteArray::number(utf8.size()) + ':' + utf8;
    }
    }
}

int TTable::PositionOf(qint64 row) const
{
    // The map is built at the first question after a Reload, which empties it, so orders that are
    // never searched by row do not pay for it.
    if (positions_.empty()) {
        positions_.reserve(rows_.size());
        for (size_t i = 0; i < rows_.size(); ++i)
            positions_.emplace(rows_[i], int(i));
    }
    const auto it = positions_.find(row);
    return it == positions_.end() ? -1 : it->second;
}

// Gives the current row's values, or an empty vector when there is no row. The reference points
// into the kept rows, so it must not be held across a write, a Refresh or a Reload; Edit takes a
// copy.
const std::vector<QVariant>& TTable::CurrentValues() const
{
    static const std::vector<QVariant> none;
    Sync();
    if (pos_ < 0)
        return none;
    // Taken after Sync, which may have moved the cursor or replaced the list.
    const qint64 row = rows_[pos_];
    if (cachedRow_ == row && cached_)
        return *cached_;
    // Read once while the base is unchanged.
    const auto kept = rowValues_.find(row);
    if (kept != rowValues_.end()) {
        cachedRow_ = row;
        cached_ = &kept->second;
        return *cached_;
    }
    // The rows that follow by row key are read with it: a pass reads rows
    // mostly in that order, and each statement takes a lock on the file.
    if (rowSql_.isEmpty()) {
        QStringList names;
        for (const TColumnDef& c : columns_)
            names.append(TDatabase::QuoteIdentifier(c.Name));
        // The statement starts at the wanted row and takes up to 64, so a pass in row id order
        // runs one statement for 64 rows. Rows outside the master's filter may come along; they
        // are only kept, not shown.
        rowSql_ = QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid >= ?1 ORDER BY rowid LIMIT %3")
                      .arg(names.join(", "), Quoted())
                      .arg(kRowsReadAhead);
    }
    Lease q = Prepared(rowSql_, Context(QStringLiteral("Не удалось прочитать запись таблицы \"%1\".")));
    q->Bind(1, row);
    std::vector<QVariant> values(columns_.size(), QVariant());
    while (q->Step()) {
        const qint64 read = q->ColumnInt64(0);
        std::vector<QVariant> more(columns_.size(), QVariant());
        std::vector<QVariant>& into = read == row ? values : more;
        bool sound = true;
        for (int i = 0; i < columns_.size() && sound; ++i) {
            try {
                into[i] = Coerce(defs_[i], q->Column(i + 1));
            } catch (const EConvertError&) {
                // A following row is left to be refused when it is read itself.
                if (read == row)
                    throw EDatabaseError(QStringLiteral("Поле \"%1\" таблицы \"%2\" содержит недопустимое значение.")
                                             .arg(columns_[i].Name, tableName_));
                sound = false;
            }
        }
        // A row kept earlier is not replaced by the one read ahead. A row with a value that does
        // not convert is not kept, so the error appears only when the cursor reaches it.
        if (read != row && sound)
            rowValues_.emplace(read, std::move(more));
    }
    cachedRow_ = row;
    cached_ = &rowValues_.insert_or_assign(row, std::move(values)).first->second;
    return *cached_;
}

// --- Navigation ---

void TTable::First()
{
    CheckActive();
    CheckBrowseMode();
    Sync(true);
    pos_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
}

void TTable::Next()
{
    CheckActive();
    CheckBrowseMode();
    Sync(true);
    if (rows_.empty()) {
        eof_ = bof_ = true;
        return;
    }
    // On the last row the position stays and only Eof is set, so a loop that tests Eof and then
    // calls Next sees each row once, the last included.
    if (pos_ < int(rows_.size()) - 1) {
        ++pos_;
        eof_ = false;
    } else {
        eof_ = true;
    }
    bof_ = false;
}

void TTable::Prior()
{
    CheckActive();
    CheckBrowseMode();
    Sync(true);
    if (rows_.empty()) {
        eof_ = bof_ = true;
        return;
    }
    // The mirror of Next: on the first row the position stays and Bof is set.
    if (pos_ > 0) {
        --pos_;
        bof_ = false;
    } else {
        bof_ = true;
    }
    eof_ = false;
}

void TTable::Last()
{
    CheckActive();
    CheckBrowseMode();
    Sync(true);
    // For an empty list this gives -1, the mark for no row.
    pos_ = int(rows_.size()) - 1;
    eof_ = true;
    bof_ = rows_.empty();
}

bool TTable::Eof() const
{
    if (!active_)
        return true;
    Sync();
    return eof_ || rows_.empty();
}

bool TTable::Bof() const
{
    if (!active_)
        return true;
    Sync();
    return bof_ || rows_.empty();
}

int TTable::RecordCount() const
{
    if (!active_)
        return 0;
    Sync(true);
    return int(rows_.size());
}

int TTable::RecNo() const
{
    if (!active_)
        return 0;
    Sync(true);
    // Counts from 1; without a current row pos_ is -1 and the result is 0.
    return pos_ + 1;
}

void TTable::SetIndexFieldNames(const QString& names)
{
    // On a closed table the names are only noted; unknown fields are reported by Open, when the
    // columns are known.
    if (!active_) {
        indexNames_ = names;
        return;
    }
    CheckBrowseMode();
    // The list it has already: the order, the link and the cursor stay.
    if (names == indexNames_)
        return;
    Sync(true);
    // Resolved before anything is changed, so an unknown name throws with the old order still in
    // force.
    const std::vector<int> fields = ResolveFields(names);
    // Different text can name the same fields, such as "a" and "a;". Only the text is taken over
    // then, without a new list.
    if (fields == keyFields_) {
        indexNames_ = names;
        return;
    }
    const qint64 keep = pos_ >= 0 ? rows_[pos_] : -1;
    indexNames_ = names;
    keyFields_ = fields;
    // The link's key fields follow the index; read the master key for them.
    QVariantList key;
    masterKeyValid_ = MasterKey(key);
    masterKey_ = key;
    // The current row is kept through the change of order; its position in the list usually
    // differs afterwards.
    Reload(keep, pos_);
}

// Moves to the first row with the given key, in the current order and within the master's rows.
// Returns false with the cursor left on its row when nothing is found. Fewer values than index
// fields are allowed and match the leading fields; more throw.
bool TTable::FindKey(const QVariantList& keys)
{
    CheckActive();
    CheckBrowseMode();
    Sync(true);
    const std::vector<int> fields = effectiveKeys(keyFields_, idColumn_);
    if (keys.isEmpty())
        return false;
    if (keys.size() > int(fields.size()))
        throw EDatabaseError(QStringLiteral("Ключ поиска в таблице \"%1\" длиннее списка индексных полей.").arg(tableName_));
    if (rows_.empty())
        return false;

    // A whole key is found in the kept key list, without a statement.
    if (keys.size() == int(fields.size()) && keyList_) {
        QByteArray wanted;
        // The value is brought to the field's type first, so that a number given as text is
        // written the same way as the stored key.
        for (int i = 0; i < keys.size(); ++i)
            AppendKeyText(wanted, Coerce(defs_[fields[i]], keys[i]));
        KeyList& list = *keyList_;
        // Built at the first search and then mended by TakeOut and PutIn. For the keys 5, 5, 7 the
        // loop inserts position 2 for 7, then 1 and finally 0 for 5, so 5 leads to its first row.
        if (list.firstOf.isEmpty()) {
            list.firstOf.reserve(qsizetype(list.rows.size()));
            // From the last row back, so that a key keeps its first position.
            for (size_t i = list.rows.size(); i-- > 0;)
                list.firstOf.insert(list.KeyText(i), int(i));
        }
        const auto it = list.firstOf.constFind(wanted);
        if (it == list.firstOf.constEnd())
            return false;
        pos_ = it.value();
        eof_ = bof_ = false;
        return true;
    }

    // Part of a key goes through SQL. The same order clause with LIMIT 1 gives the first match in
    // the list's own order.
    QStringList where;
    QVariantList binds;
    if (masterKeyValid_) {
        for (int i = 0; i < masterKey_.size(); ++i) {
            where.append(TDatabase::QuoteIdentifier(columns_[fields[i]].Name) + QStringLiteral(" = ?%1").arg(binds.size() + 1));
            binds.append(masterKey_[i]);
        }
    }
    // IS is used for the searched values so that a null finds rows with null, which = would not.
    // Numbering goes on after the master's values: with one of them bound as ?1, the first key
    // value is ?2.
    for (int i = 0; i < keys.size(); ++i) {
        const QVariant value = Coerce(defs_[fields[i]], keys[i]);
        where.append(TDatabase::QuoteIdentifier(columns_[fields[i]].Name) + QStringLiteral(" IS ?%1").arg(binds.size() + 1));
        binds.append(value);
    }
    Lease q = Prepared(QStringLiteral("SELECT rowid FROM %1 WHERE %2%3 LIMIT 1")
                           .arg(Quoted(), where.join(QStringLiteral(" AND ")), OrderClause()),
                       Context(QStringLiteral("Не удалось выполнить поиск в таблице \"%1\".")));
    for (int i = 0; i < binds.size(); ++i)
        q->Bind(i + 1, binds[i]);
    if (!q->Step())
        return false;
    const int position = PositionOf(q->ColumnInt64(0));
    // The statement sees the base as it is now; a row that is not in the list held here counts as
    // not found.
    if (position < 0)
        return false;
    pos_ = position;
    eof_ = bof_ = false;
    return true;
}

// --- Master-detail ---

// The link takes effect at the next access, so that the source and the
// fields can be set one after the other.
void TTable::SetMasterSource(TDataSource* source)
{
    CheckBrowseMode();
    master_ = source;
}

void TTable::SetMasterFields(const QString& fields)
{
    CheckBrowseMode();
    masterFields_ = fields;
}

// --- Editing ---

void TTable::Edit()
{
    CheckActive();
    if (State() == TDataSetState::dsEdit || State() == TDataSetState::dsInsert)
        return;
    Sync(true);
    // With no row to edit, a new one is begun instead, so the state after Edit may be dsInsert.
    if (rows_.empty()) {
        Append();
        return;
    }
    buffer_ = CurrentValues();
    modified_.assign(columns_.size(), false);
    // The row id is noted because the list and the cursor may be rebuilt by a Sync before Post;
    // the update still goes to the row whose values were copied.
    editRow_ = rows_[pos_];
    SetState(TDataSetState::dsEdit);
}

void TTable::Append()
{
    CheckActive();
    CheckBrowseMode();
    Sync(true);
    buffer_.assign(columns_.size(), QVariant());
    modified_.assign(columns_.size(), false);
    // A new detail row belongs to the master's current record.
    if (masterKeyValid_) {
        const std::vector<int> keys = effectiveKeys(keyFields_, idColumn_);
        for (int i = 0; i < masterKey_.size(); ++i) {
            buffer_[keys[i]] = masterKey_[i];
            modified_[keys[i]] = true;
        }
    }
    SetState(TDataSetState::dsInsert);
}

void TTable::Post()
{
    CheckActive();
    if (State() == TDataSetState::dsInsert || State() == TDataSetState::dsEdit)
        open_->ReleaseReadLock();
    sqlite3* db = open_->Handle();
    if (State() == TDataSetState::dsInsert) {
        const QString context = Context(QStringLiteral("Не удалось добавить запись в таблицу \"%1\"."));
        // Whether the kept rows were true just before this write: then the
        // new row is placed in them and nothing is read again.
        const bool inStep = stamp_ == open_->CheckForChanges();
        // The next number is one above the highest: ids 1, 2 and 7 give 8, an empty table gives 1.
        // An id set by the caller is left as it is.
        if (idColumn_ >= 0 && buffer_[idColumn_].isNull()) {
            Lease q = Prepared(QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 FROM %2")
                                   .arg(TDatabase::QuoteIdentifier(columns_[idColumn_].Name), Quoted()),
                               context);
            q->Step();
            buffer_[idColumn_] = Coerce(defs_[idColumn_], QVariant::fromValue<qint64>(q->ColumnInt64(0)));
        }
        QStringList names, marks;
        QVariantList values;
        // Fields that are null are left out of the statement, so the base fills in its column
        // defaults, if it has any.
        for (int i = 0; i < columns_.size(); ++i) {
            if (buffer_[i].isNull())
                continue;
            names.append(TDatabase::QuoteIdentifier(columns_[i].Name));
            marks.append(QStringLiteral("?%1").arg(values.size() + 1));
            values.append(buffer_[i]);
        }
        const QString sql = names.isEmpty()
                                ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(Quoted())
                                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(Quoted(), names.join(", "), marks.join(", "));
        // This counter includes rows changed by triggers and foreign key actions. Exactly one more
        // after the write proves that nothing but this row changed, which is the condition for
        // mending the kept lists.
        const qint64 changesBefore = sqlite3_total_changes64(db);
        {
            Lease q = Prepared(sql, context);
            for (int i = 0; i < values.size(); ++i)
                q->Bind(i + 1, values[i]);
            q->Step();
        }
        // Must be read before the connection inserts anything else, since it reports the latest
        // insert.
        const qint64 row = sqlite3_last_insert_rowid(db);
        open_->AfterOwnWrite(changesBefore);
        if (inStep && sqlite3_total_changes64(db) == changesBefore + 1)
            KeepOrdersAfterWrite(row, RowWrite::Inserted);
        buffer_.clear();
        modified_.clear();
        SetState(TDataSetState::dsBrowse);
        // The cursor goes to the new row. When the row is not in the list, for instance because
        // its key fields belong to another master record, it stays near its former position.
        Reload(row, pos_);
        eof_ = bof_ = rows_.empty();
        return;
    }
    if (State() != TDataSetState::dsEdit)
        return;

    const QString context = Context(QStringLiteral("Не удалось сохранить запись таблицы \"%1\"."));
    QStringList sets;
    QVariantList values;
    for (int i = 0; i < columns_.size(); ++i) {
        if (!modified_[i])
            continue;
        sets.append(TDatabase::QuoteIdentifier(columns_[i].Name) + QStringLiteral(" = ?%1").arg(values.size() + 1));
        values.append(buffer_[i]);
    }
    qint64 row = editRow_;
    // An edit in which no field was assigned runs no statement and just returns to browsing.
    if (!sets.isEmpty()) {
        // Whether the kept rows were true just before this write: then only
        // this row's values and the orders on the fields it changed are stale.
        const bool inStep = stamp_ == open_->CheckForChanges();
        const qint64 changesBefore = sqlite3_total_changes64(db);
        {
            Lease q = Prepared(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?%3")
                                   .arg(Quoted(), sets.join(", ")).arg(values.size() + 1),
                               context);
            for (int i = 0; i < values.size(); ++i)
                q->Bind(i + 1, values[i]);
            q->Bind(values.size() + 1, editRow_);
            q->Step();
        }
        open_->AfterOwnWrite(changesBefore);
        // No row matched, so the record was removed after Edit. The throw comes before the buffer
        // is cleared, so the typed values and the edit state remain.
        if (sqlite3_changes(db) == 0)
            throw EDatabaseError(context + QStringLiteral(" Запись удалена из таблицы."));
        // Changing the row key changes the row id itself, so the cursor has to follow the new one.
        // The kept lists know the row by its old id and are not mended in this case.
        if (rowKeyColumn_ >= 0 && modified_[rowKeyColumn_] && !buffer_[rowKeyColumn_].isNull())
            row = buffer_[rowKeyColumn_].toLongLong();
        else if (inStep && sqlite3_total_changes64(db) == changesBefore + 1)
            KeepOrdersAfterWrite(editRow_, RowWrite::Updated);
    }
    buffer_.clear();
    modified_.clear();
    SetState(TDataSetState::dsBrowse);
    Reload(row, pos_);
    eof_ = bof_ = rows_.empty();
}

// Mends the kept lists after a write of one row, so that the next Reload finds them current. It
// may run only when the lists were in step just before the write and the write changed this row
// alone; for an update it must also run while modified_ still tells which fields were set.
void TTable::KeepOrdersAfterWrite(qint64 row, RowWrite write) const
{
    // The row's values as the base stores them now (the base may have
    // converted what was written), read once when a list needs them.
    std::vector<QVariant> stored;
    int storedState = 0;  // 0 not read, 1 read and placeable, -1 cannot be placed
    auto readStored = [&] {
        if (storedState != 0)
            return storedState > 0;
        // Set to failed in advance, so each early return below leaves the row marked as one that
        // cannot be placed, and it is not read again for the next list.
        storedState = -1;
        QStringList names;
        for (const TColumnDef& c : columns_)
            names.append(TDatabase::QuoteIdentifier(c.Name));
        Lease q = Prepared(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?1").arg(names.join(", "), Quoted()),
                           Context(QStringLiteral("Не удалось прочитать запись таблицы \"%1\".")));
        q->Bind(1, row);
        if (!q->Step())
            return false;
        for (int i = 0; i < columns_.size(); ++i) {
            stored.emplace_back();
            if (!readAsStored(*q, i, stored.back()))
                return false;
        }
        storedState = 1;
        return true;
    };
    auto keyWritten = [this](const KeyList& list) {
        for (int field : effectiveKeys(list.fields, idColumn_))
            if (modified_[size_t(field)])
                return true;
        return false;
    };
    for (auto it = keyLists_.begin(); it != keyLists_.end();) {
        KeyList& list = **it;
        // An update that touched none of a list's key fields leaves the row where it stands in it.
        if (write == RowWrite::Updated && !keyWritten(list)) {
            ++it;
            continue;
        }
        if (write != RowWrite::Inserted)
            list.TakeOut(row);
        // Taking the row out is all a delete needs, so linked lists and lists that cannot be
        // placed into survive it too.
        if (write == RowWrite::Deleted) {
            ++it;
            continue;
        }
        // A linked list holds only the master's rows: whether the row is
        // among them is SQL's to say.
        if (list.linked || !list.placeable || !TextsInCharacterOrder() || !readStored()) {
            // A dropped list is no loss of data: the next Reload that wants this order builds it
            // again.
            it = keyLists_.erase(it);
            continue;
        }
        std::vector<QVariant> key;
        for (int field : effectiveKeys(list.fields, idColumn_))
            key.push_back(stored[size_t(field)]);
        list.PutIn(row, key);
        ++it;
    }
    // It may point to a list just erased; Reload chooses the list anew.
    keyList_ = nullptr;
    // The stored columns are the rows before the write.
    stored_ = StoredRows();
    rowValues_.erase(row);
    cachedRow_ = -1;
    cached_ = nullptr;
    // Without this Reload would see a new generation and throw away the lists just mended.
    stamp_ = open_->Generation();
}

// Tells whether texts sort by their UTF-8 bytes, as compareTexts assumes. A base in another
// encoding or a COLLATE such as NOCASE in the table's definition makes the answer no, even if the
// clause is on a column not used here; the orders then come from SQL. The answer is kept until
// Close.
bool TTable::TextsInCharacterOrder() const
{
    if (characterOrder_ < 0) {
        const QString context = Context(QStringLiteral("Не удалось прочитать описание таблицы \"%1\"."));
        bool plain = false;
        {
            Lease q = Prepared(QStringLiteral("PRAGMA encoding"), context);
            plain = q->Step() && q->Column(0).toString() == QLatin1String("UTF-8");
        }
        if (plain) {
            Lease q = Prepared(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1"),
                               context);
            q->Bind(1, tableName_);
            plain = q->Step() && !q->Column(0).toString().contains(QLatin1String("COLLATE"), Qt::CaseInsensitive);
        }
        characterOrder_ = plain ? 1 : 0;
    }
    return characterOrder_ == 1;
}

// Position counts rows, so the key starts at position times keyCount in the flat list.
QByteArray TTable::KeyList::KeyText(size_t position) const
{
    QByteArray text;
    for (int k = 0; k < keyCount; ++k)
        AppendKeyText(text, keys[position * size_t(keyCount) + size_t(k)]);
    return text;
}

void TTable::KeyList::TakeOut(qint64 row)
{
    const auto found = std::find(rows.begin(), rows.end(), row);
    if (found == rows.end())
        return;
    const auto p = size_t(found - rows.begin());
    // The key's text has to be made before the row is erased, as its values are gone afterwards.
    const QByteArray key = firstOf.isEmpty() ? QByteArray() : KeyText(p);
    rows.erase(found);
    const auto from = keys.begin() + qsizetype(p * size_t(keyCount));
    keys.erase(from, from + keyCount);
    if (firstOf.isEmpty())
        return;
    // Rows behind the removed one move up by one, and the positions kept for their keys with them.
    for (int& first : firstOf)
        if (first > int(p))
            --first;
    // With keys 5, 5, 7, taking out row 0 leaves 5 at position 0, since the next row has the same
    // key, and moves 7 to 1. Taking out row 0 again finds 7 there, so the entry for 5 is erased.
    const auto it = firstOf.find(key);
    // The row that follows now stands at p: it is the key's first when it has the same key.
    if (it != firstOf.end() && it.value() == int(p) && !(p < rows.size() && KeyText(p) == key))
        firstOf.erase(it);
}

void TTable::KeyList::PutIn(qint64 row, const std::vector<QVariant>& key)
{
    // The place among the keys, then the row key, as the order clause sorts.
    size_t lo = 0, hi = rows.size();
    // Finds the first place not below the new row. With keys 5, 5, 7 on rows 1, 4, 2, putting in
    // row 3 with key 5 compares row 4 (greater), then row 1 (less), and ends at position 1. The
    // list must be placeable, or the search would follow an order the list does not have.
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        int c = 0;
        for (int k = 0; k < keyCount && c == 0; ++k)
            c = compareStored(keys[mid * size_t(keyCount) + size_t(k)], key[size_t(k)]);
        if (c == 0)
            c = rows[mid] < row ? -1 : (rows[mid] > row ? 1 : 0);
        if (c < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    rows.insert(rows.begin() + qsizetype(lo), row);
    keys.insert(keys.begin() + qsizetype(lo * size_t(keyCount)), key.begin(), key.end());
    if (firstOf.isEmpty())
        return;
    for (int& first : firstOf)
        if (first >= int(lo))
            ++first;
    // Looked up after the shift above: a key whose first row stood at this very place now points
    // one further and is brought back to the new row.
    const auto it = firstOf.find(KeyText(lo));
    if (it == firstOf.end())
        firstOf.insert(KeyText(lo), int(lo));
    else if (it.value() > int(lo))
        it.value() = int(lo);
}

void TTable::Cancel()
{
    // Nothing was written and the cursor did not move when the edit began, so dropping the buffer
    // is enough to show the former row again.
    if (State() != TDataSetState::dsEdit && State() != TDataSetState::dsInsert)
        return;
    buffer_.clear();
    modified_.clear();
    SetState(TDataSetState::dsBrowse);
}

void TTable::Delete()
{
    CheckActive();
    // A record being added is not in the base yet, so deleting it only drops the buffer. During an
    // edit the changes are dropped and the stored row is deleted.
    if (State() == TDataSetState::dsInsert) {
        Cancel();
        return;
    }
    Cancel();
    open_->ReleaseReadLock();
    Sync(true);
    if (rows_.empty())
        throw EDatabaseError(Context(QStringLiteral("В таблице \"%1\" нет записи для удаления.")));
    const QString context = Context(QStringLiteral("Не удалось удалить запись из таблицы \"%1\"."));
    // The kept rows are true here (the move above asked the base).
    const qint64 row = rows_[pos_];
    const qint64 changesBefore = sqlite3_total_changes64(open_->Handle());
    {
        Lease q = Prepared(QStringLiteral("DELETE FROM %1 WHERE rowid = ?1").arg(Quoted()), context);
        q->Bind(1, row);
        q->Step();
    }
    open_->AfterOwnWrite(changesBefore);
    if (sqlite3_total_changes64(open_->Handle()) == changesBefore + 1)
        KeepOrdersAfterWrite(row, RowWrite::Deleted);
    // No row to look for: the cursor keeps its position and so stands on the row that followed, or
    // on the new last one.
    Reload(-1, pos_);
    eof_ = bof_ = rows_.empty();
}

QVariant TTable::GetFieldValue(int index) const
{
    if (index < 0 || index >= columns_.size())
        throw EDatabaseError(QStringLiteral("Нет поля с номером %1 в таблице \"%2\".").arg(index).arg(tableName_));
    // During an edit the buffer answers, so values just assigned are read back before they are
    // stored.
    if (State() == TDataSetState::dsEdit || State() == TDataSetState::dsInsert)
        return buffer_[index];
    // A closed table has no value to give, not even a null read as 0.
    CheckActive();
    const std::vector<QVariant>& values = CurrentValues();
    // Without a current row the vector is empty, and the field reads as null.
    return index < int(values.size()) ? values[index] : QVariant();
}

void TTable::SetFieldValue(int index, const QVariant& value)
{
    if (State() != TDataSetState::dsEdit && State() != TDataSetState::dsInsert)
        throw EDatabaseError(Context(QStringLiteral("Таблица \"%1\" не находится в режиме редактирования.")));
    if (index < 0 || index >= columns_.size())
        throw EDatabaseError(QStringLiteral("Нет поля с номером %1 в таблице \"%2\".").arg(index).arg(tableName_));
    // Converted before it is stored: a value that does not fit the field's type throws and leaves
    // both the buffer and the mark as they were.
    buffer_[index] = Coerce(defs_[index], value);
    modified_[index] = true;
}

// --- Reading some fields of every row ---

bool TColumnRows::IsNull(size_t row, int column) const
{
    const QVariant& v = At(row, column);
    return VariantType::IsAbsent(v) || v.isNull();
}

TColumnRows TTable::ReadColumns(const QStringList& names)
{
    CheckActive();
    CheckBrowseMode();
    Sync(true);
    TColumnRows read;
    std::vector<int> fields;
    for (const QString& name : names) {
        const int f = FieldByName(name)->Index();
        fields.push_back(f);
        read.types_.push_back(defs_[f].DataType);
    }
    // The values lie row by row in the list's order: field c of row r is at r times the number of
    // fields, plus c. Sized in advance, so a row skipped below stays null.
    read.values_.resize(rows_.size() * fields.size());
    if (rows_.empty() || fields.empty())
        return read;
    // Read into the columns kept at this generation, only those not kept
    // yet: the passes of an open ask the same record fields of a table
    // several times while the base stands unchanged.
    std::vector<int> missing;
    for (int f : fields)
        if (stored_.columns.count(f) == 0 && std::find(missing.begin(), missing.end(), f) == missing.end())
            missing.push_back(f);
    // False means the rows changed under the kept columns; one statement over the whole table then
    // fills the same result.
    if (!ReadStoredColumns(missing))
        return ReadColumnsThroughSql(fields, std::move(read));
    std::vector<const std::vector<QVariant>*> columns;
    for (int f : fields)
        columns.push_back(&stored_.columns[f].values);
    // Each row put at its place in the order; rows outside the master's
    // filter are passed over.
    for (size_t position = 0; position < rows_.size(); ++position) {
        const auto at = std::lower_bound(stored_.rows.begin(), stored_.rows.end(), rows_[position]);
        if (at == stored_.rows.end() || *at != rows_[position])
            continue;
        const size_t index = size_t(at - stored_.rows.begin());
        QVariant* into = read.values_.data() + position * fields.size();
        // The kept columns hold values as stored, because the sort needs them so; the conversion
        // to the field's type happens here, for each result.
        for (size_t c = 0; c < fields.size(); ++c)
            into[c] = CoercedColumnValue(fields[c], (*columns[c])[index]);
    }
    return read;
}

// Turns a failed conversion into a database error that names the field and the table.
QVariant TTable::CoercedColumnValue(int field, const QVariant& value) const
{
    try {
        return Coerce(defs_[field], value);
    } catch (const EConvertError&) {
        throw EDatabaseError(QStringLiteral("Поле \"%1\" таблицы \"%2\" содержит недопустимое значение.")
                                 .arg(columns_[field].Name, tableName_));
    }
}

// Expects the result already sized to rows times fields and only fills it in. The statement needs
// no order, since PositionOf gives each row its place.
TColumnRows TTable::ReadColumnsThroughSql(const std::vector<int>& fields, TColumnRows read) const
{
    QStringList quoted{QStringLiteral("rowid")};
    for (int f : fields)
        quoted.append(TDatabase::QuoteIdentifier(columns_[f].Name));
    // The whole table in one statement, each row put at its place in the
    // order; rows outside the master's filter are passed over.
    Lease q = Prepared(QStringLiteral("SELECT %1 FROM %2").arg(quoted.join(", "), Quoted()),
                       Context(QStringLiteral("Не удалось прочитать записи таблицы \"%1\".")));
    while (q->Step()) {
        const int position = PositionOf(q->ColumnInt64(0));
        if (position < 0)
            continue;
        QVariant* into = read.values_.data() + size_t(position) * fields.size();
        for (size_t c = 0; c < fields.size(); ++c)
            into[c] = CoercedColumnValue(fields[c], q->Column(int(c) + 1));
    }
    return read;
}
