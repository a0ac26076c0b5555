#include "loads/LoadResultRows.h"

#include "calc/RtmList.h"
#include "calc/SpList.h"
#include "model/AEquipment_Records.h"
#include "platform/DataSet.h"

#include <algorithm>

namespace LoadResultRows {

namespace {

// "0" is how the calculation writes a count or a unit power that is none;
// the tables show nothing there.
QString BlankZero(const QString& text) { return text == QLatin1String("0") ? QString() : text; }

const QString& SpTitle(const SpList& root) { return root.Cells[6]; }
const QString& RtmTitle(const RTMList& root) { return root.Cells[2]; }

template <class Record>
using Title = const QString& (*)(const Record&);
template <class Record>
using RowCells = QStringList (*)(const Record&, bool, bool);

template <class Record>
QList<QStringList> GridLines(const QList<Record*>& roots, Title<Record> title, RowCells<Record> cells)
{
    QList<QStringList> lines;
    for (const Record* root : roots) {
        // One empty line between two blocks, none after the last.
        if (!lines.isEmpty())
            lines.append(QStringList());
        lines.append(QStringList{title(*root)});
        if (root->Children == nullptr)
            continue;
        const auto& rows = *root->Children;
        for (int i = 0; i < rows.size(); ++i)
            lines.append(cells(*rows[i], i == rows.size() - 1, false));
    }
    return lines;
}

template <class Record>
void AppendCells(const QList<Record*>& roots, QStringList& items, QSet<int>* captionAt, Title<Record> title,
                 RowCells<Record> cells)
{
    for (const Record* root : roots) {
        if (captionAt)
            captionAt->insert(int(items.size()));
        items.append(title(*root));
        if (root->Children == nullptr)
            continue;
        const auto& rows = *root->Children;
        for (int i = 0; i < rows.size(); ++i)
            items.append(cells(*rows[i], i == rows.size() - 1, true));
    }
}

template <class Record>
QStringList RowNotes(const QList<Record*>& roots)
{
    QStringList notes;
    for (const Record* root : roots)
        if (root->Children != nullptr)
            for (const Record* row : *root->Children)
                if (!row->Note.isEmpty())
                    notes += row->Note.split(QLatin1Char('\n'));
    return notes;
}

}  // namespace

QStringList SpNotes(const QList<SpList*>& roots) { return RowNotes<SpList>(roots); }
QStringList RtmNotes(const QList<RTMList*>& roots) { return RowNotes<RTMList>(roots); }

QString Rounded(const QString& text)
{
    if (text.trimmed().isEmpty())
        return QString();
    return FormatReal(RoundTo2(ParseReal(text)) + 0.0);
}

QString UnitPowerText(const QString& minimum, const QString& maximum)
{
    if (minimum == maximum)
        return minimum;
    if (minimum == QLatin1String("0"))
        return maximum;
    if (maximum == QLatin1String("0"))
        return minimum;
    return minimum + QStringLiteral(" - ") + maximum;
}

QStringList SpRowCells(const SpList& row, bool totals, bool document)
{
    const auto& c = row.Cells;
    auto lastRow = [&](const QString& text) {
        return !totals ? QString() : document ? Rounded(text) : text;
    };
    return {c[5],          c[7],          Rounded(c[14]),   Rounded(c[21]),   Rounded(c[16]),
            Rounded(c[17]), Rounded(c[18]), lastRow(c[19]), lastRow(c[20])};
}

QStringList RtmRowCells(const RTMList& row, bool totals, bool document)
{
    const auto& c = row.Cells;
    auto lastRow = [&](const QString& text) {
        return !totals ? QString() : document ? Rounded(text) : text;
    };
    auto lastRowRounded = [&](const QString& text) { return totals ? Rounded(text) : QString(); };
    const bool cosAndTg = !c[21].isEmpty() && !c[22].isEmpty();
    const QString cosTg = cosAndTg ? Rounded(c[21]) + QLatin1Char('/') + Rounded(c[22])
                                   : document ? QStringLiteral("/") : QString();
    return {c[1],
            BlankZero(c[0]),
            BlankZero(UnitPowerText(c[7], c[8])),
            Rounded(c[9]),
            Rounded(c[20]),
            cosTg,
            Rounded(c[13]),
            Rounded(c[14]),
            Rounded(c[24]),
            lastRow(c[23]),
            lastRow(c[19]),
            lastRowRounded(c[15]),
            lastRowRounded(c[16]),
            lastRowRounded(c[17]),
            lastRowRounded(c[18])};
}

QList<QStringList> SpGridLines(const QList<SpList*>& roots)
{
    return GridLines<SpList>(roots, SpTitle, SpRowCells);
}

QList<QStringList> RtmGridLines(const QList<RTMList*>& roots)
{
    return GridLines<RTMList>(roots, RtmTitle, RtmRowCells);
}

void AppendSpCells(const QList<SpList*>& roots, QStringList& items, QSet<int>* captionAt)
{
    AppendCells<SpList>(roots, items, captionAt, SpTitle, SpRowCells);
}

void AppendRtmCells(const QList<RTMList*>& roots, QStringList& items, QSet<int>* captionAt)
{
    AppendCells<RTMList>(roots, items, captionAt, RtmTitle, RtmRowCells);
}

int DocumentRowCount(const QStringList& items, const QSet<int>& captionAt, int columns)
{
    QList<int> titles(captionAt.begin(), captionAt.end());
    std::sort(titles.begin(), titles.end());
    int followed = 0;
    for (int i = 1; i < titles.size(); ++i) {
        // The block before this title has rows, so its last one is a totals
        // row; the title counts when the block it opens has a row too.
        const bool previousHasRows = titles[i] - titles[i - 1] > 1;
        if (previousHasRows && titles[i] + 1 < items.size())
            ++followed;
    }
    return int(items.size()) / columns + 1 + followed;
}

}  // namespace LoadResultRows
