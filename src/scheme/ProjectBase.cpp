#include "scheme/ProjectBase.h"

TProjectBS* ProjectBS = nullptr;

TProjectBS::TProjectBS(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("ProjectBS"));
}
