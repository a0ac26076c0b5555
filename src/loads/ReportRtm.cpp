#include "loads/ReportRtm.h"

TReportRtmForm* ReportRtmForm = nullptr;

TReportRtmForm::TReportRtmForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("ReportRtmForm"));
}
