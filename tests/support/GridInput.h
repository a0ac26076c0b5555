#pragma once
// A user's input into a property grid (TcxVerticalGrid) of a window test:
// picking an item of a drop-down row through its list, typing a text into
// a row and committing it with Enter.
#include "widgets/VerticalGrid.h"

#include <QLineEdit>
#include <QtTest>

namespace GridInput {

inline TcxEditorRow* Row(TcxVerticalGrid* grid, const QString& caption)
{
    return dynamic_cast<TcxEditorRow*>(grid->RowByCaption(caption));
}

inline void Click(TcxVerticalGrid* grid, const QRect& r)
{
    QVERIFY(!r.isNull());
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
}

// Opens the row's list with its button and clicks the item.
inline void Choose(TcxVerticalGrid* grid, const QString& caption, int item)
{
    TcxEditorRow* combo = Row(grid, caption);
    QVERIFY2(combo, qPrintable(caption));
    Click(grid, grid->ButtonRect(combo));
    QVERIFY(grid->ListOpen());
    Click(grid, grid->ListItemRect(item));
    QApplication::processEvents();
}

// Replaces the row's text and presses Enter.
inline void Type(TcxVerticalGrid* grid, TcxEditorRow* r, const QString& text)
{
    QVERIFY(r);
    grid->SetFocusedRow(r);
    QVERIFY(grid->ShowEdit());
    auto* editor = qobject_cast<QLineEdit*>(grid->InplaceEditor());
    QVERIFY(editor);
    editor->setText(text);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
}

inline void Type(TcxVerticalGrid* grid, const QString& caption, const QString& text)
{
    TcxEditorRow* r = Row(grid, caption);
    QVERIFY2(r, qPrintable(caption));
    Type(grid, r, text);
}

}  // namespace GridInput
