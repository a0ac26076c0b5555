// The cable object of a feeder, made again from the cable its object names.
#include "setup/dbConsumer.h"

#include "model/AEquipment_Lookups.h"
#include "model/ModelRows.h"
#include "model/NetworkModel.h"

namespace {
template <class Fider>
TECustomWire* rebuild(Fider* fider)
{
    if (fider->idWireTable == 0)
        return nullptr;
    const int countPhase = ModelRows::intOfRow(fider->RowId, "CountPhase", 0);
    LoadFiderCable(fider, countPhase);
    return GetFiderWire(fider);
}
}  // namespace

TECustomWire* TAdjustmentParameter::RebuildFiderCable(TEFider* fider)
{
    if (IsExactClass(fider, QStringLiteral("TEOutFider")))
        return rebuild(static_cast<TEOutFider*>(fider));
    if (IsExactClass(fider, QStringLiteral("TEInFider")))
        return rebuild(static_cast<TEInFider*>(fider));
    return nullptr;
}
