/*
 * A bare TForm window class and the global pointer to it.
 */
#pragma once
#include "platform/Forms.h"

class TReportSpecificationForm : public TForm {
    Q_OBJECT
public:
    explicit TReportSpecificationForm(QWidget* owner = nullptr);
};

extern TReportSpecificationForm* ReportSpecificationForm;
