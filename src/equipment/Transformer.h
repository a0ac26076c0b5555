#pragma once
#include "platform/Forms.h"

class TTransformerForm : public TForm {
    Q_OBJECT
public:
    explicit TTransformerForm(QWidget* owner = nullptr);
};

extern TTransformerForm* TransformerForm;
