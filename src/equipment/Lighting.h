#pragma once
#include "equipment/ChooserFrame.h"

struct TcxEditSender;

// "База данных (светильники)": the luminaire catalogue (MdbLighting); "OK"
// gives the lighting group the equipment wizard prepared its luminaire type.
class TLightingForm : public TChooserFrame {
    Q_OBJECT
public:
    explicit TLightingForm(QWidget* owner = nullptr);

    void Button1Click() override;
    // The rated voltage follows the phase count in this window's grid and record.
    void PhaseCountChange(const TcxEditSender& sender, int index);
};

extern TLightingForm* LightingForm;
