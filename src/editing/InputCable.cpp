// An input line's cable, given by the set-up wizard or the cable walk: the
// feeder takes the copied catalogue row and the set-up wizard rebuilds its
// cable object, so the wizard's view of the line follows.
#include "editing/InputCable.h"

#include "model/AEquipment_Network.h"
#include "setup/dbConsumer.h"

void CableCatalogue::GiveInputCable(TEInFider* input, int idWireTable, const QString& kindWord)
{
    if (input == nullptr)
        return;
    input->idWireTable = idWireTable;
    input->TableName = kindWord;
    input->ElWire.reset();
    input->PWire.reset();
    input->EBusWire.reset();
    input->EBus.reset();
    TAdjustmentParameter::RebuildFiderCable(input);
}
