#pragma once
// «Редактор ТО», the project's catalogue of technological equipment, as the
// user edits it from the main window: the window shown by its command, an
// item selected, its rated power typed and ended with Return, «Ok».
#include "equipment/TechnologicalEquipment.h"
#include "equipment/TechnologicalEquipment_Captions.h"
#include "shell/MainForm.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QList>
#include <QtTest>

namespace TechnoCatalogueEdit {

// The window shown by the main window's command; its items, in the list's order.
inline QList<TTreeNode*> Show()
{
    Form1->N23Click();
    QList<TTreeNode*> items;
    for (TTreeNode* n = ATechnologicalEquipment->TreeView1->GetFirstNode(); n; n = n->GetNext())
        if (n->Data<TechnoItemData>() != nullptr)
            items << n;
    return items;
}

// The item selected and its rated power typed, Return; what kept the power
// from being typed (empty when typed).
inline QString TypePower(TTreeNode* item, const QString& power)
{
    item->Select();
    QApplication::processEvents();
    TcxVerticalGrid* grid = ATechnologicalEquipment->cxVerticalGrid1;
    auto* row = dynamic_cast<TcxEditorRow*>(grid->RowByCaption(TechnoCaptions::Power));
    if (row == nullptr || (grid->SetFocusedRow(row), !grid->ShowEdit()))
        return QStringLiteral("the item has no power row");
    auto* editor = qobject_cast<QLineEdit*>(grid->InplaceEditor());
    if (editor == nullptr)
        return QStringLiteral("the power row has no text editor");
    editor->setText(power);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    return {};
}

// «Ok», and the window closed.
inline void Confirm()
{
    ATechnologicalEquipment->Button1Click();
    if (ATechnologicalEquipment->isVisible())
        ATechnologicalEquipment->close();
}

}  // namespace TechnoCatalogueEdit
