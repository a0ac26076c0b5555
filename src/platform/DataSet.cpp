/*
 * Converts numbers and field values between text and typed form, and finds a dataset's fields by
 * name. Written values are coerced by the field's declared type into a few storage types, which
 * the typed reads then recognize and take in line, with slower conversions for the rest. A field
 * object holds just its owner and index, so its reads and writes go back to the dataset. Name
 * lookups try remembered text addresses before names, and check each remembered index against the
 * current definitions, since the field list can be rebuilt under them.
 */
#include "platform/DataSet.h"
#include "platform/Messages.h"
#include "platform/TypedNumber.h"
#include "platform/VariantType.h"

#include <QLocale>

#include <cmath>
#include <charconv>
#include <cstring>
#include <limits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// A plain decimal ("12", "-0,75", "3.5"): read without the locale machinery,
// with the same correctly rounded result. Anything else (spaces, signs,
// exponents, separators) goes the general way.
bool readPlainDecimal(const QString& text, double& value)
{
    // The limit of 24 characters keeps the text inside the 32-byte buffer; longer numbers take the
    // general way. No terminator is needed, as from_chars is given the end.
    const qsizetype n = text.size();
    if (n == 0 || n > 24)
        return false;
    char bytes[32];
    // Counted so that a separator is accepted just after a digit: "-0,75" becomes "-0.75" here,
    // while ",5" and "5," are left to the general way.
    qsizetype digits = 0;
    bool point = false;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= '0' && c <= '9') {
            ++digits;
            bytes[i] = char(c);
        } else if ((c == '.' || c == ',') && !point && digits > 0 && i + 1 < n) {
            point = true;
            bytes[i] = '.';
        } else if (c == '-' && i == 0 && n > 1) {
            bytes[i] = '-';
        } else {
            return false;
        }
    }
    const auto [end, error] = std::from_chars(bytes, bytes + n, value);
    return error == std::errc() && end == bytes + n && std::isfinite(value);
}

// Texts of whole and recently written values: a calculation writes the
// same few values (powers, coefficients, cos) into thousands of cells.
constexpr qsizetype kKeptRealTexts = 4096;

}  // namespace

double ParseReal(const QString& text)
{
    double plain = 0.0;
    if (readPlainDecimal(text, plain))
        return plain;
    // Both separators are accepted whatever the locale: "1,5e3" reads as 1500. A comma is never a
    // thousands separator, so "1,234" is 1.234 and "1,2,3" is refused.
    QString t = text.trimmed();
    t.replace(',', '.');
    bool ok = false;
    const double value = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(value))
        throw EConvertError(QStringLiteral("\"%1\" не является числом.").arg(text));
    return value;
}

// Unlike ParseReal, a blank text does not throw here: the user gets a message box and the caller
// an empty optional, which must be tested before use.
std::optional<double> ParseTypedReal(const QString& text)
{
    // Typed, a number is read as every typed number is (no exponent); an
    // empty text keeps the conversion message it always had.
    if (!text.trimmed().isEmpty())
        return TakeTypedNumber(QString(), text, TNumberRule::Real);
    Messages::MessageBox(QStringLiteral("\"%1\" не является числом.").arg(text), QString(), Messages::mbOK,
                         Messages::mtError);
    return std::nullopt;
}

// FormatReal and FormatRealExact take their decimal separator from this default locale, so texts
// shown before this call may carry another one.
void UseProgramLocale()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

namespace {

// FormatReal's text with a point for the decimal separator.
QString formatRealWithPoint(double value)
{
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 gives "0.3". The price is that the
    // text may not read back as the same double; FormatRealExact covers that.
    QString text = QString::number(value, 'g', 15);
    if (text.contains('e')) {
        // Keep small and large values readable in full rather than in exponent form.
        text = QString::number(value, 'f', 15);
        // The fixed form pads with zeros: 0.00001 comes as "0.000010000000000" and is cut to
        // "0.00001". The test for a point keeps the zeros of a whole number from being cut.
        if (text.contains('.')) {
            while (text.endsWith('0'))
                text.chop(1);
            if (text.endsWith('.'))
                text.chop(1);
        }
        // Fifteen decimals cannot show 1e-20, which would come out as "0"; such a value goes back
        // to the exponent form rather than read as zero.
        if (value != 0 && ParseReal(text) == 0)
            text = QString::number(value, 'g', 15);
    }
    return text;
}

}  // namespace

