// The project base's in-place changes held until the project is saved or its
// changes are discarded (see ProjectSavePoints.h).
#include "data/ProjectSavePoints.h"

#include "platform/Database.h"

#include <QPointer>

namespace {

struct HeldBase {
    QPointer<TDatabase> base;
    QString file;  // the file connected when holding began
};

HeldBase& held()
{
    static HeldBase state;
    return state;
}

}  // namespace

namespace ProjectBaseEdits {

bool Held()
{
    const HeldBase& h = held();
    // A close rolls the transaction back and ends it: the same base
    // connected again holds nothing.
    return h.base && h.base->Connected() && h.base->ConnectedFile() == h.file && h.base->TransactionDepth() >= 1;
}

void Hold(TDatabase* base)
{
    if (Held() || base == nullptr || !base->Connected() || base->InTransaction())
        return;
    base->StartTransaction();
    held() = {base, base->ConnectedFile()};
}

void Keep()
{
    if (Held() && held().base->TransactionDepth() == 1)
        held().base->Commit();
    if (!Held())
        held() = {};
}

void Drop()
{
    if (Held() && held().base->TransactionDepth() == 1)
        held().base->Rollback();
    if (!Held())
        held() = {};
}

}  // namespace ProjectBaseEdits
