#include "shell/About.h"

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("AboutBox"));
}
