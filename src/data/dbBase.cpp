#include "data/dbBase.h"

TFormBase* FormBase = nullptr;

TFormBase::TFormBase(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("FormBase"));
}
