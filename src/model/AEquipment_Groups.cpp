/*
 * Supplies the row ids of the consumer groups and the neutral defaults of the building loads: a
 * base power method answers 0, and a derived load overrides it to count.
 */
#include "model/AEquipment_Groups.h"

int TERozetka::GetId() { return id; }
int TELamp::GetId() { return id; }

TETechno::TETechno() = default;
TETechno::~TETechno() = default;
int TETechno::GetId() { return id; }
// A technological group's loads are worked out by its equipment sub-object.
void TETechno::CalcLoads() {}
void TETechno::CalcEquipmentLoad() {}

TEShieldPower::TEShieldPower() = default;
TEShieldPower::~TEShieldPower() = default;
int TEShieldPower::GetId() { return id; }

TEPublicBuildings::TEPublicBuildings() = default;
TEPublicBuildings::~TEPublicBuildings() = default;
double TEPublicBuildings::GetActivePower() { return 0.0; }
double TEPublicBuildings::GetReactivePower() { return 0.0; }

// Closes the gap left by category 6: category 5 gives 4, 7 gives 5 and 17 gives 15, the last entry
// of Lines.
int TEPublicBuildings::LineIndex(int category)
{
    if (category >= 1 && category <= 5)
        return category - 1;
    if (category >= 7 && category <= 17)
        return category - 2;
    return -1;
}

double TEPowerEquipment::GetActivePower() { return 0.0; }
double TEPowerEquipment::GetFullPower() { return 0.0; }
double TEPowerEquipment::GetReactivePower() { return 0.0; }
