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

// The value lies within the range of its check.
template <typename Number>
bool withinCheckRange(const std::optional<Number>& value, TATechnologicalEquipment::NumberCheck of)
{
    return value && TATechnologicalEquipment::CheckRule(of).Takes(double(*value));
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

TcxNumber TATechnologicalEquipment::CheckRule(NumberCheck check)
{
    if (check == &TATechnologicalEquipment::ValidateFraction)
        return NumberRules::Factor;
    if (check == &TATechnologicalEquipment::ValidatePositiveFloat)
        return NumberRules::Positive;
    if (check == &TATechnologicalEquipment::ValidatePositiveInt)
        return NumberRules::Count;
    if (check == &TATechnologicalEquipment::ValidateNonNegativeInt)
        return NumberRules::CountOrNone;
    if (check == &TATechnologicalEquipment::ValidateNonNegativeFloat)
        return NumberRules::NotNegative;
    return TcxNumber::None;
}

bool TATechnologicalEquipment::ValidateFraction(const QString& text, TcxEditorRow* row)
{
    return check(withinCheckRange(realOf(text), &TATechnologicalEquipment::ValidateFraction), row, "1");
}

bool TATechnologicalEquipment::ValidatePositiveFloat(const QString& text, TcxEditorRow* row)
{
    return check(withinCheckRange(realOf(text), &TATechnologicalEquipment::ValidatePositiveFloat), row, "1");
}

bool TATechnologicalEquipment::ValidatePositiveInt(const QString& text, TcxEditorRow* row)
{
    return check(withinCheckRange(wholeOf(text), &TATechnologicalEquipment::ValidatePositiveInt), row, "1");
}

bool TATechnologicalEquipment::ValidateNonNegativeInt(const QString& text, TcxEditorRow* row)
{
    return check(withinCheckRange(wholeOf(text), &TATechnologicalEquipment::ValidateNonNegativeInt), row, "0");
}

bool TATechnologicalEquipment::ValidateNonNegativeFloat(const QString& text, TcxEditorRow* row)
{
    return check(withinCheckRange(realOf(text), &TATechnologicalEquipment::ValidateNonNegativeFloat), row, "0");
}
