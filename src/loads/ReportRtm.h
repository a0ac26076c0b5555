#pragma once
#include "loads/DocumentGridForm.h"

// The window "Расчет электрических нагрузок (Форма 636-92)": the result tree
// of the RTM 36.18.32.4-92 load calculation as a table (Equipment fills it)
// and its document, kind 2.
class TReportRtmForm : public TDocumentGridForm {
    Q_OBJECT
public:
    explicit TReportRtmForm(QWidget* owner = nullptr);

    void BitBtn1Click() override;
};

extern TReportRtmForm* ReportRtmForm;
