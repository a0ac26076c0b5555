#pragma once
// Creating a project the way the user does: File > New with the
// new-project dialog answered through a dialog script. Needs the global
// objects (GlobalObjectsFixture or CreateGlobalObjects).
#include "data/OpenProject.h"
#include "widgets/Dialogs.h"
#include "shell/MainForm.h"
#include "shell/NewProject.h"

#include <QLineEdit>
#include <QPushButton>

// Types the name into the new-project dialog and presses "Применить".
inline int ConfirmProjectName(const QString& name)
{
    FormSaveProject->ProjectEdit->setText(name);
    FormSaveProject->Button1->click();
    return FormSaveProject->ModalResult;
}

// File > New with that name; true when the new project is open and the
// dialog asked nothing more.
inline bool CreateProjectThroughMenu(const QString& name)
{
    Dialogs::Script script;
    script.AnswerModal([name](QWidget*) { return ConfirmProjectName(name); });
    Form1->New1Click();
    return script.Pending() == 0 && script.Messages().isEmpty() && Form1->ProjectOpen()
           && OpenProject().Name == name;
}
