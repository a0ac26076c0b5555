#pragma once
// The report library libRegValue.so: builds a document of one table and a
// title block and writes it as an Office Open XML (.docx) file.
//
// A document is addressed by the integer handle _CreateJournal returns
// (0: none). Texts are NUL-terminated UTF-8; a null text is ignored. Rows and
// columns count from 1. Every call with a handle that names no document, or
// with a row or column below 1, does nothing.
//
// Kinds: 1 cable journal, 2 RTM 36.18.32.4-92 load table, 3 SP 31-110-2003
// load table, 4 bill of materials, 5 switchboard scheme, 6 form F202-90.

#define REGVALUE_EXPORT __attribute__((visibility("default")))

extern "C" {

// A new document of that kind with a table for rowCount rows; 0 for an
// unknown kind.
REGVALUE_EXPORT int _CreateJournal(int kind, int rowCount);
// Writes text into cell (row, col) of the table; a row beyond the table
// extends it, a column beyond the kind's columns is ignored.
REGVALUE_EXPORT void _Report(int doc, const char* text, int row, int col);
// Makes table row `row` one cell across the table.
REGVALUE_EXPORT void _MergeColumns(int doc, int row, int kind);
// Writes the kind's heading rows (the rows above its first data row); they
// repeat at the top of every page.
REGVALUE_EXPORT void _AddHeaders(int doc);
// Starts the title block with the document designation; returns the
// title-block row of the first signature entry (0 for a bad handle).
REGVALUE_EXPORT int _Footers(int doc, const char* designation, int form);
// Writes one title-block entry into (row, col) of the title block.
REGVALUE_EXPORT void _AReport(int doc, const char* text, int row, int col);
// Scheme: column 1 of the `rows` feeder rows becomes one cell.
REGVALUE_EXPORT void _MergeColumnsShield(int doc, int rows);
// Scheme: the switchboard's name under the document's title.
REGVALUE_EXPORT void _AddNameShield(int doc, const char* name);
// Writes the document to path (a file beside it, renamed over it when every
// byte is written): 1 when saved, 0 otherwise (_LastError says why).
REGVALUE_EXPORT int _SaveDocument(int doc, const char* path);
// Releases the document; the handle names nothing afterwards.
REGVALUE_EXPORT void _VisibleWord(int doc);
// Why the last _SaveDocument failed, in Russian (UTF-8); "" after a success.
REGVALUE_EXPORT const char* _LastError(void);

}
