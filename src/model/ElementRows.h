#pragma once
// The element rows read in one walk of the element table (ModelRows::table,
// BDEClient of the open project): the build and reread of the network
// model, the load run's feeders, the open's passes, the rebuild of the
// journal and the bill, and the whole-scheme redraw all read their rows
// here. Each reading names the columns it reads and what a missing column
// means to it (ElementColumns); the row record, the id index and the
// placement indexes are the reader's, made once per reading.
#include "platform/DataSet.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

// The columns of the element table the readings ask, by their names.
enum class ElementColumn : unsigned char {
    id, Type, Parent, IndexInFider, IndexOutFider, idChild, TypeFider, ParentShield, ParentInFiderIndex,
    X, Y, XConnect, YConnect, isMagistral, isMainMagistral, MainShield, isSection, isConnectionFider,
    idWireTable, CountCable, CountInFider, CountOutFider, idFiderTable, dcComutation, idConnectionToFider,
    CountPhase, LengthRoute, TableName, MarkingCable, Alias, Name, idConsumerTable, idTransformerTable,
    SpCos, RtmCos, CosMain, Pp, PowerA, PowerB, PowerC, Ip, IndexShield,
    Count
};

// A set of columns.
class ColumnSet {
public:
    constexpr ColumnSet() = default;
    constexpr ColumnSet(std::initializer_list<ElementColumn> columns)
    {
        for (ElementColumn c : columns)
            bits_ |= bit(c);
    }
    constexpr bool Has(ElementColumn c) const { return (bits_ & bit(c)) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr ColumnSet operator|(ColumnSet o) const { return Of(bits_ | o.bits_); }
    constexpr ColumnSet operator&(ColumnSet o) const { return Of(bits_ & o.bits_); }
    constexpr ColumnSet operator-(ColumnSet o) const { return Of(bits_ & ~o.bits_); }
    constexpr void Add(ElementColumn c) { bits_ |= bit(c); }
    constexpr void Remove(ElementColumn c) { bits_ &= ~bit(c); }
    constexpr bool operator==(const ColumnSet&) const = default;
    static constexpr ColumnSet All() { return Of((std::uint64_t(1) << unsigned(ElementColumn::Count)) - 1); }
    // Every column, in the order of ElementColumn.
    template <class Visit>
    void ForEach(Visit&& visit) const
    {
        for (unsigned c = 0; c < unsigned(ElementColumn::Count); ++c)
            if (bits_ & (std::uint64_t(1) << c))
                visit(ElementColumn(c));
    }

private:
    static constexpr std::uint64_t bit(ElementColumn c) { return std::uint64_t(1) << unsigned(c); }
    static constexpr ColumnSet Of(std::uint64_t bits)
    {
        ColumnSet s;
        s.bits_ = bits;
        return s;
    }
    std::uint64_t bits_ = 0;
};

// The column's name in the table.
const char* ElementColumnName(ElementColumn c);

struct ElementRow;

// What one reading reads and what a missing column means to its caller:
// - Required: the table must hold them; the reading fails before it reads
//   a row, naming the first one missing (as a read by name does);
// - Optional: read where the table holds them; where it does not, every
//   row keeps the column's default and reads it as null (Have tells);
// - NeededBy: further columns of one row, by what Required and Optional
//   gave it; read of that row only, and the table lacking one fails the
//   reading at the first row that needs it, naming it.
struct ElementColumns {
    ColumnSet Required;
    ColumnSet Optional;
    ColumnSet (*NeededBy)(const ElementRow&) = nullptr;
};

// One element row: each column read as its field reads it (a null reads
// 0, false, 0.0 or the empty text), and which read null. A column the
// reading did not read keeps its default and counts as null.
struct ElementRow {
    int Natural = 0;  // the row's place in the table's own order (in the order read for a partial reading)
    int id = 0, Type = 0, Parent = 0, IndexInFider = 0, IndexOutFider = 0, idChild = 0, TypeFider = 0;
    int ParentShield = 0, ParentInFiderIndex = 0;
    int X = 0, Y = 0, XConnect = 0, YConnect = 0;
    bool isMagistral = false, isMainMagistral = false, MainShield = false, isSection = false;
    bool isConnectionFider = false;
    int idWireTable = 0, CountCable = 0, CountInFider = 0, CountOutFider = 0;
    int idFiderTable = 0, dcComutation = 0, idConnectionToFider = 0, CountPhase = 0;
    double LengthRoute = 0.0;
    QString TableName, MarkingCable, Alias, Name;
    int idConsumerTable = 0, idTransformerTable = 0;
    double SpCos = 0.0, RtmCos = 0.0, CosMain = 0.0, Pp = 0.0, PowerA = 0.0, PowerB = 0.0, PowerC = 0.0, Ip = 0.0;
    int IndexShield = 0;
    ColumnSet Nulls = ColumnSet::All();  // null or not read

