#pragma once
#include "equipment/ChooserFrame.h"

struct TcxEditSender;

// "База данных (Розетки)": the socket-type catalogue (TWallPlug); "OK" gives
// the socket group the equipment wizard prepared its socket type, refusing
// a type whose phases a single-pole feeder cannot protect.
class TRozetkaForm : public TChooserFrame {
    Q_OBJECT
public:
    explicit TRozetkaForm(QWidget* owner = nullptr);

    void Button1Click() override;
    // The rated voltage follows the phase count in this window's grid and record.
    void PhaseCountChange(const TcxEditSender& sender, int index);
    // Whether a socket type of that phase count may hang on a feeder of that
    // pole count: a single pole takes one phase only.
    static bool PhasesFitPoles(int phaseCount, int poleCount) { return poleCount != 1 || phaseCount == 1; }
};

extern TRozetkaForm* RozetkaForm;
