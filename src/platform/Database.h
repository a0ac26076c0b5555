#pragma once
#include "platform/DataSet.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QStringList>
#include <QVariant>

#include <deque>
#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
class TTable;

// A column of a base table as the base declares it. Declared types:
// INTEGER, DOUBLE, BOOLEAN, VARCHAR(n) for texts with a width, TEXT for memo.
struct TColumnDef {
    QString Name;
    TFieldType DataType = TFieldType::ftInteger;
    int Size = 0;           // width of a text; 0 for a memo and other types
    bool Required = false;  // NOT NULL
    bool Memo = false;      // a long text without a width
    bool RowKey = false;    // the table's integer primary key (read from the base)
};

// An index of a table to be created: a primary index on one integer field
// becomes the table's row key.
struct TIndexDef {
    QString Name;
    QString Fields;  // "a;b"
    bool Primary = false;
    bool Unique = false;
};

// A connection to one base file (an SQLite 3 database that carries the
// program's application id), known under a database name. The file is the
// one the data source points at when the alias is the data source's name
// (DataSource.h), otherwise FileName. Connecting checks the file first,
// read-only: a missing file, a file that is no SQLite base, a damaged base
// or a base of another program refuses to connect with EDatabaseError and
// is left as it was; a missing file is never created.
class TDatabase : public QObject {
    Q_OBJECT
public:
    // The mark that tells a base of this program (PRAGMA application_id) and
    // the version of its schema (PRAGMA user_version).
    static constexpr int ApplicationId = 0x4B4C5642;
    static constexpr int SchemaVersion = 1;

    explicit TDatabase(QObject* owner = nullptr, const QString& name = QString());
    ~TDatabase() override;

    QString AliasName() const { return alias_; }
    void SetAliasName(const QString& alias);
    QString DatabaseName() const { return databaseName_; }
    void SetDatabaseName(const QString& name);
    // The file used when the alias is not the data source's.
    QString FileName() const { return fileName_; }
    void SetFileName(const QString& path);
    // Kept as the component carries them; the connection does not read them.
    bool LoginPrompt = false;
    QString SessionName = QStringLiteral("Default");
    QStringList Params;

    void Open();
    // Closes the tables and the connection. A statement still alive keeps
    // the connection until it is finalized, then both go; EDatabaseError
    // naming the base when the connection cannot be closed.
    void Close();
    bool Connected() const { return db_ != nullptr; }
    // The file this connection has open (empty while disconnected); a
    // snapshot's file.
    QString ConnectedFile() const { return connectedFile_; }

    // A base worked on as a snapshot (the project's base, whoever holds the
    // project): Open copies the file into memory, under the file's read
    // lock so that the copy is one committed state, and keeps nothing of
    // the file open, so no lock or transaction of this copy ever stands in
    // another's way and nothing is written in place; every write goes to
    // the copy and no other connection's change reaches it. Takes effect at
    // the next Open.
    void SetSnapshot(bool snapshot) { snapshotWanted_ = snapshot; }
    // Connected to a snapshot of ConnectedFile().
    bool OnSnapshot() const { return db_ != nullptr && onSnapshot_; }
    // The copy's base as the bytes of a base file: what a save writes into
    // the project's folder (a staged file beside the base, renamed over it
    // with the other files of the save), and what a save point keeps to
    // return to. Empty when not connected to a copy; EDatabaseError while a
    // transaction is open (its writes are not the base's yet).
    QByteArray Image() const;
    // The copy takes the content of `image` (an Image() taken before), as
    // one change: every table bound to the base reads its rows again.
    void RestoreImage(const QByteArray& image);
    // The next Open of a snapshot takes the copy from these bytes (the base
    // file as the open read and checked it a moment before) instead of
    // reading the file again: a copy that opens while another saves works
    // on the very base it checked beside the packets it read.
    void SetOpeningImage(const QByteArray& image) { openingImage_ = image; }

    // User tables in name order (byte order of the names).
    QStringList GetTableNames() const;
    // Exact, case-sensitive test.
    bool TableExists(const QString& table) const;
    // Columns of a table in their order; throws when the table is missing.
    QList<TColumnDef> TableColumns(const QString& table) const;
    void CreateTable(const QString& table, const QList<TColumnDef>& columns,
                     const QList<TIndexDef>& indexes);

