/*
 * Reads rows of the element table into ElementRow records and answers lookups on them from memory.
 * Each factory builds an ElementRows, whose Reader finds the fields once; readCurrent then appends
 * the table's current row for each row wanted, and index() builds the id lookup and the sorted
 * placement lists. Those indexes hold positions in rows_, so index() has to run after the rows are
 * sorted or added to, and the queries hand out pointers into rows_. A OneByOne reading skips all
 * this: Find reads a row from the table on first demand and keeps it. The factories and the
 * on-demand reads work on the table that ModelRows supplies, and locating or walking rows moves
 * its current record.
 */
#include "model/ElementRows.h"

#include "data/ProjectDatasets.h"
#include "model/ModelRows.h"
#include "platform/VariantType.h"

#include <algorithm>
#include <array>
#include <limits>
#include <tuple>

namespace {

enum class ColumnKind { Integer, Flag, Real, Text };

// Where each column stands in the row record, and how it is read.
struct ColumnPlace {
    // Only the member pointer that matches Kind is set and the others stay null, so Kind has to be
    // tested before one is dereferenced.
    const char* Name;
    ColumnKind Kind;
    int ElementRow::*Integer = nullptr;
    bool ElementRow::*Flag = nullptr;
    double ElementRow::*Real = nullptr;
    QString ElementRow::*Text = nullptr;
};

// These helpers fill ColumnPlace by position, with a nullptr for each pointer skipped, so the
// order of its members can't change without changing them too.
constexpr ColumnPlace intColumn(const char* name, int ElementRow::*m) { return {name, ColumnKind::Integer, m}; }
constexpr ColumnPlace flagColumn(const char* name, bool ElementRow::*m) { return {name, ColumnKind::Flag, nullptr, m}; }
constexpr ColumnPlace realColumn(const char* name, double ElementRow::*m)
{
    return {name, ColumnKind::Real, nullptr, nullptr, m};
}
constexpr ColumnPlace textColumn(const char* name, QString ElementRow::*m)
{
    return {name, ColumnKind::Text, nullptr, nullptr, nullptr, m};
}

// In the order of ElementColumn.
const std::array<ColumnPlace, size_t(ElementColumn::Count)> kElementColumnPlaces{{
    intColumn("id", &ElementRow::id),
    intColumn("Type", &ElementRow::Type),
    intColumn("Parent", &ElementRow::Parent),
    intColumn("IndexInFider", &ElementRow::IndexInFider),
    intColumn("IndexOutFider", &ElementRow::IndexOutFider),
    intColumn("idChild", &ElementRow::idChild),
    intColumn("TypeFider", &ElementRow::TypeFider),
    intColumn("ParentShield", &ElementRow::ParentShield),
    intColumn("ParentInFiderIndex", &ElementRow::ParentInFiderIndex),
    intColumn("X", &ElementRow::X),
    intColumn("Y", &ElementRow::Y),
    intColumn("XConnect", &ElementRow::XConnect),
    intColumn("YConnect", &ElementRow::YConnect),
    flagColumn("isMagistral", &ElementRow::isMagistral),
    flagColumn("isMainMagistral", &ElementRow::isMainMagistral),
    flagColumn("MainShield", &ElementRow::MainShield),
    flagColumn("isSection", &ElementRow::isSection),
    flagColumn("isConnectionFider", &ElementRow::isConnectionFider),
    intColumn("idWireTable", &ElementRow::idWireTable),
    intColumn("CountCable", &ElementRow::CountCable),
    intColumn("CountInFider", &ElementRow::CountInFider),
    intColumn("CountOutFider", &ElementRow::CountOutFider),
    intColumn("idFiderTable", &ElementRow::idFiderTable),
    intColumn("dcComutation", &ElementRow::dcComutation),
    intColumn("idConnectionToFider", &ElementRow::idConnectionToFider),
    intColumn("CountPhase", &ElementRow::CountPhase),
    realColumn("LengthRoute", &ElementRow::LengthRoute),
    textColumn("TableName", &ElementRow::TableName),
    textColumn("MarkingCable", &ElementRow::MarkingCable),
    textColumn("Alias", &ElementRow::Alias),
    textColumn("Name", &ElementRow::Name),
    intColumn("idConsumerTable", &ElementRow::idConsumerTable),
    intColumn("idTransformerTable", &ElementRow::idTransformerTable),
    realColumn("SpCos", &ElementRow::SpCos),
    realColumn("RtmCos", &ElementRow::RtmCos),
    realColumn("CosMain", &ElementRow::CosMain),
    realColumn("Pp", &ElementRow::Pp),
    realColumn("PowerA", &ElementRow::PowerA),
    realColumn("PowerB", &ElementRow::PowerB),
    realColumn("PowerC", &ElementRow::PowerC),
    realColumn("Ip", &ElementRow::Ip),
    intColumn("IndexShield", &ElementRow::IndexShield),
}};

// Entries are matched to columns by position alone: ElementColumn::Parent is 2 and takes the third
// entry. A column added to the enum without an entry at the same place would shift the later ones
// onto wrong members, and it would still compile. Count itself is not a valid argument.
const ColumnPlace& columnPlace(ElementColumn c) { return kElementColumnPlaces[size_t(c)]; }

}  // namespace

