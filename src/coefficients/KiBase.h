#pragma once
#include "platform/Forms.h"

class TKiBaseForm : public TForm {
    Q_OBJECT
public:
    explicit TKiBaseForm(QWidget* owner = nullptr);
};

extern TKiBaseForm* KiBaseForm;
