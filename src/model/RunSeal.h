#pragma once
// A whole-project run (the short-circuit and loss run, the motor start)
// keeps answers it worked out of the element table and the project base's
// catalogue (a catalogue record, a branch's transformer loss, a trunk's
// sums) and gives them again to every feeder that asks. Each kept answer is
// sealed with the state it was worked out of; a reader takes it only while
// that state holds and works it out again otherwise, so a write during the
// run is never answered from before it.
#include <QtGlobal>

class TDataSet;

namespace RunSeal {

// The element table's version as kept answers read it: it moves with every
// change of the table (TDataSet::DataVersion) but a run's own writes of its
// results (TResultWrite), which no kept answer reads. A table that cannot
// tell its version gives a new number at every ask: nothing read of it holds.
quint64 RowsVersion();

// The state a kept answer is worked out of: the element table's rows
// (RowsVersion) and the project base's generation (TDatabase::Generation).
struct TState {
    quint64 Rows = 0;
    qint64 Catalogue = 0;
    bool operator==(const TState&) const = default;
};
TState Now();

// A run's write of its results (fault sums, losses) into the element
// table, and nothing else: what was sealed just before it holds after it.
// A row left in edit before it (a pending edit the write would post) makes
// the write count as any other.
class TResultWrite {
public:
    TResultWrite();
    ~TResultWrite();
    TResultWrite(const TResultWrite&) = delete;
    TResultWrite& operator=(const TResultWrite&) = delete;

private:
    const TDataSet* table_ = nullptr;
    bool carries_ = false;
};

}  // namespace RunSeal
