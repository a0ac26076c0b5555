#include "loads/ReportSpecificationForm.h"

#include "loads/PeportCableJournal.h"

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
    // The Word document of the bill of materials comes with the report library.
    BitBtn1->setEnabled(false);
    BitBtn2 = CreateDocumentButton(Panel1, "BitBtn2", QStringLiteral("Закрыть"));
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    resize(741, 352);
}

void TReportSpecificationForm::resizeEvent(QResizeEvent* e)
{
    TForm::resizeEvent(e);
    Panel1->setGeometry(rect());
    FormResize();
}

void TReportSpecificationForm::FormResize()
{
    LayoutDocumentWindow(Panel1, ToolBar1, StringGrid1, BitBtn1, BitBtn2);
}

void TReportSpecificationForm::BitBtn2Click() { CloseModal(mrCancel); }
