// The input rows of the switchboard installation wizard: each input is
// connected to a transformer (the main switchboard) or to a free outgoing
// feeder of the parent switchboard.
#include "boards/MasterShield.h"

void TAMasterShield::Input1ButtonClick(const TcxEditSender&, int) {}
void TAMasterShield::Input2ButtonClick(const TcxEditSender&, int) {}
