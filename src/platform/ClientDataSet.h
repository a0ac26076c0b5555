#pragma once
#include "platform/DataSet.h"

#include <QObject>
#include <QVarLengthArray>

#include <limits>
#include <memory>
#include <optional>
#include <vector>

class QIODevice;
namespace SafeFile {
class TStagedFile;
}

// An in-memory record set: the project datasets (BDEClient and the others).
// Typed fields, one cursor, an index field list that orders navigation and
// keys FindKey, in-place editing, a change log with save points, and storage
// as XML data packets.
//
// Behaviour worth knowing:
// - Rows are kept in their natural order (file order, then appended rows;
//   Insert places a row before the current one). With an index field list
//   set, navigation follows the key order, rows of equal keys in natural
//   order. Null sorts before every value and matches only a null key.
//   Texts compare exactly (case-sensitive). The sorted order of every index
//   list used is kept and kept true through every change, so moving
//   between index lists costs no sort while the rows are unchanged.
// - The autoincrement field (ftAutoInc, read-only) takes the next value of
//   the counter when an appended row is posted; the counter never goes
//   back: not on Cancel, not on Delete, not when a save point undoes the
//   append. It is stored with the data (PARAMS AUTOINCVALUE) and a loaded
//   file never hands out an id it already holds.
// - Navigation, FindKey, a change of the index, Append/Insert over a
//   pending edit and SaveToFile post the pending edit first; Close and
//   SetSavePoint discard it.
// - SavePoint() marks the current state; SetSavePoint(marker) undoes every
//   append, insert, edit and delete posted since, restoring rows, values
//   and natural order exactly. A marker taken before the current data was
//   loaded (or created, or taken from another dataset) returns to the
//   loaded state, not to the marked one: HoldsSavePoint tells the two apart.
// - Close discards the rows (nothing is written); Open reloads FileName
//   when it is set, or opens empty with the current definitions.
// - LoadFromFile reads the whole packet before it touches the dataset: a
//   damaged packet (not well-formed XML, cut short, not a data packet, a
//   value not of its field's type, a change-log row) throws EDatabaseError
//   and leaves everything as it was; a missing or unreadable file throws
//   EFileError. Packets are read in windows-1251 or UTF-8 (UTF-8 when no
//   encoding is declared) and written in windows-1251, characters the code
//   page lacks as numeric character references. SaveToFile writes a
//   temporary file beside the target and renames it over the target.
// - Field names of an index list match without regard to case when no
//   field has the exact name.
class TClientDataSet : public QObject, public TDataSet {
    Q_OBJECT
public:
    // The name is the component's name (objectName), used in messages.
    explicit TClientDataSet(QObject* owner = nullptr, const QString& name = QString());
    ~TClientDataSet() override;

    // --- Definitions ---
    const QList<TFieldDef>& FieldDefs() const override { return defs_; }
    // Replaces the definitions; only while the dataset is closed.
    void SetFieldDefs(const QList<TFieldDef>& defs);
    // Raises the width of every text field that `wider` also defines as a
    // text field (names matched as FindField matches them) to that width
    // when it is larger; a field is never made narrower. Open or closed;
    // rows, values, the cursor, the change log and its save points stay as
    // they are. For a file written with narrower fields than the program's,
    // so that longer texts are stored whole from then on. Returns the number
    // of fields widened.
    int WidenStringFields(const QList<TFieldDef>& wider);
    // Opens the dataset empty with its definitions; the counter starts at 1.
    void CreateDataSet();

    // --- Activity ---
    bool Active() const override { return active_; }
    void SetActive(bool active);
    void Open() override;
    void Close();
    // Deletes every row (undoable by a save point, as any delete).
    void EmptyDataSet();
    // The file that Open loads when it is set. LoadFromFile and SaveToFile
    // use it when given no path.
    QString FileName;
    // A read-only dataset refuses Edit, Append, Insert, Delete and
    // EmptyDataSet with EDatabaseError; loading and navigation go on.
    bool ReadOnly = false;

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
    using TDataSet::FindKey;
    bool FindKey(const QVariantList& keys) override;

