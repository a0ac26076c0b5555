#include "platform/ClientDataSet.h"
#include "platform/DataMoved.h"
#include "platform/ClientDataSet_PacketText.h"
#include "platform/Cp1251.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <unordered_map>

#include <sys/mman.h>

// --- Value blocks ---

namespace {
constexpr size_t kFirstBlockBytes = size_t(128) << 10;
constexpr size_t kLargestBlockBytes = size_t(16) << 20;
constexpr size_t kHugePage = size_t(2) << 20;
// A key search compares at most this many leading integer keys packed.
constexpr size_t kMaxLeadSearch = 8;
}  // namespace

TClientDataSet::ValueBlocks& TClientDataSet::ValueBlocks::operator=(ValueBlocks&& other) noexcept
{
    if (this != &other) {
        Clear();
        for (int k = 0; k < KindCount; ++k) {
            blocks_[k] = std::move(other.blocks_[k]);
            other.blocks_[k].clear();
        }
        for (int k = 0; k < KindCount; ++k)
            expected_[k] = std::exchange(other.expected_[k], 0);
    }
    return *this;
}

char* TClientDataSet::ValueBlocks::Room(Kind kind, size_t bytes, size_t align)
{
    std::vector<Block>& blocks = blocks_[kind];
    if (!blocks.empty()) {
        Block& last = blocks.back();
        const size_t at = (last.used + align - 1) & ~(align - 1);
        if (at + bytes <= last.capacity) {
            last.used = at + bytes;
            return last.data + at;
        }
    }
    // Each block twice the last, up to a limit: few blocks for a large packet.
    const size_t last = blocks.empty() ? 0 : blocks.back().capacity;
    const size_t expected = std::exchange(expected_[kind], 0);
    size_t capacity = std::min(std::max({kFirstBlockBytes, last * 2, expected}), kLargestBlockBytes);
    capacity = std::max(capacity, bytes + align);
    Block block;
    if (capacity >= kHugePage / 2) {
        // Whole huge pages, mapped with room to start on a huge-page boundary.
        capacity = (capacity + kHugePage - 1) & ~(kHugePage - 1);
        block.bytes = capacity + kHugePage;
        void* memory = mmap(nullptr, block.bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED)
            throw std::bad_alloc();
        block.memory = memory;
        block.mapped = true;
        const auto start = (reinterpret_cast<uintptr_t>(memory) + kHugePage - 1) & ~(uintptr_t(kHugePage) - 1);
        madvise(reinterpret_cast<void*>(start), capacity, MADV_HUGEPAGE);
        block.data = reinterpret_cast<char*>(start);
    } else {
        block.bytes = capacity;
        block.memory = ::operator new(capacity, std::align_val_t(alignof(std::max_align_t)));
        block.data = static_cast<char*>(block.memory);
    }
    block.capacity = capacity;
    block.used = bytes;
    blocks.push_back(block);
    return block.data;
}

QVariant* TClientDataSet::ValueBlocks::Take(size_t count)
{
    auto* values = reinterpret_cast<QVariant*>(Room(Values, count * sizeof(QVariant), alignof(QVariant)));
    std::uninitialized_value_construct_n(values, count);
    return values;
}

TClientDataSet::Row* TClientDataSet::ValueBlocks::NewRow()
{
    static_assert(std::is_trivially_destructible_v<Row>, "rows are freed with their blocks");
    Row* row = new (Room(Plain, sizeof(Row), alignof(Row))) Row();
    row->version = NextVersion();
    return row;
}

namespace {
std::atomic<DataMoved::THook> dataMovedHook{nullptr};
}

void DataMoved::SetHook(THook hook) { dataMovedHook.store(hook, std::memory_order_relaxed); }

void DataMoved::Tell(const TDataSet* set)
{
    if (const THook hook = dataMovedHook.load(std::memory_order_relaxed))
        hook(set);
}

