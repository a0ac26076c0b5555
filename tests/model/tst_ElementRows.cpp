#include "model/ElementRows.h"
#include "model/ModelRows.h"
#include "model/ModelSources.h"
#include "platform/ClientDataSet.h"
#include "platform/Exceptions.h"

#include <QtTest>

#include <functional>

// The one reader of the element rows over small tables of its own: which
// row an id finds, nulls, the callers' rules for a missing column, the
// places under a board and the partial readings.
namespace {

using C = ElementColumn;

// A table of the listed columns (ids plain integers, so that one can repeat
// or be null), its rows in natural order, installed as the element table.
class RowsTable {
public:
    RowsTable(const QStringList& columns, const QList<QVariantList>& rows) : table_(nullptr, QStringLiteral("BDEClient"))
    {
        QList<TFieldDef> defs;
        for (const QString& c : columns)
            defs.append({c, c == "Alias" ? TFieldType::ftString : (c == "SpCos" ? TFieldType::ftFloat : TFieldType::ftInteger),
                         c == "Alias" ? 20 : 0});
        table_.SetFieldDefs(defs);
        table_.CreateDataSet();
        for (const QVariantList& row : rows) {
            table_.Append();
            for (int i = 0; i < row.size(); ++i)
                if (row[i].isValid())
                    table_.Fields(i)->SetValue(row[i]);
            table_.Post();
        }
        SetModelBDEClient(&table_);
    }
    ~RowsTable() { SetModelBDEClient(nullptr); }
    TClientDataSet& Table() { return table_; }

private:
    TClientDataSet table_;
};

const QVariant Null;

// The alias of the row the reading finds by id; "-" for none.
QString aliasFound(const ElementRows& rows, int id)
{
    const ElementRow* r = rows.Find(id);
    return r != nullptr ? r->Alias : QStringLiteral("-");
}

// The alias a search of the table by id finds; "-" for none.
QString aliasSearched(int id)
{
    return ModelRows::locateRow(id) ? ModelRows::textOf("Alias") : QStringLiteral("-");
}

const ElementColumns kAliases{{C::id, C::Alias}, {}};

}  // namespace

