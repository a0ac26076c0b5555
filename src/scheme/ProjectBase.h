#pragma once
#include "platform/Forms.h"

class QVBoxLayout;

// The project tree panel. Created hidden like every window, it is docked at
// the left edge of the main window when that window is first shown and
// then lives there as a panel; the "Вид" menu shows and hides it.
class TProjectBS : public TForm {
    Q_OBJECT
public:
    explicit TProjectBS(QWidget* owner = nullptr);

    // The panel's contents (the project tree) are laid out here.
    QVBoxLayout* Content = nullptr;
};

extern TProjectBS* ProjectBS;
