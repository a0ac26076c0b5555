#pragma once
// The two cable labels (size and mark) at the ends of a line, written again
// straight onto the scheme after a cable choice in the set-up wizard: which
// boxes the line gets, by where it runs. Plain geometry; the wizard draws them.
#include <QList>
#include <QPoint>
#include <QString>

#include <optional>

struct TCableLabelLine {
    bool Main = false;       // the feeder's switchboard is the main one
    int TypeFider = 0;       // 1 input, 2 outgoing
    bool Trunk = false;      // on a trunk (cleared for a feeder that feeds a board)
    bool Consumer = false;   // the line ends at a consumer group
    std::optional<QPoint> Board;     // (XConnect of the input, Y of the main board)
    std::optional<QPoint> Upstream;  // the line's two ends
    std::optional<QPoint> Downstream;
};

struct TCableLabelBox {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    QString Text;
    bool operator==(const TCableLabelBox&) const = default;
};

namespace CableLabels {

// The boxes of the line's labels, grid step s; m is the wider of the cable
// text shown before the choice and the size text. A capped box is m + s/15
// + s/10 wide at most s − s/50; the open boxes of a line between two
// ordinary switchboards are not capped. No box where its end is unknown.
QList<TCableLabelBox> Boxes(const TCableLabelLine& line, const QString& size, const QString& mark, int m,
                            int s = 100);

}  // namespace CableLabels