    bool IsNull(ElementColumn c) const { return Nulls.Has(c); }
    // An integer column as a search by key meets it: none for a null, which
    // no search by key finds.
    std::optional<int> Key(ElementColumn c) const;
    // A real column; none for a null.
    std::optional<double> Real(ElementColumn c) const;
};

// The rows of one reading and their indexes. Of rows sharing an id the one
// found is the first in the table's own order, as a search on "id" finds
// it; a row whose id is null is never found. The placement indexes
// ("Parent;IndexInFider", "Parent;IndexOutFider" in (position, table
// order), "idChild;TypeFider" of outgoing feeders, "IndexShield" of the
// complete switchgear's panels and "ParentShield;TypeFider" of their
// feeders) are made when the reading read their columns.
class ElementRows {
public:
    enum class Side { Inputs, Outgoing };
    // The order of Rows() after a whole reading: the table's own, or by
    // ascending id as a walk on "id" meets them (a null id first, rows of
    // one id in the table's order).
    enum class Order { Natural, ById };

    // Every row, in one walk of the table's own order; the table is left
    // indexed on "id".
    static ElementRows Whole(const ElementColumns& columns, Order order = Order::Natural);
    // The rows of those ids that exist, by ascending id; the table is left
    // indexed on "id".
    static ElementRows OfIds(const ElementColumns& columns, QList<int> ids);
    // The table's current row alone, as its fields read it.
    static ElementRows Current(const ElementColumns& columns);
    // A switchboard's row, its outgoing feeders ("Parent;IndexOutFider" =
    // the board) and the rows they feed (idChild).
    static ElementRows OfBoard(const ElementColumns& columns, int boardId);
    // Each row read when first asked by Find (a few rows of one feeder).
    static ElementRows OneByOne(const ElementColumns& columns);

    ElementRows(ElementRows&&) noexcept;
    ElementRows& operator=(ElementRows&&) noexcept;
    ~ElementRows();

    // Whether the table holds the column.
    bool Have(ElementColumn c) const;
    // Fails as a read by name of the column fails when the table lacks it.
    void Need(ElementColumn c) const;

    // The rows read, in the order Whole was asked (a partial reading: as
    // read, OfIds by ascending id).
    const std::vector<ElementRow>& Rows() const { return rows_; }
    // The rows by ascending id (Order::ById).
    std::vector<const ElementRow*> InIdOrder() const;
    // The row of that id; null when none.
    const ElementRow* Find(int id) const;

    // The board's feeder at that position, the first at it; null when none.
    const ElementRow* At(int boardId, Side side, int position) const;
    // The board's feeders at positions 0 .. count-1, as (position, row) in
    // ascending position, for each position the first row at it: a count
    // beyond the rows never looks for positions no row has.
    std::vector<std::pair<int, const ElementRow*>> AtPositions(int boardId, Side side, int count) const;
    // The outgoing feeder whose idChild is the board (TypeFider outgoing).
    const ElementRow* FeederInto(int boardId) const;

    // The rows at IndexShield 0 .. count-1 of the whole table (the complete
    // switchgear's panels), as (position, row) in ascending position, for
    // each position the first row at it; a null or negative one is none.
    std::vector<std::pair<int, const ElementRow*>> PanelsAt(int count) const;
    // The rows whose ParentShield is the panel and TypeFider the purpose
    // (a panel's feeders), in the table's order or by ascending id (a
    // null id first) as a walk on "id" meets them.
    std::vector<const ElementRow*> OfPanel(int panelId, int purpose, Order order = Order::Natural) const;

private:
    struct Reader;
    struct Placed {
        int Parent, Position, Natural;
        size_t At;
    };
    explicit ElementRows(const ElementColumns& columns);
    ElementRow& readCurrent();
    void sortById();
    void index();
    const ElementRow* readOne(int id) const;
    // The first entry at or after (parent, position) in a placement index.
    static size_t firstAt(const std::vector<Placed>& placed, int parent, int position);
    std::vector<std::pair<int, const ElementRow*>> atPositions(const std::vector<Placed>& placed, int boardId,
                                                                int count) const;

    std::unique_ptr<Reader> reader_;
    std::vector<ElementRow> rows_;
    std::vector<int> at_;  // by id − first_; −1: none; empty: byId_
    int first_ = 0;
    std::unordered_map<int, size_t> byId_;
    std::vector<Placed> inputs_, outputs_;
    std::vector<Placed> panels_;       // Parent 0, Position IndexShield
    std::vector<Placed> panelFeeders_; // Parent ParentShield, Position TypeFider
    std::vector<Placed> feedersInto_;  // Parent idChild, Position 0
    bool oneByOne_ = false;
    mutable std::unordered_map<int, std::optional<ElementRow>> loaded_;
};
