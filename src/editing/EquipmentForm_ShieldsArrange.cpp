// Arrangement of scheme rows: a switchboard goes below the branch it joins,
// its feeders and consumer groups are laid out around it, and what has to
// make room moves down (or, after a deletion, up). Only coordinates of
// BDEClient rows change; the drawing reads them unchanged.
#include "editing/EquipmentForm.h"
#include "data/ProjectDatasets.h"
#include "model/ModelRows.h"
#include "scheme/drawingSh.h"

#include <QList>
#include <QSet>

#include <algorithm>
#include <cstdlib>

using namespace ModelRows;

namespace {

bool IsShieldRow() { return intOf("Type") == ElementType::Shield; }

// The attach offset of a feeder of that kind; 0-3 a single device (half a
// step), 4-6 two devices in series (a step); none (kind 7) keeps the last.
void OffsetOfKind(int kind, int step, int& offset)
{
    if (kind >= 0 && kind <= 3)
        offset = step / 2;
    else if (kind >= 4 && kind <= 6)
        offset = step;
}

// The switchboard an outgoing feeder row feeds (its idChild row, BDEClient
// on it) when that is a switchboard row; 0 otherwise.
int ChildShieldOf(int shieldId, int index)
{
    if (!locate("Parent;IndexOutFider", {shieldId, index}) || !boolOf("isConnectionFider"))
        return 0;
    const int child = intOf("idChild");
    return locateRow(child) && IsShieldRow() ? child : 0;
}

// The next link of a switchboard: the idChild of its first input row, or of
// its own row when it has none.
int NextLinkOf(int shieldId)
{
    if (intOfRow(shieldId, "CountInFider", 0) != 0 && locate("Parent;IndexInFider", {shieldId, 0}))
        return intOf("idChild");
    return intOfRow(shieldId, "idChild", 0);
}

// Ids of the rows from the start row on (id order) up to the end, or up to
// the main switchboard when stopAtMain; the rows the filter accepts.
template <class Accept>
QList<int> RowsFrom(int startId, Accept accept)
{
    QList<int> ids;
    if (!locateRow(startId))
        return ids;
    for (; !table()->Eof(); table()->Next()) {
        if (IsShieldRow() && boolOf("MainShield"))
            break;
        if (accept())
            ids.append(intOf("id"));
    }
    return ids;
}

}  // namespace

void TEquipment::MoveShieldRow(int shieldId, int dy, int step)
{
    if (!locateRow(shieldId))
        return;
    const int y = intOf("Y") + dy;
    const int magnitude = std::abs(step);
    editRow({{"Y", y}, {"YConnect", y - magnitude / 2}});
    PlaceShieldFiders(magnitude, 0);
    if (locateRow(shieldId))
        PlaceShieldConsumers(magnitude);
}

void TEquipment::PlaceShieldConsumers(int step)
{
    const int shield = intOf("id");
    const int outgoing = intOf("CountOutFider");
    const int y = intOf("Y");
    for (int i = 0; i < outgoing; ++i) {
        if (!locate("Parent;IndexOutFider", {shield, i}) || !boolOf("isConnectionFider"))
            continue;
        if (locateRow(intOf("idChild")) && ElementType::IsConsumerGroup(intOf("Type")))
            editRow({{"YConnect", y + step}});
    }
    table()->SetIndexFieldNames(QStringLiteral("id"));
}

void TEquipment::PlaceShieldFiders(int step, int)
{
    const int shield = intOf("id");
    const int inputs = intOf("CountInFider");
    const int outgoing = intOf("CountOutFider");
    const int before = intOf("CoutOutFiderBefore");
    const int y = intOf("Y");
    const int x = intOf("X");
    const bool section = boolOf("isSection");
    const int half = step / 2;
    if (inputs == 0)
        editRow({{"YConnect", y - half}});

    // The first feeder of kind 7 attaches half a step off.
    int offset = half;
    for (int i = 0; i < outgoing; ++i) {
        if (!locate("Parent;IndexOutFider", {shield, i}))
            continue;
        if (intOf("TypeFider") == FiderPurpose::Outgoing)
            OffsetOfKind(TDrawingShield::SwitchKindOf(intOf("dcComutation")), step, offset);
        const int gap = section && i >= before ? step : 0;
        editRow({{"XConnect", x + half + i * step + gap}, {"YConnect", y + offset}});
    }

    // Inputs 0 and 1, the rows after the switchboard's own.
    offset = half;
    for (int q = 0; q <= 1; ++q) {
        if (!locate("TypeFider;Parent;IndexInFider", {FiderPurpose::Input, shield, q})
            || intOf("id") <= shield)
            continue;
        OffsetOfKind(TDrawingShield::SwitchKindOf(intOf("dcComutation")), step, offset);
        const int slot = q == 0 ? 0 : outgoing;
        editRow({{"XConnect", x + half + slot * step}, {"YConnect", y - offset}});
    }
    table()->SetIndexFieldNames(QStringLiteral("id"));
}