const char* ElementColumnName(ElementColumn c) { return columnPlace(c).Name; }

std::optional<int> ElementRow::Key(ElementColumn c) const
{
    // A column of another kind gives none as well, because its Integer pointer is null and must
    // not be followed.
    if (IsNull(c) || columnPlace(c).Kind != ColumnKind::Integer)
        return std::nullopt;
    return this->*columnPlace(c).Integer;
}

std::optional<double> ElementRow::Real(ElementColumn c) const
{
    if (IsNull(c) || columnPlace(c).Kind != ColumnKind::Real)
        return std::nullopt;
    return this->*columnPlace(c).Real;
}

// The fields of one reading, each found once: the columns every row reads
// and, for each set of further columns rows needed, those columns; each
// set's fields found at the first row that needs it.
struct ElementRows::Reader {
    Reader(TDataSet* t, const ElementColumns& columns) : Table(t), NeededBy(columns.NeededBy)
    {
        // The array has no initializer of its own; null has to mean "not found yet", since need()
        // and Holds() test for it.
        fields.fill(nullptr);
        // ForEach goes in enum order, so of several missing required columns the one earliest in
        // ElementColumn is the one named.
        columns.Required.ForEach([&](ElementColumn c) { fields[size_t(c)] = t->FieldByName(QLatin1String(ElementColumnName(c))); });
        columns.Optional.ForEach([&](ElementColumn c) { fields[size_t(c)] = t->FindField(QLatin1String(ElementColumnName(c))); });
        (columns.Required | columns.Optional).ForEach([&](ElementColumn c) {
            if (fields[size_t(c)] != nullptr) {
                // Only columns the table really holds enter EachSet. An optional column that is
                // missing therefore still counts as further when NeededBy asks for it, and goes
                // through need(), which fails.
                EachSet.Add(c);
                add(each, c, fields[size_t(c)]);
            }
        });
    }

    // The current row into r.
    void Read(ElementRow& r)
    {
        // This has to come first: NeededBy decides by the values just stored in r.
        read(r, each);
        if (NeededBy == nullptr)
            return;
        // Columns already read for every row are taken out, so if NeededBy gives {Alias, Name} and
        // Alias is in EachSet, only Name is read here.
        const ColumnSet further = NeededBy(r) - EachSet;
        if (!further.Empty())
            read(r, neededPlan(further));
    }

    // The field of a column a row needs; the table lacking it fails as a
    // read by name does.
    TField* need(ElementColumn c)
    {
        // A reference to the slot, so a field found here is kept for the next call.
        TField*& f = fields[size_t(c)];
        if (f == nullptr)
            f = Table->FindField(QLatin1String(ElementColumnName(c)));
        // Called only for its failure, which names the column; FindField has just found nothing.
        if (f == nullptr)
            Table->FieldByName(QLatin1String(ElementColumnName(c)));
        return f;
    }
    // Unlike need(), this neither fails on a missing column nor stores the field it finds.
    bool Holds(ElementColumn c) { return fields[size_t(c)] != nullptr || Table->FindField(QLatin1String(ElementColumnName(c))) != nullptr; }

