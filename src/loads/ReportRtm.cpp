#include "loads/ReportRtm.h"

#include "editing/EquipmentForm.h"
#include "loads/LoadDocuments.h"
#include "loads/LoadResultRows.h"

TReportRtmForm* ReportRtmForm = nullptr;

namespace {

QList<int> ColumnWidths()
{
    QList<int> widths = {64, 237, 55, 93, 107};
    while (widths.size() < 16)
        widths.append(64);
    return widths;
}

}  // namespace

// In the headings these letters are Latin: cos, tg, "Ip A", n, P and i of
// n*Pнi^, n and i of Рн=n*Рнi, i of Рнi, n of nэ, Q and S; every other one
// is Cyrillic.
TReportRtmForm::TReportRtmForm(QWidget* owner)
    : TDocumentGridForm(owner, "ReportRtmForm", QStringLiteral("Расчет электрических нагрузок (Форма 636-92)"),
                        {QStringLiteral("№ пп"), QStringLiteral("Наименование характерных категорий ЭП"),
                         QStringLiteral("Кол. ЭП шт"), QStringLiteral(" Рнi одного,кВт"),
                         QStringLiteral("Общая Рн=n*Рнi кВт"), QStringLiteral("Ки"), QStringLiteral("cos/tg"),
                         QStringLiteral("Рс(активная)кВт"), QStringLiteral("Qс(реактивная)квар"),
                         QStringLiteral("n*Pнi^"), QStringLiteral("nэ"), QStringLiteral("Кр"),
                         QStringLiteral("Рр(активная)кВт"), QStringLiteral("Qр(реактивная)квар"),
                         QStringLiteral("Sр кВ*А"), QStringLiteral("Ip A")},
                        ColumnWidths())
{
    resize(741, 352);
}

// The document is made from the current result tree, not from the grid.
void TReportRtmForm::BitBtn1Click()
{
    ExportLoadTable(2, 6, LoadResultRows::RtmColumns, &TEquipment::BuildRtmReportRows,
                    QStringLiteral("Расчет нагрузок РТМ 36.18.32.4-92"));
}
