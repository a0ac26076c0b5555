// The project base's in-place changes held until the project is saved or its
// changes are discarded (see ProjectSavePoints.h).
#include "data/ProjectSavePoints.h"

#include "platform/Database.h"

#include <QPointer>

namespace {

struct HeldBase {
    QPointer<TDatabase> base;
    QString file;             // the file whose copy was connected when holding began
    QByteArray savePoint;     // the copy's base at the save point
    qint64 generation = -1;   // the base's generation at the save point
};

HeldBase& held()
{
    static HeldBase state;
    return state;
}

// The save point is the base as it stands: the generation is read after
// the image, with nothing written between them.
void markSavePoint(HeldBase& h, const QByteArray& image)
{
    h.savePoint = image;
    h.generation = h.base->Generation();
}

}  // namespace

namespace ProjectBaseEdits {

bool Held()
{
    const HeldBase& h = held();
    return h.base && h.base->OnSnapshot() && h.base->ConnectedFile() == h.file;
}

void Hold(TDatabase* base)
{
    if (Held() || base == nullptr || !base->OnSnapshot() || base->InTransaction())
        return;
    // Taken first: a base that cannot give its image is not held.
    const QByteArray image = base->Image();
    HeldBase& h = held();
    h = {base, base->ConnectedFile(), QByteArray(), -1};
    markSavePoint(h, image);
}

void Keep(const QByteArray& written)
{
    HeldBase& h = held();
    if (!Held()) {
        h = {};
        return;
    }
    // The save wrote the copy: it is the save point now.
    markSavePoint(h, written.isEmpty() ? h.base->Image() : written);
}

void Drop()
{
    HeldBase& h = held();
    if (!Held()) {
        h = {};
        return;
    }
    // Nothing of the file changes: the copy goes back to the save point
    // only when it was written since (its tables then read their rows
    // again). A rollback moves the generation on too: the copy is then put
    // back though it may hold the same rows, never left changed.
    if (h.base->InTransaction() || h.base->Generation() == h.generation)
        return;
    h.base->RestoreImage(h.savePoint);
    h.generation = h.base->Generation();
}

void End()
{
    held() = {};
}

}  // namespace ProjectBaseEdits
