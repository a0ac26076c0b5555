#pragma once
#include "platform/Forms.h"

class TDrawingShield : public TForm {
    Q_OBJECT
public:
    explicit TDrawingShield(QWidget* owner = nullptr);
};

extern TDrawingShield* DrawingShield;