    TDataSet* Table;
    ColumnSet (*NeededBy)(const ElementRow&);
    ColumnSet EachSet;  // what every row reads

private:
    // How one column is read: its field, and the type its values hold when
    // they need no conversion (none: always converted).
    struct ColumnRead {
        ElementColumn Column;
        TFieldType Type;
        const QtPrivate::QMetaTypeInterface* Plain;
    };
    // The columns of one set, their fields' indexes in the same order.
    struct Plan {
        std::vector<ColumnRead> Columns;
        std::vector<int> Fields;
    };

    // The field must not be null: the constructor tests it first, and need() fails before it would
    // return a missing one.
    static void add(Plan& plan, ElementColumn c, TField* f)
    {
        const TFieldType type = f->DataType();
        const ColumnPlace& place = columnPlace(c);
        const QtPrivate::QMetaTypeInterface* plain = nullptr;
        // The direct type is set only where the field's declared type fits the column's kind. A
        // Real column on an integer field, for example, gets null here and its values go through
        // convert.
        switch (place.Kind) {
        case ColumnKind::Integer: plain = IsIntegerType(type) ? QMetaType::fromType<qint64>().iface() : nullptr; break;
        case ColumnKind::Flag: plain = type == TFieldType::ftBoolean ? QMetaType::fromType<bool>().iface() : nullptr; break;
        case ColumnKind::Real: plain = type == TFieldType::ftFloat ? QMetaType::fromType<double>().iface() : nullptr; break;
        case ColumnKind::Text: plain = type == TFieldType::ftString ? QMetaType::fromType<QString>().iface() : nullptr; break;
        }
        plan.Columns.push_back({c, type, plain});
        // The index is taken once, when the plan is made, so the table's fields must keep their
        // order for as long as the Reader is used.
        plan.Fields.push_back(f->Index());
    }

    // The plan of a set of further columns, made at the first row needing it.
    const Plan& neededPlan(ColumnSet further)
    {
        // A linear search, run for each row with further columns; its cost grows with the number
        // of different sets NeededBy returns.
        for (const auto& [set, plan] : needed)
            if (set == further)
                return plan;
        Plan plan;
        // need() can fail here, before the plan is put into needed, so no half-made plan is left
        // behind to be found later.
        further.ForEach([&](ElementColumn c) { add(plan, c, need(c)); });
        needed.emplace_back(further, std::move(plan));
        // The reference holds only until another plan is added, which may move the vector's
        // elements; Read uses it at once.
        return needed.back().second;
    }

    void read(ElementRow& r, const Plan& plan)
    {
        const size_t n = plan.Columns.size();
        // The buffer is shared by all plans and only grows, so a short plan after a long one
        // causes no new allocation.
        values.resize(std::max(values.size(), n));
        // One call fetches the values of the whole plan. If it returns false, the loop below
        // fetches them field by field.
        if (Table->FieldValuesAt(plan.Fields.data(), int(n), values.data())) {
            for (size_t i = 0; i < n; ++i)
                store(r, plan.Columns[i], *values[i]);
            return;
        }
        for (size_t i = 0; i < n; ++i) {
            const QVariant* at = Table->FieldValueAt(plan.Fields[i]);
            // The conditional yields a temporary QVariant that lives until store returns, which is
            // long enough because store copies the value out.
            store(r, plan.Columns[i], at != nullptr ? *at : QVariant(Table->GetFieldValue(plan.Fields[i])));
        }
    }

    // A value into r as its field reads it; a null leaves the default. The
    // field's own stored type is read in line, any other value converted.
    static void store(ElementRow& r, const ColumnRead& c, const QVariant& v)
    {
        // The stored type is compared by its interface pointer, and the casts below are valid only
        // because it matched. Nulls go to convert, which leaves them alone.
        if (VariantType::TypeOf(v) != c.Plain || v.data_ptr().is_null) {
            convert(r, c, v);
            return;
        }
        const ColumnPlace& p = columnPlace(c.Column);
        // Nulls starts with every column set, so a column counts as read only once a value removes
        // it here or in convert.
        r.Nulls.Remove(c.Column);
        const void* data = v.constData();
        switch (p.Kind) {
        case ColumnKind::Integer: r.*p.Integer = int(*static_cast<const qint64*>(data)); return;
        case ColumnKind::Flag: r.*p.Flag = *static_cast<const bool*>(data); return;
        case ColumnKind::Real: r.*p.Real = *static_cast<const double*>(data); return;
        case ColumnKind::Text: r.*p.Text = *static_cast<const QString*>(data); return;
        }
    }
    [[gnu::noinline]] static void convert(ElementRow& r, const ColumnRead& c, const QVariant& v)
    {
        // Returning before Nulls.Remove is what keeps the column marked null.
        if (VariantType::IsAbsent(v) || v.isNull())
            return;  // the default, read as a null reads
        const ColumnPlace& p = columnPlace(c.Column);
        r.Nulls.Remove(c.Column);
        switch (p.Kind) {
        // The conversions take the field's declared type as well as the value, while the column's
        // kind only picks the member to fill.
        case ColumnKind::Integer: r.*p.Integer = TField::IntegerOf(v, c.Type); break;
        case ColumnKind::Flag: r.*p.Flag = TField::BooleanOf(v, c.Type); break;
        case ColumnKind::Real: r.*p.Real = TField::RealOf(v, c.Type); break;
        case ColumnKind::Text: r.*p.Text = TField::TextOf(v, c.Type); break;
        }
    }

