#pragma once
// Which part of a feeder's switching device a device kind of the set-up
// wizard means (the device itself or one part of a pair), and where that
// part's labels stand on the scheme. Shared by the device choice, the
// setting-current change and the motor start rows.
#include "model/AEquipment_Network.h"

namespace DeviceParts {

enum Family { Automat, Uzo, KnifeSwitch, Fuze };

// The part of the family's class within the device, or nullptr.
inline TECustomSwitch* PartOf(TECustomSwitch* device, Family family)
{
    switch (family) {
    case Automat:
        if (auto* pair = dynamic_cast<TEAutomatUzo*>(device))
            return pair->Automat.get();
        if (auto* pair = dynamic_cast<TEKnifeSwitchAutomat*>(device))
            return pair->Automat.get();
        return dynamic_cast<TEAutomat*>(device);
    case Uzo:
        if (auto* pair = dynamic_cast<TEAutomatUzo*>(device))
            return pair->Uzo.get();
        return dynamic_cast<TEUzo*>(device);
    case KnifeSwitch:
        if (auto* pair = dynamic_cast<TEKnifeSwitchAutomat*>(device))
            return pair->KnifeSwitch.get();
        if (auto* pair = dynamic_cast<TEKnifeSwitchFuse*>(device))
            return pair->KnifeSwitch.get();
        return dynamic_cast<TEKnifeSwitch*>(device);
    case Fuze:
        if (auto* pair = dynamic_cast<TEKnifeSwitchFuse*>(device))
            return pair->Fuze.get();
        return dynamic_cast<TEFuze*>(device);
    }
    return nullptr;
}

// The family's device is the second of its pair (dcComutation kind): its
// name is NameFider2 and its symbol stands half a step further down.
inline bool IsSecondOfPair(int kind, Family family)
{
    return (family == Automat && kind == 5) || (family == Uzo && kind == 4) || (family == Fuze && kind == 6);
}

inline bool IsFirstOfPair(int kind, Family family)
{
    return (family == Automat && kind == 4) || (family == KnifeSwitch && (kind == 5 || kind == 6));
}

// The top of the family's label block below (outgoing, TypeFider 2) or above
// (input, TypeFider 1) the switchboard's Y, grid step s; 0 for another feeder.
inline int LabelOffset(int kind, Family family, int typeFider, int s = 100)
{
    if (typeFider == 1)
        return IsFirstOfPair(kind, family) ? 3 - s : 3 - s / 2;
    if (typeFider == 2)
        return IsSecondOfPair(kind, family) ? s / 2 + 3 : 3;
    return 0;
}

}  // namespace DeviceParts
