#pragma once
#include "platform/Forms.h"

class TImportBaseForm : public TForm {
    Q_OBJECT
public:
    explicit TImportBaseForm(QWidget* owner = nullptr);
};

extern TImportBaseForm* ImportBaseForm;