    std::array<TField*, size_t(ElementColumn::Count)> fields;
    Plan each;
    std::vector<std::pair<ColumnSet, Plan>> needed;
    std::vector<const QVariant*> values;
};

// The Reader looks up its fields here, so a missing required column fails the reading before the
// factory moves the table or reads a row.
ElementRows::ElementRows(const ElementColumns& columns)
    : reader_(std::make_unique<Reader>(ModelRows::table(), columns))
{
}
// These are defaulted here and not in the header because unique_ptr needs the complete Reader to
// destroy it. Moving the vectors keeps their elements in place, so row pointers survive a move
// construction.
ElementRows::ElementRows(ElementRows&&) noexcept = default;
ElementRows& ElementRows::operator=(ElementRows&&) noexcept = default;
ElementRows::~ElementRows() = default;

// The reference holds until the next row is appended, as rows_ may then reallocate.
ElementRow& ElementRows::readCurrent()
{
    ElementRow& r = rows_.emplace_back();
    // Places count from 0 in the order read. OfBoard drops a row it read too far, and the next row
    // then takes the same number.
    r.Natural = int(rows_.size()) - 1;
    reader_->Read(r);
    return r;
}

namespace {
// A walk of the table on "id" meets a null first.
bool beforeById(const ElementRow& a, const ElementRow& b)
{
    // false sorts before true, so a null id, as (false, 0), comes before even id -5, as (true,
    // -5).
    return std::make_pair(!a.IsNull(ElementColumn::id), a.id) < std::make_pair(!b.IsNull(ElementColumn::id), b.id);
}
}  // namespace

ElementRows ElementRows::Whole(const ElementColumns& columns, Order order)
{
    ElementRows rows(columns);
    TDataSet* t = rows.reader_->Table;
    // The table's own order: rows of equal keys stand in it so under every index.
    t->SetIndexFieldNames(QString());
    // A negative record count is taken as 0, since cast to size_t it would become a huge
    // reservation.
    rows.rows_.reserve(size_t(std::max(0, t->RecordCount())));
    for (t->First(); !t->Eof(); t->Next())
        rows.readCurrent();
    t->SetIndexFieldNames(QStringLiteral("id"));
    // Sorting has to come before index(), which records each row's position in rows_.
    if (order == Order::ById)
        rows.sortById();
    rows.index();
    return rows;
}

ElementRows ElementRows::OfIds(const ElementColumns& columns, QList<int> ids)
{
    std::sort(ids.begin(), ids.end());
    // unique drops only neighbouring repeats, hence the sort before it: {7, 3, 7} becomes {3, 7}
    // and row 7 is read once.
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    ElementRows rows(columns);
    rows.rows_.reserve(size_t(ids.size()));
    // An id with no row is passed over, and Find later gives null for it.
    for (int id : ids)
        if (ModelRows::locateRow(id))
            rows.readCurrent();
    rows.index();
    return rows;
}

// Nothing here moves the table, so the caller must have placed it on the wanted row beforehand.
ElementRows ElementRows::Current(const ElementColumns& columns)
{
    ElementRows rows(columns);
    rows.readCurrent();
    rows.index();
    return rows;
}

