// Arrangement of scheme rows: a switchboard goes below the branch it joins,
// its feeders and consumer groups are laid out around it, and what has to
// make room moves down (or, after a deletion, up). Only coordinates of
// BDEClient rows change; the drawing reads them unchanged.
#include "calc/BdeRows.h"
#include "editing/EquipmentForm.h"
#include "data/ProjectDatasets.h"
#include "scheme/drawingSh.h"

#include <QList>
#include <QSet>

#include <algorithm>
#include <cstdlib>

using namespace BdeRows;

namespace {

bool IsShieldRow() { return intOf(bde(), "Type") == ElementType::Shield; }

bool IsConsumerGroup(int type)
{
    return type == ElementType::TechnoGroup || type == ElementType::LightingGroup
           || type == ElementType::SocketGroup || type == ElementType::PowerShield;
}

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
    if (!locateKey("Parent;IndexOutFider", {shieldId, index}) || !boolOf(bde(), "isConnectionFider"))
        return 0;
    const int child = intOf(bde(), "idChild");
    return locateRow(child) && IsShieldRow() ? child : 0;
}

// The next link of a switchboard: the idChild of its first input row, or of
// its own row when it has none.
int NextLinkOf(int shieldId)
{
    if (intOfRow(shieldId, "CountInFider", 0) != 0 && locateKey("Parent;IndexInFider", {shieldId, 0}))
        return intOf(bde(), "idChild");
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
    for (; !bde()->Eof(); bde()->Next()) {
        if (IsShieldRow() && boolOf(bde(), "MainShield"))
            break;
        if (accept())
            ids.append(intOf(bde(), "id"));
    }
    return ids;
}

}  // namespace

void TEquipment::MoveShieldRow(int shieldId, int dy, int step)
{
    if (!locateRow(shieldId))
        return;
    const int y = intOf(bde(), "Y") + dy;
    const int magnitude = std::abs(step);
    editRow({{"Y", y}, {"YConnect", y - magnitude / 2}});
    PlaceShieldFiders(magnitude, 0);
    if (locateRow(shieldId))
        PlaceShieldConsumers(magnitude);
}

void TEquipment::PlaceShieldConsumers(int step)
{
    const int shield = intOf(bde(), "id");
    const int outgoing = intOf(bde(), "CountOutFider");
    const int y = intOf(bde(), "Y");
    for (int i = 0; i < outgoing; ++i) {
        if (!locateKey("Parent;IndexOutFider", {shield, i}) || !boolOf(bde(), "isConnectionFider"))
            continue;
        if (locateRow(intOf(bde(), "idChild")) && IsConsumerGroup(intOf(bde(), "Type")))
            editRow({{"YConnect", y + step}});
    }
    bde()->SetIndexFieldNames(QStringLiteral("id"));
}

void TEquipment::PlaceShieldFiders(int step, int)
{
    const int shield = intOf(bde(), "id");
    const int inputs = intOf(bde(), "CountInFider");
    const int outgoing = intOf(bde(), "CountOutFider");
    const int before = intOf(bde(), "CoutOutFiderBefore");
    const int y = intOf(bde(), "Y");
    const int x = intOf(bde(), "X");
    const bool section = boolOf(bde(), "isSection");
    const int half = step / 2;
    if (inputs == 0)
        editRow({{"YConnect", y - half}});

    // The first feeder of kind 7 attaches half a step off.
    int offset = half;
    for (int i = 0; i < outgoing; ++i) {
        if (!locateKey("Parent;IndexOutFider", {shield, i}))
            continue;
        if (intOf(bde(), "TypeFider") == FiderPurpose::Outgoing)
            OffsetOfKind(TDrawingShield::SwitchKindOf(intOf(bde(), "dcComutation")), step, offset);
        const int gap = section && i >= before ? step : 0;
        editRow({{"XConnect", x + half + i * step + gap}, {"YConnect", y + offset}});
    }

    // Inputs 0 and 1, the rows after the switchboard's own.
    offset = half;
    for (int q = 0; q <= 1; ++q) {
        if (!locateKey("TypeFider;Parent;IndexInFider", {FiderPurpose::Input, shield, q})
            || intOf(bde(), "id") <= shield)
            continue;
        OffsetOfKind(TDrawingShield::SwitchKindOf(intOf(bde(), "dcComutation")), step, offset);
        const int slot = q == 0 ? 0 : outgoing;
        editRow({{"XConnect", x + half + slot * step}, {"YConnect", y - offset}});
    }
    bde()->SetIndexFieldNames(QStringLiteral("id"));
}

