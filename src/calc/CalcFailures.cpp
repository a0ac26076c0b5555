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

// The switchboards one cause stopped, in the order met, each with its feeders.
struct RefusedBoard {
    QString label;
    QStringList fiders;
};

struct RefusalCause {
    QString reason;
    QList<RefusedBoard> boards;
};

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

// A feeder as the list names it, and its switchboard: an outgoing feeder by
// what it feeds, where that has a name (many feeders of a board share the
// name of their type of feeder), any other by its own name.
std::pair<QString, QString> boardAndFider(int fiderId)
{
    using namespace ModelRows;
    if (!locateRow(fiderId))
        return {QString(), WalkStop::RowLabel(fiderId)};
    const int parent = intOf("Parent");
    const bool outgoing = intOf("TypeFider") == FiderPurpose::Outgoing;
    const QString fed = outgoing ? fedName(intOf("idConnectionToFider")) : QString();
    const QString fider = !fed.isEmpty() ? QStringLiteral("«%1»").arg(fed) : ownLabel(fiderId);
    return {QStringLiteral("щит %1").arg(WalkStop::RowLabel(parent)), fider};
}

template <class T, class Key>
T& findOrAppend(QList<T>& list, const Key& key, QString T::*field)
{
    for (T& item : list)
        if (item.*field == key)
            return item;
    list.append(T{});
    list.last().*field = key;
    return list.last();
}

}  // namespace

void TCalcFailures::Add(int fiderId, const QString& reason)
{
    for (const auto& item : items_)
        if (item.first == fiderId)
            return;  // the first stop of a feeder is the one to mend
    items_.append({fiderId, reason});
}

QString TCalcFailures::Message() const
{
    QList<RefusalCause> causes;
    for (const auto& [id, reason] : items_) {
        const auto [board, fider] = boardAndFider(id);
        RefusalCause& cause = findOrAppend(causes, reason, &RefusalCause::reason);
        findOrAppend(cause.boards, board, &RefusedBoard::label).fiders.append(fider);
    }
    QStringList lines{QStringLiteral("Токи короткого замыкания и потери напряжения не рассчитаны для фидеров:")};
    for (const RefusalCause& cause : causes) {
        lines.append(cause.reason + QLatin1Char(':'));
        for (const RefusedBoard& board : cause.boards) {
            const QString fiders = board.fiders.join(QStringLiteral(", "));
            const QString line = board.label.isEmpty() ? fiders : board.label + QStringLiteral(": ") + fiders;
            const bool last = &board == &cause.boards.constLast();
            lines.append(QStringLiteral("— %1%2").arg(line, last ? QStringLiteral(".") : QStringLiteral(";")));
        }
    }
    return lines.join(QLatin1Char('\n'));
}

void TCalcFailures::Show() const
{
    if (!IsEmpty())
        Messages::MessageBox(Message(), QString(), Messages::mbOK, Messages::mtWarning);
}
