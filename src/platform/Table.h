#pragma once
#include "platform/DataSet.h"
#include "platform/DataSource.h"
#include "platform/Database.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

// A table of a base, reached through a database component. The cursor runs
// over the table's rows in the order of the index field list (the natural
// order is `id`, or the row order of a table without one; rows of equal
// keys keep their row order). The table keeps the row keys of that order
// and reads the current row on demand; whenever the base changed (a post
// through another table of the same connection, or of another connection)
// the order is read again and the cursor stays on its row.
//
// Whether the base changed is asked of the file once per cursor move or
// statement (navigation, FindKey, a change of the index, Edit, Append,
// Delete, Refresh, RecordCount, RecNo), never per field read; writes through the connection
// mark the change themselves (TDatabase::Generation). The ordered key lists
// of the last few index lists are kept and reused until the base changes,
// so moving between index lists reads nothing while the base is unchanged.
// Statements are prepared once per table and kept while it is open.
//
// Behaviour worth knowing:
// - Table and field names are taken only when the base has them (exact,
//   case-sensitive names) and are quoted; values are bound parameters.
// - FindKey moves to the first matching row in the current order, or
//   returns false with the cursor where it was. Fewer key values than
//   index fields match a prefix.
// - Navigation, FindKey, a change of the index and Append post a pending
//   edit first; Close and Cancel discard it. Edit of an empty table appends.
// - Post writes to the file at once. An appended row without an `id` gets
//   the table's highest `id` plus 1 (1 in an empty table). After Post the
//   cursor is on the written row; after Delete on the row that followed,
//   or on the new last row.
// - Master-detail: with a master source and master fields, the table shows
//   only the rows whose leading index fields (`id` without an index list)
//   equal the master fields of the master's current record; when the
//   master moves, the table goes to its first row.
// Some fields of every row of a table, in the table's order when they were
// read (TTable::ReadColumns); column c is the c-th name asked. Each value
// converts as a field read of it does.
class TColumnRows {
public:
    size_t Count() const { return types_.empty() ? 0 : values_.size() / types_.size(); }
    bool IsNull(size_t row, int column) const;
    int Integer(size_t row, int column) const { return TField::IntegerOf(At(row, column), types_[column]); }
    double Real(size_t row, int column) const { return TField::RealOf(At(row, column), types_[column]); }
    bool Boolean(size_t row, int column) const { return TField::BooleanOf(At(row, column), types_[column]); }
    QString Text(size_t row, int column) const { return TField::TextOf(At(row, column), types_[column]); }

private:
    friend class TTable;
    const QVariant& At(size_t row, int column) const { return values_[row * types_.size() + size_t(column)]; }
    std::vector<TFieldType> types_;
    std::vector<QVariant> values_;  // row after row
};

class TTable : public QObject, public TDataSet {
    Q_OBJECT
public:
    // The component's name, and the table it stands for (may be set later).
    explicit TTable(QObject* owner = nullptr, const QString& name = QString(),
                    const QString& tableName = QString());
    ~TTable() override;

    // --- Binding (only while closed; binding again to the same is no change) ---
    // The database name the table was bound under.
    QString DatabaseName() const { return databaseName_; }
    // Binds by name: the connected database of that name when opened.
    void SetDatabaseName(const QString& name);
    // Binds to that database component under its present name.
    void SetDatabase(TDatabase* database);
    // The bound database (by component or by name), or nullptr.
    TDatabase* Database() const;
    QString TableName() const { return tableName_; }
    // Whether the table's "id" is its row key (INTEGER PRIMARY KEY), so a
    // rowid SQLite tells is the record's id; known once the table was opened.
    bool IdIsRowKey() const { return idColumn_ >= 0 && idColumn_ == rowKeyColumn_; }
    // Whether the table is bound to that name, without a copy of its own:
    // a whole-network run looks its tables up by name per feeder.
    bool HasTableName(const QString& name) const { return tableName_ == name; }
    void SetTableName(const QString& name);
    // Whether the bound, connected database has the table.
    bool Exists() const;

