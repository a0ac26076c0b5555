#pragma once
// What the cable of a line must meet besides its design current: the
// permissible current the device that protects it asks (ПУЭ 3.1.11) and the
// conductors it is laid with (ПУЭ 7.1.36). Read from the feeder's rows, its
// ElFider record and the project base's device records at each call.
#include <QList>

class TEInFider;
class TEOutFider;

namespace LineNeeds {

// How a device protects a line against overload.
enum class TRelease {
    FixedInverseTime,       // breaker whose inverse-time release has no setting: its rated current
    AdjustableInverseTime,  // breaker whose inverse-time release is set: its setting current
    FuseLink,               // fuse: the rated current of its link
};

struct TProtectiveDevice {
    TRelease Release = TRelease::FixedInverseTime;
    double Current = 0.0;  // the rated, setting or link current, A
};

// The least permissible current of the conductors ПУЭ 3.1.11 lets the device
// protect, A (the clause's ratios for conductors in PVC or rubber insulation).
double RequiredPermissibleCurrent(const TProtectiveDevice& device);

// The devices on the feeder row that protect its line against overload, by
// its dcComutation and its ElFider record: the breaker, the residual-current
// device with an overcurrent release, the fuse; a knife switch protects
// nothing. Empty for kind 7 or a record not found. BDEClient keeps its row.
QList<TProtectiveDevice> FiderDevices(int fiderRowId);

// The least permissible current each of the line's parallel cables needs for
// the feeder's devices: the smallest of their requirements (the first device
// to trip protects the line) shared by the cables. 0 without a device.
double CableCurrentForDevices(TEOutFider* fider);
double CableCurrentForDevices(TEInFider* fider);

// A consumer group's line (lighting, sockets, technological equipment) is a
// group line of the building: phases, N and PE (ПУЭ 7.1.36). A line to a
// switchboard or to a building load carries a PEN.
bool IsGroupLine(TEOutFider* fider);

}  // namespace LineNeeds
