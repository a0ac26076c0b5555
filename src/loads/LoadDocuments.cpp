#include "loads/LoadDocuments.h"

#include "editing/EquipmentForm.h"
#include "loads/LoadResultRows.h"
#include "widgets/Dialogs.h"
#include "platform/Exceptions.h"
#include "reports/ReportLibrary.h"

void WriteListToDocument(int doc, int kind, const QStringList& items, int columns, int firstRow,
                         const QSet<int>& captionAt, int captionSpan)
{
    ReportLibrary& library = ReportLibrary::Instance();
    if (!library.CanWriteCells())
        return;
    int row = firstRow;
    int column = 1;
    for (int k = 0; k < items.size();) {
        if (captionAt.contains(k)) {
            if (column != 1) {
                ++row;
                column = 1;
            }
            library.MergeColumns(doc, row, kind);
            library.Report(doc, items[k], row, column);
            ++row;
            k += captionSpan;
            continue;
        }
        library.Report(doc, items[k], row, column);
        if (++column > columns) {
            column = 1;
            ++row;
        }
        ++k;
    }
}

void ExportLoadTable(int kind, int firstRow, int columns, void (TEquipment::*build)(QStringList&, QSet<int>*),
                     const QString& documentName)
{
    QStringList items;
    QSet<int> captionAt;
    try {
        (Equipment->*build)(items, &captionAt);
    } catch (const EConvertError& e) {
        Dialogs::MessageBox(e.Message(), QString(), Dialogs::mbOK, Dialogs::mtError);
        return;
    }
    const int doc = StartDocument(kind, LoadResultRows::DocumentRowCount(items, captionAt, columns));
    if (doc == 0)
        return;
    WriteListToDocument(doc, kind, items, columns, firstRow, captionAt, 1);
    ReportLibrary::Instance().AddHeaders(doc);
    WriteTitleBlock(doc, 4);
    SaveAndShowDocument(doc, documentName);
}
