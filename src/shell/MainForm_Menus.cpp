// Items of the main menu whose captions follow the calculation method.
#include "shell/MainForm.h"

#include "coefficients/KiBase.h"
#include "normbase/AddBase.h"
#include "normbase/dbBase.h"
#include "loads/RedactionSpGroup.h"
#include "platform/Registry.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

// Only creates the two items; BuildCommandItems binds them to their handlers and so has to run
// after this. The captions set here name the SP method.
void TForm1::BuildMethodItems()
{
    N361101 = Tools1->addAction(QStringLiteral("Редактор (СП31-110)"));
    N361101->setObjectName(QStringLiteral("N361101"));
    N22 = Results1->addAction(QStringLiteral("Расчет электрических нагрузок (СП 31-110-2003)"));
    N22->setObjectName(QStringLiteral("N22"));
}

// "Сервис": the normative base and the utilisation-factor base need no
// open project.
void TForm1::BuildServiceItems()
{
    N15 = Service1->addAction(QStringLiteral("Подключение базы данных"));
    N15->setObjectName(QStringLiteral("N15"));
    Service1->addSeparator();
    N20 = Service1->addAction(QStringLiteral("База данных коэффициентов использования"));
    N20->setObjectName(QStringLiteral("N20"));
    Service1->addSeparator();
    N25 = Service1->addAction(QStringLiteral("Нормативная база данных"));
    N25->setObjectName(QStringLiteral("N25"));
    BindClick(N15, [this] { N15Click(); });
    BindClick(N20, [this] { N20Click(); });
    BindClick(N25, [this] { N25Click(); });
}

// ToolBar6 has to be in the row before CreateDocumentsMenu runs, because that method looks up its
// position to put tool bar 5 in front of it.
void TForm1::BuildServiceToolBar(QHBoxLayout* row)
{
    ToolBar6 = new QToolBar(ControlBar1);
    ToolBar6->setObjectName(QStringLiteral("ToolBar6"));
    ToolBar6->setMovable(false);
    ToolBar6->setIconSize(QSize(20, 20));
    ToolButton23 = MakeToolButton(ToolBar6, "ToolButton23", QStringLiteral("Нормативная база данных"),
                                  QStyle::SP_DriveHDIcon);
    ToolButton25 = MakeToolButton(ToolBar6, "ToolButton25", QStringLiteral("База данных коэффициентов использования"),
                                  QStyle::SP_FileDialogDetailedView);
    ToolButton27 = MakeToolButton(ToolBar6, "ToolButton27", QStringLiteral("Подключение базы данных"),
                                  QStyle::SP_DriveNetIcon);
    connect(ToolButton23, &QToolButton::clicked, this, [this] { ToolButton23Click(); });
    connect(ToolButton25, &QToolButton::clicked, this, [this] { ToolButton25Click(); });
    connect(ToolButton27, &QToolButton::clicked, this, [this] { ToolButton27Click(); });
    row->addWidget(ToolBar6);
}

void TForm1::N15Click()
{
    AddBaseForm->ShowModal();
}

// Opens the same window as N15Click, but empties the base name and the three fields first and does
// not block the main window. N15Click leaves the fields as they stand and waits until the window
// is closed.
void TForm1::ToolButton27Click()
{
    AddBaseForm->BaseName.clear();
    AddBaseForm->Edit1->clear();
    AddBaseForm->Edit2->clear();
    AddBaseForm->Edit3->clear();
    AddBaseForm->show();
}

void TForm1::N20Click()
{
    // Opened from the menu, the window serves no row of the coefficient
    // editor: "Применить" then writes only to the equipment list.
    if (RedactionSpGroupForm)
        RedactionSpGroupForm->EditedRowProperties = nullptr;
    // Shown without blocking, so it can stay open while other commands run; N361101Click closes it
    // before opening the coefficient editor.
    KiBaseForm->show();
}

void TForm1::ToolButton25Click()
{
    N20Click();
}

// The registry is read at each call, so the caption follows a base name changed since the window
// was last opened.
void TForm1::N25Click()
{
    QString name;
    TRegistry registry;
    // The false argument keeps a missing key from being created. The name then stays empty and the
    // caption ends in "()"; with a stored value of Base it would end in "(Base)".
    if (registry.OpenKey(QStringLiteral("Software\\StartKelvora12\\Base1"), false)) {
        name = registry.ReadString(QStringLiteral("1"));
        // Inside the branch because the key is open only when OpenKey succeeded.
        registry.CloseKey();
    }
    FormBase->SetCaption(QStringLiteral("Нормативная база данных (") + name + QLatin1Char(')'));
    FormBase->show();
}

void TForm1::ToolButton23Click()
{
    N25Click();
}
