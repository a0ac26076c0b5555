#pragma once
#include "widgets/Forms.h"

class QChar;
class QLabel;
class QPushButton;
class QTableWidget;

// The viewer of the reference book's demand-factor tables. The main window's
// "Справочник" entries give it a title, column headings and the rows of one
// table file; the cells are text and are never edited. Row 0 of the grid is
// its fixed heading row, rows 1 … n the lines of the file.
class TKcBaseForm : public TForm {
    Q_OBJECT
public:
    explicit TKcBaseForm(QWidget* owner = nullptr);

    // Design values of the window, against a 1280 × 1024 screen.
    static constexpr int DesignWidth = 517;
    static constexpr int DesignHeight = 431;
    static constexpr int DesignScreenWidth = 1280;
    static constexpr int DesignScreenHeight = 1024;

    QWidget* Panel1 = nullptr;
    QTableWidget* StringGrid1 = nullptr;
    QPushButton* Button1 = nullptr;  // "Закрыть"
    // "Таблица не заполнена", shown in the grid's place for a table file
    // without rows, so that no empty grid passes for a table.
    QLabel* EmptyLabel = nullptr;

    // The window's size scaled from its design size to a screen of that size.
    static QSize ScaledSize(QSize design, QSize screen);

    // Cells of the grid, addressed column first as Cells[column][row].
    QString Cell(int column, int row) const;
    void SetCell(int column, int row, const QString& text);
    // Empties every cell of the row and fills columns 0, 1 … from the cells
    // (surplus cells dropped).
    void SetRowCells(int row, const QStringList& cells);
    // Row and column counts; a new row count keeps the cells that remain.
    void SetRowCount(int rows);
    void SetColumnCount(int columns);
    // Every column takes the grid's client width divided by the column count.
    void SpreadColumns();
    // The grid, or in its place the note that the table has no rows.
    void ShowTableEmpty(bool empty);

    // Event handlers.
    void FormCreate();
    void FormResize();
    void StringGrid1KeyPress(QChar& key);
    void Button1Click();

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
};

extern TKcBaseForm* KcBaseForm;
