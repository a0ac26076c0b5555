// Whether a trunk can follow a change of its feed feeder's phases: each
// question looks at the head the feeder supplies and walks its members. The
// walks keep the switchboards they passed, so a chain whose links loop ends.
#include "model/EquipmentCalculations.h"

#include "data/ProjectDatasets.h"
#include "model/ModelRows.h"

#include <QSet>

using namespace ModelRows;

namespace {

// The member below a switchboard when it is a switchboard row not met
// before; 0 otherwise (the walk ends). The table stands on it.
int switchboardMemberBelow(int shieldId, QSet<int>& passed)
{
    passed.insert(shieldId);
    if (!locate("ParentShield;isMagistral", {shieldId, true}) || intOf("Type") != ElementType::Shield)
        return 0;
    const int member = intOf("id");
    return passed.contains(member) ? 0 : member;
}

// Visits the members below the switchboard until `visit` answers false.
template <class Visit>
void walkMembers(int shieldId, Visit visit)
{
    QSet<int> passed;
    for (int m = switchboardMemberBelow(shieldId, passed); m != 0; m = switchboardMemberBelow(m, passed))
        if (!visit(m))
            return;
}

enum class Child { Missing, NotHead, Head };

// The row the feeder's idChild names; `head` receives its id.
Child childOf(int fiderId, int& head)
{
    if (!locateRow(fiderId))
        return Child::Missing;
    head = intOf("idChild");
    if (!locateRow(head))
        return Child::Missing;
    return boolOf("isMainMagistral") ? Child::Head : Child::NotHead;
}

}  // namespace

int TEquipmentCalculations::GetInputPhaseCount(int shieldId)
{
    const int count = locate("Parent;IndexInFider", {shieldId, 0}) ? intOf("CountPhase") : 0;
    locateRow(shieldId);
    return count;
}

bool TEquipmentCalculations::TestOutFiderPhases(int shieldId)
{
    if (!locateRow(shieldId))
        return false;
    const int count = intOf("CountOutFider");
    for (int i = 0; i < count; ++i)
        if (locate("Parent;IndexOutFider", {shieldId, i}) && intOf("CountPhase") == 3)
            return true;
    return false;
}

bool TEquipmentCalculations::CheckChainPhaseCount(int fiderId)
{
    int head = 0;
    if (childOf(fiderId, head) != Child::Head)
        return false;
    bool found = GetInputPhaseCount(head) > 1;
    CheckChainPhaseCountFrom(head, found);
    return found;
}

void TEquipmentCalculations::CheckChainPhaseCountFrom(int shieldId, bool& found)
{
    if (found)
        return;
    walkMembers(shieldId, [&found](int m) {
        found = GetInputPhaseCount(m) > 1;
        return !found;
    });
}

bool TEquipmentCalculations::CheckChainThreePhase(int fiderId)
{
    int head = 0;
    if (childOf(fiderId, head) != Child::Head)
        return false;
    bool found = TestOutFiderPhases(head);
    CheckChainThreePhaseFrom(head, found);
    return found;
}

void TEquipmentCalculations::CheckChainThreePhaseFrom(int shieldId, bool& found)
{
    if (found)
        return;
    walkMembers(shieldId, [&found](int m) {
        found = TestOutFiderPhases(m);
        return !found;
    });
}

bool TEquipmentCalculations::ChainAllowsPhaseChange(int fiderId)
{
    int head = 0;
    switch (childOf(fiderId, head)) {
    case Child::Missing:
        return false;
    case Child::NotHead:
        return true;
    case Child::Head:
        break;
    }
    if (intOf("CountPhase") == 3)
        return false;
    return ChainMembersAllowPhaseChange(head);
}

bool TEquipmentCalculations::ChainMembersAllowPhaseChange(int shieldId)
{
    bool allowed = true;
    walkMembers(shieldId, [&allowed](int) {
        allowed = intOf("CountPhase") != 3;
        return allowed;
    });
    return allowed;
}

bool TEquipmentCalculations::CheckChainInputPhase(int fiderId)
{
    int head = 0;
    if (childOf(fiderId, head) != Child::Head)
        return false;
    bool ok = GetInputPhaseCount(head) <= 0;
    CheckChainInputPhaseFrom(head, ok);
    return ok;
}

void TEquipmentCalculations::CheckChainInputPhaseFrom(int shieldId, bool& ok)
{
    if (!ok)
        return;
    walkMembers(shieldId, [&ok](int m) {
        ok = GetInputPhaseCount(m) <= 0;
        return ok;
    });
}

bool TEquipmentCalculations::IsChildMainMagistral(int fiderId)
{
    int head = 0;
    return childOf(fiderId, head) == Child::Head;
}
