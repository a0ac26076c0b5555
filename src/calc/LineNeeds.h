#pragma once
// What the cable of a line must meet: its design current, the permissible
// current the device that protects it asks (ПУЭ 3.1.11), shared by its
// parallel cables, and the conductors it is laid with (ПУЭ 1.7.132, 7.1.13,
// 7.1.36). Read from the feeder's rows, its ElFider record and the project
// base's device records at each call.
#include "model/LineConductors.h"

#include <QList>
#include <QString>

#include <optional>

class TEFider;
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
    // The refusal when the record leaves that current empty (Current 0).
    QString Missing;
};

// The least permissible current of the conductors ПУЭ 3.1.11 lets the device
// protect, A (the clause's ratios for conductors in PVC or rubber insulation).
double RequiredPermissibleCurrent(const TProtectiveDevice& device);

// The devices on the feeder row that protect its line against overload, by
// its dcComutation and its ElFider record: the breaker, the residual-current
// device with an overcurrent release, the fuse; a knife switch protects
// nothing. Empty for kind 7 or a record not found. BDEClient keeps its row.
QList<TProtectiveDevice> FiderDevices(int fiderRowId);

// Whether the feeder row's devices disconnect a short circuit past them: one
// of them has an overcurrent release (FiderDevices' devices). False for none
// (no device, a knife switch alone, a residual-current device without a
// release of its own); none when that is not known: a device the row names
// whose record the catalogue does not hold, or an ElFider record not found
// for a kind that names devices, and no other device that clears.
std::optional<bool> ClearsShortCircuit(int fiderRowId);

// What a line's present cable misses of what the line needs, the first of:
// the design current, the device's requirement, the conductors.
enum class TShortfall { None, Current, Device, Conductors };

// What the cable of a line must meet: the one answer every chooser and check
// of a line's cable asks.
struct TLineNeed {
    double DesignCurrent = 0.0;  // the line's design current Ip, A
    // The least permissible current of the whole line the feeder's devices
    // ask (ПУЭ 3.1.11): the smallest of their requirements, the first device
    // to trip protects the line; 0 without a device.
    double DeviceCurrent = 0.0;
    int CableCount = 1;  // parallel cables sharing the line's current
    TConductors Conductors;
    // A protecting device whose record leaves its rated or setting current
    // empty: its refusal (TCatalogRecord::Needed); DeviceCurrent then leaves
    // that device out and no check may pass on it.
    QString Missing;

    // The permissible current each cable needs: the larger of Ip / n and the
    // device's requirement / n.
    double PerCable() const;
    // What CableCount cables of that permissible current carry together.
    double LineCurrent(double permissible) const;
    // Whether cables of that permissible current, CableCount of them, meet
    // both the design current and the device.
    bool Carries(double permissible) const;
    // What such cables miss of the two, the design current first (a
    // permissible current of 0 or less carries nothing); None when Carries.
    TShortfall CurrentShortfall(double permissible) const;
};

// The line of an outgoing feeder and of an input (a transformer line when a
// transformer feeds it; any other input takes its feeding line's cable and
// needs what that line needs, read from its own rows). BDEClient keeps its row.
TLineNeed OfLine(TEOutFider* fider);
TLineNeed OfLine(TEInFider* fider);
// Either of the two by class; a design-current-only need for any other.
TLineNeed OfFider(TEFider* fider);

// Whether the cable of the line the row names was chosen by hand (in the
// set-up wizard): the automatic choice keeps it while it meets the line's
// whole need (CheckLineCable). Rows of files written before the flag existed
// read false.
// BDEClient keeps its row.
bool ChosenByHand(int rowId);
void SetChosenByHand(int rowId, bool byHand);

struct TCableCheck {
    TShortfall Shortfall = TShortfall::None;
    QString Reason;  // why the cable does not do, for the user; empty when it does
    bool Met() const { return Shortfall == TShortfall::None; }
};

// The one check of the cable the feeder's rows name (its record's
// permissible current, the row's count of cables, its cores): it meets the
// line when its cables carry the design current and what the device asks
// (TLineNeed::Carries) and its cores are the line's conductors
// (CableCatalogue::MeetsConductors: no PEN where N and PE must be apart, a
// core the line does not need left spare; a
// single-core cable or a wire is laid one per conductor). A record without a
// permissible current meets nothing; one that leaves it empty, or a device
// whose current its record leaves empty, fails naming the record and field. The automatic choice keeps a hand
// choice by it and the set-up wizard's check row shows it.
TCableCheck CheckLineCable(TEFider* fider);

// A current as the messages show it: to the hundredth, «80 А», «183,33 А».
QString CurrentText(double amperes);

// CheckLineCable(fider).Met(): the set-up wizard's check «Iдлит.каб >= Iрас, Iзащ».
bool LineCableMeetsNeed(TEFider* fider);

}  // namespace LineNeeds
