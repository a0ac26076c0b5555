/*
 * Hands the wizard's lookups of lighting and power table files on to TSpTables.
 */
#include "equipment/MasterEquipment.h"

#include "data/SpTables.h"

QString TAMasterEquipment::GetLightingTableFile(int index) { return TSpTables::LightingTableFile(index); }

QString TAMasterEquipment::GetPowerTableFile(int index) { return TSpTables::PowerTableFile(index); }
