// Where the size and mark labels of a cable line stand after a cable choice.
#include "setup/dbConsumer_CableLabels.h"

#include <algorithm>

// Works out label rectangles from the line's flags and anchor points and returns them with their
// texts, drawing nothing. The first matching case decides the layout, and anchors that are not set
// add no boxes. Divisions are on integers, so offsets round down for a positive grid step.
QList<TCableLabelBox> CableLabels::Boxes(const TCableLabelLine& line, const QString& size, const QString& mark,
                                         int m, int s)
{
    // With s = 100 the limit is 98: m = 50 gives 66, while m = 90 would give 106 and is cut to 98.
    const int capped = std::min(m + s / 15 + s / 10, s - s / 50);
    const int open = s / 15 + m + s / 10;
    QList<TCableLabelBox> boxes;
    auto add = [&boxes](int left, int top, int right, int bottom, const QString& text) {
        boxes.append({left, top, right, bottom, text});
    };
    if (line.Main && line.TypeFider == 1 && !line.Consumer) {
        if (line.Board) {
            const int x = line.Board->x();
            const int y = line.Board->y() - s - s / 5;
            // Dividing before multiplying keeps the two boxes edge to edge: at s = 100 both meet
            // at y - 24, where s / 4 would give 25 and overlap.
            add(x + s / 20, y - 2 * (s / 8), x + capped, y - s / 8, size);
            add(x + s / 20, y - 3 * (s / 8), x + s - s / 10, y - 2 * (s / 8), mark);
        }
        return boxes;
    }
    // Each end: the box nearer the line and the one beside it, of the two
    // given widths (a right edge relative to the anchor).
    auto ends = [&](int upMarkRight, int upSizeRight, int downSizeRight, int downMarkRight) {
        if (line.Upstream) {
            const int x = line.Upstream->x();
            const int y = line.Upstream->y() - s / 10;
            add(x + s / 15, y, x + upMarkRight, y + s / 8, mark);
            add(x + s / 15, y + s / 8, x + upSizeRight, y + 2 * (s / 8), size);
        }
        // Here the mark goes above the size box, not below: at s = 100 they span -22 to -10 and
        // -10 to 2 from the anchor.
        if (line.Downstream) {
            const int x = line.Downstream->x();
            const int y = line.Downstream->y() - s / 10;
            add(x + s / 15, y, x + downSizeRight, y + s / 8, size);
            add(x + s / 15, y - s / 8, x + downMarkRight, y, mark);
        }
    };
    if (line.Main && line.TypeFider == 2 && !line.Consumer) {
        ends(s - s / 10, capped, capped, s - s / 10);
        return boxes;
    }
    if (!line.Main && !line.Trunk && !line.Consumer) {
        ends(capped, open, capped, open);
        return boxes;
    }
    if (line.Consumer && line.Downstream) {
        const int x = line.Downstream->x();
        const int y = line.Downstream->y() + s / 5 - s / 4;
        add(x + s / 15, y, x + capped, y + s / 8, size);
        add(x + s / 15, y - s / 8, x + capped, y, mark);
    }
    // Still empty for a trunk line off the main board that has no consumer.
    return boxes;
}
