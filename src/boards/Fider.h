#pragma once
#include "platform/Forms.h"

class TPFider : public TForm {
    Q_OBJECT
public:
    explicit TPFider(QWidget* owner = nullptr);
};

extern TPFider* PFider;
