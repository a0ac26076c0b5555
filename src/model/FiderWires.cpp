/*
 * Translates between a feeder's conductor slots, the table names and the concrete conductor
 * classes. A name goes through KindOfTable, an object through its GetWireClass into the same
 * function, and the resulting kind decides which static_cast or slot is used. Take moves ownership
 * out of a slot and PutBack finds the slot again from the object alone, so the caller need not
 * remember the table name. A new kind has to be added to KindOfTable, to both slot helpers and to
 * each switch.
 */
#include "model/FiderWires.h"

#include "model/AEquipment_Network.h"

#include <utility>

namespace {

// A template because the input and the outgoing feeder are separate classes with slots of the same
// names. The move leaves the slot empty, so until the object is put back the feeder holds no
// conductor of that kind.
template <class F>
std::unique_ptr<TECustomWire> takeOf(F* fider, const QString& tableName)
{
    if (fider == nullptr)
        return nullptr;
    if (tableName == QLatin1String("ElWire"))
        return std::move(fider->ElWire);
    if (tableName == QLatin1String("PWire"))
        return std::move(fider->PWire);
    if (tableName == QLatin1String("EBusWire"))
        return std::move(fider->EBusWire);
    if (tableName == QLatin1String("EBus"))
        return std::move(fider->EBus);
    return nullptr;
}

// The feeder must not be null for an object that has a kind; unlike takeOf, this does not test it.
template <class F>
void putBackOf(F* fider, std::unique_ptr<TECustomWire> object)
{
    using FiderWires::TConductor;
    // From here on no smart pointer owns the object, so each case below must either hand it to a
    // slot or delete it. A reset also destroys whatever the slot held in the meantime.
    TECustomWire* raw = object.release();
    switch (FiderWires::KindOf(raw)) {
    case TConductor::Cable: fider->ElWire.reset(static_cast<TELWire*>(raw)); break;
    case TConductor::Wire: fider->PWire.reset(static_cast<TEPWire*>(raw)); break;
    case TConductor::BusDuct: fider->EBusWire.reset(static_cast<TEEBusWire*>(raw)); break;
    case TConductor::Busbar: fider->EBus.reset(static_cast<TEBus*>(raw)); break;
    // Reached by a null object, where the delete does nothing, and by an object whose table is
    // none of the four, which no slot could own.
    case TConductor::None: delete raw; break;
    }
}

}  // namespace

namespace FiderWires {

// The match is exact and case-sensitive: "EBus" gives Busbar, "ebus" gives None.
TConductor KindOfTable(const QString& tableName)
{
    if (tableName == QLatin1String("ElWire"))
        return TConductor::Cable;
    if (tableName == QLatin1String("PWire"))
        return TConductor::Wire;
    if (tableName == QLatin1String("EBusWire"))
        return TConductor::BusDuct;
    if (tableName == QLatin1String("EBus"))
        return TConductor::Busbar;
    return TConductor::None;
}

TConductor KindOf(TECustomWire* object)
{
    // Null counts as None, so the pointer of an empty slot can be passed to the functions below
    // without a test.
    return object != nullptr ? KindOfTable(object->GetWireClass()) : TConductor::None;
}

// Each class answers its own table (GetWireClass), so the kind tells the class.
TELWire* AsCable(TECustomWire* object)
{
    return KindOf(object) == TConductor::Cable ? static_cast<TELWire*>(object) : nullptr;
}
TEPWire* AsWire(TECustomWire* object)
{
    return KindOf(object) == TConductor::Wire ? static_cast<TEPWire*>(object) : nullptr;
}
TEEBusWire* AsBusDuct(TECustomWire* object)
{
    return KindOf(object) == TConductor::BusDuct ? static_cast<TEEBusWire*>(object) : nullptr;
}
TEBus* AsBusbar(TECustomWire* object)
{
    return KindOf(object) == TConductor::Busbar ? static_cast<TEBus*>(object) : nullptr;
}

bool IsLineTable(const QString& tableName) { return KindOfTable(tableName) != TConductor::None; }

bool IsBusTable(const QString& tableName)
{
    const TConductor kind = KindOfTable(tableName);
    return kind == TConductor::BusDuct || kind == TConductor::Busbar;
}

std::unique_ptr<TECustomWire> Take(TEInFider* fider, const QString& tableName) { return takeOf(fider, tableName); }
std::unique_ptr<TECustomWire> Take(TEOutFider* fider, const QString& tableName) { return takeOf(fider, tableName); }
void PutBack(TEInFider* fider, std::unique_ptr<TECustomWire> object) { putBackOf(fider, std::move(object)); }
void PutBack(TEOutFider* fider, std::unique_ptr<TECustomWire> object) { putBackOf(fider, std::move(object)); }

QString Name(TECustomWire* object)
{
    // The cast is valid only because the kind was tested first; null and unknown objects leave the
    // switch and get the empty string.
    switch (KindOf(object)) {
    case TConductor::Cable: return static_cast<TELWire*>(object)->Name;
    case TConductor::Wire: return static_cast<TEPWire*>(object)->Name;
    case TConductor::BusDuct: return static_cast<TEEBusWire*>(object)->Name;
    case TConductor::Busbar: return static_cast<TEBus*>(object)->Name;
    case TConductor::None: break;
    }
    return QString();
}

int Record(TECustomWire* object)
{
    switch (KindOf(object)) {
    case TConductor::Cable: return static_cast<TELWire*>(object)->idWireTable;
    case TConductor::Wire: return static_cast<TEPWire*>(object)->idWireTable;
    case TConductor::BusDuct: return static_cast<TEEBusWire*>(object)->idWireTable;
    case TConductor::Busbar: return static_cast<TEBus*>(object)->idWireTable;
    case TConductor::None: break;
    }
    return 0;
}

}  // namespace FiderWires
