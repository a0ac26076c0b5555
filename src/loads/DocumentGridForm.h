#pragma once
#include "widgets/Forms.h"

#include <QList>
#include <QStringList>

class QLabel;
class QPushButton;
class QTableWidget;
class QToolBar;

// The result windows of the load calculations and form F202-90: a string
// grid with its headings in row 0 under a tool bar, and the buttons "Отчет"
// (the document) and "Закрыть", in the document windows' common layout.
class TDocumentGridForm : public TForm {
    Q_OBJECT
public:
    TDocumentGridForm(QWidget* owner, const char* name, const QString& caption, const QStringList& headings,
                      const QList<int>& columnWidths);

    QWidget* Panel1 = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QTableWidget* StringGrid1 = nullptr;
    QPushButton* BitBtn1 = nullptr;  // "Отчет"
    QPushButton* BitBtn2 = nullptr;  // "Закрыть"
    // Notes under the grid: the coefficients a calculation took as defaults
    // for want of a table row. Hidden while there are none.
    QLabel* NotesLabel = nullptr;

    // Writes the headings of row 0.
    void FormCreate();
    void FormResize();
    // "Отчет": the window's document.
    virtual void BitBtn1Click() = 0;
    // "Закрыть".
    void BitBtn2Click();

    // Empties every cell below the headings and leaves `rowCount` rows.
    void ClearLines(int rowCount);
    // Writes lines from row 1 on, each from column 1; the grid grows to hold
    // them and keeps at least 2 rows.
    void ShowLines(const QList<QStringList>& lines);
    // One note a line under the grid, which gives up their height; no notes
    // hide the label and give the grid its full height back.
    void ShowNotes(const QStringList& notes);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QStringList headings_;
    bool placed_ = false;
};