QString FormatReal(double value)
{
    if (!std::isfinite(value))
        throw EConvertError(QStringLiteral("Значение не является конечным числом."));
    // A whole number below 10^15 is its digits in 'g' form too (a negative
    // zero is not: it is written "-0").
    if (value == std::trunc(value) && std::fabs(value) < 1e15 && !(value == 0 && std::signbit(value)))
        return QString::number(qint64(value));
    // One cache per thread, so no lock is needed. It is keyed by the bits of the value and keeps
    // texts with a point, so a change of the default locale does not make its entries stale.
    thread_local QHash<quint64, QString> written;
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    QString text;
    const auto known = written.constFind(bits);
    if (known != written.constEnd()) {
        text = known.value();
    } else {
        text = formatRealWithPoint(value);
        // A full cache is dropped whole, which bounds its size without tracking the age of
        // entries.
        if (written.size() >= kKeptRealTexts)
            written.clear();
        written.insert(bits, text);
    }
    const QChar point = QLocale().decimalPoint().at(0);
    if (point != '.')
        text.replace('.', point);
    return text;
}

namespace {
// The longest shortest-exact text of a double ("-2.2250738585072014e-308").
constexpr qsizetype kLongestExactReal = 24;

// A plain == would take 0.0 and -0.0 for the same value; comparing bytes keeps the sign of zero.
bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}
}  // namespace

// Prefers the text users see and leaves it only when it does not read back to the same bits: 0.1 +
// 0.2 shows as "0,3" under the Russian locale, which is another double, so "0,30000000000000004"
// is returned.
QString FormatRealExact(double value)
{
    const QString shown = FormatReal(value);
    // The length test also turns away numbers written out in full: 1e30 has 31 digits in
    // FormatReal's text and goes to the shorter exponent form.
    if (shown.size() <= kLongestExactReal && SameBits(ParseReal(shown), value))
        return shown;
    // Qt writes a negative zero as "0".
    QString text = value == 0 && std::signbit(value)
                       ? QStringLiteral("-0")
                       : QString::number(value, 'g', QLocale::FloatingPointShortest);
    const QChar point = QLocale().decimalPoint().at(0);
    if (point != '.')
        text.replace('.', point);
    return text;
}

QString FormatRealSingle(double value)
{
    if (!std::isfinite(value))
        return FormatReal(value);  // refused there
    const float single = float(value);
    // A value too large for a float, such as 1e39, is shown with its double digits instead of as
    // infinity.
    if (!std::isfinite(single))
        return FormatReal(value);
    // Nine significant digits always read back as the same float.
    for (int digits = 1; digits < 9; ++digits) {
        // Tries one digit more each time until the text gives the same float again. The float
        // nearest 0.1 widens to 0.10000000149..., yet one digit already returns to it, so the text
        // is that of 0.1. Both conversions here use a point, whatever the default locale.
        const double shortest = QString::number(double(single), 'g', digits).toDouble();
        if (float(shortest) == single)
            return FormatReal(shortest);
    }
    return FormatReal(QString::number(double(single), 'g', 9).toDouble());
}

namespace {
// Spaces around the number are allowed, but a fraction, an empty text or a number beyond 64 bits
// throws. The narrower range of a field is checked later, in Coerce.
qint64 parseInteger(const QString& text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("\"%1\" не является целым числом.").arg(text));
    return value;
}

