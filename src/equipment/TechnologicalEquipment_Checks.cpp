// The five number checks of grid cells. A refused text is replaced in its
// row by the check's default so that the caller goes on to store a valid
// number; the user sees the default in the cell, without a message.
#include "equipment/TechnologicalEquipment.h"

#include "platform/DataSet.h"
#include "widgets/VerticalGrid.h"

#include <optional>

namespace {

std::optional<double> realOf(const QString& text)
{
    try {
        return ParseReal(text);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

std::optional<qint64> wholeOf(const QString& text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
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
