#include "shell/AdjustmentProject.h"

TAdjustmentProjectForm* AdjustmentProjectForm = nullptr;

TAdjustmentProjectForm::TAdjustmentProjectForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("AdjustmentProjectForm"));
}
