#pragma once
#include "widgets/Forms.h"

#include <QSet>
#include <QStringList>

class QPushButton;
class QTableWidget;
class QToolBar;
class TClientDataSet;

// The document windows (load tables, F202-90, bill of materials, cable journal)
// share one layout: the grid under the tool bar, the buttons "Отчет" and
// "Закрыть" side by side in the middle below it.
void LayoutDocumentWindow(QWidget* window, QToolBar* toolBar, QTableWidget* grid, QPushButton* report,
                          QPushButton* close);
// The grid's columns widened, never narrowed, to show their headings and
// texts whole (a column of very long texts stops at a readable width).
void FitDocumentColumns(QTableWidget* grid);
// A document window's showing fits its columns; its first showing makes it
// as wide as its columns (within the screen), centred over the window it is
// opened from (PlaceOverOpener); a later showing keeps the size and place
// the user gave it (`placed` remembers).
void PlaceDocumentWindow(QWidget* window, QTableWidget* grid, bool& placed);
// One of those buttons, at the buttons' common size.
QPushButton* CreateDocumentButton(QWidget* parent, const char* name, const QString& caption);

// The window "Кабельный журнал" and the table routines of the document
// windows. A grid is a string grid: row 0 and column 0 are its fixed row and
// column, and cells are addressed column first, as Cells[column][row].
class TReportJournalForm : public TForm {
    Q_OBJECT
public:
    explicit TReportJournalForm(QWidget* owner = nullptr);

    QWidget* Panel1 = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QTableWidget* StringGrid1 = nullptr;
    QPushButton* BitBtn1 = nullptr;  // "Отчет"
    QPushButton* BitBtn2 = nullptr;  // "Закрыть"

    void FormResize();
    // "Отчет": the journal as a document (kind 1), read from CableJournalClient.
    void BitBtn1Click();
    void BitBtn2Click();

    // Fills the grid with the open project's cable journal (CableJournalClient)
    // and shows the window modally: the command «Кабельный журнал» of the main
    // window, the scheme window and the project tree.
    void ShowJournal();

    // The journal's nine exported texts a row, in id order: marking, begin,
    // end, then the designed and the laid mark, count and section, length.
    static void JournalCells(QStringList& list);
    // The schematic table of one switchboard of the element dataset (16
    // cells a feeder row: inputs 1 and 2, then the outgoing feeders); the
    // first cell is the switchboard's Alias. Nothing for a missing switchboard.
    static void BuildShieldSchemeRows(TClientDataSet* dataset, int idShield, QStringList& list);

    // --- Table routines over flat lists (the cells of a table, row after row) ---
    // The captions of the bill of materials's groups; in a grid each ends its row.
    static const QStringList& SectionTitles();
    // Items / columns (integer division) plus the heading row.
    static int GetRowCount(const QStringList& list, int columns);
    // Opens the dataset when closed, orders it by "id" and appends, for every
    // record, the texts of its fields 1 to lastField.
    static void DataSetToList(TClientDataSet* dataset, QStringList& list, int lastField);
    // Lays the items into the grid from column 1 of row 1 on; after the last
    // column, and after a section title, the next item starts column 1 of the
    // next row. Without captionAt an item is a title when its text is one of
    // SectionTitles(); with it, exactly the items at those positions are
    // titles, so a cell whose text happens to equal a title stays a cell.
    // A title's row is one cell across the item columns. The grid grows
    // when the items need more rows than it has.
    static void ListToGrid(QTableWidget* grid, const QStringList& list, int columns,
                           const QSet<int>* captionAt = nullptr);

    // Cells of a string grid.
    static QString Cell(const QTableWidget* grid, int column, int row);
    static void SetCell(QTableWidget* grid, int column, int row, const QString& text);
    // Shows a heading of row 0 in the grid's fixed header.
    static void ShowHeadingFixed(QTableWidget* grid, int column, const QString& text);
    // Empties every cell over the grid's present row and column counts and
    // undoes the title rows' spans.
    static void ClearCells(QTableWidget* grid);
    // Writes the headings into row 0, adding the row to an empty grid.
    static void SetHeaderRow(QTableWidget* grid, const QStringList& headers);
    // Makes a grid as the document windows have it: one fixed row and column,
    // read-only cells, range selection.
    static QTableWidget* CreateStringGrid(QWidget* parent, int defaultColumnWidth);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    bool placed_ = false;
};

extern TReportJournalForm* ReportJournalForm;
