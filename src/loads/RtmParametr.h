#pragma once
#include "platform/Forms.h"

class TRtmParameterForm : public TForm {
    Q_OBJECT
public:
    explicit TRtmParameterForm(QWidget* owner = nullptr);
};

extern TRtmParameterForm* RtmParameterForm;
