#include "shell/NewProject.h"

TFormSaveProject* FormSaveProject = nullptr;

TFormSaveProject::TFormSaveProject(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("FormSaveProject"));
}
