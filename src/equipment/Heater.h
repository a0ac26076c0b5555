#pragma once
#include "equipment/ChooserFrame.h"

struct TcxEditSender;

// "База данных (нагреватели)": the heater catalogue (ElHeater) of the
// technological-equipment editor.
class THeaterForm : public TChooserFrame {
    Q_OBJECT
public:
    explicit THeaterForm(QWidget* owner = nullptr);

    void Button1Click() override;
    void PhaseCountChange(const TcxEditSender& sender, int index);
};

extern THeaterForm* HeaterForm;
