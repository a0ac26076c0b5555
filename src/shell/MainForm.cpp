#include "shell/MainForm.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("Form1"));
}
