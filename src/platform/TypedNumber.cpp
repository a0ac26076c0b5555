#include "platform/TypedNumber.h"

#include "platform/DataSet.h"
#include "platform/Messages.h"

#include <QByteArray>

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

enum class Reading { Number, NoNumber, TooLarge };

// Digits with an optional leading minus and at most one separator (a whole
// number none); at least one digit. Nothing else: no exponent, no sign
// inside, no spaces, no "inf".
Reading readDigits(const QString& text, bool whole, double& value)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    bool separator = false;
    bool digit = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            digit = true;
            bytes.append(char(c.unicode()));
        } else if ((c == u',' || c == u'.') && !separator && !whole) {
            separator = true;
            bytes.append('.');
        } else if (c == u'-' && i == 0) {
            bytes.append('-');
        } else {
            return Reading::NoNumber;
        }
    }
    if (!digit)
        return Reading::NoNumber;
    const char* begin = bytes.constData();
    const char* end = begin + bytes.size();
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error == std::errc::result_out_of_range)
        return Reading::TooLarge;
    if (error != std::errc() || stop != end || !std::isfinite(value))
        return Reading::NoNumber;
    return Reading::Number;
}

bool bounded(double end) { return std::fabs(end) < std::numeric_limits<double>::max(); }

QString withField(const QString& field, const QString& sentence)
{
    return field.isEmpty() ? sentence : QStringLiteral("«%1»: %2").arg(field, sentence);
}

}  // namespace

QString NumberRuleText(const TNumberRule& rule)
{
    QString text = rule.kind == TNumberRule::Kind::Whole ? QStringLiteral("целое число") : QStringLiteral("число");
    QStringList ends;
    if (bounded(rule.low))
        ends << (rule.lowIncluded ? QStringLiteral("не меньше %1") : QStringLiteral("больше %1")).arg(FormatReal(rule.low));
    if (bounded(rule.high))
        ends << QStringLiteral("не больше %1").arg(FormatReal(rule.high));
    if (!ends.isEmpty())
        text += QLatin1Char(' ') + ends.join(QStringLiteral(" и "));
    return text;
}

TTypedNumber ReadTypedNumber(const QString& field, const QString& text, const TNumberRule& rule)
{
    TTypedNumber read;
    if (!rule.IsNumber())
        return read;
    const QString typed = text.trimmed();
    const bool whole = rule.kind == TNumberRule::Kind::Whole;
    const QString wanted = NumberRuleText(rule);
    if (typed.isEmpty()) {
        read.empty = rule.emptyAllowed;
        if (!rule.emptyAllowed)
            read.refusal = withField(field, QStringLiteral("значение не введено. Введите %1.").arg(wanted));
        return read;
    }
    // What the field takes, said after a refusal when the rule has a range.
    const QString hint = bounded(rule.low) || bounded(rule.high) ? QStringLiteral(" Введите %1.").arg(wanted) : QString();
    double value = 0.0;
    const Reading reading = readDigits(typed, whole, value);
    if (reading == Reading::NoNumber) {
        read.refusal = withField(field, (whole ? QStringLiteral("\"%1\" не является целым числом.")
                                               : QStringLiteral("\"%1\" не является числом."))
                                                .arg(text)
                                            + hint);
        return read;
    }
    if (reading == Reading::TooLarge || !rule.Takes(value)) {
        read.refusal = withField(field, QStringLiteral("\"%1\" вне допустимого. Введите %2.").arg(text, wanted));
        return read;
    }
    read.value = value;
    return read;
}

std::optional<double> TakeTypedNumber(const QString& field, const QString& text, const TNumberRule& rule)
{
    TTypedNumber read = ReadTypedNumber(field, text, rule);
    if (!read.refusal.isEmpty())
        Messages::MessageBox(read.refusal, QString(), Messages::mbOK, Messages::mtError);
    return read.value;
}
