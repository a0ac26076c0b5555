#pragma once
// A value typed into the set-up wizard's page as the user types it, for
// the benchmarks over the wizard: the page of a model object selected in
// the wizard's tree, a row's text replaced and Return pressed.
#include "model/NetworkModel.h"
#include "setup/dbConsumer.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest>

namespace WizardTyping {

// The node of `object` in the wizard's tree; none when none shows it.
inline TTreeNode* NodeOf(const TEEShield* object)
{
    for (TTreeNode* n = AdjustmentParameter->TreeView1->GetFirstNode(); n != nullptr; n = n->GetNext())
        if (n->Object<TEEShield>() == object)
            return n;
    return nullptr;
}

// Selects the node of `object` in the wizard's tree; false when none shows it.
inline bool SelectPage(const TEEShield* object)
{
    TTreeNode* node = NodeOf(object);
    if (node == nullptr)
        return false;
    node->Select();
    QApplication::processEvents();
    return true;
}

// The row's text replaced and Return pressed; empty, else what failed.
inline QString TypeInto(const QString& caption, const QString& text)
{
    TcxVerticalGrid* grid = AdjustmentParameter->cxVerticalGrid1;
    auto* row = dynamic_cast<TcxEditorRow*>(grid->RowByCaption(caption));
    if (row == nullptr)
        return QStringLiteral("the page has no row «%1»").arg(caption);
    grid->setFocus();
    grid->SetFocusedRow(row);
    if (!grid->ShowEdit())
        return QStringLiteral("the row «%1» takes no typing").arg(caption);
    auto* editor = qobject_cast<QLineEdit*>(grid->InplaceEditor());
    if (editor == nullptr)
        return QStringLiteral("the row «%1» has no text editor").arg(caption);
    editor->selectAll();
    editor->insert(text);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    return {};
}

}  // namespace WizardTyping
