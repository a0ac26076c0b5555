#pragma once
#include <QSet>
#include <QString>
#include <QStringList>

class TEquipment;

// The steps the document exports of the load tables and of form F202-90
// share, over the report library (reports/ReportLibrary.h).

// Writes a flat list into the document's table from firstRow on, `columns`
// items a row, when the library has both cell procedures. The item at a
// position of captionAt stands alone on a row merged into one cell (kind as
// the library's merge takes it); the captionSpan − 1 items after it belong
// to that row and are not written. Positions decide, never texts.
void WriteListToDocument(int doc, int kind, const QStringList& items, int columns, int firstRow,
                         const QSet<int>& captionAt, int captionSpan);

// The export of a load-calculation table (kind 3 SP from row 3, kind 2 RTM
// from row 6) from the cell list one of Equipment's builders makes of the
// current result tree: cells, headings, title block, then saved and shown
// under the document name. A cell that is no number stops it, with its
// message, before a document is made.
void ExportLoadTable(int kind, int firstRow, int columns, void (TEquipment::*build)(QStringList&, QSet<int>*),
                     const QString& documentName);
