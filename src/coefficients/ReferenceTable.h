#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QIODevice;

// The reference-book tables of demand factors (<program folder>/ReferenceBook/*.kvh):
// single-byte text in code page 1251, one grid row per line, no header line.
// The viewer shows the cells as text; nothing here converts them to numbers.
namespace ReferenceTable {

// Longest line kept, in bytes; the rest of a longer line up to its CR is dropped.
constexpr int MaxLineBytes = 255;

// Reads one line, a byte at a time. A line ends at a CR; the one byte after
// the CR is taken without being looked at (the LF of CR LF). An LF without a
// CR is an ordinary character. A NUL ends the line's text, the bytes after it
// up to the CR are dropped. Returns the number of bytes taken into the line;
// 0 for an empty line or at the end of the file (or a read error), and then
// `text` is left as it was.
int ReadTextLine(QIODevice& file, QString& text);

// Splits a line into cells as the grid row's delimited-text assignment does:
// comma or blank (codes 1 to 32) part cells; blanks around a comma belong to
// no cell; a cell opened by a double quote runs to the next lone double quote,
// keeps its commas and blanks, and reads a doubled double quote as one
// (an unclosed one runs to the end of the line). Two commas in a row make an
// empty cell; a comma at the very end adds one.
QStringList SplitRow(const QString& line);

// The rows of a table file for a grid of `columns` columns: one row per line
// up to the first empty line or the end of the file, each with exactly
// `columns` cells (surplus cells dropped, missing ones empty). No value when
// the file cannot be opened.
std::optional<QList<QStringList>> ReadTable(const QString& path, int columns);

// The full path of a table file of the reference book: <program folder>/ReferenceBook/<name>.
QString PathOf(const QString& fileName);

}  // namespace ReferenceTable
