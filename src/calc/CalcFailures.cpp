// The feeders one calculation run could not calculate, told in one message:
// each cause once, then the switchboards it stopped and, on each, the
// feeders by what they feed. The flats of a riser all refuse for one
// cause on feeders of one name, which a line per feeder told over and over.
#include "calc/EquipmentElectrics.h"

#include "data/ProjectDatasets.h"
#include "model/GroupCatalog.h"
#include "model/ModelRows.h"
#include "platform/Messages.h"

namespace {

// What the row an outgoing feeder is connected to is called: a consumer
// group as its line is named in the journal, a switchboard's input by its
// switchboard; empty when it has no name.
QString fedName(int connectedRow)
{
    using namespace ModelRows;
    if (!locateRow(connectedRow))
        return QString();
    const int type = intOf("Type");
    if (type == ElementType::Fider)
        return locateRow(intOf("Parent")) ? textOf("Alias").trimmed() : QString();
    return ConsumerLineName(type, textOf("Alias"), textOf("Name")).trimmed();
}

// A feeder by its own name; one without a name by its purpose and row, so
// the list never names a feeder «».
QString ownLabel(int fiderId)
{
    using namespace ModelRows;
    if (!locateRow(fiderId) || !textOf("Alias").trimmed().isEmpty() || !textOf("Name").trimmed().isEmpty())
        return WalkStop::RowLabel(fiderId);
    const int purpose = intOf("TypeFider");
    const QString kind = purpose == FiderPurpose::Input       ? QStringLiteral("вводной фидер")
                         : purpose == FiderPurpose::Sectional ? QStringLiteral("секционный фидер")
                                                              : QStringLiteral("фидер");
    return QStringLiteral("%1 без имени (строка %2)").arg(kind).arg(fiderId);
}

// A feeder as the list names it, and its switchboard's row (none for a
// feeder not found): an outgoing feeder by what it feeds, where that has a
// name (many feeders of a board share the name of their type of feeder),
// any other by its own name.
struct ListedFider {
    bool onBoard = false;
    int boardRow = 0;
    QString fider;
};

ListedFider listedFider(int fiderId)
{
    using namespace ModelRows;
    if (!locateRow(fiderId))
        return {false, 0, WalkStop::RowLabel(fiderId)};
    const int parent = intOf("Parent");
    const bool outgoing = intOf("TypeFider") == FiderPurpose::Outgoing;
    const QString fed = outgoing ? fedName(intOf("idConnectionToFider")) : QString();
    const QString fider = !fed.isEmpty() ? QStringLiteral("«%1»").arg(fed) : ownLabel(fiderId);
    return {true, parent, fider};
}

// The switchboard's label, made once for the board, not for each feeder
// it refuses (a riser's board refuses dozens).
QString boardLabel(const ListedFider& fider)
{
    return fider.onBoard ? QStringLiteral("щит %1").arg(WalkStop::RowLabel(fider.boardRow)) : QString();
}

// The refusals grouped as the message tells them: each cause once, in the
// order met, under it the switchboards it stopped in the order met, on each
// its feeders. Grouped through hashes: a run of a large project refuses
// thousands of feeders.
struct RefusedBoard {
    QString label;
    QStringList fiders;
};

struct RefusalCause {
    QString reason;
    QList<RefusedBoard> boards;
    int fiderCount = 0;
};

QList<RefusalCause> groupedCauses(const QList<QPair<QString, QList<int>>>& causes)
{
    QList<RefusalCause> grouped;
    grouped.reserve(causes.size());
    for (const auto& [reason, fiders] : causes) {
        RefusalCause cause{reason, {}, int(fiders.size())};
        // Boards by their row: two boards of one name keep a line each.
        QHash<int, qsizetype> boardAt;
        for (const int id : fiders) {
            ListedFider listed = listedFider(id);
            auto it = boardAt.constFind(listed.boardRow);
            if (it == boardAt.constEnd()) {
                it = boardAt.insert(listed.boardRow, cause.boards.size());
                cause.boards.append({boardLabel(listed), {}});
            }
            cause.boards[*it].fiders.append(std::move(listed.fider));
        }
        grouped.append(std::move(cause));
    }
    return grouped;
}

// "— щит «…»: «…», «…»" with the line's end mark; at most `shown` feeders
// named (all when negative), the rest counted.
QString boardLine(const RefusedBoard& board, bool last, qsizetype shown = -1)
{
    const qsizetype named = shown < 0 ? board.fiders.size() : std::min(shown, board.fiders.size());
    QString fiders = board.fiders.mid(0, named).join(QStringLiteral(", "));
    if (named < board.fiders.size())
        fiders += QStringLiteral(" и ещё %1").arg(board.fiders.size() - named);
    const QString line = board.label.isEmpty() ? fiders : board.label + QStringLiteral(": ") + fiders;
    return QStringLiteral("— %1%2").arg(line, last ? QStringLiteral(".") : QStringLiteral(";"));
}

const QString& heading()
{
    static const QString text =
        QStringLiteral("Токи короткого замыкания и потери напряжения не рассчитаны для фидеров");
    return text;
}

// Every cause with every board and feeder.
QStringList wholeList(const QList<RefusalCause>& causes)
{
    QStringList lines{heading() + QLatin1Char(':')};
    for (const RefusalCause& cause : causes) {
        lines.append(cause.reason + QLatin1Char(':'));
        for (const RefusedBoard& board : cause.boards)
            lines.append(boardLine(board, &board == &cause.boards.constLast()));
    }
    return lines;
}

// What a box shows of a list too long for it (TCalcFailures::BoxLines):
// the first causes, each with its count and its first boards, each board
// with its first feeders; what is left out is counted («и ещё N»).
constexpr qsizetype kCausesInBox = 7;
constexpr qsizetype kBoardsInBox = 3;
constexpr qsizetype kFidersInLine = 10;

bool fitsInBox(const QList<RefusalCause>& causes, int lines)
{
    if (lines > TCalcFailures::BoxLines)
        return false;
    for (const RefusalCause& cause : causes)
        for (const RefusedBoard& board : cause.boards)
            if (board.fiders.size() > kFidersInLine)
                return false;
    return true;
}

QStringList boxList(const QList<RefusalCause>& causes, int total)
{
    QStringList lines{heading() + QStringLiteral(" (всего %1):").arg(total)};
    int told = 0;
    for (qsizetype c = 0; c < std::min(kCausesInBox, causes.size()); ++c) {
        const RefusalCause& cause = causes[c];
        told += cause.fiderCount;
        lines.append(QStringLiteral("%1 (фидеров: %2):").arg(cause.reason).arg(cause.fiderCount));
        const qsizetype shown = std::min(kBoardsInBox, cause.boards.size());
        int fidersShown = 0;
        for (qsizetype b = 0; b < shown; ++b) {
            fidersShown += int(cause.boards[b].fiders.size());
            lines.append(boardLine(cause.boards[b], b + 1 == cause.boards.size(), kFidersInLine));
        }
        if (shown < cause.boards.size())
            lines.append(QStringLiteral("— и ещё щитов: %1 (фидеров: %2).")
                             .arg(cause.boards.size() - shown)
                             .arg(cause.fiderCount - fidersShown));
    }
    if (causes.size() > kCausesInBox)
        lines.append(QStringLiteral("И ещё причин: %1 (фидеров: %2).").arg(causes.size() - kCausesInBox).arg(total - told));
    lines.append(QStringLiteral("Весь список — в подробностях сообщения."));
    return lines;
}

}  // namespace

void TCalcFailures::Add(int fiderId, const QString& reason)
{
    if (fiders_.contains(fiderId))
        return;  // the first stop of a feeder is the one to mend
    fiders_.insert(fiderId);
    order_.append(fiderId);
    auto it = causeAt_.constFind(reason);
    if (it == causeAt_.constEnd()) {
        it = causeAt_.insert(reason, causes_.size());
        causes_.append({reason, {}});
    }
    causes_[*it].second.append(fiderId);
}

TCalcFailures::TText TCalcFailures::Text() const
{
    const QList<RefusalCause> causes = groupedCauses(causes_);
    const QStringList whole = wholeList(causes);
    if (fitsInBox(causes, int(whole.size())))
        return {whole.join(QLatin1Char('\n')), QString()};
    return {boxList(causes, Count()).join(QLatin1Char('\n')), whole.join(QLatin1Char('\n'))};
}

QString TCalcFailures::Message() const { return Text().Box; }

QString TCalcFailures::Details() const { return Text().Details; }

void TCalcFailures::Show() const
{
    if (IsEmpty())
        return;
    const TText text = Text();
    Messages::MessageBox(text.Box, QString(), Messages::mbOK, Messages::mtWarning, text.Details);
}