    // --- Editing ---
    void Edit() override;
    void Append() override;
    // Like Append, but the new row takes its natural place before the current row.
    void Insert();
    void Post() override;
    void Cancel() override;
    void Delete() override;

    QVariant GetFieldValue(int index) const override;
    const QVariant* FieldValueAt(int index) const override;
    bool FieldValuesAt(const int* indexes, int count, const QVariant** values) const override;
    void SetFieldValue(int index, const QVariant& value) override;
    // The posted record's version (a pending edit is not yet part of it).
    quint64 RecordVersion() const override { return current_ ? current_->version : 0; }
    quint64 DataVersion() const override { return dataVersion_; }
    // The number of the last logged change (every reset of the data and
    // every return to a save point takes one too): ChangesSince and
    // EditsSince tell what changed after it. Unlike SavePoint, asked in any
    // state.
    qint64 ChangeMark() const override { return seq_; }
    // Read from the change log after the mark (ChangesSince's rule of what
    // the log can tell): its cost grows with the changes since, not with
    // the set.
    std::optional<std::vector<TRecordEdit>> EditsSince(qint64 mark, int keyField, int maxRecords) const override;

    // --- Change log ---
    int SavePoint();
    void SetSavePoint(int marker);
    // Whether SetSavePoint(marker) returns to the state the marker was
    // taken at: the dataset is open and holds the data it held then (not
    // loaded, created or closed since).
    bool HoldsSavePoint(int marker) const;
    // The id the next appended row will get.
    qint64 AutoIncValue() const { return autoInc_; }
    // One logged change of a row: added, its fields modified, removed, or
    // every row removed at once (EmptyDataSet).
    struct TLoggedChange {
        enum TKind { Added, Modified, Removed, Cleared };
        TKind Kind = Added;
        // Modified: the fields whose values changed.
        std::vector<int> Fields;
        // The values the row holds now of the fields asked (none for Cleared).
        std::vector<QVariant> Values;
    };
    // The changes logged after `mark` (a ChangeMark or SavePoint), oldest
    // first, each with the values its row holds now of `fields`; a row
    // changed twice is told twice. Nullopt where the log cannot tell them:
    // the data was reset (loaded, created, closed) or returned to a save
    // point before `mark` since the mark was taken (a return to a later
    // point is told by the changes left). Costs the changes told, not the
    // rows.
    std::optional<std::vector<TLoggedChange>> ChangesSince(qint64 mark, const std::vector<int>& fields) const;

    // --- Data packets ---
    // A regular file only (SafeFile::ReadRegularFile), read to its size.
    void LoadFromFile(const QString& path = QString());
    void SaveToFile(const QString& path = QString());
    // Writes the packet into a staged file of a set (see SafeFile), with the
    // stamp of the save as an attribute of the root element when given.
    void SaveToStaged(SafeFile::TStagedFile& file, const QByteArray& saveStamp = QByteArray());
    // The save stamp of a packet file: empty when it carries none, nullopt
    // when it cannot be read (or is a link and links are not followed).
    // A FIFO, a device or a socket at the name reads as unreadable.
    static std::optional<QByteArray> PacketSaveStamp(const QString& path, bool followLinks);
    // The save stamp of a packet's bytes (its first 4 KB are looked at).
    static QByteArray PacketSaveStampOf(const QByteArray& bytes);

    // The dataset's name for messages.
    QString Name() const { return objectName(); }

