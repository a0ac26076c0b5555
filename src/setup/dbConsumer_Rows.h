#pragma once
// Reading and writing the set-up wizard's rows by caption (the first row of
// the grid with that caption), shared by its pages, checks and refreshes.
#include "model/FiderWires.h"
#include "platform/DataSet.h"
#include "platform/Exceptions.h"
#include "widgets/VerticalGrid.h"
#include "setup/dbConsumer_Captions.h"

#include <cmath>
#include <optional>

namespace AdjustmentRows {

// The editor row with that caption, or nullptr.
inline TcxEditorRow* Find(TcxVerticalGrid* grid, const QString& caption)
{
    TcxCustomRow* row = grid != nullptr ? grid->RowByCaption(caption) : nullptr;
    return row != nullptr && !row->IsCategory() ? static_cast<TcxEditorRow*>(row) : nullptr;
}

// A row's value as a number in the user's locale; 0 for a row that is not
// there, has no value or does not read as a finite number.
inline double Number(TcxVerticalGrid* grid, const QString& caption)
{
    TcxEditorRow* row = Find(grid, caption);
    if (row == nullptr || !row->HasValue())
        return 0.0;
    try {
        const double value = ParseReal(row->Value().trimmed());
        return std::isfinite(value) ? value : 0.0;
    } catch (const Exception&) {
        return 0.0;
    }
}

// The text rows show for a number.
inline QString Text(double value) { return FormatReal(value); }
inline QString Text(const std::optional<double>& value)
{
    return value.has_value() && std::isfinite(*value) ? FormatReal(*value) : QString();
}
inline const QString& YesNo(bool yes) { return yes ? AdjustmentCaption::Yes : AdjustmentCaption::No; }
// «—» for a check whose figure is not known: never a «Да» or «Нет» for
// what was not calculated.
inline const QString& YesNo(const std::optional<bool>& holds)
{
    return holds ? YesNo(*holds) : AdjustmentCaption::Unknown;
}

// Sets the value of a row that is there; an empty text leaves it without one.
inline void SetValue(TcxVerticalGrid* grid, const QString& caption, const QString& value)
{
    if (TcxEditorRow* row = Find(grid, caption)) {
        if (value.isEmpty())
            row->ClearValue();
        else
            row->SetValue(value);
    }
}

// The four tables a line's cable may come from (the model's rule); a table
// name read from a row or a choice is used only when it is one of them.
inline bool IsCableTable(const QString& name) { return FiderWires::IsLineTable(name); }

}  // namespace AdjustmentRows
