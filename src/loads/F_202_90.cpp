#include "loads/F_202_90.h"

#include "editing/EquipmentForm.h"
#include "loads/F20290Rows.h"
#include "loads/LoadDocuments.h"
#include "reports/ReportLibrary.h"

TF20290Form* F20290Form = nullptr;

// cos, tg, Q and S are Latin letters in the headings; every Р, р and А is
// Cyrillic.
TF20290Form::TF20290Form(QWidget* owner)
    : TDocumentGridForm(owner, "F20290Form", QStringLiteral("Формуляр (Ф202-90)"),
                        {QStringLiteral("№ пп"), QStringLiteral("Наименование"), QStringLiteral("cos/tg"),
                         QStringLiteral("Рр кВт"), QStringLiteral("Qр квар"), QStringLiteral("Sр кВ*А"),
                         QStringLiteral("Количество и мощность трансформаторов, шт.*кВ*А")},
                        {64, 249, 156, 158, 145, 155, 335})
{
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    resize(742, 350);
}

// The form writes its headings and title block before its cells; each
// block's name row is one merged cell.
void TF20290Form::BitBtn1Click()
{
    CloseModal(mrCancel);
    const QStringList& cells = Equipment->F20290Cells;
    const int doc = StartDocument(6, int(cells.size()) / F20290Rows::Columns);
    if (doc == 0)
        return;
    ReportLibrary::Instance().AddHeaders(doc);
    WriteTitleBlock(doc, 4);
    WriteListToDocument(doc, 6, cells, F20290Rows::Columns, 4, Equipment->F20290NameAt, F20290Rows::Columns);
    SaveAndShowDocument(doc, QStringLiteral("Формуляр Ф202-90"));
}
