#pragma once
// The network model: element classes, consumer groups and building loads,
// the model root with its build, lookups and upkeep.
#include "model/AEquipment_Groups.h"
#include "model/AEquipment_Network.h"
#include "model/NetworkModel.h"
