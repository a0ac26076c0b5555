#include "loads/ReportSp.h"

#include "editing/EquipmentForm.h"
#include "loads/LoadDocuments.h"
#include "loads/LoadResultRows.h"

TReportSpForm* ReportSpForm = nullptr;

// In the headings cos, Q, S and "Ip A" are Latin letters, every other one
// Cyrillic (Р, р, с and н included).
TReportSpForm::TReportSpForm(QWidget* owner)
    : TDocumentGridForm(owner, "ReportSpForm", QStringLiteral("Расчет электрических нагрузок (СП-31-110)"),
                        {QStringLiteral("№ пп"), QStringLiteral("Наименование характерных категорий "),
                         QStringLiteral("Кол.  шт"), QStringLiteral("Руст кВт"), QStringLiteral("Кс"),
                         QStringLiteral("cos"), QStringLiteral("Рр (активная) кВт"),
                         QStringLiteral("Qр (реактивная) квар"), QStringLiteral("Sр (полная) кВ*А"),
                         QStringLiteral("Ip A")},
                        {64, 237, 118, 133, 118, 127, 120, 122, 131, 89})
{
    resize(741, 352);
}

// The document is made from the current result tree, not from the grid.
void TReportSpForm::BitBtn1Click()
{
    ExportLoadTable(3, 3, LoadResultRows::SpColumns, &TEquipment::BuildSpReportRows,
                    QStringLiteral("Расчет нагрузок СП 31-110-2003"));
}