ElementRows ElementRows::OfBoard(const ElementColumns& columns, int boardId)
{
    // The walk of the board's feeders and the search of what they feed read these.
    ElementColumns asked = columns;
    // These three become required even if the caller listed them as optional, so a table without
    // one fails the reading.
    asked.Required = asked.Required | ColumnSet{ElementColumn::Parent, ElementColumn::IndexOutFider, ElementColumn::idChild};
    ElementRows rows(asked);
    // An unknown board gives an empty reading. The indexes were never built, but empty ones
    // already answer every lookup with nothing.
    if (!ModelRows::locateRow(boardId))
        return rows;
    rows.readCurrent();
    // Only the first of the two key columns is given, so the table should stand on the board's
    // first feeder with the others following it.
    if (ModelRows::locate("Parent;IndexOutFider", {boardId})) {
        TDataSet* t = rows.reader_->Table;
        for (; !t->Eof(); t->Next()) {
            ElementRow& r = rows.readCurrent();
            // A row has to be read before its Parent is known, so the first one past the board is
            // read and dropped again. With Parents 5, 5, 6 and board 5, the third is popped. A
            // null Parent gives no key, which differs from any id and also ends the walk.
            if (r.Key(ElementColumn::Parent) != boardId) {
                rows.rows_.pop_back();
                break;
            }
        }
    }
    // Built already at this point because the Find below needs it to tell which fed rows are
    // loaded.
    rows.index();
    // The rows the board's feeders feed, as a search by id finds them.
    std::vector<int> children;
    for (const ElementRow& r : rows.rows_)
        if (r.Key(ElementColumn::IndexOutFider) && r.Key(ElementColumn::Parent) == boardId && rows.Find(r.idChild) == nullptr)
            children.push_back(r.idChild);
    // Several feeders may name the same child; without this its row would be read and appended
    // once for each.
    std::sort(children.begin(), children.end());
    children.erase(std::unique(children.begin(), children.end()), children.end());
    const size_t read = rows.rows_.size();
    for (int child : children)
        if (ModelRows::locateRow(child))
            rows.readCurrent();
    // The first index knows nothing of rows appended since, so it is rebuilt, but only if a child
    // was really found.
    if (rows.rows_.size() != read)
        rows.index();
    return rows;
}

// rows_ and the placement lists stay empty in this mode, so only Find gives rows; Rows, At,
// OfPanel and the rest return nothing.
ElementRows ElementRows::OneByOne(const ElementColumns& columns)
{
    ElementRows rows(columns);
    rows.oneByOne_ = true;
    return rows;
}

bool ElementRows::Have(ElementColumn c) const { return reader_->Holds(c); }

// const covers the reader_ pointer and not the Reader behind it, so a field found here is still
// remembered.
void ElementRows::Need(ElementColumn c) const { reader_->need(c); }

void ElementRows::sortById()
{
    // The rows are large: their places are sorted, and each row moved once.
    std::vector<const ElementRow*> order = InIdOrder();
    std::vector<ElementRow> sorted;
    sorted.reserve(rows_.size());
    // The cast is valid because rows_ itself is not const. The moved-from rows are dropped by the
    // assignment that follows, and pointers into the old rows_ end with it.
    for (const ElementRow* r : order)
        sorted.push_back(std::move(*const_cast<ElementRow*>(r)));
    rows_ = std::move(sorted);
}

std::vector<const ElementRow*> ElementRows::InIdOrder() const
{
    std::vector<const ElementRow*> order;
    order.reserve(rows_.size());
    for (const ElementRow& r : rows_)
        order.push_back(&r);
    // The sort is stable, so rows that share an id, or have none, keep their order in rows_.
    std::stable_sort(order.begin(), order.end(), [](const ElementRow* a, const ElementRow* b) {
        return beforeById(*a, *b);
    });
    return order;
}

