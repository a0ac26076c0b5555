// The cable object of a feeder, made again from the cable its object names.
#include "setup/dbConsumer.h"

#include "model/FiderWires.h"


TECustomWire* TAdjustmentParameter::RebuildFiderCable(TEFider* fider)
{
    return FiderWires::Rebuild(fider);
}
