#pragma once
// Who shows figures of the element rows and must learn that they moved
// under it (a window left open while another window edits): the model's
// face for it, which a window implements and adds itself to. The rows tell
// every move of the element table the model mirrors (ModelBDEClient) as
// it happens, a write of a run's results too; a watcher only notes it and
// does its work later, for it is told in the middle of the writer's steps.
class TRowsWatcher {
public:
    virtual void RowsMoved() = 0;

protected:
    ~TRowsWatcher() = default;
};

namespace RowsWatch {
void Add(TRowsWatcher* watcher);
void Remove(TRowsWatcher* watcher);
}  // namespace RowsWatch
