#include "boards/MasterShield.h"

#include <QLocale>

#include <cmath>

TAMasterShield* AMasterShield = nullptr;

TAMasterShield::TAMasterShield(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("AMasterShield"));
}

// Empty until the wizard is built.
void TAMasterShield::Start() {}

int TAMasterShield::IsBadNumber(const QString& text)
{
    bool ok = false;
    const double value = QLocale().toDouble(text.trimmed(), &ok);
    return (ok && std::isfinite(value) && value > 0) ? 0 : 1;
}
