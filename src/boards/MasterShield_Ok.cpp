// "OK" of the switchboard installation wizard.
#include "boards/MasterShield.h"

void TAMasterShield::Button1Click() {}
