#pragma once
#include "platform/Forms.h"

class TKcBaseForm : public TForm {
    Q_OBJECT
public:
    explicit TKcBaseForm(QWidget* owner = nullptr);
};

extern TKcBaseForm* KcBaseForm;
