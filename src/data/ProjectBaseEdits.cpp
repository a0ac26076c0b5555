// The project base's in-place changes held until the project is saved or its
// changes are discarded (see ProjectSavePoints.h).
#include "data/ProjectSavePoints.h"

#include "platform/Database.h"

#include <QPointer>

namespace {

struct HeldBase {
    QPointer<TDatabase> base;
    QString file;          // the file connected when holding began
    QByteArray savePoint;  // a working copy's base at the save point
};

HeldBase& held()
{
    static HeldBase state;
    return state;
}

bool holdsWorkingCopy(const HeldBase& h)
{
    return !h.savePoint.isEmpty();
}

}  // namespace

namespace ProjectBaseEdits {

bool Held()
{
    const HeldBase& h = held();
    if (!h.base || !h.base->Connected() || h.base->ConnectedFile() != h.file)
        return false;
    // A working copy holds by its save point; a base on its file by its
    // transaction, which a close rolls back and ends.
    return holdsWorkingCopy(h) ? h.base->OnSnapshot() : h.base->TransactionDepth() >= 1;
}

void Hold(TDatabase* base)
{
    if (Held() || base == nullptr || !base->Connected() || base->InTransaction())
        return;
    if (base->OnSnapshot()) {
        held() = {base, base->ConnectedFile(), base->Image()};
        return;
    }
    base->StartTransaction();
    held() = {base, base->ConnectedFile(), QByteArray()};
}

void Keep(const QByteArray& written)
{
    HeldBase& h = held();
    if (Held() && holdsWorkingCopy(h)) {
        // The save wrote the copy: it is the save point now.
        h.savePoint = written.isEmpty() ? h.base->Image() : written;
        return;
    }
    if (Held() && h.base->TransactionDepth() == 1)
        h.base->Commit();
    if (!Held())
        h = {};
}

void Drop()
{
    HeldBase& h = held();
    if (Held() && holdsWorkingCopy(h)) {
        // Nothing of the file changes: the copy goes back to the save point
        // (its tables read their rows again only when it had changed).
        if (h.base->InTransaction())
            return;
        if (h.base->Image() != h.savePoint)
            h.base->RestoreImage(h.savePoint);
        h = {};
        return;
    }
    if (Held() && h.base->TransactionDepth() == 1)
        h.base->Rollback();
    if (!Held())
        h = {};
}

}  // namespace ProjectBaseEdits
