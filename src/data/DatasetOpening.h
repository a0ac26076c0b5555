#pragma once
// The project datasets as a window found them at its opening: each one's
// save point, which the window's cancel returns it to, so that what the
// window wrote and took back is the rows' own values again, not values
// worked out anew (a sum recomputed in another order differs in its last
// digits, and a save would write them).
#include <QList>
#include <QPair>
#include <QPointer>

class TClientDataSet;

class TDatasetOpening {
public:
    // The save point of each open dataset now (an inactive one is left out).
    void Take(const QList<TClientDataSet*>& datasets);
    // Every dataset back at its point: the changes since the opening undone.
    // False when one can no longer return (it was closed, or loaded or
    // created anew, since: TClientDataSet::HoldsSavePoint), which is then
    // left as it is.
    bool Return() const;
    // Whether every dataset taken can still return to its point.
    bool CanReturn() const;
    void Clear() { points_.clear(); }

private:
    QList<QPair<QPointer<TClientDataSet>, int>> points_;
};
