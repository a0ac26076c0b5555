#pragma once
#include "platform/Forms.h"

class TProjectBS : public TForm {
    Q_OBJECT
public:
    explicit TProjectBS(QWidget* owner = nullptr);
};

extern TProjectBS* ProjectBS;
