#pragma once
#include "platform/Forms.h"

class QPushButton;
class QTableWidget;
class QToolBar;

// The window "Спецификация": the project's bill of materials in a string
// grid, grouped by kind of equipment (the grid is filled by the main window).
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
    void BitBtn2Click();

protected:
    void resizeEvent(QResizeEvent* e) override;
};

extern TReportSpecificationForm* ReportSpecificationForm;
