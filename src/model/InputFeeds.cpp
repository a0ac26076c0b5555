/*
 * Works out which switchboard input each outgoing feeder's line ends at, and which inputs are
 * named by more than one feeder. One rule, endOf, decides every end; it runs over rows found one
 * by one when a single feeder or input is asked about, and over the whole table for the
 * project-wide pass. That pass yields the shared inputs, and Refusal turns one of them into a
 * message. The entry points that search the project's table hold a KeepPosition first, because the
 * helpers leave the current row where their last search put it.
 */
#include "model/InputFeeds.h"

#include "data/ProjectDatasets.h"
#include "model/ModelRows.h"

#include <QHash>

#include <algorithm>
#include <optional>

using namespace ModelRows;

namespace {

bool isBoardType(int type) { return type == ElementType::Shield || type == ElementType::Kpy; }

bool isOutgoingFider(const ElementRow& r) { return r.Type == ElementType::Fider && r.TypeFider == FiderPurpose::Outgoing; }

// The end columns, each as a read by name finds it.
const ElementColumns kEndReading{InputFeeds::kEndColumns, {}};

// The input the row rowId stands for as a line's end: an input row its
// board and index, a board row its first input; none for any other row.
std::optional<InputFeeds::TInputEnd> inputEndOfRow(const ElementRows& rows, int rowId)
{
    const ElementRow* row = rowId != 0 ? rows.Find(rowId) : nullptr;
    if (row == nullptr)
        return std::nullopt;
    // A board row stands for index 0 whether or not the board has input rows.
    if (isBoardType(row->Type))
        return InputFeeds::TInputEnd{rowId, 0};
    if (row->Type != ElementType::Fider || row->TypeFider != FiderPurpose::Input)
        return std::nullopt;
    const ElementRow* board = rows.Find(row->Parent);
    // An input row whose parent is missing or is no board gives no end, so a damaged link is not
    // reported as an input.
    if (board == nullptr || !isBoardType(board->Type))
        return std::nullopt;
    return InputFeeds::TInputEnd{board->id, row->IndexInFider};
}

// EndOf over rows read.
InputFeeds::TInputEnd endOf(const ElementRows& rows, int fiderRow)
{
    const ElementRow* fider = rows.Find(fiderRow);
    if (fider == nullptr || !isOutgoingFider(*fider))
        return {};
    // The connection is tried before the child: a feeder connected to the input row of index 1 on
    // board 5, with idChild also 5, ends at {5, 1} and not at {5, 0}. The child decides only when
    // the connection leads to no input.
    if (const std::optional<InputFeeds::TInputEnd> end = inputEndOfRow(rows, fider->idConnectionToFider))
        return *end;
    const ElementRow* child = fider->idChild != 0 ? rows.Find(fider->idChild) : nullptr;
    if (child != nullptr && isBoardType(child->Type))
        return {fider->idChild, 0};
    return {};
}

// "№ 11 щита «Щит ЩО» («Отходящий: ВА 3P C25»)".
QString sharingFiderLabel(int fiderRow)
{
    if (!locateRow(fiderRow))
        return QStringLiteral("строка %1").arg(fiderRow);
    // The stored index counts from 0 and the label from 1: index 10 is shown as № 11. The row's
    // own fields are read before textOfRow looks up the board's row.
    const int number = intOf("IndexOutFider") + 1;
    const QString name = textOf("Name").trimmed();
    const int board = intOf("Parent");
    QString text = QStringLiteral("№ %1 щита «%2»").arg(number).arg(textOfRow(board, "Alias"));
    if (!name.isEmpty())
        text += QStringLiteral(" («%1»)").arg(name);
    return text;
}

}  // namespace

namespace InputFeeds {

TInputEnd EndOf(int fiderRow)
{
    KeepPosition keep;
    return endOf(ElementRows::OneByOne(kEndReading), fiderRow);
}

QList<int> FidersInto(int board, int k)
{
    KeepPosition keep;
    QList<int> found;
    const TInputEnd end{board, k};
    // Only rows naming the input's row, the board's row or the board as
    // their child can end there.
    QList<int> candidates;
    // Gathers the ids of the rows whose indexed column equals the key, stopping at the first
    // different value. Key 0 means no link and is skipped, or every unlinked row would be
    // gathered.
    const auto collect = [&](const char* index, int key) {
        if (key == 0 || !locate(index, {key}))
            return;
        for (; !table()->Eof() && intOf(index) == key; table()->Next())
            candidates.append(intOf("id"));
    };
    // Stays 0 for a board without an input row of that index, and collect then skips it.
    const int input = locate("Parent;IndexInFider", {board, k}) ? intOf("id") : 0;
    collect("idConnectionToFider", input);
    collect("idConnectionToFider", board);
    collect("idChild", board);
    // A feeder both connected to the board and naming it as its child is gathered twice; unique
    // drops only neighbouring repeats, so the sort must come first. It also gives the id order the
    // result promises.
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    const ElementRows rows = ElementRows::OneByOne(kEndReading);
    // Candidates are only possible matches: with k = 0, a feeder whose child is this board may be
    // connected to its input of index 1, and endOf then rules it out.
    for (int row : candidates)
        if (endOf(rows, row) == end)
            found.append(row);
    return found;
}

QList<TShared> Shared()
{
    KeepPosition keep;
    return Shared(ElementRows::Whole(kEndReading, ElementRows::Order::ById));
}

QList<TShared> Shared(const ElementRows& rows)
{
    QList<TShared> ends;
    QHash<QPair<int, int>, qsizetype> at;
    for (const ElementRow& r : rows.Rows()) {
        if (!isOutgoingFider(r) || (r.idConnectionToFider == 0 && r.idChild == 0))
            continue;
        // The feeder as a search by its id finds it (of rows sharing an id, the first).
        const int f = r.id;
        const TInputEnd end = endOf(rows, f);
        if (end.Board == 0)
            continue;
        const QPair<int, int> key{end.Board, end.Input};
        // The hash holds positions in ends rather than pointers, which stay right while the list
        // grows.
        const auto it = at.constFind(key);
        if (it == at.constEnd()) {
            at.insert(key, ends.size());
            ends.append({end, {f}});
        } else {
            ends[*it].Fiders.append(f);
        }
    }
    QList<TShared> shared;
    // Inputs with a single feeder are dropped only now, since a second feeder may turn up as late
    // as the last row.
    for (const TShared& s : ends)
        if (s.Fiders.size() > 1)
            shared.append(s);
    return shared;
}

QString Refusal(const TShared& shared)
{
    KeepPosition keep;
    QStringList fiders;
    for (int f : shared.Fiders)
        fiders << sharingFiderLabel(f);
    const QString board = textOfRow(shared.End.Board, "Alias");
    // Without an input row of that index, the message names the board alone, as there is no input
    // number to show.
    const bool inputRow = locate("Parent;IndexInFider", {shared.End.Board, shared.End.Input});
    const QString end = inputRow ? QStringLiteral("к вводу № %1 щита «%2»").arg(shared.End.Input + 1).arg(board)
                                 : QStringLiteral("к щиту «%1»").arg(board);
    return QStringLiteral("%1 подключено фидеров: %2 (%3); ввод питается от одного фидера")
        .arg(end)
        .arg(shared.Fiders.size())
        .arg(fiders.join(QStringLiteral(", ")));
}

}  // namespace InputFeeds
