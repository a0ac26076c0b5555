#pragma once
// Told of every move of a client dataset's DataVersion, with the set, as it
// moves: the one hook a layer above installs to learn that rows it shows
// moved (model/RowsWatch). It must be cheap and must not write the set.
class TDataSet;

namespace DataMoved {
using THook = void (*)(const TDataSet*);
// nullptr: none.
void SetHook(THook hook);
// Called by the set whose version moved.
void Tell(const TDataSet* set);
}  // namespace DataMoved