void ElementRows::index()
{
    // Everything is rebuilt from empty, which lets OfBoard call this twice without doubling
    // entries.
    at_.clear();
    byId_.clear();
    inputs_.clear();
    outputs_.clear();
    panels_.clear();
    panelFeeders_.clear();
    feedersInto_.clear();
    // low above high means no id seen yet. If it stays so, span is -1 - 0 + 1 = 0 and the map
    // branch is taken, leaving both lookups empty.
    int low = 0, high = -1;
    for (const ElementRow& r : rows_) {
        if (r.IsNull(ElementColumn::id))
            continue;
        if (low > high) {
            low = high = r.id;
            continue;
        }
        low = std::min(low, r.id);
        high = std::max(high, r.id);
    }
    // Computed in 64 bits, since the distance between a very low and a very high int doesn't fit
    // in an int.
    const qint64 span = qint64(high) - low + 1;
    // Ids lying close together use a plain array, others the hash map. With 100 rows the limit is
    // 1424 slots: ids 1 to 1000 use the array, ids spread over 1 to 5000 the map.
    if (span > 0 && span <= 4 * qint64(rows_.size()) + 1024) {
        first_ = low;
        at_.assign(size_t(span), -1);
        for (size_t i = 0; i < rows_.size(); ++i)
            if (!rows_[i].IsNull(ElementColumn::id)) {
                int& at = at_[size_t(qint64(rows_[i].id) - low)];
                // Of rows with the same id the lowest Natural wins, whatever order rows_ is in.
                if (at < 0 || rows_[i].Natural < rows_[size_t(at)].Natural)
                    at = int(i);
            }
    } else {
        byId_.reserve(rows_.size());
        for (size_t i = 0; i < rows_.size(); ++i)
            if (!rows_[i].IsNull(ElementColumn::id)) {
                // emplace leaves an existing entry as it is, so a duplicate id needs the
                // comparison below to let the earlier row win.
                const auto [it, added] = byId_.emplace(rows_[i].id, i);
                if (!added && rows_[i].Natural < rows_[it->second].Natural)
                    it->second = i;
            }
    }
    // A key column as a search by key meets it: a null is never found.
    const auto key = [](const ElementRow& r, ElementColumn c, int value) {
        return r.IsNull(c) ? std::nullopt : std::optional<int>(value);
    };
    // A column the reading didn't ask for counts as null, so its lists stay empty and their
    // queries find nothing, just as if no such feeder existed. One row may enter several lists.
    for (size_t i = 0; i < rows_.size(); ++i) {
        const ElementRow& r = rows_[i];
        if (const std::optional<int> parent = key(r, ElementColumn::Parent, r.Parent)) {
            if (const std::optional<int> in = key(r, ElementColumn::IndexInFider, r.IndexInFider))
                inputs_.push_back({*parent, *in, r.Natural, i});
            if (const std::optional<int> out = key(r, ElementColumn::IndexOutFider, r.IndexOutFider))
                outputs_.push_back({*parent, *out, r.Natural, i});
        }
        if (const std::optional<int> panel = key(r, ElementColumn::IndexShield, r.IndexShield))
            panels_.push_back({0, *panel, r.Natural, i});
        const std::optional<int> owner = key(r, ElementColumn::ParentShield, r.ParentShield);
        const std::optional<int> purpose = key(r, ElementColumn::TypeFider, r.TypeFider);
        if (owner && purpose)
            panelFeeders_.push_back({*owner, *purpose, r.Natural, i});
        const std::optional<int> child = key(r, ElementColumn::idChild, r.idChild);
        // A null TypeFider is not equal to Outgoing, so such a row is left out. Position is 0
        // throughout because the search is by child alone.
        if (child && purpose == FiderPurpose::Outgoing)
            feedersInto_.push_back({*child, 0, r.Natural, i});
    }
    const auto order = [](const Placed& a, const Placed& b) {
        // Natural comes last so that among equal keys the row earliest in the table stands first;
        // At, atPositions and FeederInto rely on this when they take the first entry. (5, 2, 4)
        // goes before (5, 2, 9).
        return std::tie(a.Parent, a.Position, a.Natural) < std::tie(b.Parent, b.Position, b.Natural);
    };
    // Rows mostly stand in the table as they were added, a board's feeders
    // after it by position: an index is then made in order already.
    for (std::vector<Placed>* placed : {&inputs_, &outputs_, &panels_, &panelFeeders_, &feedersInto_})
        if (!std::is_sorted(placed->begin(), placed->end(), order))
            std::sort(placed->begin(), placed->end(), order);
}

const ElementRow* ElementRows::Find(int id) const
{
    if (oneByOne_)
        return readOne(id);
    if (!at_.empty()) {
        // Subtracted in 64 bits so that a far-off id can't overflow. With first_ 10 and 5 slots,
        // id 12 gives slot 2, while id 15 gives 5 and is out of range.
        const qint64 k = qint64(id) - first_;
        const int i = k >= 0 && k < qint64(at_.size()) ? at_[size_t(k)] : -1;
        return i >= 0 ? &rows_[size_t(i)] : nullptr;
    }
    const auto it = byId_.find(id);
    return it != byId_.end() ? &rows_[it->second] : nullptr;
}

