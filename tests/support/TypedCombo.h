#pragma once
// The check a window test makes of each drop-down row of its property grid:
// a value typed into the row gives exactly what picking it from the list
// gives, and a typed text the row's rule has no result for is put back and
// changes nothing, neither on screen nor in what is stored. A rule that does
// answer any text gives its own result for it: taken as one of the items
// (CheckTakenAs) or a fallback the test looks at (Typed).
#include "support/GridInput.h"

#include <QApplication>

#include <functional>

namespace TypedCombo {

// Picks the item through the row's list with the keyboard: Alt+Down opens
// it, arrows to the item, Enter.
inline void Choose(TcxVerticalGrid* grid, TcxEditorRow* row, int item)
{
    grid->setFocus();
    grid->SetFocusedRow(row);
    QVERIFY(grid->ShowEdit());
    QWidget* editor = grid->InplaceEditor();
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_Down, Qt::AltModifier);
    QVERIFY(grid->ListOpen());
    for (int i = 0; i < row->EditProperties()->Items.size(); ++i)
        QTest::keyClick(editor, Qt::Key_Up);
    for (int i = 0; i < item; ++i)
        QTest::keyClick(editor, Qt::Key_Down);
    QTest::keyClick(editor, Qt::Key_Return);
    if (grid->EditingRow())
        grid->PostEdit();
    QApplication::processEvents();
}

// Replaces the row's text and presses Enter.
inline void Type(TcxVerticalGrid* grid, TcxEditorRow* row, const QString& text)
{
    grid->setFocus();
    GridInput::Type(grid, row, text);
    if (grid->EditingRow())
        grid->PostEdit();
    QApplication::processEvents();
}

// The grid's rows as "caption=value" in order (a category row shows its
// caption alone).
inline QStringList Rows(TcxVerticalGrid* grid)
{
    QStringList out;
    for (int i = 0; i < grid->RowCount(); ++i) {
        TcxCustomRow* row = grid->RowAt(i);
        auto* editor = dynamic_cast<TcxEditorRow*>(row);
        out << (editor ? row->Caption() + '=' + (editor->HasValue() ? editor->Value() : QString()) : row->Caption());
    }
    return out;
}

enum class Input { None, Pick, Type };

// Gives the row the input: item picked, or typed typed (empty: the item's
// own text; item < 0: a text that must be none of the items).
inline void Give(TcxVerticalGrid* grid, TcxEditorRow* row, Input input, int item, QString typed)
{
    QVERIFY(row);
    const QStringList& items = row->EditProperties()->Items;
    if (typed.isEmpty())
        typed = items.value(item);
    if (item < 0)
        QVERIFY2(!items.contains(typed), qPrintable(typed));
    else
        QCOMPARE(items.value(item), typed);
    if (input == Input::Pick)
        Choose(grid, row, item);
    else if (input == Input::Type)
        Type(grid, row, typed);
}

// run(input) opens the window afresh, gives the row the input and answers
// what is shown and stored then. item ≥ 0: typing gives what the pick gives,
// and the pick changes something; item < 0: typing changes nothing.
inline void CheckRuns(const std::function<QStringList(Input)>& run, int item)
{
    const QStringList before = run(Input::None);
    if (item < 0) {
        QCOMPARE(run(Input::Type), before);
        return;
    }
    const QStringList picked = run(Input::Pick);
    QVERIFY2(picked != before, "the pick changes nothing, so the row proves nothing");
    QCOMPARE(run(Input::Type), picked);
}

// A row whose rule takes any typed text as one of its items (a yes/no
// question asking only about "Нет", say): typing a text that is none of the
// items gives what picking item `as` gives, the row alone showing the typed
// text instead of the item's.
inline void CheckTakenAs(const std::function<QStringList(Input, int item, const QString& typed)>& run,
                         const QString& caption, const QString& typed, int as, const QString& asText)
{
    QStringList typedState = run(Input::Type, -1, typed);
    const auto shown = typedState.indexOf(caption + '=' + typed);
    QVERIFY2(shown >= 0, qPrintable(typedState.join('\n')));
    typedState[shown] = caption + '=' + asText;
    QCOMPARE(typedState, run(Input::Pick, as, QString()));
}

// The same for a window opened by open() with the row found by find() in
// the grid, its state told by state().
struct Window {
    std::function<TcxVerticalGrid*()> Grid;
    std::function<void()> Open;
    std::function<QStringList()> State;
    // The row a key names; by default the first row with that caption.
    std::function<TcxEditorRow*(const QString& key)> Find;
};

// Opens the window afresh, gives the row found by the key the input and
// answers the window's state then.
inline QStringList Run(const Window& w, const QString& key, Input input, int item, const QString& typed)
{
    w.Open();
    TcxEditorRow* row = w.Find ? w.Find(key) : GridInput::Row(w.Grid(), key);
    [&] { QVERIFY2(row, qPrintable(key)); }();
    if (row)
        Give(w.Grid(), row, input, item, typed);
    return w.State();
}

// The state after a text that is none of the row's items is typed.
inline QStringList Typed(const Window& w, const QString& key, const QString& typed)
{
    return Run(w, key, Input::Type, -1, typed);
}

inline void Check(const Window& w, const QString& key, int item, const QString& typed)
{
    CheckRuns([&](Input input) { return Run(w, key, input, item, typed); }, item);
}

inline void CheckTakenAs(const Window& w, const QString& key, const QString& caption, const QString& typed, int as,
                         const QString& asText)
{
    CheckTakenAs([&](Input input, int item, const QString& text) { return Run(w, key, input, item, text); },
                 caption, typed, as, asText);
}

}  // namespace TypedCombo
