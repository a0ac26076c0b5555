#pragma once
#include "platform/Forms.h"

class TReportJournalForm : public TForm {
    Q_OBJECT
public:
    explicit TReportJournalForm(QWidget* owner = nullptr);
};

extern TReportJournalForm* ReportJournalForm;
