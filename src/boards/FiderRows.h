#pragma once
// The structure editor's and the device chooser's grids are read by row
// caption: the first editor row of that caption.
#include "widgets/VerticalGrid.h"

namespace FiderRows {

// The editor row with that caption, or nullptr (none for a category row).
inline TcxEditorRow* Find(TcxVerticalGrid* grid, const QString& caption)
{
    TcxCustomRow* row = grid ? grid->RowByCaption(caption) : nullptr;
    return row && !row->IsCategory() ? static_cast<TcxEditorRow*>(row) : nullptr;
}

// The row's value; "" without the row or a value.
inline QString Value(TcxVerticalGrid* grid, const QString& caption)
{
    TcxEditorRow* row = Find(grid, caption);
    return row ? row->Value() : QString();
}

}  // namespace FiderRows