    // --- Definitions ---
    // Read from the base when the table opens; set by hand to create a table.
    const QList<TFieldDef>& FieldDefs() const override { return defs_; }
    const QList<TColumnDef>& ColumnDefs() const { return columns_; }
    void ClearFieldDefs();
    void AddFieldDef(const QString& name, TFieldType type, int size = 0, bool required = false);
    void AddMemoFieldDef(const QString& name, bool required = false);
    void ClearIndexDefs();
    void AddIndexDef(const QString& name, const QString& fields, bool primary, bool unique);
    // Creates the table of TableName with the definitions in the bound base.
    void CreateTable();

    // --- Activity ---
    bool Active() const override { return active_; }
    void SetActive(bool active);
    void Open() override;
    void Close();
    // Reads the order and the current row again.
    void Refresh();

    // --- Navigation ---
    void First() override;
    void Next() override;
    void Prior() override;
    void Last() override;
    bool Eof() const override;
    bool Bof() const override;
    int RecordCount() const override;
    int RecNo() const override;

    QString IndexFieldNames() const override { return indexNames_; }
    void SetIndexFieldNames(const QString& names) override;
    bool FindKey(const QVariantList& keys) override;
    // The named fields of every row in the current order (the master's
    // filter applied), read in one statement: a pass that needs a few
    // fields of each record reads them so rather than every field of every
    // row. The columns read are kept with the table's rows until the base
    // changes (see StoredRows), so a field asked again at the same
    // generation is not read again. Posts a pending edit first; the cursor
    // stays where it is. An unknown field or a value its field cannot hold
    // throws EDatabaseError.
    TColumnRows ReadColumns(const QStringList& names);

    // --- Master-detail ---
    TDataSource* MasterSource() const { return master_; }
    void SetMasterSource(TDataSource* source);
    QString MasterFields() const { return masterFields_; }
    void SetMasterFields(const QString& fields);

    // --- Editing ---
    void Edit() override;
    void Append() override;
    void Post() override;
    void Cancel() override;
    void Delete() override;

    QVariant GetFieldValue(int index) const override;
    void SetFieldValue(int index, const QVariant& value) override;

    // The component's name for messages.
    QString Name() const { return objectName(); }

private:
    friend class TDatabase;
    void DatabaseGone(TDatabase* database);

    void CheckActive() const;
    void CheckInactive(const char* what) const;
    void CheckBrowseMode();
    int ColumnIndex(const QString& name) const;
    std::vector<int> ResolveFields(const QString& names) const;
    void SetColumns(const QList<TColumnDef>& columns);

    // Order clause and master filter of the current view.
    QString OrderClause() const;
    bool MasterKey(QVariantList& key) const;
    // Follows the master and the base; askBase asks the file whether another
    // connection changed the base (cursor moves and statements do, reads not).
    void Sync(bool askBase = false) const;
    void Reload(qint64 keepRow, int fallbackPos) const;
    // After this table's own write of one row, with nothing else changed
    // since the rows were read: keeps the ordered key lists true in place
    // (the row taken out and put back at its place) instead of reading them
    // again, so a pass that writes row after row does not read the whole
    // order back after each write. A list that cannot be kept so goes.
    enum class RowWrite { Inserted, Updated, Deleted };
    void KeepOrdersAfterWrite(qint64 row, RowWrite write) const;
    // Whether SQL orders this table's texts by their characters (a UTF-8
    // base, no collation declared), as the kept lists place a row.
    bool TextsInCharacterOrder() const;
    // Position of a row in the current order, -1 when it is not in it.
    int PositionOf(qint64 row) const;
    // A key as SQL's IS compares it: null, a number (2 and 2.0 alike) or a text.
    static void AppendKeyText(QByteArray& text, const QVariant& value);