    // Builds a packet in memory and writes it; exposed for the file writer
    // and for tests of the format.
    QByteArray SaveToBytes();
    // Reads a packet from memory; `source` names it in messages.
    void LoadFromBytes(const QByteArray& bytes, const QString& source);
    // Reads a packet from an open device as it hands the bytes over, in
    // chunks of any size (a pipe the caller opened).
    void LoadFromDevice(QIODevice& input, const QString& source);
    // Takes over everything `loaded` holds (definitions, rows, kept orders,
    // index, cursor, counter, and its changes, logged here as changes of
    // this dataset) as if this dataset had loaded the packet and made those
    // changes itself; `loaded` is left closed and empty. A packet checked
    // in a scratch dataset is thus parsed once. Field objects handed out
    // before stay valid when the definitions are the same.
    void TakeDataOf(TClientDataSet& loaded);

protected:
    bool FindKeyOf(const QVariant* keys, qsizetype count) override;

private:
    // A row keeps only the values it has: a loaded row one place per
    // attribute of its packet row, an appended row one per field set, so a
    // packet of mostly empty fields touches a fraction of the memory a place
    // per field would. A field without a place is null. A row given a value
    // in a field without a place takes a place for every field (it is then
    // "full", found by index); places are never taken back, a value made
    // null stays in its place as null.
    struct Row {
        QVariant* values = nullptr;  // the places, in field order, in the dataset's value blocks
        quint64* present = nullptr;  // one bit per field: set when the field has a place
        qint32 places = 0;           // number of places; the field count when the row is full
        qint32 room = 0;             // places `values` has room for, when more than `places`
        qint64 ord = 0;              // natural order
        bool alive = false;          // in the dataset (not deleted)
        quint64 version = 0;         // RecordVersion: new at creation and at every stored value
    };
    // The values of a row's fields asked in ascending field order, each
    // found without counting the places before it.
    class FieldWalk {
    public:
        FieldWalk(const Row* row, int fieldCount) : row_(row), full_(row->places == fieldCount) {}
        const QVariant& Value(int f)
        {
            if (full_)
                return row_->values[f];
            return (row_->present[f >> 6] >> (f & 63)) & 1 ? row_->values[at_++] : kNull;
        }

    private:
        static inline const QVariant kNull{};
        const Row* row_;
        bool full_;
        int at_ = 0;
    };
    // The rows, their values and the texts of a loaded packet, taken many
    // at a time from large blocks (the large ones on huge pages where the
    // system gives them), and freed together when the rows go: a packet of
    // thousands of rows costs a few allocations and a few page faults, not
    // one of each per row or per value.
    class ValueBlocks {
    public:
        ValueBlocks() = default;
        ~ValueBlocks() { Clear(); }
        ValueBlocks(ValueBlocks&& other) noexcept { *this = std::move(other); }
        ValueBlocks& operator=(ValueBlocks&& other) noexcept;
        ValueBlocks(const ValueBlocks&) = delete;
        ValueBlocks& operator=(const ValueBlocks&) = delete;
        // `count` null values that stay in place until Clear.
        QVariant* Take(size_t count);
        // A row that stays in place until Clear.
        Row* NewRow();
        // Room for `count` bytes that stay in place until Clear.
        char* TakeBytes(size_t count);
        // `count` zeroed 64-bit words that stay in place until Clear.
        quint64* TakeWords(size_t count);
        // What a packet about to be read may need at most (values, rows and
        // bytes of text): the first blocks are sized for it, pages touched
        // only as used.
        void Expect(size_t values, size_t rows, size_t bytes)
        {
            expected_[Values] = values * sizeof(QVariant);
            expected_[Plain] = rows * sizeof(Row) + bytes;
        }
        void Clear();

    private:
        // Values need destroying; rows, field bits and text bytes do not, and
        // share blocks, so a load touches as few fresh pages as it can.
        enum Kind { Values, Plain, KindCount };
        struct Block {
            void* memory = nullptr;
            size_t bytes = 0;
            bool mapped = false;
            char* data = nullptr;
            size_t used = 0;  // bytes handed out
            size_t capacity = 0;
        };
        // `bytes` bytes aligned for `align` in a block of the kind.
        char* Room(Kind kind, size_t bytes, size_t align);
        std::vector<Block> blocks_[KindCount];
        size_t expected_[KindCount] = {};  // bytes the next block of each kind should hold
    };
    struct Change;
    struct Packet;

