#pragma once
#include "loads/DocumentGridForm.h"

// The window "Формуляр (Ф202-90)": Equipment's F20290Cells six to a row
// (Equipment fills it) and their document, kind 6. It stays on top of the
// other windows and is shown without blocking.
class TF20290Form : public TDocumentGridForm {
    Q_OBJECT
public:
    explicit TF20290Form(QWidget* owner = nullptr);

    void BitBtn1Click() override;
};

extern TF20290Form* F20290Form;
