#pragma once
#include "loads/DocumentGridForm.h"

// The window "Расчет электрических нагрузок (СП-31-110)": the result tree of
// the SP 31-110-2003 load calculation as a table (Equipment fills it) and its
// document, kind 3.
class TReportSpForm : public TDocumentGridForm {
    Q_OBJECT
public:
    explicit TReportSpForm(QWidget* owner = nullptr);

    void BitBtn1Click() override;
};

extern TReportSpForm* ReportSpForm;
