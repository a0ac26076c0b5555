// The "Документы" commands: the cable journal and the bill of materials shown as tables.
#include "shell/MainForm.h"

#include "data/ProjectDatasets.h"
#include "normbase/dbBase.h"
#include "loads/PeportCableJournal.h"
#include "loads/ReportSpecificationForm.h"
#include "platform/ClientDataSet.h"
#include "shell/RasSxema12.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QStyle>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace {

void writeHeaderRow(QTableWidget* grid, const QStringList& headers)
{
    if (grid->rowCount() < 1)
        grid->setRowCount(1);
    for (int c = 0; c < headers.size(); ++c)
        TReportJournalForm::SetCell(grid, c, 0, headers[c]);
}

// A grid column as wide as 6 pixels a character of its heading, plus a margin.
int headingWidth(const QString& heading, int margin) { return 6 * int(heading.size()) + margin; }

}  // namespace

void TForm1::CreateDocumentsMenu()
{
    N42 = Documents1->addAction(QStringLiteral("Кабельный журнал "));
    N42->setObjectName(QStringLiteral("N42"));
    Documents1->addSeparator();
    N14 = Documents1->addAction(QStringLiteral("Спецификация"));
    N14->setObjectName(QStringLiteral("N14"));
    BindClick(N42, [this] { N42Click(); });
    BindClick(N14, [this] { N14Click(); });

    // The documents' own tool bar, after the tool bars already in the bar.
    auto* bar = new QToolBar(ControlBar1);
    bar->setObjectName(QStringLiteral("ToolBar5"));
    bar->setMovable(false);
    bar->setIconSize(QSize(20, 20));
    ToolButton19 = MakeToolButton(bar, "ToolButton19", QStringLiteral("Кабельный журнал"),
                                 QStyle::SP_FileDialogListView);
    ToolButton21 = MakeToolButton(bar, "ToolButton21", QStringLiteral("Спецификация"),
                                 QStyle::SP_FileDialogDetailedView);
    connect(ToolButton19, &QToolButton::clicked, this, [this] { N42Click(); });
    connect(ToolButton21, &QToolButton::clicked, this, [this] { N14Click(); });
    // Tool bar 5 stands before the service tool bar 6.
    if (auto* row = qobject_cast<QHBoxLayout*>(ControlBar1->layout()))
        row->insertWidget(row->indexOf(ToolBar6), bar);
}

void TForm1::N42Click()
{
    if (!ProjectOpen())
        return;
    QTableWidget* grid = ReportJournalForm->StringGrid1;
    TReportJournalForm::ClearCells(grid);
    grid->setColumnCount(7);
    const QStringList headers = {
        QString(),
        QStringLiteral("Маркировка кабеля"),
        QStringLiteral("Начало"),
        QStringLiteral("Конец"),
        QStringLiteral("Марка"),
        QStringLiteral("Количество кабелей, сечение жил, кв.мм, напряжение, кВ"),
        QStringLiteral("Длина, м"),
    };
    const int defaultWidth = grid->horizontalHeader()->defaultSectionSize();
    grid->setColumnWidth(1, std::max(headingWidth(headers[1], 8), defaultWidth));
    grid->setColumnWidth(5, headingWidth(headers[5], -16));
    writeHeaderRow(grid, headers);

    QStringList list;
    TReportJournalForm::DataSetToList(FormBase->CableJournalClient, list, 6);
    const int rows = TReportJournalForm::GetRowCount(list, 6);
    grid->setRowCount(rows == 1 ? 2 : rows);
    // The journal has no group captions: a consumer named like one stays a cell.
    const QSet<int> noCaptions;
    TReportJournalForm::ListToGrid(grid, list, 6, &noCaptions);
    ReportJournalForm->ShowModal();
}

void TForm1::N14Click()
{
    if (!ProjectOpen())
        return;
    QTableWidget* grid = ReportSpecificationForm->StringGrid1;
    TReportJournalForm::ClearCells(grid);
    grid->setColumnCount(9);
    grid->setColumnWidth(0, 65);
    writeHeaderRow(grid, {
                             QString(),
                             QStringLiteral("Наименование"),
                             QStringLiteral("Марка"),
                             QStringLiteral("Код оборудования"),
                             QStringLiteral("Завод изготовитель"),
                             QStringLiteral("Единица измерения"),
                             QStringLiteral("Количество"),
                             QStringLiteral("Масса единицы, кг"),
                             QStringLiteral("Примечание"),
                         });

    QStringList list;
    QSet<int> captionAt;
    TReportSpecificationForm::BuildRows(list, captionAt, true);
    const int captions = int(captionAt.size());
    const int rows = (int(list.size()) - captions) / 8 + captions;
    grid->setRowCount(rows == 0 ? 2 : rows + 1);
    // Captions are told by their place in the list, not by their text, so an
    // item described like a group stays in its row.
    TReportJournalForm::ListToGrid(grid, list, 8, &captionAt);
    ReportSpecificationForm->ShowModal();
}
