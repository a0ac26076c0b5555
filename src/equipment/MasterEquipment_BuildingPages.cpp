// The building-load pages of a switchboard with a connected load: the
// residential page (flats of categories I and II, simultaneity, lifts and
// sanitary equipment) and the public-building page. The kind choice calls
// these builders and installs these handlers; their rows come with the
// building-page work.
#include "equipment/MasterEquipment.h"

#include "platform/VerticalGrid.h"

void TAMasterEquipment::AddCommonConsumerRows() {}

void TAMasterEquipment::AddFlatRows(TcxCustomRow*) {}

void TAMasterEquipment::AddEliteFlatRows(TcxCustomRow*) {}

void TAMasterEquipment::AddLiftRows(TcxCustomRow*) {}

void TAMasterEquipment::AddSanitaryRows(TcxCustomRow*) {}

void TAMasterEquipment::BuildingKindChange(const TcxEditSender&, int) {}

void TAMasterEquipment::UseKoTableChange(const TcxEditSender&, int) {}

void TAMasterEquipment::KoTableChange(const TcxEditSender&, int) {}

void TAMasterEquipment::BigMotorsChange(const TcxEditSender&, int) {}
