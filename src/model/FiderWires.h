#pragma once
// The cable objects a feeder (an input or an outgoing feeder) holds, one
// slot per conductor kind (ElWire, PWire, EBusWire, EBus): the one place that
// knows the four kinds, which the cable walk, the set-up wizard and the
// conductor chooser ask.
#include <QString>

#include <memory>

class TEBus;
class TECustomWire;
class TEEBusWire;
class TEInFider;
class TEOutFider;
class TELWire;
class TEPWire;

namespace FiderWires {

// The two kinds a chosen cable is (a cable, a wire): the table its records
// stand in and the feeder's slot of its kind, for an input or an outgoing
// feeder alike.
template <class W>
struct LineKind;
template <>
struct LineKind<TELWire> {
    static QString Word() { return QStringLiteral("ElWire"); }
    template <class F>
    static auto& Slot(F* fider)
    {
        return fider->ElWire;
    }
};
template <>
struct LineKind<TEPWire> {
    static QString Word() { return QStringLiteral("PWire"); }
    template <class F>
    static auto& Slot(F* fider)
    {
        return fider->PWire;
    }
};

// The four kinds of conductor a line is laid with, each with its catalogue
// table: a cable (ElWire), a wire (PWire), a bus duct (EBusWire), a busbar
// (EBus). Every question of an object's kind is asked here, of the object's
// own GetWireClass.
enum class TConductor { None, Cable, Wire, BusDuct, Busbar };
TConductor KindOf(TECustomWire* object);
TConductor KindOfTable(const QString& tableName);
// The object as its own kind; none for an object of another kind.
TELWire* AsCable(TECustomWire* object);
TEPWire* AsWire(TECustomWire* object);
TEEBusWire* AsBusDuct(TECustomWire* object);
TEBus* AsBusbar(TECustomWire* object);

// Whether the name is one of the four tables a line's cable comes from; a
// table name read from a row or a choice is used only when it is.
bool IsLineTable(const QString& tableName);
// Whether the table is a bus duct's or a busbar's: such a line is one line
// whatever its count of parallel cables.
bool IsBusTable(const QString& tableName);

// The object of the kind the table name names taken out of the feeder; none
// for another name or an empty slot.
std::unique_ptr<TECustomWire> Take(TEInFider* fider, const QString& tableName);
std::unique_ptr<TECustomWire> Take(TEOutFider* fider, const QString& tableName);
// An object taken out by Take put back into the slot of its kind.
void PutBack(TEInFider* fider, std::unique_ptr<TECustomWire> object);
void PutBack(TEOutFider* fider, std::unique_ptr<TECustomWire> object);

// The catalogue name the object carries; empty for none.
QString Name(TECustomWire* object);
// The project-base record the object was made from; 0 for none.
int Record(TECustomWire* object);

}  // namespace FiderWires
