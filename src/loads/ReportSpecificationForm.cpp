/*
 * Turns the bill-of-materials dataset into one flat list of texts and pours that list either into
 * the window's grid or into a report document. BuildRows makes the list together with the
 * positions of the group titles, and both outputs need those positions, as a title takes one entry
 * and an item eight. ShowSpecification fills the grid before the window opens modally.
 * BitBtn1Click builds the list anew, so the document follows the dataset even if the grid was
 * filled earlier.
 */
#include "loads/ReportSpecificationForm.h"

#include "data/ProjectDatasets.h"
#include "data/BaseData.h"
#include "editing/ResultsGate.h"
#include "loads/PeportCableJournal.h"
#include "platform/ClientDataSet.h"
#include "reports/ReportLibrary.h"

#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>

TReportSpecificationForm* ReportSpecificationForm = nullptr;

TReportSpecificationForm::TReportSpecificationForm(QWidget* owner) : TForm(owner)
{
    setObjectName(QStringLiteral("ReportSpecificationForm"));
    SetCaption(QStringLiteral("Спецификация"));
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    ToolBar1 = new QToolBar(Panel1);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    StringGrid1 = TReportJournalForm::CreateStringGrid(Panel1, 150);
    BitBtn1 = CreateDocumentButton(Panel1, "BitBtn1", QStringLiteral("Отчет"));
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    BitBtn2 = CreateDocumentButton(Panel1, "BitBtn2", QStringLiteral("Закрыть"));
    SetCancelButton(BitBtn2);
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    resize(741, 352);
}

void TReportSpecificationForm::showEvent(QShowEvent* e)
{
    PlaceDocumentWindow(this, StringGrid1, placed_);
    TForm::showEvent(e);
}

void TReportSpecificationForm::resizeEvent(QResizeEvent* e)
{
    TForm::resizeEvent(e);
    // The panel takes the new size first, as FormResize arranges the toolbar, grid and buttons
    // inside it. Neither call checks for null, so the child widgets must exist before a resize
    // event arrives.
    Panel1->setGeometry(rect());
    FormResize();
}

void TReportSpecificationForm::FormResize()
{
    LayoutDocumentWindow(Panel1, ToolBar1, StringGrid1, BitBtn1, BitBtn2);
}

void TReportSpecificationForm::BitBtn2Click() { CloseModal(mrCancel); }

void TReportSpecificationForm::ShowSpecification()
{
    // The bill's quantities are those of the rows as they stand.
    ResultsGate::Current();
    QTableWidget* grid = StringGrid1;
    TReportJournalForm::ClearCells(grid);
    grid->setColumnCount(9);
    grid->setColumnWidth(0, 65);
    TReportJournalForm::SetHeaderRow(grid, {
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
    BuildRows(list, captionAt);
    const int captions = int(captionAt.size());
    // A title gives one row and eight item texts give another. Two groups with three items in all
    // make 2 + 24 = 26 entries, so (26 - 2) / 8 + 2 = 5 rows.
    const int rows = (int(list.size()) - captions) / 8 + captions;
    // One row is added for the headings; an empty bill still gets a blank row beneath them.
    grid->setRowCount(rows == 0 ? 2 : rows + 1);
    // Captions are told by their place in the list, not by their text, so an
    // item described like a group stays in its row.
    TReportJournalForm::ListToGrid(grid, list, 8, &captionAt);
    ShowModal();
}

// Scans the whole dataset once per group, so the order of groupTypes sets the order of the groups
// whatever the ids are. A row whose Type is in none of the sets is left out. The scan moves the
// cursor of the shared SpecificationClient and leaves it at the end, indexed by id, so a caller
// must not count on its current row afterwards.
void TReportSpecificationForm::BuildRows(QStringList& list, QSet<int>& captionAt)
{
    // The kinds of each group, in the order of the group captions.
    const QList<int> groupTypes[] = {
        {SpecificationGroup::Transformers},
        {SpecificationGroup::Shields, SpecificationGroup::Kpy},
        {SpecificationGroup::Apparatus},
        {SpecificationGroup::Techno},
        {SpecificationGroup::Lighting},
        {SpecificationGroup::Sockets},
        {SpecificationGroup::Cables},
    };
    // Titles are paired with groupTypes by index alone, so a group added, removed or moved here
    // needs the same change in SectionTitles. The assertion checks just the count, and only in
    // debug builds.
    const QStringList& titles = TReportJournalForm::SectionTitles();
    Q_ASSERT(titles.size() == int(std::size(groupTypes)));
    // Eight fields, in the order of the headings after the blank first one. The 8 in
    // ShowSpecification and the document's columns 2 to 9 depend on this count.
    static const char* const cells[] = {"SpecDescription", "Name", "Code", "Manufacture",
                                        "MeasurementUnit", "Count", "Mass", "Note"};

    TClientDataSet* bomRows = BaseData->SpecificationClient;
    bomRows->OpenIfClosed();
    for (int g = 0; g < int(std::size(groupTypes)); ++g) {
        bool captioned = false;
        bomRows->SetIndexFieldNames(QStringLiteral("id"));
        for (bomRows->First(); !bomRows->Eof(); bomRows->Next()) {
            if (!groupTypes[g].contains(bomRows->FieldByName(QStringLiteral("Type"))->AsInteger()))
                continue;
            // The title waits for the first matching row, so a group without rows leaves no title.
            if (!captioned) {
                // The size before the append is the index the title is about to get.
                captionAt.insert(int(list.size()));
                list.append(titles[g]);
                captioned = true;
            }
            for (const char* field : cells)
                list.append(bomRows->FieldByName(QString::fromLatin1(field))->AsString());
        }
    }
}

void TReportSpecificationForm::BitBtn1Click()
{
    constexpr int kColumns = 9;
    QStringList list;
    QSet<int> captionAt;
    BuildRows(list, captionAt);
    const int doc = StartDocument(4, TReportJournalForm::GetRowCount(list, kColumns) + int(captionAt.size()));
    // Without a document number nothing is written, and the steps below are skipped.
    if (doc == 0)
        return;
    ReportLibrary& library = ReportLibrary::Instance();
    if (library.Has("_Report")) {
        // A group title has a row of its own, merged into one cell across
        // the table (not crammed into «Позиция»); an item fills columns 2 to
        // 9 of one row. Titles are told by their place in the list, so an
        // item described like a group stays an item.
        int row = 2;
        // A list that is not empty starts with a title, hence column 1. With one group of two
        // items the title goes to row 2, the items to rows 3 and 4, and a following title to row
        // 5.
        int column = 1;
        bool afterTitle = false;
        for (int i = 0; i < list.size(); ++i) {
            // The step down is put off until the entry after the title, because column 1 has to
            // become 2 at the same moment.
            if (afterTitle) {
                ++row;
                column = 2;
                afterTitle = false;
            }
            if (captionAt.contains(i)) {
                column = 1;
                afterTitle = true;
                library.MergeColumns(doc, row, 4);
            }
            library.Report(doc, list[i], row, column);
            // After column 9 the item is complete; the next one starts in column 2 of a new row,
            // unless a title then sets the column back to 1.
            if (++column > kColumns) {
                ++row;
                column = 2;
            }
        }
    }
    library.AddHeaders(doc);
    WriteTitleBlock(doc, 4);
    SaveAndShowDocument(doc, QStringLiteral("Спецификация"));
}
