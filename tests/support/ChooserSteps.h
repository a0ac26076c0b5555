#pragma once
// Steps of the catalogue chooser tests: rows of a property grid by caption,
// picks and typing as the user does them, record nodes of a catalogue tree
// and single values read from the two bases by SQL.
#include "data/ApplicationBases.h"
#include "data/MainBaseData.h"
#include "equipment/ChooserFrame.h"
#include "platform/Database.h"
#include "widgets/TreeView.h"
#include "widgets/VerticalGrid.h"
#include "support/CatalogueBases.h"

#include <QLineEdit>
#include <QtTest>

namespace ChooserSteps {

inline TcxEditorRow* rowIn(TcxVerticalGrid* grid, const QString& caption)
{
    TcxCustomRow* row = grid->RowByCaption(caption);
    return row && !row->IsCategory() ? static_cast<TcxEditorRow*>(row) : nullptr;
}

inline QString valueIn(TcxVerticalGrid* grid, const QString& caption)
{
    TcxEditorRow* row = rowIn(grid, caption);
    return !row ? QStringLiteral("<no row>") : row->HasValue() ? row->Value() : QStringLiteral("<empty>");
}

inline void click(TcxVerticalGrid* grid, const QRect& r)
{
    QVERIFY(!r.isNull());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
}

// Picks the item at that place of a combo row through its list.
inline void choose(TcxVerticalGrid* grid, const QString& caption, int item)
{
    TcxEditorRow* combo = rowIn(grid, caption);
    QVERIFY2(combo, qPrintable(caption));
    grid->SetFocusedRow(combo);
    click(grid, grid->ButtonRect(combo));
    QVERIFY(grid->ListOpen());
    click(grid, grid->ListItemRect(item));
}

// Picks the item of that text.
inline void choose(TcxVerticalGrid* grid, const QString& caption, const QString& item)
{
    TcxEditorRow* combo = rowIn(grid, caption);
    QVERIFY2(combo, qPrintable(caption));
    const int index = combo->EditProperties()->Items.indexOf(item);
    QVERIFY2(index >= 0, qPrintable(item));
    choose(grid, caption, index);
}

// Types a whole new text over a row's value and ends the edit with Enter.
inline void type(TcxVerticalGrid* grid, const QString& caption, const QString& text)
{
    TcxEditorRow* r = rowIn(grid, caption);
    QVERIFY2(r, qPrintable(caption));
    grid->SetFocusedRow(r);
    QVERIFY(grid->ShowEdit());
    auto* editor = qobject_cast<QLineEdit*>(grid->InplaceEditor());
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    editor->insert(text);
    QTest::keyClick(editor, Qt::Key_Return);
}

inline void selectRecord(TTreeView* tree, const char* table, int id)
{
    TTreeNode* node = TChooserFrame::FindRecordNode(tree, id, QString::fromLatin1(table));
    QVERIFY2(node, table);
    node->Select();
}

inline qint64 normScalar(const QString& sql) { return CatalogueBases::Scalar(MainData->Database1, sql); }
inline qint64 projectScalar(const QString& sql) { return CatalogueBases::Scalar(ApplicationData->Database1, sql); }

}  // namespace ChooserSteps