const ElementRow* ElementRows::readOne(int id) const
{
    // Misses are kept too, as an empty optional, so an id without a row is searched in the table
    // only once.
    const auto it = loaded_.find(id);
    if (it != loaded_.end())
        return it->second.has_value() ? &*it->second : nullptr;
    std::optional<ElementRow> row;
    if (ModelRows::locateRow(id))
        reader_->Read(row.emplace());
    // unordered_map keeps its elements in place when it grows, so pointers returned earlier stay
    // valid while more rows are loaded.
    const auto placed = loaded_.emplace(id, std::move(row)).first;
    return placed->second.has_value() ? &*placed->second : nullptr;
}

size_t ElementRows::firstAt(const std::vector<Placed>& placed, int parent, int position)
{
    return size_t(std::lower_bound(placed.begin(), placed.end(), std::make_pair(parent, position),
                                   [](const Placed& p, const std::pair<int, int>& key) {
                                       // Natural is left out of the comparison, so the search
                                       // stops at the first of equal keys. Among (3, 1), (5, 0),
                                       // (5, 2), asking for (5, 1) gives index 2; a key past them
                                       // all gives the size.
                                       return std::make_pair(p.Parent, p.Position) < key;
                                   })
                  - placed.begin());
}

const ElementRow* ElementRows::At(int boardId, Side side, int position) const
{
    const std::vector<Placed>& placed = side == Side::Inputs ? inputs_ : outputs_;
    const size_t i = firstAt(placed, boardId, position);
    // firstAt may land on the next larger key or past the end, so the entry must be checked before
    // it is used.
    if (i == placed.size() || placed[i].Parent != boardId || placed[i].Position != position)
        return nullptr;
    return &rows_[placed[i].At];
}

std::vector<std::pair<int, const ElementRow*>> ElementRows::AtPositions(int boardId, Side side, int count) const
{
    return atPositions(side == Side::Inputs ? inputs_ : outputs_, boardId, count);
}

std::vector<std::pair<int, const ElementRow*>> ElementRows::PanelsAt(int count) const
{
    return atPositions(panels_, 0, count);
}

std::vector<const ElementRow*> ElementRows::OfPanel(int panelId, int purpose, Order order) const
{
    std::vector<const ElementRow*> out;
    // Entries with the same panel and purpose stand together, already in table order, so the loop
    // stops at the first that differs.
    for (size_t i = firstAt(panelFeeders_, panelId, purpose);
         i < panelFeeders_.size() && panelFeeders_[i].Parent == panelId && panelFeeders_[i].Position == purpose; ++i)
        out.push_back(&rows_[panelFeeders_[i].At]);
    if (order == Order::ById)
        std::stable_sort(out.begin(), out.end(), [](const ElementRow* a, const ElementRow* b) {
            return beforeById(*a, *b);
        });
    return out;
}

std::vector<std::pair<int, const ElementRow*>> ElementRows::atPositions(const std::vector<Placed>& placed, int boardId,
                                                                         int count) const
{
    std::vector<std::pair<int, const ElementRow*>> out;
    if (count <= 0)
        return out;
    // Starting from the lowest int lands on the board's first entry, negative positions included;
    // those are skipped in the loop.
    for (size_t i = firstAt(placed, boardId, std::numeric_limits<int>::min()); i < placed.size() && placed[i].Parent == boardId;
         ++i) {
        const int p = placed[i].Position;
        // Repeats stand next to each other, so comparing with the last one taken is enough.
        // Positions -1, 0, 0, 2, 5 with count 3 give 0 and 2, and the walk ends at 5.
        if (p < 0 || (!out.empty() && out.back().first == p))
            continue;
        if (p >= count)
            break;
        out.emplace_back(p, &rows_[placed[i].At]);
    }
    return out;
}

const ElementRow* ElementRows::FeederInto(int boardId) const
{
    const size_t i = firstAt(feedersInto_, boardId, 0);
    // If several outgoing feeders lead to the board, this gives the first in table order.
    return i < feedersInto_.size() && feedersInto_[i].Parent == boardId ? &rows_[feedersInto_[i].At] : nullptr;
}