// Case and outer spaces do not matter, and an empty text counts as false; any other word or
// number, such as "2", throws.
bool parseBool(const QString& text)
{
    const QString t = text.trimmed().toLower();
    if (t == "true" || t == "t" || t == "1" || t == "yes")
        return true;
    if (t == "false" || t == "f" || t == "0" || t == "no" || t.isEmpty())
        return false;
    throw EConvertError(QStringLiteral("\"%1\" не является логическим значением.").arg(text));
}
}  // namespace

namespace {
// QVariant::isNull without the library call for the types values and keys
// come as (none of them a pointer, so only the value's null mark counts).
bool isNullValue(const QVariant& value)
{
    // Tested first, because a value without a type has no null mark worth reading.
    if (VariantType::IsAbsent(value))
        return true;
    if (VariantType::Holds<qint64>(value) || VariantType::Holds<int>(value) || VariantType::Holds<double>(value)
        || VariantType::Holds<bool>(value) || VariantType::Holds<QString>(value))
        return value.data_ptr().is_null;
    return value.isNull();
}
}  // namespace

// Brings a value to the one type its field kind is stored as: qlonglong, double, bool or QString.
// The in-line paths of the typed reads test for exactly these types, so a change here must be
// matched there. Null of whatever type becomes an invalid QVariant, and a value that does not fit
// throws.
QVariant TDataSet::Coerce(const TFieldDef& def, const QVariant& value)
{
    if (isNullValue(value))
        return QVariant();
    const auto type = value.typeId();
    const bool isText = type == QMetaType::QString;
    switch (def.DataType) {
    case TFieldType::ftAutoInc:
    case TFieldType::ftInteger:
    case TFieldType::ftWord: {
        // The source type decides how fractions fare: the double 2.5 is rounded away from zero to
        // 3, while the text "2,5" is not a whole number and throws.
        qint64 v;
        // Keys and ids come as int or qint64: read as they are, not converted.
        if (type == QMetaType::Int)
            v = *static_cast<const int*>(value.constData());
        else if (type == QMetaType::LongLong)
            v = *static_cast<const qint64*>(value.constData());
        else if (isText)
            v = parseInteger(value.toString());
        else if (type == QMetaType::Double || type == QMetaType::Float)
            v = std::llround(value.toDouble());
        else
            v = value.toLongLong();
        // The check is made in 64 bits, before anything is narrowed: 65536 for a word field throws
        // instead of wrapping to 0. The bounds also let AsInteger return an int without loss.
        const qint64 low = def.DataType == TFieldType::ftWord ? 0 : std::numeric_limits<qint32>::min();
        const qint64 high = def.DataType == TFieldType::ftWord ? 65535 : std::numeric_limits<qint32>::max();
        if (v < low || v > high)
            throw EConvertError(QStringLiteral("Значение %1 вне допустимого диапазона поля %2.")
                                    .arg(v).arg(def.Name));
        return QVariant(qlonglong(v));
    }
    case TFieldType::ftFloat: {
        const double v = isText ? ParseReal(value.toString()) : value.toDouble();
        // ParseReal has already refused such texts; this catches an infinity or NaN that arrives
        // as a number.
        if (!std::isfinite(v))
            throw EConvertError(QStringLiteral("Значение поля %1 не является конечным числом.").arg(def.Name));
        return QVariant(v);
    }
    case TFieldType::ftBoolean:
        // An empty text becomes false here, not null.
        return QVariant(isText ? parseBool(value.toString()) : value.toBool());
    case TFieldType::ftString: {
        // A double is written with the default locale's separator, as on screen, and the words for
        // booleans are ones parseBool reads back.
        QString s = type == QMetaType::Double ? FormatReal(value.toDouble())
                    : type == QMetaType::Bool ? (value.toBool() ? QStringLiteral("True") : QStringLiteral("False"))
                                              : value.toString();
        // A longer text is cut without an error, counted in UTF-16 units: with Size 3, "abcd" is
        // stored as "abc". A Size of 0 sets no limit.
        if (def.Size > 0 && s.size() > def.Size)
            s.truncate(def.Size);
        return QVariant(s);
    }
    }
    return QVariant();
}