    // The base's generation: it moves on whenever the base is known to have
    // changed. Reading it asks nothing of the file; it sees the writes made
    // through this connection and every MarkChanged.
    qint64 Generation() const;
    // Asks the file once whether another connection changed the base (and
    // this connection whether it wrote); either moves the generation on,
    // the connection's own commits only by the rows they wrote.
    qint64 CheckForChanges() const;
    // A row this connection inserted, updated or deleted (SQLite's update
    // hook): its table and rowid, which is the id of a table whose key is
    // an INTEGER PRIMARY KEY.
    struct TRowWrite {
        QString Table;
        qint64 RowId = 0;
    };
    // The rows this connection wrote since the base stood at `generation`
    // (a value this base's Generation gave), in the order written; empty
    // when the base has not moved. Not told (nullopt) when it moved in a
    // way no row tells, or the value is none of this base's: an open, a
    // close, a restored image, a rollback or a schema change since, a commit
    // of another connection seen since, a change SQLite counted but did not
    // tell row by row, or more rows written since than the log keeps.
    std::optional<std::vector<TRowWrite>> WritesSince(qint64 generation) const;
    // Marks the base changed in a way no written row tells, so that every
    // table bound to it reads its rows again: anything that undoes writes,
    // a schema change, a table's write that wrote no row.
    void MarkChanged();
    // After a statement of this connection's own that writes rows (a
    // table's post or delete), `changesBefore` being sqlite3_total_changes64
    // before it: the rows it wrote have moved the generation on as the write
    // log tells them; one that wrote none is marked changed, as any other.
    void AfterOwnWrite(qint64 changesBefore);

    // Nestable transactions: the outermost opens a transaction, inner ones a
    // save point inside it. Commit keeps what was written since the matching
    // StartTransaction (for good once the outermost commits); Rollback takes
    // it back and marks the base changed, so that every table re-reads its
    // order. Closing the connection rolls back whatever is still open.
    void StartTransaction();
    void Commit();
    void Rollback();
    // Counted levels; a level SQLite ended by itself is found at the next
    // StartTransaction, Commit or Rollback.
    bool InTransaction() const { return transactionDepth_ > 0; }
    int TransactionDepth() const { return transactionDepth_; }

    // A pass that reads many rows (TReadPass): the outermost begins a read
    // transaction when none is open, so the connection holds the base's
    // read lock; no other connection can commit meanwhile, statements take
    // no lock of their own and CheckForChanges reads nothing from the file.
    // The first write, transaction or close gives the lock back first, so
    // every write commits as it would without the pass.
    void BeginReadPass();
    void EndReadPass();
    void ReleaseReadLock();

    sqlite3* Handle() const { return db_; }
    // "name" with inner quotes doubled.
    static QString QuoteIdentifier(const QString& name);

    // The connected database of that name, or nullptr.
    static TDatabase* FindDatabase(const QString& name);

    // Checks, without changing it, that a file is a sound base of this
    // program; throws EDatabaseError with the reason otherwise.
    static void CheckBaseFile(const QString& path);
    // Writes a new base from SQL scripts: a temporary file beside the target
    // is filled, marked with the application id, and renamed over it.
    static void CreateBaseFile(const QString& path, const QStringList& scripts);

private:
    friend class TTable;
    void AttachTable(TTable* table);
    void DetachTable(TTable* table);
    QString Described() const;
    QString SavepointName() const;
    // The transaction counted open was ended by SQLite itself (a failed
    // write rolls it back whole): the count goes to 0, the base marked
    // changed, and true.
    bool TransactionEndedBySqlite();
    // Asks the file (its header's change counter) whether another
    // connection committed since it was last asked.
    qint64 AskFile() const;
    // Takes the pager's data version read under a lock: a move that this
    // connection's own commits do not account for moves the generation on.
    void SeePagerVersion(qint64 version) const;
    // Takes the counters of the base just connected (Open, ReplaceConnection).
    void TakeFileCounters();
    // The update hook's call for every row the connection writes: the row
    // logged, the generation moved on.
    static void RowWritten(void* self, int operation, const char* base, const char* table, long long rowId);
    // The commit hook's call for every transaction of this connection that
    // wrote: the file's change counter moves on once for it.
    static int Committed(void* self);
    // Hooks the connection db (just made this base's) to RowWritten and Committed.
    void HookWrites(sqlite3* db);
    // Moves the generation on for a change the write log does not tell.
    void MoveUntold() const;
    // A connection to a copy in memory of the base the file connection has
    // open, taken under the file's read lock; the file connection is closed
    // either way. Throws EDatabaseError with the context.
    static sqlite3* TakeSnapshot(sqlite3* file, const QString& context);
    // Puts the connection db in the place of the one open, which it holds
    // the same rows as: the tables' statements go with the old one.
    void ReplaceConnection(sqlite3* db);
    // A connection to a base in memory holding the bytes of `image`.
    static sqlite3* OpenImage(const QByteArray& image, const QString& context);