    // A kept order: the rows of the dataset sorted on one index field list,
    // rows of equal keys in natural order. Built on first use, then kept true
    // through every change, so moving between index lists costs no sort.
    struct Order {
        std::vector<int> fields;
        QString names;  // the index list text it was last chosen by
        std::vector<Row*> rows;
        bool built = false;
        // The values of the leading integer fields (`leadWidth` of them)
        // of each row of `rows`, row after row in the same order (a null as
        // kNullKey), so a key search walks one packed array instead of
        // reaching into every row it passes. Kept true through places and
        // removals; anything else that reorders the rows drops them, and the
        // next search makes them again.
        size_t leadWidth = 0;
        std::vector<qint64> leadKeys;
        bool keysBuilt = false;
    };
    // A null integer key: below every value a field can hold (integer
    // fields hold 32-bit values), as null sorts before every value.
    static constexpr qint64 kNullKey = std::numeric_limits<qint64>::min();
    // The number of leading integer fields of an order.
    size_t LeadWidth(const std::vector<int>& fields) const;
    // The lead keys of the order (nullptr when its first field is not an
    // integer), made if they are not kept.
    const std::vector<qint64>* LeadKeys(Order& order) const;
    void AppendLeadKeys(const Order& order, const Row* row, std::vector<qint64>& into) const;
    // The first and one past the last row of the order whose first `m`
    // lead keys are `lead`, found in the packed keys; false when none is.
    bool FindLeadRun(Order& order, const qint64* lead, size_t m, size_t& first, size_t& end) const;
    // The key value `v` asked of integer field type `type` as its packed
    // key, when it can be read as it is (an int, a 64-bit integer or a null,
    // within the field's range); false when it must be converted.
    static bool DirectIntKey(const QVariant& v, TFieldType type, qint64& key);
    // Sorts the rows into the order on packed keys.
    void SortOrder(Order& order) const;
    // The rank of each row's text in field f among the texts of that field,
    // packed as key j of nf (a null as kNullKey).
    void PackTextRanks(int f, size_t nf, size_t j, std::vector<qint64>& packed) const;
    // A value as a 64-bit key that orders as CompareValues does (not for texts).
    static qint64 PackedKey(const QVariant& v, TFieldType type);
    qint64 IntKeyOf(const Row* row, int f) const;

    // The value of field `f` of a row (a null without a place).
    const QVariant& ValueOf(const Row* row, int f) const;
    // Stores a value into field `f` of a row, giving the row a place for
    // every field when `f` has none and the value is not null.
    void StoreValue(Row* row, int f, QVariant&& value);
    // Gives a new row places for the non-null values of `values` (one per
    // field) and moves them there.
    static void FillRow(ValueBlocks& blocks, Row* row, QVariant* values, int fieldCount);

    // Rows of the current order: natural order without an index.
    const std::vector<Row*>& View() const;
    int ViewPos() const;   // position of current_ in View()
    int FindInView(const Row* row) const;
    int CompareRows(const std::vector<int>& fields, const Row* a, const Row* b) const;
    // The values of a key search, kept on the stack for the usual short keys.
    using KeyValues = QVarLengthArray<QVariant, 4>;
    int CompareKeyPrefix(const Row* row, const KeyValues& keys, qsizetype from = 0) const;
    int NaturalIndex(const Row* row) const;
    // The kept order of the index fields (made, unbuilt, when there is none).
    void SelectOrder();
    // Where the row stands, or would stand, in a built order.
    std::vector<Row*>::iterator PlaceOf(Order& order, const Row* row) const;
    void PlaceInOrder(Order& order, Row* row) const;
    void RemoveFromOrder(Order& order, const Row* row) const;
    void PlaceInOrders(Row* row);
    void RemoveFromOrders(const Row* row);
    // Re-places the rows a return to a save point touched in each kept order.
    void RepairOrders(const std::vector<std::pair<Row*, std::vector<int>>>& touched, bool cleared);
    void RenumberNatural();
    void DropOrders();
    // A field of `fields` given a value in the edit of `row` that differs from the row's.
    bool KeyChanged(const std::vector<int>& fields, const Row* row) const;
    bool IsEdited(int field) const { return (editedBits_[size_t(field) >> 6] >> (field & 63)) & 1; }
    std::vector<int> ResolveIndex(const QString& names) const;
    int ResolveField(const QString& name) const;