TDataSet::~TDataSet()
{
    qDeleteAll(fields_);
}

// Makes one field object per definition, at the same index. The old objects are deleted, so a
// TField pointer kept across a change in the number of definitions is dangling. The lookup caches
// are left alone, as their readers check index and name again.
void TDataSet::RebuildFields()
{
    qDeleteAll(fields_);
    fields_.clear();
    const int n = FieldDefs().size();
    for (int i = 0; i < n; ++i)
        fields_.append(new TField(this, i));
}

namespace {
// A field's name and a name asked for, compared in line: names are short,
// and a library call per field read cost more than the comparison.
bool sameName(const QString& fieldName, QLatin1String name)
{
    const qsizetype n = name.size();
    // Equal lengths are settled first, so the loops below can run on one index without passing the
    // end of either text.
    if (fieldName.size() != n)
        return false;
    const QChar* a = fieldName.constData();
    const char* b = name.data();
    qsizetype i = 0;
#ifdef __SSE2__
    // Eight characters at a time: the Latin-1 bytes widened to UTF-16 units.
    for (; i + 8 <= n; i += 8) {
        const __m128i wide = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(b + i)), _mm_setzero_si128());
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        // Each equal unit sets two mask bits, so eight equal units give 0xFFFF. A name of 10
        // characters takes one such block and leaves 2 to the loop below; one of 6 goes wholly
        // through that loop.
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(wide, units)) != 0xFFFF)
            return false;
    }
#endif
    for (; i < n; ++i)
        if (a[i].unicode() != static_cast<unsigned char>(b[i]))
            return false;
    return true;
}

bool sameName(const QString& fieldName, const QString& name)
{
    const qsizetype n = name.size();
    // Strings that share their data match by address alone; otherwise the units are compared
    // exactly, case included.
    return fieldName.size() == n
           && (fieldName.constData() == name.constData()
               || std::memcmp(fieldName.constData(), name.constData(), size_t(n) * sizeof(QChar)) == 0);
}
}  // namespace

template <typename Name>
TField* TDataSet::RememberedField(const void* text, const Name& name)
{
    // Different addresses can fall on one slot, hence the test of the stored address. The name is
    // compared as well, because the address may by now hold another text or the definitions may
    // have changed. A null result means only that the slower lookups must be tried.
    const LiteralSlot& slot = literalSlots_[LiteralSlotOf(text)];
    if (slot.text != text)
        return nullptr;
    const auto& defs = FieldDefs();
    if (slot.index < defs.size() && slot.index < fields_.size() && sameName(defs[slot.index].Name, name))
        return fields_[slot.index];
    return nullptr;
}

void TDataSet::Remember(const void* text, int index)
{
    // The map keeps the address when another one takes over its slot, so a displaced literal is
    // refilled from there without a search by name.
    literalAt_.insert(text, index);
    literalSlots_[LiteralSlotOf(text)] = {text, index};
}

