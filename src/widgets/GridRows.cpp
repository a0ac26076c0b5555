// The row builders with which every property grid of the program is filled.
// They keep no state: each acts on the grid or row it is given.
#include "widgets/GridRows.h"
#include "widgets/VerticalGrid.h"

namespace {
TcxEditorRow* newRow(TcxVerticalGrid* grid, TcxCustomRow* parent, const QString& caption, const QString& value)
{
    TcxEditorRow* row = grid->AddEditor(parent);
    row->SetCaption(caption);
    if (!value.isEmpty())
        row->SetValue(value);
    return row;
}
}  // namespace

TcxEditorRow* AddTextRow(TcxVerticalGrid* grid, TcxCustomRow* parent, const QString& caption,
                                     const QString& value, bool readOnly)
{
    TcxEditorRow* row = newRow(grid, parent, caption, value);
    row->SetEditorKind(TcxEditorKind::Text)->ReadOnly = readOnly;
    return row;
}

TcxEditorRow* AddComboRow(TcxVerticalGrid* grid, TcxCustomRow* parent, const QString& caption,
                                      const QString& value, const QStringList& items, bool)
{
    // The flag stands where AddTextRow has its read-only flag; callers pass
    // true out of habit, and every combo built here stays editable.
    TcxEditorRow* row = newRow(grid, parent, caption, value);
    row->SetEditorKind(TcxEditorKind::Combo)->Items = items;
    return row;
}

void SetComboItems(TcxEditorRow* row, const QStringList& items)
{
    if (!row)
        return;
    row->EditProperties()->Items = items;
    row->SetValue(QStringLiteral("0"));
}
