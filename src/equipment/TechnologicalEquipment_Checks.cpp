// The five number checks of grid cells, behind the grids' own: the editor's
// and the set-up wizard's grids refuse, naming the row, every typed text
// out of the row's rule (RowNumber) before these run, so a default put in
// a row here stands only for a value that did not come from typing.
#include "equipment/TechnologicalEquipment.h"

#include "platform/DataSet.h"
#include "platform/Messages.h"
#include "platform/TypedNumber.h"
#include "widgets/VerticalGrid.h"

#include <cmath>
#include <optional>

namespace {

std::optional<double> realOf(const QString& text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return TakeTypedNumber(QString(), text, TNumberRule::Real);
}

std::optional<qint64> wholeOf(const QString& text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<double> value = TakeTypedNumber(QString(), text, TNumberRule::Whole);
    if (!value || std::fabs(*value) > 9e15)
        return std::nullopt;
    return qint64(*value);
}

// Resets the row to the default when the text is refused.
bool check(bool accepted, TcxEditorRow* row, const char* fallback)
{
    if (accepted)
        return false;
    if (row)
        row->SetValue(QString::fromLatin1(fallback));
    return true;
}

}  // namespace

bool TATechnologicalEquipment::ValidateFraction(const QString& text, TcxEditorRow* row)
{
    const auto x = realOf(text);
    return check(x && *x > 0 && *x <= 1, row, "1");
}

bool TATechnologicalEquipment::ValidatePositiveFloat(const QString& text, TcxEditorRow* row)
{
    const auto x = realOf(text);
    return check(x && *x > 0, row, "1");
}

bool TATechnologicalEquipment::ValidatePositiveInt(const QString& text, TcxEditorRow* row)
{
    const auto n = wholeOf(text);
    return check(n && *n > 0, row, "1");
}

bool TATechnologicalEquipment::ValidateNonNegativeInt(const QString& text, TcxEditorRow* row)
{
    const auto n = wholeOf(text);
    return check(n && *n >= 0, row, "0");
}

bool TATechnologicalEquipment::ValidateNonNegativeFloat(const QString& text, TcxEditorRow* row)
{
    const auto x = realOf(text);
    return check(x && *x >= 0, row, "0");
}
