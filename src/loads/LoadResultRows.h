#pragma once
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

struct SpList;
struct RTMList;

// The rows of the load-calculation result tables, free of windows: the lines
// the result windows show and the flat cell lists their documents are made
// of. A block of a table is one root of the result tree: its title, then one
// line per row, the last being the totals row. Nothing here changes a record.
namespace LoadResultRows {

// Items of a table row (the table's columns 1 to N).
constexpr int SpColumns = 9;
constexpr int RtmColumns = 15;

// A number cell as the tables show it rounded: the text read as a number,
// rounded to two decimals and written back; an empty text stays empty. A
// text that is no number is an EConvertError.
QString Rounded(const QString& text);
// The unit-power column of an RTM row from pн.min and pн.max (compared as
// texts): one of them when they agree or the other is "0", else "a - b".
QString UnitPowerText(const QString& minimum, const QString& maximum);

// The items of one row for the grid or for the document; the last-row
// columns are filled only on the totals row.
QStringList SpRowCells(const SpList& row, bool totals, bool document);
QStringList RtmRowCells(const RTMList& row, bool totals, bool document);

// The grid's lines from line 1 on: a root's title alone in column 1, its
// rows, and one empty line (an empty list) between two blocks.
QList<QStringList> SpGridLines(const QList<SpList*>& roots);
QList<QStringList> RtmGridLines(const QList<RTMList*>& roots);
// The rows' notes (a design load raised to what its line feeds), one a line,
// in the order of the rows.
QStringList SpNotes(const QList<SpList*>& roots);
QStringList RtmNotes(const QList<RTMList*>& roots);

// Appends the document's cell list: per root its title (one item), then the
// items of each row. captionAt receives the titles' positions: the layout
// goes by them, never by what a text reads.
void AppendSpCells(const QList<SpList*>& roots, QStringList& items, QSet<int>* captionAt);
void AppendRtmCells(const QList<RTMList*>& roots, QStringList& items, QSet<int>* captionAt);

// Rows a load-table document is announced with: the list's rows at
// `columns` items a row plus the heading row, plus one for every block whose
// totals row another block follows (its title needs a row of its own).
int DocumentRowCount(const QStringList& items, const QSet<int>& captionAt, int columns);

}  // namespace LoadResultRows
