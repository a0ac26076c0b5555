#include "shell/previewform.h"

TForm3* Form3 = nullptr;

TForm3::TForm3(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("Form3"));
}
