#include "scheme/drawingSh.h"

TDrawingShield* DrawingShield = nullptr;

TDrawingShield::TDrawingShield(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("DrawingShield"));
}
