#pragma once
// What the cable of a line must meet: its design current, the permissible
// current the device that protects it asks (ПУЭ 3.1.11), shared by its
// parallel cables, and the conductors it is laid with (ПУЭ 1.7.132, 7.1.13,
// 7.1.36). Read from the feeder's rows, its ElFider record and the project
// base's device records at each call.
#include <QList>

class TEFider;
class TEInFider;
class TEOutFider;

namespace LineNeeds {

// The conductors a line is laid with: its phases, an N conductor (a
// three-phase motor has none) and a PE conductor, or, where the line may
// carry one, N and PE as a single PEN of at least the minimum section.
struct TConductors {
    int Phases = 3;
    bool Neutral = true;
    bool PenAllowed = false;
    // L…, N and PE apart.
    int Separate() const { return Phases + (Neutral ? 1 : 0) + 1; }
    // L… and a PEN.
    int WithPen() const { return Phases + 1; }
};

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

    // The permissible current each cable needs: the larger of Ip / n and the
    // device's requirement / n.
    double PerCable() const;
    // Whether cables of that permissible current, CableCount of them, meet
    // both the design current and the device.
    bool Carries(double permissible) const;
};

// The line of an outgoing feeder and of an input (a transformer line when a
// transformer feeds it; any other input takes its feeding line's cable and
// needs what that line needs, read from its own rows). BDEClient keeps its row.
TLineNeed OfLine(TEOutFider* fider);
TLineNeed OfLine(TEInFider* fider);
// Either of the two by class; a design-current-only need for any other.
TLineNeed OfFider(TEFider* fider);

// Whether the cable of the line the row names was chosen by hand (in the
// set-up wizard): the automatic choice keeps it unless the device asks more
// than it carries. Rows of files written before the flag existed read false.
// BDEClient keeps its row.
bool ChosenByHand(int rowId);
void SetChosenByHand(int rowId, bool byHand);

// Whether the feeder's line, as its rows name it (its permissible current
// from the cable record, its count of cables), meets what the line needs:
// the set-up wizard's check «Iдлит.каб >= Iрас, Iзащ».
bool LineCableMeetsNeed(TEFider* fider);

// ПУЭ 1.7.132: a PEN conductor of at least 10 mm² copper or 16 mm²
// aluminium. A material not known counts as aluminium.
bool PenSectionAllowed(double section, bool copper);

// The conductors of a line by the earthing rules of the network (TN-C-S,
// the PEN split into N and PE at the main switchboard, the board the
// transformer feeds; ПУЭ 7.1.13 asks it of residential and public
// buildings): the transformer line to the main switchboard may keep its PEN
// when it is three-phase (ПУЭ 1.7.132); every line after it carries N and PE
// apart (ПУЭ 7.1.36), a three-phase motor's line L1–L3 and PE.
TConductors Conductors(int phases, bool transformerLine, bool motor);

}  // namespace LineNeeds