// Goes from the cheapest lookup to the dearest. A QStringLiteral settles over three calls: the
// first finds the name by scanning and fills fieldAt_, the second remembers its address, and the
// third hits the slot.
TField* TDataSet::FindField(const QString& name)
{
    const auto& defs = FieldDefs();
    if (fields_.size() != defs.size())
        RebuildFields();
    // A name written as a literal keeps its characters' address: found
    // again by it without hashing the text.
    if (TField* field = RememberedField(name.constData(), name))
        return field;
    const auto atText = literalAt_.constFind(name.constData());
    if (atText != literalAt_.constEnd() && atText.value() < defs.size() && sameName(defs[atText.value()].Name, name)) {
        literalSlots_[LiteralSlotOf(name.constData())] = {name.constData(), atText.value()};
        return fields_[atText.value()];
    }
    const auto known = fieldAt_.constFind(name);
    if (known != fieldAt_.constEnd() && known.value() < defs.size() && defs[known.value()].Name == name) {
        // Text in a heap block of its own is not remembered by address: the block is freed with
        // its string and the address may soon belong to another name.
        if (!name.data_ptr().isMutable())
            Remember(name.constData(), known.value());
        return fields_[known.value()];
    }
    // An exact match anywhere wins over one that differs in case, and the first of two equal names
    // is taken. Only exact matches are cached, so a loose match is searched again on each call.
    for (int i = 0; i < defs.size(); ++i)
        if (defs[i].Name == name) {
            fieldAt_.insert(name, i);
            return fields_[i];
        }
    // Field names of the stored files differ in case between versions
    // ("idText" / "IdText"); a name that matches only without case still finds its field.
    for (int i = 0; i < defs.size(); ++i)
        if (defs[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return fields_[i];
    return nullptr;
}

TField* TDataSet::FindField(QLatin1String name)
{
    const auto& defs = FieldDefs();
    if (fields_.size() != defs.size())
        RebuildFields();
    if (TField* field = RememberedField(name.data(), name))
        return field;
    const auto known = literalAt_.constFind(name.data());
    if (known != literalAt_.constEnd() && known.value() < defs.size() && sameName(defs[known.value()].Name, name)) {
        literalSlots_[LiteralSlotOf(name.data())] = {name.data(), known.value()};
        return fields_[known.value()];
    }
    TField* field = FindField(QString(name));
    // A name that matched only without case is not remembered: the exact comparison on the next
    // call would reject the entry anyway.
    if (field != nullptr && sameName(field->FieldName(), name))
        Remember(name.data(), field->Index());
    return field;
}

TField* TDataSet::FieldByName(QLatin1String name)
{
    // For callers that cannot go on without the field: a missing one throws here, where FindField
    // returns null.
    if (TField* f = FindField(name))
        return f;
    throw EDatabaseError(QStringLiteral("Поле \"%1\" не найдено.").arg(name));
}

TField* TDataSet::FieldByName(const QString& name)
{
    if (TField* f = FindField(name))
        return f;
    throw EDatabaseError(QStringLiteral("Поле \"%1\" не найдено.").arg(name));
}

TField* TDataSet::Fields(int index)
{
    // The list is brought up to date before the range test, so an index is judged by the current
    // definitions. The returned object stays owned by the dataset.
    if (fields_.size() != FieldDefs().size())
        RebuildFields();
    if (index < 0 || index >= fields_.size())
        throw EDatabaseError(QStringLiteral("Нет поля с номером %1.").arg(index));
    return fields_[index];
}

const QString& TField::FieldName() const { return owner_->FieldDefs()[index_].Name; }
TFieldType TField::DataType() const { return owner_->FieldDefs()[index_].DataType; }
int TField::Size() const { return owner_->FieldDefs()[index_].Size; }

QVariant TField::Value() const { return owner_->GetFieldValue(index_); }
bool TField::IsNull() const
{
    // A null pointer here means that the set does not offer the value in place, not that the value
    // is null; it is then fetched as a copy.
    if (const QVariant* v = owner_->FieldValueAt(index_))
        return VariantType::IsAbsent(*v) || v->isNull();
    const QVariant v = Value();
    if (VariantType::IsAbsent(v))
        return true;
    return v.isNull();
}

void TField::SetValue(const QVariant& value)
{
    // The typed setters and Clear all end in this call, so the dataset has a single entry for
    // writes made through its fields.
    owner_->SetFieldValue(index_, value);
}

void TField::Clear() { SetValue(QVariant()); }

// The typed reads take the value in place where the set keeps it: no copy
// of the value is made and destroyed per read.
int TField::AsInteger() const
{
    // The declared type of the field is passed along, since it and not the type held in the
    // QVariant picks the conversion.
    if (const QVariant* v = owner_->FieldValueAt(index_))
        return IntegerOf(*v, DataType());
    return IntegerOf(Value(), DataType());
}
double TField::AsFloat() const
{
    if (const QVariant* v = owner_->FieldValueAt(index_))
        return RealOf(*v, DataType());
    return RealOf(Value(), DataType());
}
bool TField::AsBoolean() const
{
    if (const QVariant* v = owner_->FieldValueAt(index_))
        return BooleanOf(*v, DataType());
    return BooleanOf(Value(), DataType());
}
QString TField::AsString() const
{
    if (const QVariant* v = owner_->FieldValueAt(index_))
        return TextOf(*v, DataType());
    return TextOf(Value(), DataType());
}

int TField::IntegerOf(const QVariant& v, TFieldType type)
{
    // Stored integers are 64-bit integers: read in line.
    if (VariantType::Holds<qint64>(v) && !v.data_ptr().is_null && IsIntegerType(type))
        return int(*static_cast<const qint64*>(v.constData()));
    // Null reads as 0, so a caller that must tell it from a stored zero has to ask IsNull.
    if (isNullValue(v))
        return 0;
    switch (type) {
    case TFieldType::ftFloat: return int(std::llround(v.toDouble()));
    case TFieldType::ftBoolean: return v.toBool() ? 1 : 0;
    // A blank text throws here, although RealOf reads the same text as 0.0.
    case TFieldType::ftString: return int(parseInteger(v.toString()));
    default: return int(v.toLongLong());
    }
}

double TField::RealOf(const QVariant& v, TFieldType type)
{
    // The declared type must agree too: a double held for a field of another type goes through
    // that type's own conversion below.
    if (VariantType::Holds<double>(v) && !v.data_ptr().is_null && type == TFieldType::ftFloat)
        return *static_cast<const double*>(v.constData());
    if (isNullValue(v))
        return 0.0;
    switch (type) {
    case TFieldType::ftString: return v.toString().trimmed().isEmpty() ? 0.0 : ParseReal(v.toString());
    case TFieldType::ftBoolean: return v.toBool() ? 1.0 : 0.0;
    case TFieldType::ftFloat: return v.toDouble();
    default: return double(v.toLongLong());
    }
}

bool TField::BooleanOf(const QVariant& v, TFieldType type)
{
    if (VariantType::Holds<bool>(v) && !v.data_ptr().is_null && type == TFieldType::ftBoolean)
        return *static_cast<const bool*>(v.constData());
    if (isNullValue(v))
        return false;
    switch (type) {
    // Text follows parseBool, so "2" throws, while a number field holding 2 is simply true.
    case TFieldType::ftString: return parseBool(v.toString());
    case TFieldType::ftFloat: return v.toDouble() != 0.0;
    case TFieldType::ftBoolean: return v.toBool();
    default: return v.toLongLong() != 0;
    }
}

QString TField::TextOf(const QVariant& v, TFieldType type)
{
    // Returns a QString that shares the stored characters, so reading a text does not copy them.
    if (type == TFieldType::ftString && VariantType::Holds<QString>(v) && !v.data_ptr().is_null)
        return *static_cast<const QString*>(v.constData());
    if (isNullValue(v))
        return QString();
    switch (type) {
    // Limited to 15 significant digits, so writing this text back can change the last bits of the
    // value.
    case TFieldType::ftFloat: return FormatReal(v.toDouble());
    case TFieldType::ftBoolean: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case TFieldType::ftString: return v.toString();
    default: return QString::number(v.toLongLong());
    }
}

// Wrapped as qlonglong, the type that Coerce produces and IntegerOf reads in line.
void TField::SetAsInteger(qint64 value) { SetValue(QVariant(qlonglong(value))); }
void TField::SetAsFloat(double value) { SetValue(QVariant(value)); }
void TField::SetAsBoolean(bool value) { SetValue(QVariant(value)); }
// In a text field, empty text and spaces are passed on as given, so an empty string there is not
// turned into null.
void TField::SetAsString(const QString& value)
{
    // An empty text written to a number field makes it null, as an editor clearing a cell.
    if (value.trimmed().isEmpty() && DataType() != TFieldType::ftString)
        SetValue(QVariant());
    else
        SetValue(QVariant(value));
}