    QString alias_;
    QString databaseName_;
    QString fileName_;
    QString connectedFile_;
    sqlite3* db_ = nullptr;
    bool snapshotWanted_ = false;
    bool onSnapshot_ = false;
    QByteArray openingImage_;
    mutable sqlite3_stmt* dataVersion_ = nullptr;
    mutable qint64 generation_ = 0;
    mutable qint64 seenChanges_ = -1;  // sqlite3_total_changes64 when last looked at
    mutable qint64 seenVersion_ = -1;  // the file's change counter (or PRAGMA data_version) when last asked
    mutable qint64 seenDataVersion_ = -1;  // the pager's data version when last asked under a lock
    // The rows written, each with the generation its write gave (rising);
    // at most kWriteLogLength, the oldest dropped first.
    struct TLoggedWrite {
        qint64 Generation = 0;
        TRowWrite Row;
    };
    static constexpr size_t kWriteLogLength = 4096;
    std::deque<TLoggedWrite> writes_;
    mutable qint64 untoldAt_ = 0;      // the last generation the log does not tell (or dropped)
    qint64 hookedRows_ = 0;            // rows the hook told
    qint64 ownCommits_ = 0;            // write transactions this connection committed
    mutable qint64 seenOwnCommits_ = 0;  // ownCommits_ when the file's counter was last read
    mutable qint64 seenOwnCommitsByPager_ = 0;  // ownCommits_ when the pager's version was last read
    mutable qint64 seenHookedRows_ = 0;  // hookedRows_ when the counters were last compared
    QList<TTable*> tables_;
    int transactionDepth_ = 0;
    int readPassDepth_ = 0;
    bool readLockHeld_ = false;  // the read transaction a pass began is open
};

// A read pass for one block (see TDatabase::BeginReadPass); a database that
// is not connected is left alone.
class TReadPass {
public:
    explicit TReadPass(TDatabase* database);
    ~TReadPass();
    TReadPass(const TReadPass&) = delete;
    TReadPass& operator=(const TReadPass&) = delete;

private:
    TDatabase* database_;
};

// A transaction for one block: started by the constructor, rolled back by
// the destructor unless Commit was called.
class TTransaction {
public:
    explicit TTransaction(TDatabase* database);
    ~TTransaction();
    TTransaction(const TTransaction&) = delete;
    TTransaction& operator=(const TTransaction&) = delete;
    void Commit();

private:
    TDatabase* database_;
    bool open_ = true;
};

// A prepared statement of a connected base; every value is a bound
// parameter. Errors throw EDatabaseError with the context sentence given.
class TSqlStatement {
public:
    TSqlStatement(sqlite3* db, const QString& sql, const QString& context);
    ~TSqlStatement();
    TSqlStatement(const TSqlStatement&) = delete;
    TSqlStatement& operator=(const TSqlStatement&) = delete;

    // 1-based; null, integers, reals, booleans (as 0/1) and texts.
    void Bind(int index, const QVariant& value);
    // True while a row is ready.
    bool Step();
    // Ends the run (no read stays open on the base) and clears the bindings,
    // so that the statement can run again.
    void Reset();
    QVariant Column(int index) const;  // null, qint64, double or QString
    // Column, telling whether the stored value is bytes (read as a text,
    // the library's guess): the kind asked once.
    QVariant Column(int index, bool& bytes) const;
    qint64 ColumnInt64(int index) const;

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    QString context_;
};

// Throws EDatabaseError: the context sentence and the reason of an SQLite
// result code, in words for the user.
[[noreturn]] void ThrowSqliteError(sqlite3* db, int code, const QString& context);
