#include "loads/RedactionSpGroup.h"

TRedactionSpGroupForm* RedactionSpGroupForm = nullptr;

TRedactionSpGroupForm::TRedactionSpGroupForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("RedactionSpGroupForm"));
}

// Empty until the load-calculation subsystem fills them: no grid, and the
// coefficients count as complete so that no editor opens.
void TRedactionSpGroupForm::FillGrid() {}
bool TRedactionSpGroupForm::CheckSpLightingCoefficients() { return true; }
bool TRedactionSpGroupForm::CheckSpTechnoCoefficients() { return true; }
bool TRedactionSpGroupForm::CheckRtmLightingCoefficients() { return true; }
bool TRedactionSpGroupForm::CheckRtmTechnoCoefficients() { return true; }
