#include "loads/PeportCableJournal.h"

#include "data/BaseData.h"
#include "editing/ResultsGate.h"
#include "platform/ClientDataSet.h"
#include "reports/ReportLibrary.h"

#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolBar>

#include <algorithm>

TReportJournalForm* ReportJournalForm = nullptr;

namespace {

constexpr int kToolBarHeight = 29;
const QSize kButtonSize(75, 25);
const QColor kFixedColour(0xF0, 0xF0, 0xF0);
// Columns are fitted to the texts of the first rows (a long journal is not
// measured whole) and never made wider than a readable line.
constexpr int kMeasuredRows = 500;
constexpr int kWidestColumn = 420;
constexpr int kCellPadding = 12;

}  // namespace

QPushButton* CreateDocumentButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->resize(kButtonSize);
    return button;
}

void LayoutDocumentWindow(QWidget* window, QToolBar* toolBar, QTableWidget* grid, QPushButton* report,
                          QPushButton* close)
{
    const int width = window->width();
    const int height = window->height();
    toolBar->setGeometry(0, 0, width, kToolBarHeight);
    const int gridWidth = width - report->height() / 3;
    const int gridHeight = height - toolBar->height() - 4 * report->height();
    grid->setGeometry(0, toolBar->height(), gridWidth, std::max(gridHeight, 0));
    FitDocumentColumns(grid);
    report->move(width / 2 - report->width() - 2, gridHeight + 2 * report->height());
    close->move(width / 2 + 2, gridHeight + 2 * close->height());
    window->update();
}

void FitDocumentColumns(QTableWidget* grid)
{
    const QFontMetrics metrics = grid->fontMetrics();
    const int rows = std::min(grid->rowCount(), kMeasuredRows);
    for (int c = 0; c < grid->columnCount(); ++c) {
        int need = grid->horizontalHeader()->isHidden() ? 0 : grid->horizontalHeader()->sectionSizeHint(c);
        for (int r = 0; r < rows; ++r)
            if (const QTableWidgetItem* item = grid->item(r, c))
                need = std::max(need, metrics.horizontalAdvance(item->text().section('\n', 0, 0)) + kCellPadding);
        grid->setColumnWidth(c, std::max(grid->columnWidth(c), std::min(need, kWidestColumn)));
    }
}

void PlaceDocumentWindow(QWidget* window, QTableWidget* grid, bool& placed)
{
    FitDocumentColumns(grid);
    if (placed)
        return;
    placed = true;
    int columns = grid->frameWidth() * 2 + grid->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < grid->columnCount(); ++c)
        columns += grid->columnWidth(c);
    const QScreen* screen = window->screen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // The grid is a third of a button's height narrower than the window.
    const int width = std::min(std::max(window->width(), columns + kButtonSize.height() / 3), room.width() - 40);
    const int height = std::min(std::max(window->height(), room.height() * 2 / 3), room.height() - 60);
    PlaceOverOpener(window, QSize(width, height));
}

TReportJournalForm::TReportJournalForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("ReportJournalForm"));
    SetCaption(QStringLiteral("Кабельный журнал"));
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setMinimumSize(250, 250);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    ToolBar1 = new QToolBar(Panel1);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    StringGrid1 = CreateStringGrid(Panel1, 64);
    BitBtn1 = CreateDocumentButton(Panel1, "BitBtn1", QStringLiteral("Отчет"));
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    BitBtn2 = CreateDocumentButton(Panel1, "BitBtn2", QStringLiteral("Закрыть"));
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    SetCancelButton(BitBtn2);
    resize(741, 352);
}

void TReportJournalForm::showEvent(QShowEvent* e)
{
    PlaceDocumentWindow(this, StringGrid1, placed_);
    TForm::showEvent(e);
}

void TReportJournalForm::resizeEvent(QResizeEvent* e)
{
    TForm::resizeEvent(e);
    Panel1->setGeometry(rect());
    FormResize();
}

void TReportJournalForm::FormResize()
{
    // A wide window gives the short columns more room; column 1 never gets
    // narrower than its heading, columns 0 and 5 keep their widths.
    const int defaultWidth = width() <= 741 ? 64 : 180;
    QHeaderView* header = StringGrid1->horizontalHeader();
    header->setDefaultSectionSize(defaultWidth);
    for (int c = 0; c < StringGrid1->columnCount(); ++c)
        StringGrid1->setColumnWidth(c, defaultWidth);
    StringGrid1->setColumnWidth(1, std::max(6 * int(QStringLiteral("Маркировка кабеля").size()) + 8, defaultWidth));
    StringGrid1->setColumnWidth(0, 64);
    StringGrid1->setColumnWidth(
        5, 6 * int(QStringLiteral("Количество кабелей, сечение жил, кв.мм, напряжение, кВ").size()) - 16);
    LayoutDocumentWindow(Panel1, ToolBar1, StringGrid1, BitBtn1, BitBtn2);
}

void TReportJournalForm::BitBtn2Click() { CloseModal(mrCancel); }

namespace {

// A grid column as wide as 6 pixels a character of its heading, plus a margin.
int headingWidth(const QString& heading, int margin) { return 6 * int(heading.size()) + margin; }

}  // namespace

