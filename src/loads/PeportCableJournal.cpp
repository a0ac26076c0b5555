#include "loads/PeportCableJournal.h"

TReportJournalForm* ReportJournalForm = nullptr;

TReportJournalForm::TReportJournalForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("ReportJournalForm"));
}
