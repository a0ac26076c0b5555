#pragma once
#include "widgets/Forms.h"

class QProgressBar;

// The progress window of long base operations: the operation shows it, sets
// the bar's maximum to its number of steps, moves the bar after each step
// and closes the window at the end.
class TProgressForm : public TForm {
    Q_OBJECT
public:
    explicit TProgressForm(QWidget* owner = nullptr);

    QProgressBar* ProgressBar1 = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
};

extern TProgressForm* ProgressForm;
