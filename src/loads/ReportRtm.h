#pragma once
#include "platform/Forms.h"

class TReportRtmForm : public TForm {
    Q_OBJECT
public:
    explicit TReportRtmForm(QWidget* owner = nullptr);
};

extern TReportRtmForm* ReportRtmForm;
