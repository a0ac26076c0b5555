#include "model/InputFeeds.h"

#include "data/ProjectDatasets.h"
#include "model/ModelRows.h"

#include <QHash>

#include <algorithm>
#include <optional>

using namespace ModelRows;

namespace {

bool isBoardType(int type) { return type == ElementType::Shield || type == ElementType::Kpy; }

bool rowIsOutgoingFider() { return intOf("Type") == ElementType::Fider && intOf("TypeFider") == FiderPurpose::Outgoing; }

// The input the row rowId stands for as a line's end: an input row its
// board and index, a board row its first input; none for any other row.
std::optional<InputFeeds::TInputEnd> inputEndOfRow(int rowId)
{
    if (rowId == 0 || !locateRow(rowId))
        return std::nullopt;
    const int type = intOf("Type");
    if (isBoardType(type))
        return InputFeeds::TInputEnd{rowId, 0};
    if (type == ElementType::Fider && intOf("TypeFider") == FiderPurpose::Input && locateRow(intOf("Parent"))
        && isBoardType(intOf("Type")))
        return InputFeeds::TInputEnd{intOf("id"), intOfRow(rowId, "IndexInFider", 0)};
    return std::nullopt;
}

// "№ 11 щита «Щит ЩО» («Отходящий: ВА 3P C25»)".
QString sharingFiderLabel(int fiderRow)
{
    if (!locateRow(fiderRow))
        return QStringLiteral("строка %1").arg(fiderRow);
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
    if (!locateRow(fiderRow) || !rowIsOutgoingFider())
        return {};
    const int connected = intOf("idConnectionToFider");
    const int child = intOf("idChild");
    if (const std::optional<TInputEnd> end = inputEndOfRow(connected))
        return *end;
    if (child != 0 && locateRow(child) && isBoardType(intOf("Type")))
        return {child, 0};
    return {};
}

QList<int> FidersInto(int board, int k)
{
    KeepPosition keep;
    QList<int> found;
    const TInputEnd end{board, k};
    // Only rows naming the input's row, the board's row or the board as
    // their child can end there.
    QList<int> candidates;
    const auto collect = [&](const char* index, int key) {
        if (key == 0 || !locate(index, {key}))
            return;
        for (; !table()->Eof() && intOf(index) == key; table()->Next())
            candidates.append(intOf("id"));
    };
    const int input = locate("Parent;IndexInFider", {board, k}) ? intOf("id") : 0;
    collect("idConnectionToFider", input);
    collect("idConnectionToFider", board);
    collect("idChild", board);
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    for (int row : candidates)
        if (EndOf(row) == end)
            found.append(row);
    return found;
}

QList<TShared> Shared()
{
    KeepPosition keep;
    TDataSet* rows = table();
    rows->SetIndexFieldNames(QStringLiteral("id"));
    QList<int> fiders;
    for (rows->First(); !rows->Eof(); rows->Next())
        if (rowIsOutgoingFider() && (intOf("idConnectionToFider") != 0 || intOf("idChild") != 0))
            fiders.append(intOf("id"));
    QList<TShared> ends;
    QHash<QPair<int, int>, qsizetype> at;
    for (int f : fiders) {
        const TInputEnd end = EndOf(f);
        if (end.Board == 0)
            continue;
        const QPair<int, int> key{end.Board, end.Input};
        const auto it = at.constFind(key);
        if (it == at.constEnd()) {
            at.insert(key, ends.size());
            ends.append({end, {f}});
        } else {
            ends[*it].Fiders.append(f);
        }
    }
    QList<TShared> shared;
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
    const bool inputRow = locate("Parent;IndexInFider", {shared.End.Board, shared.End.Input});
    const QString end = inputRow ? QStringLiteral("к вводу № %1 щита «%2»").arg(shared.End.Input + 1).arg(board)
                                 : QStringLiteral("к щиту «%1»").arg(board);
    return QStringLiteral("%1 подключено фидеров: %2 (%3); ввод питается от одного фидера")
        .arg(end)
        .arg(shared.Fiders.size())
        .arg(fiders.join(QStringLiteral(", ")));
}

}  // namespace InputFeeds
