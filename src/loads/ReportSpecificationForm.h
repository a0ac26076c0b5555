#pragma once
#include "widgets/Forms.h"

#include <QSet>
#include <QStringList>

class QPushButton;
class QTableWidget;
class QToolBar;

// The window "Спецификация": the project's bill of materials in a string
// grid, grouped by kind of equipment.
class TReportSpecificationForm : public TForm {
    Q_OBJECT
public:
    explicit TReportSpecificationForm(QWidget* owner = nullptr);

    QWidget* Panel1 = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QTableWidget* StringGrid1 = nullptr;
    QPushButton* BitBtn1 = nullptr;  // "Отчет"
    QPushButton* BitBtn2 = nullptr;  // "Закрыть"

    void FormResize();
    // "Отчет": the bill of materials as a document (kind 4), read from
    // SpecificationClient (not from the grid): the rows the window shows.
    void BitBtn1Click();
    void BitBtn2Click();

    // Fills the grid with the open project's bill of materials and shows
    // the window modally: the command «Спецификация» of the main window,
    // the scheme window and the project tree.
    void ShowSpecification();

    // The bill of materials as a flat list, the window's and the document's
    // alike: for each group that has rows, its title (its position goes into
    // captionAt), then the eight texts of each of its rows in id order.
    static void BuildRows(QStringList& list, QSet<int>& captionAt);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    bool placed_ = false;
};

extern TReportSpecificationForm* ReportSpecificationForm;