    void CheckActive() const;
    void CheckWritable() const;
    void CheckBrowseMode();
    void CheckEditing(int index) const;
    void CheckFieldIndex(int index) const;
    // The buffer sized to the fields and all null.
    void ClearBuffer();
    void DropPending();
    void ResetData();
    void Log(Change&& change);
    void Undo(Change& change);
    void SetCursor(Row* row);
    // First (last = false) or Last: the end row of the current order, Bof or Eof set.
    void MoveToEnd(bool last);
    void StartInsert(bool atCurrent);
    // Opens the fresh rows on the first one, in the order of the index when
    // the definitions still hold its fields.
    void StartBrowsing();

    // Stored values are always of one type per field type: qint64, double,
    // bool or QString (see TDataSet::Coerce); null is an invalid QVariant.
    static qint64 AsInt(const QVariant& v);
    static double AsReal(const QVariant& v);
    static bool AsBool(const QVariant& v);
    static QString AsText(const QVariant& v) { return v.toString(); }
    // Order of two values of a field: null first, texts exactly.
    static int CompareValues(const QVariant& a, const QVariant& b, TFieldType type);
    // Empty when the definitions are usable, else what is wrong with them.
    static QString CheckDefinitions(const QList<TFieldDef>& defs);
    // Whether two definitions are the same field for field (name, type,
    // width, read-only), so field objects handed out stay valid.
    static bool SameDefinitions(const QList<TFieldDef>& a, const QList<TFieldDef>& b);

    // The packet is written and read through small buffers, so a large
    // dataset never needs a second copy of itself as one block of text.
    void WritePacket(QIODevice& device, const QByteArray& saveStamp = QByteArray());
    static void ParsePacket(QIODevice& input, const QString& source, Packet& packet);
    void TakePacket(Packet&& packet);
    QString Described() const;

    QList<TFieldDef> defs_;
    int autoIncField_ = -1;
    bool active_ = false;

    ValueBlocks values_;      // every row created since the last reset, and its values
    std::vector<Row*> rows_;                  // natural order, ascending ord
    qint64 nextOrd_ = 0;

    QString indexNames_;
    std::vector<int> keyFields_;
    mutable std::vector<Order> orders_;  // one per index field list used since the rows were loaded
    int orderIndex_ = -1;                // the order of keyFields_ in orders_; -1 without an index

    Row* current_ = nullptr;
    mutable int pos_ = -1;
    mutable bool posValid_ = false;
    bool eof_ = true;
    bool bof_ = true;

    // The insert buffer: every field's value. While editing, only the fields
    // given a value (edited_, marked in editedBits_) hold theirs; the rest
    // read from the row, so an edit of a few fields never copies the row.
    // Out of an edit or an insert it is empty or all null, so an edit
    // starts without making a null for every field.
    std::vector<QVariant> buffer_;
    std::vector<int> edited_;
    std::vector<quint64> editedBits_;
    bool insertAtCurrent_ = false;

    std::vector<Change> log_;
    // The first change of the log after `mark`; none where the log cannot
    // tell the changes since (ChangesSince).
    std::optional<std::vector<Change>::const_iterator> LoggedAfter(qint64 mark) const;
    qint64 seq_ = 0;  // number of the last logged change; never goes back
    // Each return to a save point that changed the data: the number it took
    // and the point returned to (ChangesSince tells none across one).
    std::vector<std::pair<qint64, qint64>> returns_;
    // The number the data held now began at: every reset of the data takes
    // one of seq_'s numbers, so a marker taken before it is below it.
    qint64 dataFrom_ = 0;
    quint64 dataVersion_ = 0;  // DataVersion
    // The next version of a record or a set, shared by every dataset so
    // that none is ever handed out twice.
    static quint64 NextVersion();
    qint64 autoInc_ = 1;
};