class TestElementRows : public QObject {
    Q_OBJECT

private slots:
    // Of rows sharing an id the first in the table's order, as the table's
    // own search by id finds it; a null id is never found, not even as 0.
    void anIdFindsWhatASearchFinds_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("alias");
        QTest::newRow("repeated id: the first in natural order") << 5 << "a";
        QTest::newRow("single") << 3 << "b";
        QTest::newRow("0 is not a null id") << 0 << "e";
        QTest::newRow("missing") << 9 << "-";
    }
    void anIdFindsWhatASearchFinds()
    {
        QFETCH(int, id);
        QFETCH(QString, alias);
        RowsTable t({"id", "Alias"}, {{5, "a"}, {3, "b"}, {5, "c"}, {Null, "d"}, {0, "e"}});
        QCOMPARE(aliasSearched(id), alias);  // the table's own answer
        QCOMPARE(aliasFound(ElementRows::Whole(kAliases), id), alias);
        QCOMPARE(aliasFound(ElementRows::Whole(kAliases, ElementRows::Order::ById), id), alias);
        QCOMPARE(aliasFound(ElementRows::OneByOne(kAliases), id), alias);
        QCOMPARE(aliasFound(ElementRows::OfIds(kAliases, {id, 3, id}), id), alias);
    }

    // The walk on "id" meets the null id first, then ids ascending, rows of
    // one id in the table's order.
    void rowsInIdOrderAsTheIndexHasThem()
    {
        RowsTable t({"id", "Alias"}, {{5, "a"}, {3, "b"}, {5, "c"}, {Null, "d"}, {0, "e"}});
        QStringList walked, read, byId;
        TDataSet& table = t.Table();
        table.SetIndexFieldNames("id");
        for (table.First(); !table.Eof(); table.Next())
            walked << table.FieldByName("Alias")->AsString();
        // Each reading named: a range over a temporary reading's rows would
        // outlive the reading.
        const ElementRows natural = ElementRows::Whole(kAliases);
        for (const ElementRow* r : natural.InIdOrder())
            read << r->Alias;
        const ElementRows ordered = ElementRows::Whole(kAliases, ElementRows::Order::ById);
        for (const ElementRow& r : ordered.Rows())
            byId << r.Alias;
        QCOMPARE(walked, QStringList({"d", "e", "b", "a", "c"}));
        QCOMPARE(read, walked);
        QCOMPARE(byId, walked);
    }

    // A null reads as its field reads it (0) and is told apart from a 0: a
    // key of none, and a row without Parent stands at no place.
    void nullsAreNoKeys()
    {
        RowsTable t({"id", "Type", "Parent", "IndexOutFider", "SpCos"},
                    {{1, Null, Null, 0, Null}, {2, 0, 0, 0, 0.0}});
        const ElementRows rows =
            ElementRows::Whole({{C::id, C::Type, C::Parent, C::IndexOutFider}, {C::SpCos}});
        const ElementRow* none = rows.Find(1);
        const ElementRow* zero = rows.Find(2);
        QCOMPARE(none->Type, 0);
        QCOMPARE(none->Key(C::Type), std::nullopt);
        QCOMPARE(zero->Key(C::Type), std::optional<int>(0));
        QCOMPARE(none->Real(C::SpCos), std::nullopt);
        QCOMPARE(zero->Real(C::SpCos), std::optional<double>(0.0));
        // Only the row with a Parent stands at board 0's place 0.
        QCOMPARE(rows.At(0, ElementRows::Side::Outgoing, 0), zero);
        QCOMPARE(rows.AtPositions(0, ElementRows::Side::Outgoing, 1).size(), size_t(1));
    }

    // What a table lacking a column does to each kind of column.
    void aMissingColumn_data()
    {
        QTest::addColumn<int>("kind");  // 0 required, 1 optional, 2 needed by a row of Type 4
        QTest::addColumn<bool>("rowNeedsIt");
        QTest::addColumn<bool>("fails");
        QTest::newRow("required, no row needs it") << 0 << false << true;
        QTest::newRow("optional") << 1 << true << false;
        QTest::newRow("needed, no row needs it") << 2 << false << false;
        QTest::newRow("needed by a row") << 2 << true << true;
    }
    void aMissingColumn()
    {
        QFETCH(int, kind);
        QFETCH(bool, rowNeedsIt);
        QFETCH(bool, fails);
        RowsTable t({"id", "Type"}, {{1, 1}, {2, rowNeedsIt ? 4 : 5}});
        ElementColumns columns{{C::id, C::Type}, {}};
        if (kind == 0)
            columns.Required.Add(C::Alias);
        if (kind == 1)
            columns.Optional.Add(C::Alias);
        if (kind == 2)
            columns.NeededBy = [](const ElementRow& r) { return r.Type == 4 ? ColumnSet{C::Alias} : ColumnSet{}; };
        for (const auto& read : std::vector<std::function<ElementRows()>>{
                 [&] { return ElementRows::Whole(columns); },
                 [&] { return ElementRows::OfIds(columns, {1, 2}); },
                 [&] {
                     ElementRows rows = ElementRows::OneByOne(columns);
                     rows.Find(1);
                     rows.Find(2);
                     return rows;
                 }}) {
            try {
                const ElementRows rows = read();
                QVERIFY(!fails);
                QVERIFY(!rows.Have(C::Alias));
                QVERIFY(rows.Find(2)->IsNull(C::Alias));
                QVERIFY_THROWS_EXCEPTION(EDatabaseError, rows.Need(C::Alias));
            } catch (const EDatabaseError& e) {
                QVERIFY2(fails, qPrintable(e.Message()));
                QVERIFY(e.Message().contains("\"Alias\""));  // named as a read by name names it
            }
        }
    }

    // A board's feeders by position: the first row at a position in the
    // table's order, none below 0, none at or beyond the board's count.
    void positionsUnderABoard_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("found");  // the ids at the positions found
        // 12 stands before 13 in the table: the search on (board, 1) finds it.
        QTest::newRow("count 2") << 2 << QList<int>({11, 12});
        QTest::newRow("beyond the rows") << 9 << QList<int>({11, 12, 14});
        QTest::newRow("none") << 0 << QList<int>();
    }
    void positionsUnderABoard()
    {
        QFETCH(int, count);
        QFETCH(QList<int>, found);
        RowsTable t({"id", "Type", "Parent", "IndexInFider", "IndexOutFider", "idChild", "TypeFider"},
                    {{10, 1, Null, Null, Null, Null, Null},
                     {12, 2, 10, Null, 1, 30, 2},  // position 1, later in id, earlier in the table
                     {11, 2, 10, Null, 0, Null, 2},
                     {13, 2, 10, Null, 1, Null, 2},
                     {14, 2, 10, Null, 5, Null, 2},
                     {15, 2, 10, Null, -1, Null, 2},
                     {16, 2, 10, 0, Null, 10, 1},   // an input of the board; its idChild is no feed
                     {17, 2, 20, Null, 0, 10, 2}}); // the feed into board 10
        const ElementRows rows = ElementRows::Whole(
            {{C::id, C::Type, C::Parent, C::IndexInFider, C::IndexOutFider, C::idChild, C::TypeFider}, {}});
        QList<int> ids;
        for (const auto& [position, row] : rows.AtPositions(10, ElementRows::Side::Outgoing, count))
            ids << row->id;
        QCOMPARE(ids, found);
        QCOMPARE(rows.At(10, ElementRows::Side::Outgoing, 1)->id, 12);
        QCOMPARE(rows.At(10, ElementRows::Side::Inputs, 0)->id, 16);
        QCOMPARE(rows.At(10, ElementRows::Side::Inputs, 1), nullptr);
        QCOMPARE(rows.FeederInto(10)->id, 17);
        QCOMPARE(rows.FeederInto(30)->id, 12);
    }

    // The complete switchgear's panels by IndexShield over the whole table:
    // the first row at a position in the table's order, none for a null or
    // negative one, none at or beyond the count; a panel's feeders by
    // (ParentShield, TypeFider) in the table's order or by id.
    void panelsAndTheirFeeders_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("found");  // the ids at the positions found
        // 22 stands before 21 in the table: the walk on IndexShield meets it first at 1.
        QTest::newRow("count 2") << 2 << QList<int>({20, 22});
        QTest::newRow("beyond the rows") << 9 << QList<int>({20, 22, 24});
        QTest::newRow("none") << 0 << QList<int>();
    }
    void panelsAndTheirFeeders()
    {
        QFETCH(int, count);
        QFETCH(QList<int>, found);
        RowsTable t({"id", "Type", "IndexShield", "ParentShield", "TypeFider"},
                    {{10, 0, Null, Null, Null},  // the switchgear
                     {22, 1, 1, 10, Null},       // position 1, earlier in the table
                     {20, 1, 0, 10, Null},
                     {21, 1, 1, 10, Null},       // repeats position 1
                     {23, 1, -1, 10, Null},
                     {25, 1, Null, 10, Null},
                     {24, 1, 4, 10, Null},
                     {32, 2, Null, 20, 2},       // panel 20's outgoing feeders, 32 before 31 in the table
                     {31, 2, Null, 20, 2},
                     {Null, 2, Null, 20, 2},     // a walk on id meets a null id first
                     {33, 2, Null, 20, 1},       // an input of panel 20
                     {34, 2, Null, Null, 2},     // under no panel
                     {35, 2, Null, 22, Null}});  // of no purpose
        const ElementRows rows = ElementRows::Whole({{C::id, C::Type}, {C::IndexShield, C::ParentShield, C::TypeFider}});
        QList<int> ids;
        for (const auto& [position, row] : rows.PanelsAt(count))
            ids << row->id;
        QCOMPARE(ids, found);
        const auto idsOf = [](const std::vector<const ElementRow*>& of) {
            QList<int> out;
            for (const ElementRow* r : of)
                out << (r->IsNull(C::id) ? -1 : r->id);
            return out;
        };
        QCOMPARE(idsOf(rows.OfPanel(20, 2)), QList<int>({32, 31, -1}));
        QCOMPARE(idsOf(rows.OfPanel(20, 2, ElementRows::Order::ById)), QList<int>({-1, 31, 32}));
        QCOMPARE(idsOf(rows.OfPanel(20, 1)), QList<int>({33}));
        QCOMPARE(idsOf(rows.OfPanel(22, 2)), QList<int>());
        QCOMPARE(idsOf(rows.OfPanel(0, 2)), QList<int>());
    }

    // The partial readings read their own rows only: a board's (the board,
    // its outgoing feeders, what they feed), the current row, some ids.
    void partialReadings_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("read");
        QTest::newRow("a board") << 0 << QList<int>({10, 11, 12, 30});
        QTest::newRow("the current row") << 1 << QList<int>({12});
        QTest::newRow("some ids") << 2 << QList<int>({11, 30});
    }
    void partialReadings()
    {
        QFETCH(int, mode);
        QFETCH(QList<int>, read);
        RowsTable t({"id", "Type", "Parent", "IndexOutFider", "idChild"},
                    {{10, 1, Null, Null, Null},
                     {11, 2, 10, 0, Null},
                     {12, 2, 10, 1, 30},
                     {20, 1, Null, Null, Null},
                     {21, 2, 20, 0, 31},
                     {30, 4, Null, Null, Null},
                     {31, 4, Null, Null, Null}});
        const ElementColumns columns{{C::id, C::Type, C::Parent, C::IndexOutFider, C::idChild}, {}};
        ModelRows::locateRow(12);
        const ElementRows rows = mode == 0   ? ElementRows::OfBoard(columns, 10)
                                 : mode == 1 ? ElementRows::Current(columns)
                                             : ElementRows::OfIds(columns, {30, 11, 99});
        QList<int> ids;
        for (const ElementRow* r : rows.InIdOrder())
            ids << r->id;
        QCOMPARE(ids, read);
        for (int id : {10, 11, 12, 20, 21, 30, 31})
            QCOMPARE(rows.Find(id) != nullptr, read.contains(id));
    }
};

QTEST_GUILESS_MAIN(TestElementRows)
#include "tst_ElementRows.moc"
