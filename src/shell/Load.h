#pragma once
#include "widgets/Forms.h"

class QLabel;

// The splash window, shown while the program creates its windows. It is
// not one of the global objects: start-up creates it before them.
class TLogoForm : public TForm {
    Q_OBJECT
public:
    explicit TLogoForm(QWidget* owner = nullptr);

    QLabel* Image1 = nullptr;  // the picture, stretched over the whole window
    QLabel* Label1 = nullptr;  // "Kelvora"

protected:
    void showEvent(QShowEvent* e) override;
};

extern TLogoForm* LogoForm;
