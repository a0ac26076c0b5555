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

}  // namespace DeviceParts