quint64 TClientDataSet::NextVersion()
{
    static std::atomic<quint64> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

char* TClientDataSet::ValueBlocks::TakeBytes(size_t count)
{
    return Room(Plain, count, 1);
}

quint64* TClientDataSet::ValueBlocks::TakeWords(size_t count)
{
    auto* words = reinterpret_cast<quint64*>(Room(Plain, count * sizeof(quint64), alignof(quint64)));
    std::fill_n(words, count, quint64(0));
    return words;
}

void TClientDataSet::ValueBlocks::Clear()
{
    for (int k = 0; k < KindCount; ++k) {
        for (Block& block : blocks_[k]) {
            // Values are taken whole, one after the other, from the block's start.
            if (k == Values)
                std::destroy_n(reinterpret_cast<QVariant*>(block.data), block.used / sizeof(QVariant));
            if (block.mapped)
                munmap(block.memory, block.bytes);
            else
                ::operator delete(block.memory, std::align_val_t(alignof(std::max_align_t)));
        }
        blocks_[k].clear();
    }
}

// --- Values ---

namespace {
const QVariant kNullValue;

int wordsFor(int fieldCount)
{
    return (fieldCount + 63) / 64;
}

// The set bits of a word, counted in line: without a processor option the
// compiler makes std::popcount a library call, and every read of a field of
// a loaded row counts bits.
int bitsSet(quint64 x)
{
    x = x - ((x >> 1) & 0x5555555555555555ULL);
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return int((x * 0x0101010101010101ULL) >> 56);
}

// The place of field `f` among a row's places: the set bits before it.
int placeOf(const quint64* present, int f)
{
    const int w = f >> 6;
    int at = bitsSet(present[w] & ((quint64(1) << (f & 63)) - 1));
    for (int i = 0; i < w; ++i)
        at += bitsSet(present[i]);
    return at;
}

bool hasPlace(const quint64* present, int f)
{
    return (present[f >> 6] >> (f & 63)) & 1;
}

// A row's value of field f (a null without a place), in line: every field
// read passes here.
template <typename RowType>
inline const QVariant& valueIn(const RowType* row, int f, int fieldCount)
{
    if (row->places == fieldCount)
        return row->values[f];
    return hasPlace(row->present, f) ? row->values[placeOf(row->present, f)] : kNullValue;
}
}  // namespace

const QVariant& TClientDataSet::ValueOf(const Row* row, int f) const
{
    return valueIn(row, f, int(defs_.size()));
}

void TClientDataSet::StoreValue(Row* row, int f, QVariant&& value)
{
    row->version = NextVersion();
    const int fieldCount = int(defs_.size());
    if (row->places == fieldCount) {
        row->values[f] = std::move(value);
        return;
    }
    if (hasPlace(row->present, f)) {
        row->values[placeOf(row->present, f)] = std::move(value);
        return;
    }
    if (!value.isValid())
        return;
    const int at = placeOf(row->present, f);
    if (row->places < row->room) {
        // Room kept from the last move: the places after the field step up.
        std::move_backward(row->values + at, row->values + row->places, row->values + row->places + 1);
        row->values[at] = std::move(value);
        row->present[f >> 6] |= quint64(1) << (f & 63);
        ++row->places;
        return;
    }
    // The row moves to room for half as many places again (at least eight
    // more): a pass writes a few fields of every row, and a place for every
    // field of every row it touches would take many times the memory of the
    // rows. Near the field count it takes a place for every field, so the
    // row is read straight by field.
    const int room = row->places + std::max(8, row->places / 2);
    if (room >= fieldCount - fieldCount / 8) {
        QVariant* full = values_.Take(size_t(fieldCount));
        for (int i = 0, from = 0; i < fieldCount; ++i)
            if (hasPlace(row->present, i))
                full[i] = std::move(row->values[from++]);
        for (int i = 0; i < fieldCount; ++i)
            row->present[i >> 6] |= quint64(1) << (i & 63);
        row->values = full;
        row->places = row->room = fieldCount;
        row->values[f] = std::move(value);
        return;
    }
    QVariant* wider = values_.Take(size_t(room));
    std::move(row->values, row->values + at, wider);
    wider[at] = std::move(value);
    std::move(row->values + at, row->values + row->places, wider + at + 1);
    row->present[f >> 6] |= quint64(1) << (f & 63);
    row->values = wider;
    ++row->places;
    row->room = room;
}

void TClientDataSet::FillRow(ValueBlocks& blocks, Row* row, QVariant* values, int fieldCount)
{
    row->present = blocks.TakeWords(size_t(wordsFor(fieldCount)));
    int places = 0;
    for (int i = 0; i < fieldCount; ++i)
        if (values[i].isValid()) {
            row->present[i >> 6] |= quint64(1) << (i & 63);
            ++places;
        }
    row->values = blocks.Take(size_t(places));
    row->places = places;
    for (int i = 0, at = 0; i < fieldCount; ++i)
        if (values[i].isValid())
            row->values[at++] = std::move(values[i]);
}

void PacketTexts::Decode(QVariant& v)
{
    const PacketText text = *static_cast<const PacketText*>(v.constData());
    const QByteArray bytes = QByteArray::fromRawData(text.data, text.size);
    v = QVariant(text.utf8 ? QString::fromUtf8(bytes) : Cp1251::Decode(bytes));
}

qint64 TClientDataSet::AsInt(const QVariant& v)
{
    return PacketTexts::Holds<qint64>(v) ? *static_cast<const qint64*>(v.constData()) : v.toLongLong();
}

double TClientDataSet::AsReal(const QVariant& v)
{
    return PacketTexts::Holds<double>(v) ? *static_cast<const double*>(v.constData()) : v.toDouble();
}

bool TClientDataSet::AsBool(const QVariant& v)
{
    return PacketTexts::Holds<bool>(v) ? *static_cast<const bool*>(v.constData()) : v.toBool();
}

int TClientDataSet::CompareValues(const QVariant& a, const QVariant& b, TFieldType type)
{
    // Null sorts first and equals only null.
    if (PacketTexts::IsAbsent(a))
        return PacketTexts::IsAbsent(b) ? 0 : -1;
    if (PacketTexts::IsAbsent(b))
        return 1;
    switch (type) {
    case TFieldType::ftAutoInc:
    case TFieldType::ftInteger:
    case TFieldType::ftWord: {
        const qint64 x = AsInt(a), y = AsInt(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case TFieldType::ftFloat: {
        const double x = AsReal(a), y = AsReal(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case TFieldType::ftBoolean:
        return int(AsBool(a)) - int(AsBool(b));
    case TFieldType::ftString: {
        PacketTexts::Ready(a);
        PacketTexts::Ready(b);
        const int c = (PacketTexts::Holds<QString>(a) && PacketTexts::Holds<QString>(b))
                          ? QString::compare(*static_cast<const QString*>(a.constData()),
                                             *static_cast<const QString*>(b.constData()), Qt::CaseSensitive)
                          : QString::compare(AsText(a), AsText(b), Qt::CaseSensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    }
    return 0;
}

// --- Change log ---

struct TClientDataSet::Change {
    enum Kind { Added, Modified, Removed, Cleared };
    Kind kind = Added;
    qint64 seq = 0;
    Row* row = nullptr;
    int naturalIndex = -1;                        // Added, Removed: place in the natural order
    std::vector<std::pair<int, QVariant>> old;    // Modified: previous values of the changed fields
    std::vector<Row*> rows;                       // Cleared: every row, in natural order
};

TClientDataSet::TClientDataSet(QObject* owner, const QString& name) : QObject(owner)
{
    setObjectName(name);
}

TClientDataSet::~TClientDataSet() = default;

QString TClientDataSet::Described() const
{
    return Name().isEmpty() ? QStringLiteral("набор данных") : QStringLiteral("набор данных %1").arg(Name());
}

// --- Definitions and activity ---

void TClientDataSet::SetFieldDefs(const QList<TFieldDef>& defs)
{
    if (active_)
        throw EDatabaseError(QStringLiteral("Определения полей можно менять только у закрытого набора данных (%1).")
                                 .arg(Described()));
    const QString problem = CheckDefinitions(defs);
    if (!problem.isEmpty())
        throw EDatabaseError(QStringLiteral("Определения полей отклонены (%1): %2.").arg(Described(), problem));
    defs_ = defs;
    autoIncField_ = -1;
    for (int i = 0; i < defs_.size(); ++i)
        if (defs_[i].DataType == TFieldType::ftAutoInc) {
            defs_[i].ReadOnly = true;
            autoIncField_ = i;
        }
    keyFields_.clear();
    DropOrders();
    RebuildFields();
}

int TClientDataSet::WidenStringFields(const QList<TFieldDef>& wider)
{
    int widened = 0;
    for (const TFieldDef& want : wider) {
        if (want.DataType != TFieldType::ftString)
            continue;
        const TField* field = FindField(want.Name);
        if (!field)
            continue;
        const int i = field->Index();
        if (defs_[i].DataType != TFieldType::ftString || defs_[i].Size >= want.Size)
            continue;
        defs_[i].Size = want.Size;
        ++widened;
    }
    return widened;
}

void TClientDataSet::CreateDataSet()
{
    if (defs_.isEmpty())
        throw EDatabaseError(QStringLiteral("Нельзя открыть набор данных: не заданы определения полей (%1).").arg(Described()));
    DropPending();
    ResetData();
    autoInc_ = 1;
    StartBrowsing();
}

void TClientDataSet::StartBrowsing()
{
    active_ = true;
    SetState(TDataSetState::dsBrowse);
    try {
        keyFields_ = ResolveIndex(indexNames_);
    } catch (const EDatabaseError&) {
        // The definitions lack a field of the index: natural order.
        indexNames_.clear();
        keyFields_.clear();
    }
    SelectOrder();
    First();
}

void TClientDataSet::SetActive(bool active)
{
    if (active)
        Open();
    else
        Close();
}

void TClientDataSet::Open()
{
    if (active_)
        return;
    if (!FileName.isEmpty())
        LoadFromFile(FileName);
    else
        CreateDataSet();
}

void TClientDataSet::Close()
{
    if (!active_)
        return;
    DropPending();
    ResetData();
    active_ = false;
    SetState(TDataSetState::dsInactive);
}

void TClientDataSet::ResetData()
{
    dataVersion_ = NextVersion();
    DataMoved::Tell(this);
    dataFrom_ = ++seq_;
    buffer_.clear();
    edited_.clear();
    log_.clear();
    returns_.clear();
    rows_.clear();
    DropOrders();
    SelectOrder();
    values_.Clear();
    current_ = nullptr;
    posValid_ = false;
    nextOrd_ = 0;
    eof_ = bof_ = true;
}

void TClientDataSet::EmptyDataSet()
{
    CheckActive();
    CheckWritable();
    DropPending();
    if (rows_.empty())
        return;
    Change change;
    change.kind = Change::Cleared;
    change.rows = rows_;
    for (Row* row : rows_)
        row->alive = false;
    rows_.clear();
    // An empty order is sorted: every kept order stays, empty.
    for (Order& order : orders_) {
        order.rows.clear();
        order.leadKeys.clear();
    }
    posValid_ = false;
    Log(std::move(change));
    SetCursor(nullptr);
    eof_ = bof_ = true;
}

void TClientDataSet::CheckActive() const
{
    if (!active_)
        throw EDatabaseError(QStringLiteral("Операция невозможна: %1 закрыт.").arg(Described()));
}

void TClientDataSet::CheckWritable() const
{
    if (ReadOnly)
        throw EDatabaseError(QStringLiteral("Операция невозможна: %1 только для чтения.").arg(Described()));
}

void TClientDataSet::CheckBrowseMode()
{
    const auto s = State();
    if (s == TDataSetState::dsEdit || s == TDataSetState::dsInsert)
        Post();
}

void TClientDataSet::DropPending()
{
    const auto s = State();
    if (s == TDataSetState::dsEdit || s == TDataSetState::dsInsert)
        Cancel();
}

// --- Order ---

int TClientDataSet::CompareRows(const std::vector<int>& fields, const Row* a, const Row* b) const
{
    for (const int f : fields) {
        const int c = CompareValues(ValueOf(a, f), ValueOf(b, f), defs_[f].DataType);
        if (c != 0)
            return c;
    }
    return a->ord < b->ord ? -1 : (a->ord > b->ord ? 1 : 0);
}

int TClientDataSet::CompareKeyPrefix(const Row* row, const KeyValues& keys, qsizetype from) const
{
    for (qsizetype j = from; j < keys.size(); ++j) {
        const int f = keyFields_[j];
        const int c = CompareValues(ValueOf(row, f), keys[j], defs_[f].DataType);
        if (c != 0)
            return c;
    }
    return 0;
}

void TClientDataSet::SelectOrder()
{
    posValid_ = false;
    orderIndex_ = -1;
    if (keyFields_.empty())
        return;
    for (size_t i = 0; i < orders_.size(); ++i)
        if (orders_[i].fields == keyFields_) {
            orderIndex_ = int(i);
            orders_[i].names = indexNames_;
            return;
        }
    Order order;
    order.fields = keyFields_;
    order.names = indexNames_;
    orders_.push_back(std::move(order));
    orderIndex_ = int(orders_.size()) - 1;
}

void TClientDataSet::DropOrders()
{
    orders_.clear();
    orderIndex_ = -1;
    posValid_ = false;
}

const std::vector<TClientDataSet::Row*>& TClientDataSet::View() const
{
    if (orderIndex_ < 0)
        return rows_;
    Order& order = orders_[size_t(orderIndex_)];
    if (!order.built) {
        SortOrder(order);
        order.built = true;
        posValid_ = false;
    }
    return order.rows;
}

qint64 TClientDataSet::PackedKey(const QVariant& v, TFieldType type)
{
    if (PacketTexts::IsAbsent(v))
        return kNullKey;
    switch (type) {
    case TFieldType::ftBoolean:
        return AsBool(v) ? 1 : 0;
    case TFieldType::ftFloat: {
        // The bits of a finite double ordered as its value: the magnitude's
        // bits, negated for a negative value; -0 is 0 (they compare equal).
        const double d = AsReal(v) + 0.0;
        qint64 bits;
        std::memcpy(&bits, &d, sizeof bits);
        return bits < 0 ? -(bits & std::numeric_limits<qint64>::max()) : bits;
    }
    default:
        return AsInt(v);
    }
}

namespace {

// The places 0..n-1 sorted on their packed keys (N to a place), equal keys in
// place order: a radix sort, a byte of a key a pass, from the last key's
// lowest byte to the first key's highest. Each pass keeps the order of equal
// bytes, so equal keys stay in place order, the order a comparison sort
// with the place as the last key gives. A byte that every key has alike is
// passed over: ids and positions take two or three passes of a key, not
// eight. The keys of a place are copied beside it first, so a pass moves
// neighbouring memory instead of reaching into the key array.
template <size_t N>
void sortPlacesOn(const std::vector<qint64>& packed, std::vector<quint32>& places)
{
    struct Entry {
        quint64 key[N];  // the signed key with its sign bit flipped: ordered as unsigned
        quint32 place;
    };
    const size_t n = places.size();
    if (n < 2)
        return;
    std::vector<Entry> entries(n), spare(n);
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = 0; j < N; ++j)
            entries[i].key[j] = quint64(packed[i * N + j]) ^ (quint64(1) << 63);
        entries[i].place = quint32(i);
    }
    for (size_t j = N; j-- > 0;) {
        // The counts of every byte of the key, in one reading.
        std::vector<std::array<quint32, 256>> counts(8);
        for (auto& c : counts)
            c.fill(0);
        for (const Entry& e : entries)
            for (int b = 0; b < 8; ++b)
                ++counts[size_t(b)][(e.key[j] >> (8 * b)) & 0xFF];
        for (int b = 0; b < 8; ++b) {
            std::array<quint32, 256>& count = counts[size_t(b)];
            if (count[(entries[0].key[j] >> (8 * b)) & 0xFF] == n)
                continue;  // the same byte in every key: the order stays
            quint32 at = 0;
            for (quint32& c : count) {
                const quint32 k = c;
                c = at;
                at += k;
            }
            for (const Entry& e : entries)
                spare[count[(e.key[j] >> (8 * b)) & 0xFF]++] = e;
            entries.swap(spare);
        }
    }
    for (size_t i = 0; i < n; ++i)
        places[i] = entries[i].place;
}

// Place a before place b on their packed keys (`nf` to a place), equal keys in place order.
struct PlacesBefore {
    const std::vector<qint64>& packed;
    size_t nf;
    bool operator()(quint32 a, quint32 b) const
    {
        for (size_t j = 0; j < nf; ++j)
            if (packed[a * nf + j] != packed[b * nf + j])
                return packed[a * nf + j] < packed[b * nf + j];
        return a < b;
    }
};

void sortPlaces(const std::vector<qint64>& packed, size_t nf, std::vector<quint32>& places)
{
    switch (nf) {
    case 1:
        return sortPlacesOn<1>(packed, places);
    case 2:
        return sortPlacesOn<2>(packed, places);
    case 3:
        return sortPlacesOn<3>(packed, places);
    case 4:
        return sortPlacesOn<4>(packed, places);
    default:
        std::sort(places.begin(), places.end(), PlacesBefore{packed, nf});
    }
}

}  // namespace

void TClientDataSet::PackTextRanks(int f, size_t nf, size_t j, std::vector<qint64>& packed) const
{
    // Each distinct text is ranked once among the others, by the comparison
    // CompareValues makes (code units, case counts); a null stays below all.
    const size_t n = rows_.size();
    QHash<QString, qint64> ranks;
    std::vector<std::pair<size_t, QString>> texts;
    texts.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const QVariant& v = ValueOf(rows_[i], f);
        if (PacketTexts::IsAbsent(v)) {
            packed[i * nf + j] = kNullKey;
            continue;
        }
        PacketTexts::Ready(v);
        texts.emplace_back(i, PacketTexts::Holds<QString>(v) ? *static_cast<const QString*>(v.constData()) : AsText(v));
        ranks.insert(texts.back().second, 0);
    }
    QList<QString> distinct = ranks.keys();
    std::sort(distinct.begin(), distinct.end(),
              [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseSensitive) < 0; });
    for (qsizetype r = 0; r < distinct.size(); ++r)
        ranks[distinct[r]] = r;
    for (const auto& [i, text] : texts)
        packed[i * nf + j] = ranks.value(text);
}

void TClientDataSet::SortOrder(Order& order) const
{
    // Every key value is read once and packed into a 64-bit key that orders
    // as CompareValues does (a text as its rank among the field's texts); the
    // sort compares only those. Natural order breaks ties: rows_ is in it, so
    // a row's place there stands for its ord.
    const size_t n = rows_.size(), nf = order.fields.size();
    std::vector<qint64> packed(n * nf);
    for (size_t j = 0; j < nf; ++j) {
        const int f = order.fields[j];
        const TFieldType type = defs_[f].DataType;
        if (type == TFieldType::ftString)
            PackTextRanks(f, nf, j, packed);
        else
            for (size_t i = 0; i < n; ++i)
                packed[i * nf + j] = PackedKey(ValueOf(rows_[i], f), type);
    }
    std::vector<quint32> places(n);
    for (size_t i = 0; i < n; ++i)
        places[i] = quint32(i);
    // Rows are mostly appended in id order: an order already sorted costs one pass.
    if (!std::is_sorted(places.begin(), places.end(), PlacesBefore{packed, nf}))
        sortPlaces(packed, nf, places);
    order.rows.resize(n);
    for (size_t i = 0; i < n; ++i)
        order.rows[i] = rows_[places[i]];
    order.leadWidth = LeadWidth(order.fields);
    order.keysBuilt = order.leadWidth > 0;
    order.leadKeys.clear();
    if (order.keysBuilt) {
        const size_t w = order.leadWidth;
        order.leadKeys.resize(n * w);
        for (size_t i = 0; i < n; ++i)
            for (size_t j = 0; j < w; ++j)
                order.leadKeys[i * w + j] = packed[places[i] * nf + j];
    }
}

int TClientDataSet::FindInView(const Row* row) const
{
    const auto& view = View();
    if (orderIndex_ < 0)
        return NaturalIndex(row);
    const auto it = PlaceOf(orders_[size_t(orderIndex_)], row);
    if (it != view.end() && *it == row)
        return int(it - view.begin());
    // The order is a strict total one, so this is reached only if a row
    // changed behind the index's back; find it the slow way rather than lose it.
    auto found = std::find(view.begin(), view.end(), row);
    return found == view.end() ? -1 : int(found - view.begin());
}

int TClientDataSet::ViewPos() const
{
    if (!current_)
        return -1;
    if (!posValid_) {
        pos_ = FindInView(current_);
        posValid_ = true;
    }
    return pos_;
}

int TClientDataSet::NaturalIndex(const Row* row) const
{
    auto it = std::lower_bound(rows_.begin(), rows_.end(), row,
                               [](const Row* a, const Row* b) { return a->ord < b->ord; });
    if (it != rows_.end() && *it == row)
        return int(it - rows_.begin());
    auto found = std::find(rows_.begin(), rows_.end(), row);
    return found == rows_.end() ? -1 : int(found - rows_.begin());
}

std::vector<TClientDataSet::Row*>::iterator TClientDataSet::PlaceOf(Order& order, const Row* row) const
{
    return std::lower_bound(order.rows.begin(), order.rows.end(), row,
                            [this, &order](const Row* a, const Row* b) { return CompareRows(order.fields, a, b) < 0; });
}

void TClientDataSet::PlaceInOrder(Order& order, Row* row) const
{
    const auto it = order.rows.insert(PlaceOf(order, row), row);
    if (order.keysBuilt) {
        const size_t w = order.leadWidth;
        const auto at = order.leadKeys.insert(order.leadKeys.begin() + (it - order.rows.begin()) * qsizetype(w), w, 0);
        for (size_t j = 0; j < w; ++j)
            at[qsizetype(j)] = IntKeyOf(row, order.fields[j]);
    }
}

void TClientDataSet::RemoveFromOrder(Order& order, const Row* row) const
{
    auto it = PlaceOf(order, row);
    if (it == order.rows.end() || *it != row)
        it = std::find(order.rows.begin(), order.rows.end(), row);
    if (it == order.rows.end())
        return;
    if (order.keysBuilt) {
        const auto at = order.leadKeys.begin() + (it - order.rows.begin()) * qsizetype(order.leadWidth);
        order.leadKeys.erase(at, at + qsizetype(order.leadWidth));
    }
    order.rows.erase(it);
}

qint64 TClientDataSet::IntKeyOf(const Row* row, int f) const
{
    const QVariant& v = ValueOf(row, f);
    return PacketTexts::IsAbsent(v) ? kNullKey : AsInt(v);
}

size_t TClientDataSet::LeadWidth(const std::vector<int>& fields) const
{
    size_t w = 0;
    while (w < fields.size() && IsIntegerType(defs_[fields[w]].DataType))
        ++w;
    return w;
}

void TClientDataSet::AppendLeadKeys(const Order& order, const Row* row, std::vector<qint64>& into) const
{
    for (size_t j = 0; j < order.leadWidth; ++j)
        into.push_back(IntKeyOf(row, order.fields[j]));
}

const std::vector<qint64>* TClientDataSet::LeadKeys(Order& order) const
{
    if (!order.keysBuilt) {
        order.leadWidth = LeadWidth(order.fields);
        if (order.leadWidth == 0)
            return nullptr;
        order.leadKeys.clear();
        order.leadKeys.reserve(order.rows.size() * order.leadWidth);
        for (const Row* row : order.rows)
            AppendLeadKeys(order, row, order.leadKeys);
        order.keysBuilt = true;
    }
    return &order.leadKeys;
}

void TClientDataSet::PlaceInOrders(Row* row)
{
    posValid_ = false;
    for (Order& order : orders_)
        if (order.built)
            PlaceInOrder(order, row);
}

void TClientDataSet::RemoveFromOrders(const Row* row)
{
    posValid_ = false;
    for (Order& order : orders_)
        if (order.built)
            RemoveFromOrder(order, row);
}

void TClientDataSet::RepairOrders(const std::vector<std::pair<Row*, std::vector<int>>>& touched, bool cleared)
{
    posValid_ = false;
    for (Order& order : orders_) {
        if (!order.built)
            continue;
        // Rows whose place in this order may have changed: added or removed
        // rows (an empty field list), and rows with a key field of the order
        // changed. Every other row keeps its key and its natural neighbours,
        // so the rest of the order stays sorted.
        std::vector<Row*> moved;
        for (const auto& [row, fields] : touched) {
            bool moves = fields.empty();
            for (size_t i = 0; !moves && i < fields.size(); ++i)
                moves = std::find(order.fields.begin(), order.fields.end(), fields[i]) != order.fields.end();
            if (moves)
                moved.push_back(row);
        }
        if (cleared || moved.size() * 8 > rows_.size() + 8) {
            order.built = false;  // sorted again at its next use, cheaper than many moves
            continue;
        }
        if (moved.empty())
            continue;
        std::sort(moved.begin(), moved.end());
        moved.erase(std::unique(moved.begin(), moved.end()), moved.end());
        order.keysBuilt = false;
        order.rows.erase(std::remove_if(order.rows.begin(), order.rows.end(),
                                        [&moved](Row* r) { return std::binary_search(moved.begin(), moved.end(), r); }),
                         order.rows.end());
        for (Row* row : moved)
            if (row->alive)
                PlaceInOrder(order, row);
    }
}

void TClientDataSet::RenumberNatural()
{
    for (size_t i = 0; i < rows_.size(); ++i)
        rows_[i]->ord = qint64(i);
    nextOrd_ = qint64(rows_.size());
}

bool TClientDataSet::KeyChanged(const std::vector<int>& fields, const Row* row) const
{
    for (const int f : fields)
        if (IsEdited(f) && CompareValues(ValueOf(row, f), buffer_[size_t(f)], defs_[f].DataType) != 0)
            return true;
    return false;
}

int TClientDataSet::ResolveField(const QString& name) const
{
    for (int i = 0; i < defs_.size(); ++i)
        if (defs_[i].Name == name)
            return i;
    // Field names of an index list are matched without regard to case when
    // no field has the exact name ("idText" names the field IdText).
    for (int i = 0; i < defs_.size(); ++i)
        if (defs_[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    throw EDatabaseError(QStringLiteral("Поле \"%1\" не найдено (%2).").arg(name, Described()));
}

std::vector<int> TClientDataSet::ResolveIndex(const QString& names) const
{
    std::vector<int> fields;
    const auto parts = names.split(u';');
    for (const QString& part : parts) {
        const QString name = part.trimmed();
        if (!name.isEmpty())
            fields.push_back(ResolveField(name));
    }
    return fields;
}

void TClientDataSet::SetIndexFieldNames(const QString& names)
{
    if (!active_) {
        indexNames_ = names;
        keyFields_.clear();
        return;
    }
    CheckBrowseMode();
    if (names == indexNames_)
        return;
    // A list used before is known by its text: moving back to it resolves nothing.
    std::vector<int> fields;
    for (const Order& order : orders_)
        if (order.names == names)
            fields = order.fields;
    if (fields.empty())
        fields = ResolveIndex(names);
    indexNames_ = names;
    if (fields == keyFields_)
        return;
    keyFields_ = std::move(fields);
    SelectOrder();
    eof_ = bof_ = rows_.empty();
}

// --- Navigation ---

void TClientDataSet::SetCursor(Row* row)
{
    current_ = row;
    posValid_ = false;
}

void TClientDataSet::MoveToEnd(bool last)
{
    CheckActive();
    CheckBrowseMode();
    const auto& view = View();
    if (view.empty()) {
        SetCursor(nullptr);
        eof_ = bof_ = true;
        return;
    }
    current_ = last ? view.back() : view.front();
    pos_ = last ? int(view.size()) - 1 : 0;
    posValid_ = true;
    bof_ = !last;
    eof_ = last;
}

void TClientDataSet::First() { MoveToEnd(false); }

void TClientDataSet::Last() { MoveToEnd(true); }

void TClientDataSet::Next()
{
    CheckActive();
    CheckBrowseMode();
    const auto& view = View();
    if (view.empty()) {
        eof_ = bof_ = true;
        return;
    }
    const int p = ViewPos();
    if (p + 1 < int(view.size())) {
        current_ = view[p + 1];
        pos_ = p + 1;
        posValid_ = true;
        eof_ = false;
    } else {
        eof_ = true;
    }
    bof_ = false;
}

void TClientDataSet::Prior()
{
    CheckActive();
    CheckBrowseMode();
    const auto& view = View();
    if (view.empty()) {
        eof_ = bof_ = true;
        return;
    }
    const int p = ViewPos();
    if (p > 0) {
        current_ = view[p - 1];
        pos_ = p - 1;
        posValid_ = true;
        bof_ = false;
    } else {
        bof_ = true;
    }
    eof_ = false;
}

bool TClientDataSet::Eof() const { return !active_ || eof_; }
bool TClientDataSet::Bof() const { return !active_ || bof_; }

int TClientDataSet::RecordCount() const
{
    CheckActive();
    return int(rows_.size());
}

int TClientDataSet::RecNo() const
{
    CheckActive();
    return current_ ? ViewPos() + 1 : 0;
}

namespace {
// Narrows [low, high), where the first row not below the key lies, around
// a guess from the first key field's values at the ends: for a key of
// evenly spread values (ids) the row is a probe or two from the guess, so
// a lookup by id costs the same in a set of any size. The bounds gallop
// out from the guess; a poor guess costs at most twice a halving search.
// `compare(i)` is -1, 0 or 1 as row i stands to the key.
template <class Compare>
void NarrowByGuess(const std::vector<qint64>& leadKeys, size_t width, qint64 key, qint64 nullKey,
                   const Compare& compare, size_t& low, size_t& high)
{
    const size_t n = high;
    if (n < 16)
        return;
    const qint64 first = leadKeys.front(), last = leadKeys[(n - 1) * width];
    if (first == nullKey || key < first || key > last || last == first)
        return;  // a null at the front, or a key outside the values: the halving search alone
    const auto guess = size_t(double(key - first) / double(last - first) * double(n - 1));
    if (compare(guess) < 0) {
        low = guess + 1;
        for (size_t step = 1; guess + step < n; step *= 2) {
            if (compare(guess + step) >= 0) {
                high = guess + step;
                return;
            }
            low = guess + step + 1;
        }
        return;
    }
    high = guess;
    for (size_t step = 1; step <= guess; step *= 2) {
        if (compare(guess - step) < 0) {
            low = guess - step + 1;
            return;
        }
        high = guess - step;
    }
}
}  // namespace

bool TClientDataSet::DirectIntKey(const QVariant& v, TFieldType type, qint64& key)
{
    if (PacketTexts::IsAbsent(v)) {
        key = kNullKey;
        return true;
    }
    if (v.data_ptr().is_null)
        return false;
    qint64 value;
    if (PacketTexts::Holds<int>(v))
        value = *static_cast<const int*>(v.constData());
    else if (PacketTexts::Holds<qint64>(v))
        value = *static_cast<const qint64*>(v.constData());
    else
        return false;
    // Outside the field's range the conversion refuses it: not read here.
    const bool word = type == TFieldType::ftWord;
    if (value < (word ? 0 : std::numeric_limits<qint32>::min()) || value > (word ? 65535 : std::numeric_limits<qint32>::max()))
        return false;
    key = value;
    return true;
}

bool TClientDataSet::FindLeadRun(Order& order, const qint64* lead, size_t m, size_t& first, size_t& end) const
{
    const std::vector<qint64>& leadKeys = *LeadKeys(order);
    const size_t w = order.leadWidth, n = order.rows.size();
    // -1, 0 or 1 as row i's lead keys stand to the key's first m values.
    const auto compare = [&](size_t i) {
        const qint64* k = leadKeys.data() + i * w;
        for (size_t j = 0; j < m; ++j)
            if (k[j] != lead[j])
                return k[j] < lead[j] ? -1 : 1;
        return 0;
    };
    size_t low = 0, high = n;
    NarrowByGuess(leadKeys, w, lead[0], kNullKey, compare, low, high);
    while (low < high) {
        const size_t mid = low + (high - low) / 2;
        if (compare(mid) < 0)
            low = mid + 1;
        else
            high = mid;
    }
    if (low == n || compare(low) != 0)
        return false;
    // The end of the matching rows, galloping from the first: a key
    // mostly matches a row or a few, so this looks at a few neighbours
    // instead of searching the whole order again.
    size_t step = 1;
    while (low + step < n && compare(low + step) == 0)
        step *= 2;
    size_t after = low + step / 2 + 1, top = std::min(low + step, n);
    while (after < top) {
        const size_t mid = after + (top - after) / 2;
        if (compare(mid) == 0)
            after = mid + 1;
        else
            top = mid;
    }
    first = low;
    end = after;
    return true;
}

bool TClientDataSet::FindKey(const QVariantList& keys)
{
    return FindKeyOf(keys.constData(), keys.size());
}

bool TClientDataSet::FindKeyOf(const QVariant* keys, qsizetype count)
{
    CheckActive();
    CheckBrowseMode();
    if (keyFields_.empty())
        throw EDatabaseError(QStringLiteral("Поиск по ключу невозможен: не задан список полей индекса (%1).")
                                 .arg(Described()));
    if (count == 0 || count > qsizetype(keyFields_.size()))
        throw EDatabaseError(QStringLiteral("Поиск по ключу: задано значений %1, а полей индекса \"%2\" — %3.")
                                 .arg(count).arg(indexNames_).arg(keyFields_.size()));
    // A key of leading integer fields given as ints, 64-bit integers or
    // nulls in their fields' range (ids, positions) is searched as it is:
    // the conversion would give the very same values.
    if (size_t(count) <= std::min(LeadWidth(keyFields_), kMaxLeadSearch)) {
        qint64 lead[kMaxLeadSearch];
        bool asIs = true;
        for (qsizetype j = 0; asIs && j < count; ++j)
            asIs = DirectIntKey(keys[j], defs_[keyFields_[size_t(j)]].DataType, lead[j]);
        if (asIs) {
            const auto& view = View();
            size_t first = 0, end = 0;
            if (!FindLeadRun(orders_[size_t(orderIndex_)], lead, size_t(count), first, end))
                return false;
            current_ = view[first];
            pos_ = int(first);
            posValid_ = true;
            eof_ = bof_ = false;
            return true;
        }
    }
    KeyValues key;
    for (qsizetype j = 0; j < count; ++j) {
        const TFieldDef& def = defs_[keyFields_[size_t(j)]];
        // A text longer than its field matches no row; it must not be cut
        // to the field's width and then match a shorter text.
        if (def.DataType == TFieldType::ftString && def.Size > 0 && keys[j].typeId() == QMetaType::QString
            && keys[j].toString().size() > def.Size)
            return false;
        key.push_back(Coerce(def, keys[j]));
    }
    const auto& view = View();
    auto from = view.begin(), to = view.end();
    bool whole = false;  // every row of [from, to) matches the key
    size_t m = 0;        // the key fields [from, to) already matches
    Order& order = orders_[size_t(orderIndex_)];
    if (LeadKeys(order) != nullptr) {
        // The rows of the leading integer key values, found in the packed
        // keys; any other key fields are compared in those rows only.
        m = std::min({size_t(key.size()), order.leadWidth, kMaxLeadSearch});
        qint64 lead[kMaxLeadSearch];
        for (size_t j = 0; j < m; ++j)
            lead[j] = PacketTexts::IsAbsent(key[qsizetype(j)]) ? kNullKey : AsInt(key[qsizetype(j)]);
        size_t first = 0, end = 0;
        if (!FindLeadRun(order, lead, m, first, end))
            return false;
        from = view.begin() + qsizetype(first);
        to = view.begin() + qsizetype(end);
        whole = size_t(key.size()) == m;
    }
    const qsizetype rest = qsizetype(m);
    auto it = whole ? from : std::lower_bound(from, to, key, [this, rest](const Row* row, const KeyValues& k) {
        return CompareKeyPrefix(row, k, rest) < 0;
    });
    if (it == to || (!whole && CompareKeyPrefix(*it, key, rest) != 0))
        return false;
    current_ = *it;
    pos_ = int(it - view.begin());
    posValid_ = true;
    eof_ = bof_ = false;
    return true;
}

// --- Editing ---

void TClientDataSet::Edit()
{
    CheckActive();
    CheckWritable();
    const auto s = State();
    if (s == TDataSetState::dsEdit || s == TDataSetState::dsInsert)
        return;
    if (!current_) {
        // Editing an empty dataset starts a new row, as the platform does.
        Append();
        return;
    }
    const int fieldCount = int(defs_.size());
    ClearBuffer();
    edited_.clear();
    editedBits_.assign(size_t(wordsFor(fieldCount)), 0);
    SetState(TDataSetState::dsEdit);
}

void TClientDataSet::ClearBuffer()
{
    if (buffer_.size() != size_t(defs_.size()))
        buffer_.assign(size_t(defs_.size()), QVariant());
}

void TClientDataSet::StartInsert(bool atCurrent)
{
    CheckActive();
    CheckWritable();
    CheckBrowseMode();
    buffer_.assign(defs_.size(), QVariant());
    if (autoIncField_ >= 0)
        buffer_[autoIncField_] = QVariant::fromValue<qint64>(autoInc_);
    insertAtCurrent_ = atCurrent && current_ != nullptr;
    SetState(TDataSetState::dsInsert);
}

void TClientDataSet::Append() { StartInsert(false); }
void TClientDataSet::Insert() { StartInsert(true); }

void TClientDataSet::Post()
{
    CheckActive();
    if (State() == TDataSetState::dsEdit) {
        Row* row = current_;
        Change change;
        change.kind = Change::Modified;
        change.row = row;
        // Only the fields given a value can differ from the row's.
        std::sort(edited_.begin(), edited_.end());
        for (const int i : edited_) {
            const QVariant& old = ValueOf(row, i);
            if (CompareValues(old, buffer_[size_t(i)], defs_[i].DataType) != 0)
                change.old.emplace_back(i, old);
        }
        if (!change.old.empty()) {
            // Only the kept orders on a changed field move the row.
            std::vector<Order*> moving;
            for (Order& order : orders_)
                if (order.built && KeyChanged(order.fields, row))
                    moving.push_back(&order);
            for (Order* order : moving)
                RemoveFromOrder(*order, row);
            // Only the changed fields: an unchanged null needs no place.
            for (const auto& old : change.old)
                StoreValue(row, old.first, std::move(buffer_[size_t(old.first)]));
            for (Order* order : moving)
                PlaceInOrder(*order, row);
            if (!moving.empty())
                posValid_ = false;
            Log(std::move(change));
        }
        for (const int i : edited_)
            buffer_[size_t(i)] = QVariant();
        edited_.clear();
        SetState(TDataSetState::dsBrowse);
        eof_ = bof_ = false;
        return;
    }
    if (State() != TDataSetState::dsInsert)
        return;
    if (autoIncField_ >= 0)
        buffer_[autoIncField_] = QVariant::fromValue<qint64>(autoInc_++);
    Row* row = values_.NewRow();
    FillRow(values_, row, buffer_.data(), int(buffer_.size()));
    buffer_.clear();
    row->alive = true;
    int natural;
    if (insertAtCurrent_ && current_) {
        natural = NaturalIndex(current_);
        rows_.insert(rows_.begin() + natural, row);
        RenumberNatural();
    } else {
        row->ord = nextOrd_++;
        natural = int(rows_.size());
        rows_.push_back(row);
    }
    PlaceInOrders(row);
    Change change;
    change.kind = Change::Added;
    change.row = row;
    change.naturalIndex = natural;
    Log(std::move(change));
    SetState(TDataSetState::dsBrowse);
    SetCursor(row);
    eof_ = bof_ = false;
}

void TClientDataSet::Cancel()
{
    const auto s = State();
    if (s != TDataSetState::dsEdit && s != TDataSetState::dsInsert)
        return;
    if (s == TDataSetState::dsEdit) {
        for (const int i : edited_)
            buffer_[size_t(i)] = QVariant();
    } else {
        buffer_.clear();
    }
    edited_.clear();
    SetState(TDataSetState::dsBrowse);
}

void TClientDataSet::Delete()
{
    CheckActive();
    CheckWritable();
    if (State() == TDataSetState::dsInsert) {
        Cancel();
        return;
    }
    if (!current_)
        throw EDatabaseError(QStringLiteral("Невозможно удалить запись: %1 пуст.").arg(Described()));
    Cancel();
    Row* row = current_;
    const auto& view = View();
    const int p = ViewPos();
    Row* next = nullptr;
    if (p + 1 < int(view.size()))
        next = view[p + 1];
    else if (p > 0)
        next = view[p - 1];
    const int natural = NaturalIndex(row);
    RemoveFromOrders(row);
    rows_.erase(rows_.begin() + natural);
    row->alive = false;
    Change change;
    change.kind = Change::Removed;
    change.row = row;
    change.naturalIndex = natural;
    Log(std::move(change));
    SetCursor(next);
    eof_ = bof_ = rows_.empty();
}

void TClientDataSet::CheckFieldIndex(int index) const
{
    CheckActive();
    if (index < 0 || index >= defs_.size())
        throw EDatabaseError(QStringLiteral("Нет поля с номером %1 (%2).").arg(index).arg(Described()));
}

const QVariant* TClientDataSet::FieldValueAt(int index) const
{
    // The checks in line, the refusals out of it: every field read passes here.
    if (!active_ || index < 0 || index >= defs_.size())
        CheckFieldIndex(index);
    const auto s = State();
    if (s == TDataSetState::dsInsert || (s == TDataSetState::dsEdit && IsEdited(index)))
        return &PacketTexts::Ready(buffer_[index]);
    return current_ ? &PacketTexts::Ready(valueIn(current_, index, int(defs_.size()))) : &kNullValue;
}

bool TClientDataSet::FieldValuesAt(const int* indexes, int count, const QVariant** values) const
{
    const int fieldCount = int(defs_.size());
    const Row* row = current_;
    // An edit buffer, no record or a row of more than kPrefixWords words of
    // places: field by field.
    constexpr int kPrefixWords = 4;
    const int words = wordsFor(fieldCount);
    if (!active_ || State() == TDataSetState::dsInsert || State() == TDataSetState::dsEdit || row == nullptr
        || words > kPrefixWords) {
        for (int i = 0; i < count; ++i)
            values[i] = FieldValueAt(indexes[i]);
        return true;
    }
    const auto checked = [&](int i) {
        const int f = indexes[i];
        if (f < 0 || f >= fieldCount)
            CheckFieldIndex(f);
        return f;
    };
    if (row->places == fieldCount) {
        for (int i = 0; i < count; ++i)
            values[i] = &PacketTexts::Ready(row->values[checked(i)]);
        return true;
    }
    // The places before each word of the presence bits, counted once.
    int before[kPrefixWords] = {};
    for (int w = 1; w < words; ++w)
        before[w] = before[w - 1] + bitsSet(row->present[w - 1]);
    for (int i = 0; i < count; ++i) {
        const int f = checked(i);
        const quint64 word = row->present[f >> 6];
        const quint64 bit = quint64(1) << (f & 63);
        values[i] = (word & bit) != 0 ? &PacketTexts::Ready(row->values[before[f >> 6] + bitsSet(word & (bit - 1))])
                                      : &kNullValue;
    }
    return true;
}

QVariant TClientDataSet::GetFieldValue(int index) const
{
    return *FieldValueAt(index);
}

void TClientDataSet::CheckEditing(int index) const
{
    CheckFieldIndex(index);
    const TFieldDef& def = defs_[index];
    if (def.ReadOnly || def.DataType == TFieldType::ftAutoInc)
        throw EDatabaseError(QStringLiteral("Поле \"%1\" доступно только для чтения (%2).").arg(def.Name, Described()));
    const auto s = State();
    if (s != TDataSetState::dsEdit && s != TDataSetState::dsInsert)
        throw EDatabaseError(QStringLiteral("Поле \"%1\" нельзя изменить: %2 не в режиме правки или добавления.")
                                 .arg(def.Name, Described()));
}

void TClientDataSet::SetFieldValue(int index, const QVariant& value)
{
    CheckEditing(index);
    buffer_[index] = Coerce(defs_[index], value);
    if (State() == TDataSetState::dsEdit && !IsEdited(index)) {
        editedBits_[size_t(index) >> 6] |= quint64(1) << (index & 63);
        edited_.push_back(index);
    }
}

// --- Change log ---

void TClientDataSet::Log(Change&& change)
{
    change.seq = ++seq_;
    dataVersion_ = NextVersion();
    DataMoved::Tell(this);
    log_.push_back(std::move(change));
}

int TClientDataSet::SavePoint()
{
    if (active_)
        CheckBrowseMode();
    return int(seq_);
}

bool TClientDataSet::HoldsSavePoint(int marker) const { return active_ && marker >= dataFrom_ && marker <= seq_; }

std::optional<std::vector<TClientDataSet::Change>::const_iterator> TClientDataSet::LoggedAfter(qint64 mark) const
{
    if (mark < dataFrom_ || mark > seq_)
        return std::nullopt;
    // A return made after the mark to a point before it undid changes the
    // log no longer holds.
    for (const auto& [at, to] : returns_)
        if (at > mark && to < mark)
            return std::nullopt;
    return std::upper_bound(log_.begin(), log_.end(), mark,
                            [](qint64 m, const Change& change) { return m < change.seq; });
}

std::optional<std::vector<TClientDataSet::TLoggedChange>> TClientDataSet::ChangesSince(qint64 mark,
                                                                                      const std::vector<int>& fields) const
{
    const auto from = LoggedAfter(mark);
    if (!from)
        return std::nullopt;
    std::vector<TLoggedChange> out;
    for (auto it = *from; it != log_.end(); ++it) {
        TLoggedChange told;
        switch (it->kind) {
        case Change::Added: told.Kind = TLoggedChange::Added; break;
        case Change::Modified: told.Kind = TLoggedChange::Modified; break;
        case Change::Removed: told.Kind = TLoggedChange::Removed; break;
        case Change::Cleared: told.Kind = TLoggedChange::Cleared; break;
        }
        for (const auto& old : it->old)
            told.Fields.push_back(old.first);
        if (it->kind != Change::Cleared)
            for (const int f : fields)
                told.Values.push_back(f >= 0 && f < defs_.size() ? ValueOf(it->row, f) : QVariant());
        out.push_back(std::move(told));
    }
    return out;
}

std::optional<std::vector<TDataSet::TRecordEdit>> TClientDataSet::EditsSince(qint64 mark, int keyField,
                                                                             int maxRecords) const
{
    if (!active_ || State() != TDataSetState::dsBrowse || keyField < 0 || keyField >= defs_.size())
        return std::nullopt;
    const auto from = LoggedAfter(mark);
    if (!from)
        return std::nullopt;
    std::vector<TRecordEdit> edits;
    std::unordered_map<const Row*, size_t> at;
    for (auto change = *from; change != log_.end(); ++change) {
        if (change->kind != Change::Modified)
            return std::nullopt;
        auto [place, added] = at.try_emplace(change->row, edits.size());
        if (added) {
            if (int(edits.size()) >= maxRecords)
                return std::nullopt;
            edits.push_back(TRecordEdit{ValueOf(change->row, keyField), {}});
        }
        std::vector<int>& fields = edits[place->second].Fields;
        for (const auto& old : change->old)
            fields.push_back(old.first);
    }
    for (TRecordEdit& edit : edits) {
        std::sort(edit.Fields.begin(), edit.Fields.end());
        edit.Fields.erase(std::unique(edit.Fields.begin(), edit.Fields.end()), edit.Fields.end());
    }
    return edits;
}

void TClientDataSet::Undo(Change& change)
{
    // Changes are undone newest first, so the natural order is exactly as it
    // was right after the change and its recorded place is still right.
    auto at = [this](int index, Row* row) {
        if (index >= 0 && index < int(rows_.size()) && rows_[index] == row)
            return index;
        auto it = std::find(rows_.begin(), rows_.end(), row);
        return it == rows_.end() ? -1 : int(it - rows_.begin());
    };
    switch (change.kind) {
    case Change::Added: {
        const int i = at(change.naturalIndex, change.row);
        if (i >= 0)
            rows_.erase(rows_.begin() + i);
        change.row->alive = false;
        break;
    }
    case Change::Modified:
        for (auto& [field, value] : change.old)
            StoreValue(change.row, field, std::move(value));
        break;
    case Change::Removed: {
        const int i = std::clamp(change.naturalIndex, 0, int(rows_.size()));
        rows_.insert(rows_.begin() + i, change.row);
        change.row->alive = true;
        break;
    }
    case Change::Cleared:
        rows_ = change.rows;
        for (Row* row : rows_)
            row->alive = true;
        break;
    }
}

void TClientDataSet::SetSavePoint(int marker)
{
    CheckActive();
    DropPending();
    if (marker < 0 || marker > seq_)
        throw EDatabaseError(QStringLiteral("Точка сохранения %1 не относится к данным (%2).").arg(marker).arg(Described()));
    bool changed = false;
    bool cleared = false;
    std::vector<std::pair<Row*, std::vector<int>>> touched;
    while (!log_.empty() && log_.back().seq > marker) {
        Change& change = log_.back();
        if (change.kind == Change::Cleared) {
            cleared = true;
        } else if (!cleared) {
            std::vector<int> fields;
            for (const auto& old : change.old)
                fields.push_back(old.first);
            touched.emplace_back(change.row, std::move(fields));
        }
        Undo(change);
        log_.pop_back();
        changed = true;
    }
    if (!changed)
        return;
    // The return takes a number of its own: a mark taken before it is below it.
    returns_.emplace_back(++seq_, marker);
    dataVersion_ = NextVersion();
    DataMoved::Tell(this);
    RenumberNatural();
    RepairOrders(touched, cleared);
    if (!current_ || !current_->alive)
        First();
    else
        eof_ = bof_ = false;
}

// --- Definitions check ---

namespace {
// Field names become attribute names of the packet's rows.
bool isXmlName(const QString& name)
{
    if (name.isEmpty())
        return false;
    const QChar first = name.front();
    if (!first.isLetter() && first != u'_')
        return false;
    for (const QChar c : name)
        if ((!c.isLetterOrNumber() && c != u'_' && c != u'-' && c != u'.') || !Cp1251::CanEncode(c))
            return false;
    return true;
}
}  // namespace

bool TClientDataSet::SameDefinitions(const QList<TFieldDef>& a, const QList<TFieldDef>& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (a[i].Name != b[i].Name || a[i].DataType != b[i].DataType || a[i].Size != b[i].Size
            || a[i].ReadOnly != b[i].ReadOnly)
            return false;
    return true;
}

QString TClientDataSet::CheckDefinitions(const QList<TFieldDef>& defs)
{
    if (defs.isEmpty())
        return QStringLiteral("не задано ни одного поля");
    QStringList seen;
    int counters = 0;
    for (const TFieldDef& def : defs) {
        if (!isXmlName(def.Name))
            return QStringLiteral("имя поля \"%1\" недопустимо").arg(def.Name);
        if (seen.contains(def.Name))
            return QStringLiteral("поле \"%1\" объявлено дважды").arg(def.Name);
        seen.append(def.Name);
        if (def.DataType == TFieldType::ftString && def.Size <= 0)
            return QStringLiteral("у текстового поля \"%1\" не задана длина").arg(def.Name);
        if (def.DataType == TFieldType::ftAutoInc && ++counters > 1)
            return QStringLiteral("полей-счётчиков больше одного");
    }
    return QString();
}

void TClientDataSet::TakeDataOf(TClientDataSet& loaded)
{
    if (&loaded == this)
        return;
    DropPending();
    loaded.CheckBrowseMode();
    const bool sameDefs = SameDefinitions(defs_, loaded.defs_);
    ResetData();
    if (!sameDefs) {
        defs_ = loaded.defs_;
        RebuildFields();
    }
    autoIncField_ = loaded.autoIncField_;
    values_ = std::move(loaded.values_);
    rows_ = std::move(loaded.rows_);
    nextOrd_ = loaded.nextOrd_;
    autoInc_ = loaded.autoInc_;
    indexNames_ = loaded.indexNames_;
    keyFields_ = loaded.keyFields_;
    orders_ = std::move(loaded.orders_);
    orderIndex_ = loaded.orderIndex_;
    current_ = loaded.current_;
    pos_ = loaded.pos_;
    posValid_ = loaded.posValid_;
    eof_ = loaded.eof_;
    bof_ = loaded.bof_;
    // The changes keep their order and take this dataset's numbers, so save
    // points taken here before still return to the state before the load.
    log_.reserve(loaded.log_.size());
    for (Change& change : loaded.log_) {
        change.seq = ++seq_;
        log_.push_back(std::move(change));
    }
    active_ = loaded.active_;
    SetState(active_ ? TDataSetState::dsBrowse : TDataSetState::dsInactive);

    loaded.rows_.clear();
    loaded.orders_.clear();
    loaded.orderIndex_ = -1;
    loaded.current_ = nullptr;
    loaded.ResetData();
    loaded.active_ = false;
    loaded.SetState(TDataSetState::dsInactive);
}
