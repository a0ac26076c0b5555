// The five number checks of grid cells. A refused text is replaced in its
// row by the check's default so that the caller goes on to store a valid
// number; a text that is no number is told first (the conversion message),
// a number out of the check's range and an emptied cell are not.
#include "equipment/TechnologicalEquipment.h"

#include "platform/DataSet.h"
#include "platform/Messages.h"
#include "widgets/VerticalGrid.h"

#include <optional>

namespace {

std::optional<double> realOf(const QString& text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return ParseTypedReal(text);
}

std::optional<qint64> wholeOf(const QString& text)
{
    if (text.trimmed().isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok)
        Messages::MessageBox(QStringLiteral("\"%1\" не является целым числом.").arg(text), QString(), Messages::mbOK,
                             Messages::mtError);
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