int TEquipment::GetBranchBottomY(int, int parentId, int, int fiderIndex)
{
    if (fiderIndex == -1 || !locateRow(parentId))
        return 0;
    int bottom = intOf("Y");
    if (boolOf("MainShield")) {
        for (table()->First(); !table()->Eof(); table()->Next())
            if (IsShieldRow() && !boolOf("MainShield")
                && intOf("IndexFiderMainShield") == fiderIndex)
                bottom = std::max(bottom, intOf("Y"));
    } else if (locate("Parent;IndexOutFider", {parentId, fiderIndex})) {
        int c = intOf("idChild");
        if (locateRow(c)) {
            bottom = intOf("Y");
            // A line of descendants, each found after its parent.
            for (; !table()->Eof(); table()->Next()) {
                if (IsShieldRow() && intOf("ParentShield") == c) {
                    bottom = std::max(bottom, intOf("Y"));
                    c = intOf("id");
                }
            }
        }
    }
    locateRow(parentId);
    return bottom;
}

void TEquipment::ShiftShieldBranch(int shieldId, int step, int dy)
{
    QSet<int> passed;
    ShiftShieldBranchFrom(shieldId, step, dy, passed);
}

void TEquipment::ShiftShieldBranchFrom(int shieldId, int step, int dy, QSet<int>& passed)
{
    passed.insert(shieldId);
    if (!locateRow(shieldId))
        return;
    const int outgoing = intOf("CountOutFider");
    if (boolOf("isMagistral") || boolOf("isMainMagistral")) {
        const int next = NextLinkOf(shieldId);
        if (next != 0 && !passed.contains(next) && locateRow(next) && IsShieldRow())
            MoveShieldRow(next, dy, step);
    }
    for (int i = 0; i < outgoing; ++i) {
        const int child = ChildShieldOf(shieldId, i);
        // A switchboard met again is neither moved nor entered twice.
        if (child == 0 || passed.contains(child))
            continue;
        MoveShieldRow(child, dy, step);
        ShiftShieldBranchFrom(child, step, dy, passed);
    }
}

void TEquipment::ShiftMagistralShields(int startId, int mainFiderIndex, int dy, int step)
{
    const QList<int> members = RowsFrom(startId, [mainFiderIndex] {
        return IsShieldRow() && intOf("IndexFiderMainShield") == mainFiderIndex
               && boolOf("isMagistral");
    });
    for (int member : members) {
        MoveShieldRow(member, dy, step);
        if (!locateRow(member))
            continue;
        for (int i = intOf("CountOutFider") - 1; i >= 0; --i) {
            if (!locate("Parent;IndexOutFider", {member, i}))
                continue;
            const int child = intOf("idChild");
            if (locateRow(child) && IsShieldRow())
                MoveShieldRow(child, dy, step);
        }
    }
}

void TEquipment::ArrangeShieldRows(int shieldId, int fiderIndex, int dy, int step)
{
    const int magnitude = std::abs(step);
    if (!locateRow(shieldId))
        return;
    int next = 0;
    int feedShield = 0;
    FindMagistralFeed(next, feedShield);
    locateRow(shieldId);
    const int m = intOf("IndexFiderMainShield");
    const bool magistral = boolOf("isMagistral");
    const int P = intOf("ParentShield");

    int y = dy;
    if (locateRow(P)) {
        const int parentY = intOf("Y");
        y = parentY + dy;
        if (!magistral && fiderIndex + 1 != intOf("CountOutFider")) {
            const int j = FindConnectedOutFider(P, fiderIndex + 1);
            const int bottom = GetBranchBottomY(shieldId, P, 0, j);
            if (bottom != 0)
                y = bottom + dy;
        }
    }
    if (locateRow(shieldId)) {
        editRow({{"Y", y}, {"YConnect", y - magnitude / 2}});
        PlaceShieldFiders(magnitude, 0);
    }
    if (locateRow(shieldId))
        PlaceShieldConsumers(magnitude);

    // Up to the main switchboard: what hangs left of the path moves.
    QSet<int> passed{shieldId};
    int A = intOfRow(shieldId, "ParentShield", 0);
    int c = intOfRow(shieldId, "IndexConnectionFider", 0);
    bool atMain = !locateRow(A) || boolOf("MainShield");
    while (A != 0 && !atMain && !passed.contains(A)) {
        passed.insert(A);
        for (int i = c - 1; i >= 0; --i) {
            const int child = ChildShieldOf(A, i);
            if (child == 0 || passed.contains(child))
                continue;
            MoveShieldRow(child, dy, step);
            ShiftShieldBranch(child, step, dy);
        }
        if (!locateRow(A))
            break;
        c = intOf("IndexConnectionFider");
        A = intOf("ParentShield");
        if (!locateRow(A))
            break;
        atMain = boolOf("MainShield");
    }

    if (next != 0)
        ShiftMagistralShields(next, m, dy, magnitude);

    // The main branches left of the path's, every switchboard of each.
    if (atMain && c > 0) {
        QList<int> rows;
        table()->SetIndexFieldNames(QStringLiteral("id"));
        for (table()->Last(); !table()->Bof(); table()->Prior()) {
            if (!IsShieldRow())
                continue;
            if (boolOf("MainShield"))
                break;
            const int branch = intOf("IndexFiderMainShield");
            if (branch >= 0 && branch < c)
                rows.append(intOf("id"));
        }
        for (int row : rows)
            MoveShieldRow(row, dy, step);
    }
    locateRow(shieldId);
}
