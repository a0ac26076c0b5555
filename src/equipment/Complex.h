#pragma once
#include "equipment/ChooserFrame.h"

struct TcxEditSender;

// "База данных (комплексные  электроприемники)": the complex-load catalogue
// (MdbComplex) of the technological-equipment editor.
class TComplexForm : public TChooserFrame {
    Q_OBJECT
public:
    explicit TComplexForm(QWidget* owner = nullptr);

    void Button1Click() override;
    void PhaseCountChange(const TcxEditSender& sender, int index);
};

extern TComplexForm* ComplexForm;
