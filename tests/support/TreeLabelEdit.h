#pragma once
// Ends an in-place edit of a project-tree node's label with the text typed,
// as the user does: the editor opened on the node, the text, Return.
#include "scheme/ProjectBase.h"
#include "widgets/TreeView.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest>

inline void EditTreeLabel(TTreeNode* node, const QString& typed)
{
    QVERIFY(node);
    TTreeView* tree = ProjectBS->TreeView1;
    tree->setCurrentItem(node);
    tree->editItem(node, 0);
    // An editor of an edit before may still wait for its deletion.
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : tree->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible())
            editor = e;
    QVERIFY(editor);
    editor->setText(typed);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
}
