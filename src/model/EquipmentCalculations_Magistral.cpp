// Trunk-chain queries: down a chain by next links, up by ParentShield, to the
// feed feeder, and the two questions about a switchboard's outgoing feeders.
// A row "found as a member" is the row with that id whose isMagistral is set
// (what the pair index "id;isMagistral" with (id, true) finds); it is looked
// up under the one index "id" and its flag tested, which answers the same
// and spares the table a new order per step.
#include "model/EquipmentCalculations.h"

#include "data/ProjectDatasets.h"
#include "model/ModelRows.h"

#include <QSet>

#include <algorithm>

using namespace ModelRows;

namespace {

// The row with that id, when it carries the flag; the table stands on it.
bool locateFlagged(int rowId, const char* flag) { return locateRow(rowId) && boolOf(flag); }
bool locateMember(int rowId) { return locateFlagged(rowId, "isMagistral"); }
bool locateHead(int rowId) { return locateFlagged(rowId, "isMainMagistral"); }

// The next link of a switchboard: the idChild of its first input row, or of
// its own row when it has none.
int nextLinkOf(int shieldId)
{
    if (locate("Parent;IndexInFider", {shieldId, 0}))
        return intOf("idChild");
    return intOfRow(shieldId, "idChild", 0);
}

// The feed feeder of a head: the outgoing feeder row whose idChild is the
// head; the table stands on it when found.
bool locateFeedFider(int headId) { return locate("idChild;TypeFider", {headId, FiderPurpose::Outgoing}); }

// Walks down from the current row; `stopAt` ends the walk at a member it
// accepts. Returns the last switchboard reached, 0 when the current row is
// neither head nor member.
template <class Stop>
int walkDown(Stop stopAt)
{
    if (!boolOf("isMagistral") && !boolOf("isMainMagistral"))
        return 0;
    int result = intOf("id");
    QSet<int> passed{result};
    int next = nextLinkOf(result);
    while (next != 0 && !passed.contains(next)) {
        if (!locateMember(next))
            break;
        passed.insert(next);
        result = next;
        if (stopAt())
            break;
        next = nextLinkOf(result);
    }
    return result;
}

}  // namespace

int TEquipmentCalculations::FindMagistralEnd()
{
    return walkDown([] { return false; });
}

int TEquipmentCalculations::FindLoadedMagistralShield()
{
    // The walk stands on each new member when it asks.
    return walkDown([] { return floatOf("Pp") != 0.0; });
}

bool TEquipmentCalculations::ChainHasLoadAbove(int stopId, int startId)
{
    if (!locateRow(startId))
        return false;
    if (floatOf("Pp") != 0.0)
        return true;
    QSet<int> passed;
    int cur = startId;
    while (cur != 0 && cur != stopId && !passed.contains(cur)) {
        passed.insert(cur);
        if (locateMember(cur)) {
            cur = intOf("ParentShield");
            if (floatOf("Pp") != 0.0)
                return true;
            continue;
        }
        return locateHead(cur) && floatOf("Pp") != 0.0;
    }
    return false;
}

int TEquipmentCalculations::GetMagistralFeedFiderId()
{
    if (boolOf("isMagistral")) {
        // Up through the members (a row with both flags among them) to the head.
        QSet<int> passed;
        int cur = intOf("id");
        while (cur != 0 && !passed.contains(cur)) {
            passed.insert(cur);
            if (locateMember(cur)) {
                cur = intOf("ParentShield");
                continue;
            }
            if (locateHead(cur) && locateFeedFider(cur))
                return intOf("id");
            break;
        }
        return 0;
    }
    if (boolOf("isMainMagistral") && locateFeedFider(intOf("id")))
        return intOf("id");
    return 0;
}

int TEquipmentCalculations::FindMagistralHead(bool* viaHeadLookup)
{
    if (viaHeadLookup != nullptr)
        *viaHeadLookup = false;
    if (boolOf("isMainMagistral"))
        return intOf("id");
    if (!boolOf("isMagistral"))
        return 0;
    QSet<int> passed{intOf("id")};
    int cur = intOf("ParentShield");
    while (cur != 0 && !passed.contains(cur)) {
        passed.insert(cur);
        if (locateMember(cur)) {
            if (boolOf("isMainMagistral"))
                return cur;
            cur = intOf("ParentShield");
            continue;
        }
        if (locateHead(cur)) {
            if (viaHeadLookup != nullptr)
                *viaHeadLookup = true;
            return cur;
        }
        break;
    }
    return 0;
}

int TEquipmentCalculations::GetMagistralPhaseCount(int& phaseCode)
{
    bool viaHeadLookup = false;
    const int head = FindMagistralHead(&viaHeadLookup);
    if (head == 0 || !locateFeedFider(head))
        return 0;
    const int count = intOf("CountPhase");
    if (viaHeadLookup) {
        if (const std::optional<int> code = ModelCatalog().FiderConnectionToPhase(intOf("idFiderTable")))
            phaseCode = *code;
    }
    return count;
}

bool TEquipmentCalculations::HasFreeOutFider(int shieldId)
{
    ActivateModelBDEClient();
    int count = 0;
    if (locateRow(shieldId)) {
        const int outCount = intOf("CountOutFider");
        count = outCount;
        for (int i = 0; i < outCount; ++i)
            if (locate("Parent;IndexOutFider", {shieldId, i}) && boolOf("isConnectionFider"))
                --count;
    }
    locateRow(shieldId);
    return count != 0;
}

int TEquipmentCalculations::FindConnectedOutFider(int shieldId, int first)
{
    const int count = intOf("CountOutFider");
    int result = -1;
    for (int i = std::max(first, 0); i < count; ++i) {
        if (locate("Parent;IndexOutFider", {shieldId, i}) && boolOf("isConnectionFider")) {
            result = i;
            break;
        }
    }
    locateRow(shieldId);
    return result;
}

void TEquipmentCalculations::FindMagistralFeed(int& nextLink, int& shieldId)
{
    if (!boolOf("isConnectionMagistral") || (boolOf("isMagistral") && boolOf("isMainMagistral")))
        return;
    // Up by ParentShield; a missing or repeated row ends the walk at once
    // with the outs unchanged (it could never lead anywhere else).
    QSet<int> passed{intOf("id")};
    int parent = intOf("ParentShield");
    while (!passed.contains(parent) && locateRow(parent)) {
        passed.insert(parent);
        if (boolOf("isMainMagistral") || boolOf("isMagistral")) {
            shieldId = parent;
            int link = intOf("idChild");
            if (intOf("CountInFider") != 0 && locate("Parent;IndexInFider", {parent, 0}))
                link = intOf("idChild");
            nextLink = link;
            return;
        }
        parent = intOf("ParentShield");
    }
}
