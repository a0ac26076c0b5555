// The SP 31-110 table switches of the switchboard installation wizard's grid.
#include "boards/MasterShield.h"

void TAMasterShield::LightingTablesSwitchChange(const TcxEditSender&, int, int) {}
void TAMasterShield::LightingTableChange(const TcxEditSender&, int, int) {}
void TAMasterShield::SocketTablesSwitchChange(const TcxEditSender&, int, int) {}
