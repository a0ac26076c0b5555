/*
 * Gives the window its object name; the global pointer starts null.
 */
#include "loads/ReportSpecification.h"

TReportSpecificationForm* ReportSpecificationForm = nullptr;

TReportSpecificationForm::TReportSpecificationForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("ReportSpecificationForm"));
}
