// Items of the main menu whose captions follow the calculation method.
#include "shell/MainForm.h"

#include <QAction>
#include <QMenu>

void TForm1::BuildMethodItems()
{
    N361101 = Tools1->addAction(QStringLiteral("Редактор (СП31-110)"));
    N361101->setObjectName(QStringLiteral("N361101"));
    N22 = Results1->addAction(QStringLiteral("Расчет электрических нагрузок (СП 31-110-2003)"));
    N22->setObjectName(QStringLiteral("N22"));
}
