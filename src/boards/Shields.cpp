#include "boards/Shields.h"

TShieldsForm* ShieldsForm = nullptr;

TShieldsForm::TShieldsForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("ShieldsForm"));
}

// Empty until the scheme-drawing subsystem fills it.
void TShieldsForm::RedrawScheme(int, int, const QString&) {}
