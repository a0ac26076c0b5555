#include "boards/MasterShield.h"

TAMasterShield* AMasterShield = nullptr;

TAMasterShield::TAMasterShield(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("AMasterShield"));
}

// Empty until the wizard is built.
void TAMasterShield::Start() {}