void TReportJournalForm::ShowJournal()
{
    // The journal's lines are those of the rows as they stand.
    ResultsGate::Current();
    QTableWidget* grid = StringGrid1;
    ClearCells(grid);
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
    SetHeaderRow(grid, headers);

    QStringList list;
    DataSetToList(BaseData->CableJournalClient, list, 6);
    const int rows = GetRowCount(list, 6);
    grid->setRowCount(rows == 1 ? 2 : rows);
    // The journal has no group captions: a consumer named like one stays a cell.
    const QSet<int> noCaptions;
    ListToGrid(grid, list, 6, &noCaptions);
    ShowModal();
}

void TReportJournalForm::JournalCells(QStringList& list)
{
    static const char* const fields[] = {"MarkingCable", "Begin", "End", "Mark", "CountAndSectionVoltage",
                                         "Length", "LayMarka", "LayCountAndSectionVoltage", "LayLength"};
    TClientDataSet* journal = BaseData->CableJournalClient;
    journal->OpenIfClosed();
    journal->SetIndexFieldNames(QStringLiteral("id"));
    for (journal->First(); !journal->Eof(); journal->Next())
        for (const char* field : fields)
            list.append(journal->FieldByName(QLatin1String(field))->AsString());
}

void TReportJournalForm::BitBtn1Click()
{
    constexpr int kColumns = 9;
    constexpr int kFirstRow = 5;
    QStringList list;
    JournalCells(list);
    const int doc = StartDocument(1, GetRowCount(list, kColumns));
    if (doc == 0)
        return;
    WriteFlatRows(doc, list, kFirstRow, kColumns);
    ReportLibrary::Instance().AddHeaders(doc);
    WriteTitleBlock(doc, 1);
    SaveAndShowDocument(doc, QStringLiteral("Кабельный журнал"));
}

// --- Table routines ---

const QStringList& TReportJournalForm::SectionTitles()
{
    static const QStringList titles = {
        QStringLiteral("Трансформаторы"),
        QStringLiteral("Распределительные устройства"),
        QStringLiteral("Апаратура управления"),
        QStringLiteral("Технологическое оборудование"),
        QStringLiteral("Светотехническое оборудование"),
        QStringLiteral("Розетки"),
        QStringLiteral("Кабельная продукция"),
    };
    return titles;
}

int TReportJournalForm::GetRowCount(const QStringList& list, int columns)
{
    return int(list.size()) / columns + 1;
}

void TReportJournalForm::DataSetToList(TClientDataSet* dataset, QStringList& list, int lastField)
{
    if (!dataset->Active())
        dataset->Open();
    dataset->SetIndexFieldNames(QStringLiteral("id"));
    const int last = std::min(lastField, dataset->FieldCount() - 1);
    for (dataset->First(); !dataset->Eof(); dataset->Next())
        for (int f = 1; f <= last; ++f)
            list.append(dataset->Fields(f)->AsString());
}

void TReportJournalForm::ListToGrid(QTableWidget* grid, const QStringList& list, int columns,
                                    const QSet<int>* captionAt)
{
    int column = 1;
    int row = 1;
    for (int i = 0; i < list.size(); ++i) {
        if (row >= grid->rowCount())
            grid->setRowCount(row + 1);
        SetCell(grid, column, row, list[i]);
        const bool title = captionAt ? captionAt->contains(i) : SectionTitles().contains(list[i]);
        // A title is a row of its own, one cell across the item columns.
        if (title && column == 1 && grid->columnCount() > 2)
            grid->setSpan(row, 1, 1, grid->columnCount() - 1);
        if (title || column >= columns) {
            column = 1;
            ++row;
        } else {
            ++column;
        }
    }
}

QString TReportJournalForm::Cell(const QTableWidget* grid, int column, int row)
{
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

void TReportJournalForm::SetCell(QTableWidget* grid, int column, int row, const QString& text)
{
    QTableWidgetItem* item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        if (row == 0 || column == 0)
            item->setBackground(kFixedColour);
        grid->setItem(row, column, item);
    }
    item->setText(text);
    if (row == 0)
        ShowHeadingFixed(grid, column, text);
}

void TReportJournalForm::ShowHeadingFixed(QTableWidget* grid, int column, const QString& text)
{
    // Row 0 holds the headings; the grid shows them as its header, which
    // stays in view while the rows scroll.
    QTableWidgetItem* heading = grid->horizontalHeaderItem(column);
    if (heading == nullptr) {
        heading = new QTableWidgetItem;
        grid->setHorizontalHeaderItem(column, heading);
    }
    heading->setText(text);
    // Read from the left as the cells are: a long heading keeps its start.
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->horizontalHeader()->show();
    grid->setRowHidden(0, true);
}

void TReportJournalForm::ClearCells(QTableWidget* grid)
{
    grid->clearContents();
    grid->clearSpans();
}

void TReportJournalForm::SetHeaderRow(QTableWidget* grid, const QStringList& headers)
{
    if (grid->rowCount() < 1)
        grid->setRowCount(1);
    for (int c = 0; c < headers.size(); ++c)
        SetCell(grid, c, 0, headers[c]);
}

QTableWidget* TReportJournalForm::CreateStringGrid(QWidget* parent, int defaultColumnWidth)
{
    auto* grid = new QTableWidget(parent);
    grid->setObjectName(QStringLiteral("StringGrid1"));
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setDefaultSectionSize(defaultColumnWidth);
    grid->verticalHeader()->setDefaultSectionSize(24);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid->setShowGrid(true);
    // A string grid starts with five rows and five columns.
    grid->setColumnCount(5);
    grid->setRowCount(5);
    return grid;
}
