#pragma once
#include "platform/Forms.h"

class TFormSaveProject : public TForm {
    Q_OBJECT
public:
    explicit TFormSaveProject(QWidget* owner = nullptr);
};

extern TFormSaveProject* FormSaveProject;
