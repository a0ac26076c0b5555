#pragma once
#include "platform/Forms.h"

class TAboutBox : public TForm {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* owner = nullptr);
};

extern TAboutBox* AboutBox;
