#include "shell/DirPart.h"

TDirPartForm* DirPartForm = nullptr;

TDirPartForm::TDirPartForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("DirPartForm"));
}
