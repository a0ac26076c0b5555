// The one reading of a number the user types into a field: what the field
// takes (a real or a whole number, within its range) and the refusal, in
// words that name the field and the text, of anything else. A refused text
// leaves the field as it was: no field turns a bad text into a default.
#pragma once

#include <QString>

#include <limits>
#include <optional>

// What a field's typed text must be. A text is read as digits with an
// optional leading minus and at most one decimal separator, either "," or
// "." ("18,5" and "18.5" alike); no exponent ("1e9"), no spaces inside, no
// infinity. A whole number has no separator. The value must lie within
// [Low; High], an end left out where it is open.
struct TNumberRule {
    enum class Kind { None, Real, Whole };
    Kind kind = Kind::None;
    double low = -std::numeric_limits<double>::max();
    bool lowIncluded = true;
    double high = std::numeric_limits<double>::max();
    // An emptied field is left to its window (a field that may stand empty).
    bool emptyAllowed = true;

    // Any text; any real; any whole number (an emptied field left to the window).
    static const TNumberRule None;
    static const TNumberRule Real;
    static const TNumberRule Whole;

    // A real above `low` (or at least `low`) and at most `high`, never empty.
    static constexpr TNumberRule RealIn(double low, bool lowIncluded, double high)
    {
        return TNumberRule{Kind::Real, low, lowIncluded, high, false};
    }
    static constexpr TNumberRule WholeIn(double low, double high)
    {
        return TNumberRule{Kind::Whole, low, true, high, false};
    }

    bool IsNumber() const { return kind != Kind::None; }
    bool Takes(double value) const { return (lowIncluded ? value >= low : value > low) && value <= high; }
    bool operator==(const TNumberRule&) const = default;
};

inline constexpr TNumberRule TNumberRule::None{};
inline constexpr TNumberRule TNumberRule::Real{Kind::Real};
inline constexpr TNumberRule TNumberRule::Whole{Kind::Whole};

// The ranges of the program's typed quantities.
namespace NumberRules {
// The longest line of a 0,4 kV network a design takes, in metres: a cable
// of 10 km loses far more than any permitted voltage drop at any current.
inline constexpr double kLongestLine = 10000.0;
// The largest rated power of one receiver or load, in kW: above the
// largest 0,4 kV supply transformer of the catalogue (2500 kV·A).
inline constexpr double kLargestPower = 10000.0;

// A length of a line, m: above 0, at most kLongestLine.
inline constexpr TNumberRule Length = TNumberRule::RealIn(0.0, false, kLongestLine);
// A rated or installed power, kW: above 0, at most kLargestPower.
inline constexpr TNumberRule Power = TNumberRule::RealIn(0.0, false, kLargestPower);
// A coefficient or power factor: above 0, at most 1.
inline constexpr TNumberRule Factor = TNumberRule::RealIn(0.0, false, 1.0);
// A quantity that is above 0 (a ratio, a speed, a setting multiple).
inline constexpr TNumberRule Positive =
    TNumberRule::RealIn(0.0, false, std::numeric_limits<double>::max());
// A quantity that may be 0 but not below.
inline constexpr TNumberRule NotNegative =
    TNumberRule::RealIn(0.0, true, std::numeric_limits<double>::max());
// A count of things: a whole number at least 1 / at least 0.
inline constexpr TNumberRule Count = TNumberRule::WholeIn(1.0, 1e9);
inline constexpr TNumberRule CountOrNone = TNumberRule::WholeIn(0.0, 1e9);
}  // namespace NumberRules

// The outcome of reading a typed text: its value, or the refusal to tell.
struct TTypedNumber {
    std::optional<double> value;
    QString refusal;  // empty when the text was taken (or the field may stand empty)
    bool empty = false;  // the text was empty and the rule lets the field stand empty
};

// Reads `text` typed into the field `field` (its caption, as the user sees
// it) against `rule`. The refusal names the field and the text, and says
// what the field takes.
TTypedNumber ReadTypedNumber(const QString& field, const QString& text, const TNumberRule& rule);
// ReadTypedNumber, with a refusal put to the user (Messages, an error box).
// No value: the caller leaves the field as it was.
std::optional<double> TakeTypedNumber(const QString& field, const QString& text, const TNumberRule& rule);
// What the rule takes, in words: «число больше 0 и не больше 10 000».
QString NumberRuleText(const TNumberRule& rule);
