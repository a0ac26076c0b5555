#include "reports/ReportLibrary.h"

// Filled by the documents work: until then no library is found and no
// document is made.

ReportLibrary& ReportLibrary::Instance()
{
    static ReportLibrary library;
    return library;
}

bool ReportLibrary::Load(QString* reason)
{
    if (reason)
        *reason = QStringLiteral("библиотека не собрана");
    return false;
}

bool ReportLibrary::Has(const char*) { return false; }
int ReportLibrary::CreateJournal(int, int) { return 0; }
bool ReportLibrary::CanWriteCells() { return false; }
void ReportLibrary::Report(int, const QString&, int, int) {}
void ReportLibrary::MergeColumns(int, int, int) {}
void ReportLibrary::AddHeaders(int) {}
int ReportLibrary::Footers(int, const QString&, int) { return 0; }
void ReportLibrary::AReport(int, const QString&, int, int) {}
void ReportLibrary::MergeColumnsShield(int, int) {}
void ReportLibrary::AddNameShield(int, const QString&) {}
bool ReportLibrary::SaveDocument(int, const QString&, QString*) { return false; }
void ReportLibrary::VisibleWord(int) {}
void ReportLibrary::Unload() { handle_ = nullptr; }

void WriteTitleBlock(int, int) {}
bool SaveAndShowDocument(int, const QString&) { return false; }
bool ExportShieldSchemeDocument(int) { return false; }
