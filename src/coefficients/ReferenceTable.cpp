/*
 * Turns a table file into rows of text cells in three steps: ReadTextLine takes and decodes one
 * line, SplitRow cuts it into cells, and ReadTable repeats this and evens out the row lengths. A
 * zero from ReadTextLine is what stops the loop, so an empty line ends the table just as the end
 * of the file does.
 */
#include "coefficients/ReferenceTable.h"

#include "platform/AppPaths.h"
#include "platform/Cp1251.h"

#include <QFile>

#include <algorithm>

namespace ReferenceTable {

namespace {
// Code 0 is left out, so a NUL would count as part of a cell.
bool IsBlank(QChar c)
{
    return c.unicode() >= 1 && c.unicode() <= 32;
}
}  // namespace

int ReadTextLine(QIODevice& file, QString& text)
{
    QByteArray line;
    int count = 0;
    char byte = 0;
    while (file.getChar(&byte)) {
        if (byte == '\r') {
            char lineFeed = 0;
            file.getChar(&lineFeed);  // consumed unexamined
            break;
        }
        ++count;
        if (line.size() < MaxLineBytes)
            line += byte;
    }
    if (count == 0)
        return 0;
    // The count stays as it was before this cut, so a line that begins with a NUL yields an empty
    // text but a non-zero result, and ReadTable goes on with a row of empty cells.
    const int nul = line.indexOf('\0');
    if (nul >= 0)
        line.truncate(nul);
    text = Cp1251::Decode(line);
    // Bytes past the line's storage are read and dropped: only the first
    // MaxLineBytes count as taken.
    return std::min(count, MaxLineBytes);
}

QStringList SplitRow(const QString& line)
{
    QStringList cells;
    const int n = line.size();
    int i = 0;
    while (i < n && IsBlank(line[i]))
        ++i;
    while (i < n) {
        QString cell;
        if (line[i] == '"') {
            ++i;
            while (i < n) {
                // For example, "5 ""A"", x" becomes the single cell 5 "A", x.
                if (line[i] == '"') {
                    if (i + 1 < n && line[i + 1] == '"') {
                        cell += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                cell += line[i++];
            }
        } else {
            const int start = i;
            while (i < n && !IsBlank(line[i]) && line[i] != ',')
                ++i;
            cell = line.mid(start, i - start);
        }
        cells << cell;
        while (i < n && IsBlank(line[i]))
            ++i;
        // Only a comma that is the very last character adds an empty cell: "a,b," gives three
        // cells, but "a,b, " with a blank after the comma gives two.
        if (i < n && line[i] == ',') {
            if (i + 1 == n)
                cells << QString();
            ++i;
            while (i < n && IsBlank(line[i]))
                ++i;
        }
    }
    return cells;
}

std::optional<QList<QStringList>> ReadTable(const QString& path, int columns)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QList<QStringList> rows;
    QString text;
    while (ReadTextLine(file, text) != 0) {
        QStringList cells = SplitRow(text);
        while (cells.size() > columns)
            cells.removeLast();
        while (cells.size() < columns)
            cells << QString();
        rows << cells;
    }
    return rows;
}

QString PathOf(const QString& fileName)
{
    return AppPaths::ProgramFolder() + QStringLiteral("ReferenceBook/") + fileName;
}

}  // namespace ReferenceTable
