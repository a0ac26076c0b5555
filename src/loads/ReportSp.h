#pragma once
#include "platform/Forms.h"

class TReportSpForm : public TForm {
    Q_OBJECT
public:
    explicit TReportSpForm(QWidget* owner = nullptr);
};

extern TReportSpForm* ReportSpForm;
