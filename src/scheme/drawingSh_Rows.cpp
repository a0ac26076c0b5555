// The element rows a whole-scheme redraw reads: which columns, in what
// order, and what the drawing works out of them.
#include "scheme/drawingSh.h"

#include "data/ProjectDatasets.h"
#include "model/InputFeeds.h"
#include "model/ModelRows.h"

#include <algorithm>

namespace {

using RedrawColumn = ElementColumn;

// Every column the redraw reads; the table must hold each. The links leave
// out the inputs two feeders name, found from the same rows.
const ElementColumns kRedrawColumns{
    ColumnSet{RedrawColumn::id,           RedrawColumn::Type,         RedrawColumn::X,
     RedrawColumn::Y,            RedrawColumn::XConnect,     RedrawColumn::YConnect,
     RedrawColumn::CountInFider, RedrawColumn::CountOutFider, RedrawColumn::CountPhase,
     RedrawColumn::CountCable,   RedrawColumn::Parent,       RedrawColumn::IndexInFider,
     RedrawColumn::IndexOutFider, RedrawColumn::idConnectionToFider, RedrawColumn::idWireTable,
     RedrawColumn::idConsumerTable, RedrawColumn::MainShield, RedrawColumn::isSection,
     RedrawColumn::isMainMagistral, RedrawColumn::isConnectionFider, RedrawColumn::Alias,
     RedrawColumn::TableName,    RedrawColumn::Name,         RedrawColumn::LengthRoute,
     RedrawColumn::Pp,           RedrawColumn::PowerA,       RedrawColumn::PowerB,
     RedrawColumn::PowerC,       RedrawColumn::Ip}
        | InputFeeds::kEndColumns,
    {}};

TDataSet* openedRows()
{
    TDataSet* t = ModelRows::table();
    t->OpenIfClosed();
    return t;
}

// The largest value of an integer column over the rows (0 at least).
int largestOf(const ElementRows& rows, int ElementRow::*column)
{
    int most = 0;
    for (const ElementRow& r : rows.Rows())
        most = std::max(most, r.*column);
    return most;
}

}  // namespace

ElementRows RedrawRows::All()
{
    TDataSet* t = openedRows();
    ElementRows rows = ElementRows::Whole(kRedrawColumns, ElementRows::Order::ById);
    t->Last();
    t->Next();
    return rows;
}

ElementRows RedrawRows::Current()
{
    openedRows();
    return ElementRows::Current(kRedrawColumns);
}

ElementRows RedrawRows::OfIds(QList<int> ids)
{
    openedRows()->SetIndexFieldNames(QStringLiteral("id"));
    return ElementRows::OfIds(kRedrawColumns, std::move(ids));
}

bool RedrawRows::Seek(const char* index, const QVariantList& key) { return ModelRows::locate(index, key); }

int RedrawRows::MaxXConnect(const ElementRows& rows) { return largestOf(rows, &ElementRow::XConnect); }

int RedrawRows::MaxYConnect(const ElementRows& rows) { return largestOf(rows, &ElementRow::YConnect); }

SchemeLabel RedrawRows::Label(const ElementRow& row)
{
    if (!ElementType::IsConsumerGroup(row.Type))
        return {};
    SchemeLabel label;
    label.Name = row.Name;
    label.RouteLength = row.LengthRoute;
    label.Power = row.Type == ElementType::TechnoGroup ? row.Pp : row.PowerA + row.PowerB + row.PowerC;
    label.Current = row.Ip;
    return label;
}
