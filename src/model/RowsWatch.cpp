/*
 * Keeps the list of windows that show element rows and passes each move of the model's own table
 * on to them. Add puts the DataMoved hook in place, and Remove takes it away with the last
 * watcher.
 */
#include "model/RowsWatch.h"

#include "model/ModelSources.h"
#include "platform/DataMoved.h"

#include <QList>

namespace {
QList<TRowsWatcher*>& rowsWatchers()
{
    static QList<TRowsWatcher*> list;
    return list;
}

void tellRowsWatchers(const TDataSet* table)
{
    if (rowsWatchers().isEmpty() || table != ModelBDEClient())
        return;
    // A copy: a watcher may go while it is told.
    const QList<TRowsWatcher*> now = rowsWatchers();
    for (TRowsWatcher* watcher : now)
        watcher->RowsMoved();
}
}  // namespace

void RowsWatch::Add(TRowsWatcher* watcher)
{
    // A watcher already listed is not added again, so one move tells it once.
    if (watcher == nullptr || rowsWatchers().contains(watcher))
        return;
    rowsWatchers().append(watcher);
    DataMoved::SetHook(&tellRowsWatchers);
}

void RowsWatch::Remove(TRowsWatcher* watcher)
{
    rowsWatchers().removeAll(watcher);
    if (rowsWatchers().isEmpty())
        DataMoved::SetHook(nullptr);
}