    // A kept prepared statement, ready to run; reset again when the lease ends.
    class Lease;
    Lease Prepared(const QString& sql, const QString& context) const;
    const std::vector<QVariant>& CurrentValues() const;
    QString Quoted() const;
    QString Context(const QString& action) const;

    QPointer<TDatabase> database_;   // bound by component
    QString databaseName_;           // bound by name
    QString tableName_;
    QList<TColumnDef> columns_;
    QList<TFieldDef> defs_;
    QList<TIndexDef> indexDefs_;

    bool active_ = false;
    QPointer<TDatabase> open_;       // the database the table is open on
    int rowKeyColumn_ = -1;          // column that is the row key (INTEGER PRIMARY KEY)
    int idColumn_ = -1;

    QString indexNames_;
    std::vector<int> keyFields_;     // resolved index fields (open table)

    QPointer<TDataSource> master_;
    QString masterFields_;

    mutable std::vector<qint64> rows_;
    mutable int pos_ = -1;
    mutable bool eof_ = true;
    mutable bool bof_ = true;
    mutable qint64 stamp_ = -1;  // the base's generation the rows were read at
    mutable std::unordered_map<qint64, int> positions_;  // row -> position in rows_; built on demand
    // Ordered key lists read at the generation in stamp_, the latest last.
    struct KeyList {
        std::vector<int> fields;  // the keys it is sorted on (`id` for none)
        bool linked = false;
        QVariantList masterKey;
        std::vector<qint64> rows;
        int keyCount = 0;
        std::vector<QVariant> keys;  // each row's key values as stored, row after row
        // Every key a null, a number or a text read back as stored: a row
        // can be placed in the list without asking SQL.
        bool placeable = true;
        // First position of each key, made at the first FindKey.
        QHash<QByteArray, int> firstOf;
        QByteArray KeyText(size_t position) const;
        void TakeOut(qint64 row);
        void PutIn(qint64 row, const std::vector<QVariant>& key);
    };
    // Sorts the rows on the keys in memory as the order clause does, from
    // the columns read at stamp_ (reading those it lacks): false, leaving
    // the list to SQL, when a key holds bytes or a text SQL would not order
    // by its characters.
    bool SortInMemory(KeyList& list) const;
    bool ReadStoredColumns(const std::vector<int>& fields) const;
    // ReadColumns when the kept columns could not be read: one statement.
    TColumnRows ReadColumnsThroughSql(const std::vector<int>& fields, TColumnRows read) const;
    // A value read of the field as the field holds it; EDatabaseError names
    // the field when it cannot.
    QVariant CoercedColumnValue(int field, const QVariant& value) const;
    // Columns of the table read at the generation in stamp_, row after row
    // in row key order, each read at the first key list that needs it: an
    // index change sorts them in memory instead of reading the table again.
    struct StoredColumn {
        std::vector<QVariant> values;
        // Each value's place among the column's values in SQL's order
        // (equal values alike), made at the first sort on the column.
        std::vector<quint32> ranks;
        bool placeable = true;
    };
    struct StoredRows {
        bool read = false;
        std::vector<qint64> rows;  // ascending
        std::map<int, StoredColumn> columns;
    };
    mutable StoredRows stored_;
    mutable std::vector<std::unique_ptr<KeyList>> keyLists_;
    mutable KeyList* keyList_ = nullptr;  // the list rows_ was taken from
    mutable std::map<QString, std::unique_ptr<TSqlStatement>> statements_;
    mutable QString rowSql_;  // the SELECT of one row's values
    mutable int characterOrder_ = -1;  // TextsInCharacterOrder, asked at the first write
    mutable QVariantList masterKey_;
    mutable bool masterKeyValid_ = false;

    mutable qint64 cachedRow_ = -1;
    mutable const std::vector<QVariant>* cached_ = nullptr;
    // Values of the rows read at the generation in stamp_.
    mutable std::unordered_map<qint64, std::vector<QVariant>> rowValues_;

    std::vector<QVariant> buffer_;
    std::vector<bool> modified_;
    qint64 editRow_ = -1;
};
