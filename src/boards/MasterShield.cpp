#include "boards/MasterShield.h"

TAMasterShield* AMasterShield = nullptr;

TAMasterShield::TAMasterShield(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("AMasterShield"));
}
