// The seal of a run's kept answers: the element table's version less the
// run's own result writes, and the catalogue's generation.
#include "model/RunSeal.h"

#include "model/ModelSources.h"
#include "platform/DataSet.h"

namespace {
// The element table as RowsVersion last saw it.
struct SeenRows {
    const TDataSet* table = nullptr;
    quint64 data = 0;  // its DataVersion then
    quint64 rows = 0;  // RowsVersion then
};

SeenRows& seenRows()
{
    static SeenRows seen;
    return seen;
}

// Result writes open now: one inside another (a run clearing a refused
// feeder's losses and its sums) is part of the outer one, which carries the
// version over all of them; taken alone, the inner one found the outer's
// writes before it and moved the version at every refused feeder.
int openResultWrites = 0;

quint64 nextRowsVersion()
{
    static quint64 last = 0;
    return ++last;
}
}  // namespace

quint64 RunSeal::RowsVersion()
{
    SeenRows& seen = seenRows();
    const TDataSet* table = ModelBDEClient();
    const quint64 data = table != nullptr ? table->DataVersion() : 0;
    if (data == 0 || table != seen.table || data != seen.data)
        seen = SeenRows{table, data, nextRowsVersion()};
    return seen.rows;
}

RunSeal::TState RunSeal::Now() { return TState{RowsVersion(), ProjectBaseCatalog().Generation()}; }

RunSeal::TResultWrite::TResultWrite() : table_(ModelBDEClient())
{
    if (openResultWrites++ > 0)
        return;  // the outer write carries the version over this one's writes
    // A change made before the write moves the version here, not carried.
    RowsVersion();
    carries_ = table_ != nullptr && table_->State() == TDataSetState::dsBrowse;
}

RunSeal::TResultWrite::~TResultWrite()
{
    --openResultWrites;
    SeenRows& seen = seenRows();
    if (carries_ && ModelBDEClient() == table_ && seen.table == table_)
        seen.data = table_->DataVersion();
}
