#include "shell/progress.h"

TProgressForm* ProgressForm = nullptr;

TProgressForm::TProgressForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("ProgressForm"));
}
