#include "editing/EquipmentForm.h"
#include "model/GroupCatalog.h"

// Every group load calculation ends with the project's own method; RTM wins
// when both switches are on.
void RunProjectLoadCalculation()
{
    if (Equipment == nullptr)
        return;
    if (Equipment->isRtmMethod)
        Equipment->CalcLoadsRtm();
    else if (Equipment->isSpMethod)
        Equipment->CalcLoadsSp();
}