int TEquipment::GetBranchBottomY(int, int parentId, int, int fiderIndex)
{
    if (fiderIndex == -1 || !locateRow(parentId))
        return 0;
    int bottom = intOf(bde(), "Y");
    if (boolOf(bde(), "MainShield")) {
        for (bde()->First(); !bde()->Eof(); bde()->Next())
            if (IsShieldRow() && !boolOf(bde(), "MainShield")
                && intOf(bde(), "IndexFiderMainShield") == fiderIndex)
                bottom = std::max(bottom, intOf(bde(), "Y"));
    } else if (locateKey("Parent;IndexOutFider", {parentId, fiderIndex})) {
        int c = intOf(bde(), "idChild");
        if (locateRow(c)) {
            bottom = intOf(bde(), "Y");
            // A line of descendants, each found after its parent.
            for (; !bde()->Eof(); bde()->Next()) {
                if (IsShieldRow() && intOf(bde(), "ParentShield") == c) {
                    bottom = std::max(bottom, intOf(bde(), "Y"));
                    c = intOf(bde(), "id");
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
    const int outgoing = intOf(bde(), "CountOutFider");
    if (boolOf(bde(), "isMagistral") || boolOf(bde(), "isMainMagistral")) {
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
        return IsShieldRow() && intOf(bde(), "IndexFiderMainShield") == mainFiderIndex
               && boolOf(bde(), "isMagistral");
    });
    for (int member : members) {
        MoveShieldRow(member, dy, step);
        if (!locateRow(member))
            continue;
        for (int i = intOf(bde(), "CountOutFider") - 1; i >= 0; --i) {
            if (!locateKey("Parent;IndexOutFider", {member, i}))
                continue;
            const int child = intOf(bde(), "idChild");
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
    const int m = intOf(bde(), "IndexFiderMainShield");
    const bool magistral = boolOf(bde(), "isMagistral");
    const int P = intOf(bde(), "ParentShield");

    int y = dy;
    if (locateRow(P)) {
        const int parentY = intOf(bde(), "Y");
        y = parentY + dy;
        if (!magistral && fiderIndex + 1 != intOf(bde(), "CountOutFider")) {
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
    bool atMain = !locateRow(A) || boolOf(bde(), "MainShield");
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
        c = intOf(bde(), "IndexConnectionFider");
        A = intOf(bde(), "ParentShield");
        if (!locateRow(A))
            break;
        atMain = boolOf(bde(), "MainShield");
    }

    if (next != 0)
        ShiftMagistralShields(next, m, dy, magnitude);

    // The main branches left of the path's, every switchboard of each.
    if (atMain && c > 0) {
        QList<int> rows;
        bde()->SetIndexFieldNames(QStringLiteral("id"));
        for (bde()->Last(); !bde()->Bof(); bde()->Prior()) {
            if (!IsShieldRow())
                continue;
            if (boolOf(bde(), "MainShield"))
                break;
            const int branch = intOf(bde(), "IndexFiderMainShield");
            if (branch >= 0 && branch < c)
                rows.append(intOf(bde(), "id"));
        }
        for (int row : rows)
            MoveShieldRow(row, dy, step);
    }
    locateRow(shieldId);
}
