#pragma once
#include "widgets/Forms.h"

// The group characteristics of lighting after RTM 36.18.32.4-92. No command
// shows it; the project tree's command for consumers clears its
// confirmation flag before the equipment installation wizard opens.
class TRtmParameterForm : public TForm {
    Q_OBJECT
public:
    explicit TRtmParameterForm(QWidget* owner = nullptr);

    bool Confirmed = false;
};

extern TRtmParameterForm* RtmParameterForm;
