#pragma once
// Which outgoing feeder feeds which switchboard input, read from the rows.
// One feeder feeds an input: the switchboard wizard frees the feeder it
// picked before when an input is picked again. A file written before that
// may name one input from two feeders (both connected, both naming the
// board); it is read as it stands, and every run refuses that input in
// words naming each of its feeders (Refusal): nothing of the board is
// summed once per feeder, and no copy is taken from either.
#include "model/ElementRows.h"

#include <QList>
#include <QString>

namespace InputFeeds {

// The input an outgoing feeder's line ends at: the board's row and the
// input's index (0 for a board without input rows, fed at its own row).
struct TInputEnd {
    int Board = 0;
    int Input = 0;
    bool operator==(const TInputEnd&) const = default;
};

// The end of the line of the outgoing feeder row: the input row it is
// connected to, else the board row it is connected to (its first input),
// else the board it names as its child (its first input); Board 0 for a
// feeder whose line ends at no switchboard (a consumer group, nothing).
TInputEnd EndOf(int fiderRow);

// The outgoing feeder rows whose line ends at input k of the board, in id
// order: one, or none, as the program connects; more in such a file.
QList<int> FidersInto(int board, int k);

// An input that more than one outgoing feeder names, with those feeders
// in id order.
struct TShared {
    TInputEnd End;
    QList<int> Fiders;
};

// The columns the ends of the feeders' lines are read from.
inline constexpr ColumnSet kEndColumns{ElementColumn::id,     ElementColumn::Type,         ElementColumn::TypeFider,
                                       ElementColumn::Parent, ElementColumn::IndexInFider, ElementColumn::idConnectionToFider,
                                       ElementColumn::idChild};

// Every such input of the project, in the order of its first feeder's row
// id: one pass over the rows.
QList<TShared> Shared();
// The same over rows a caller has read already: every row of the table,
// by ascending id (ElementRows::Order::ById), with kEndColumns.
QList<TShared> Shared(const ElementRows& rows);

// The refusal of such an input: the input and its board, and each feeder
// by its number on its board, its board and its name.
QString Refusal(const TShared& shared);

}  // namespace InputFeeds
