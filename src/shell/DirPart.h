#pragma once
#include "platform/Forms.h"

class TDirPartForm : public TForm {
    Q_OBJECT
public:
    explicit TDirPartForm(QWidget* owner = nullptr);
};

extern TDirPartForm* DirPartForm;
