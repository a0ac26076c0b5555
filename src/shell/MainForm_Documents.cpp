// The "Документы" commands: the cable journal and the bill of materials, each shown
// by its window while a project is open.
#include "shell/MainForm.h"
#include "widgets/WindowHost.h"

#include "loads/PeportCableJournal.h"
#include "loads/ReportSpecificationForm.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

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
    WindowHost().ShowCableJournal();
}

void TForm1::N14Click()
{
    if (!ProjectOpen())
        return;
    WindowHost().ShowSpecification();
}
