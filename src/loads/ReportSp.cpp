#include "loads/ReportSp.h"

TReportSpForm* ReportSpForm = nullptr;

TReportSpForm::TReportSpForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("ReportSpForm"));
}
