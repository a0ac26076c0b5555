#pragma once
#include <QString>
#include <QStringList>

// The program's side of the report library libRegValue.so. It is loaded by
// absolute path from the program's folder only, each procedure is looked up
// by name before its first use, and the library stays loaded. Documents are
// addressed by the opaque handle _CreateJournal returns (0: none).
class ReportLibrary {
public:
    static ReportLibrary& Instance();

    // Loads <program folder>/libRegValue.so once. False, with the reason,
    // when the library cannot be loaded or has no _CreateJournal.
    bool Load(QString* reason = nullptr);
    // Whether a procedure of the loaded library exists.
    bool Has(const char* procedure);

    // Kinds: 1 cable journal, 2 RTM table, 3 SP table, 4 bill of materials,
    // 5 switchboard scheme, 6 form F202-90. Returns 0 when nothing was made.
    int CreateJournal(int kind, int rowCount);
    // Both cell procedures present: a table export writes cells only then.
    bool CanWriteCells();
    void Report(int doc, const QString& text, int row, int col);
    void MergeColumns(int doc, int row, int kind);
    void AddHeaders(int doc);
    // Title-block row of the first signature entry; 0 without _Footers.
    int Footers(int doc, const QString& designation, int form);
    void AReport(int doc, const QString& text, int row, int col);
    void MergeColumnsShield(int doc, int rows);
    void AddNameShield(int doc, const QString& name);
    bool SaveDocument(int doc, const QString& path, QString* reason = nullptr);
    // Releases the document (the last call for a handle).
    void VisibleWord(int doc);

    // Every call made through this object, as "_Name(arg, arg, ...)", texts
    // quoted; tests read and clear it.
    QStringList CallLog;

    // Forgets the loaded library (tests that point the program folder elsewhere).
    void Unload();

private:
    ReportLibrary() = default;
    void* handle_ = nullptr;
};

// The common ending of every export, in the library's call order:
// the title block of the project's stamp texts (form 1 journal; 4 load
// tables, bill of materials, F202-90; 5 scheme).
void WriteTitleBlock(int doc, int form);
// Asks where to save (by default <project folder>/<documentName>.docx, the
// characters a file name cannot hold replaced), saves, releases the document
// (_VisibleWord) and asks the desktop to open the file. A cancelled dialog
// releases the document without saving. False when nothing was saved.
bool SaveAndShowDocument(int doc, const QString& documentName);

// The switchboard schematic table of one switchboard (document kind 5), by
// its id; what the project tree's export hands over. False when no document
// was made.
bool ExportShieldSchemeDocument(int idShield);
