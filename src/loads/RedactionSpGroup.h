#pragma once
#include "platform/Forms.h"

class TRedactionSpGroupForm : public TForm {
    Q_OBJECT
public:
    explicit TRedactionSpGroupForm(QWidget* owner = nullptr);

    // The coefficient editor's grid and the completeness checks of the
    // group coefficients; the load-calculation subsystem fills them.
    void FillGrid();
    bool CheckSpLightingCoefficients();
    bool CheckSpTechnoCoefficients();
    bool CheckRtmLightingCoefficients();
    bool CheckRtmTechnoCoefficients();
};

extern TRedactionSpGroupForm* RedactionSpGroupForm;
