#include "calc/EquipmentForm.h"

// Empty until the load-calculation subsystem fills them.
void TEquipment::CalcLoadsSp() {}
void TEquipment::CalcLoadsRtm() {}
