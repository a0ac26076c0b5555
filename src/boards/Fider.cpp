#include "boards/Fider.h"

TPFider* PFider = nullptr;

TPFider::TPFider(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("PFider"));
}
