#pragma once
#include <QByteArray>
#include <QHash>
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

    // The calls made through this object for the latest document (from its
    // _CreateJournal on), as "_Name(arg, arg, ...)", texts quoted; tests read it.
    QStringList CallLog;

    // Forgets the loaded library (tests that point the program folder elsewhere).
    void Unload();

private:
    ReportLibrary() = default;
    // The procedure's address, looked up by name on first use; nullptr when missing.
    void* Procedure(const char* procedure);
    void* handle_ = nullptr;
    QString path_;
    QHash<QByteArray, void*> procedures_;
};

// Loads the library and creates a document of the kind; when the library
// cannot be loaded, tells the user why and returns 0 (no document).
int StartDocument(int kind, int rowCount);
// The default file name of a document: its name with the characters a file
// name cannot hold replaced, and ".docx".
QString DocumentFileName(const QString& documentName);

// Writes a flat list of cells with _Report, `columns` to a row, from column 1
// of firstRow on (nothing without _Report).
void WriteFlatRows(int doc, const QStringList& cells, int firstRow, int columns);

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
