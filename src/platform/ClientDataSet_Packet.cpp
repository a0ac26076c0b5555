// XML data packets of TClientDataSet: the file format of the project datasets.
//
// <?xml version="1.0" encoding="windows-1251" standalone="yes"?>
// <DATAPACKET Version="2.0">
//   <METADATA>
//     <FIELDS><FIELD attrname="id" fieldtype="i4" readonly="true" SUBTYPE="Autoinc"/>
//             <FIELD attrname="Name" fieldtype="string" WIDTH="500"/> ...</FIELDS>
//     <PARAMS AUTOINCVALUE="12"/>
//   </METADATA>
//   <ROWDATA><ROW id="1" Name="..."/> ...</ROWDATA>
// </DATAPACKET>
//
// One attribute per non-null field. Texts are written in windows-1251, and a
// character the code page lacks as a numeric character reference, so any
// XML reader gets the text back whole. The reader takes windows-1251 and
// UTF-8 packets (UTF-8 when nothing is declared).
//
// Packets of ten thousand rows run to tens of megabytes, so both sides work
// on bytes: the writer escapes and encodes in one pass, and the reader is a
// scanner of the XML that packets are made of (elements, attributes,
// references, comments), strict about well-formedness, that decodes only
// attribute values. What packets never hold (DOCTYPE, CDATA, text between
// elements) it refuses.
#include "platform/ClientDataSet.h"
#include "platform/ClientDataSet_PacketText.h"
#include "platform/Cp1251.h"
#include "platform/SafeFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>

struct TClientDataSet::Packet {
    QList<TFieldDef> defs;
    std::vector<Row*> rows;  // in `values`
    ValueBlocks values;
    qint64 autoInc = 1;
};

namespace {

// The attribute of the root element that names the save of a project the
// packet belongs to; the reader passes over it.
const QByteArray kStampAttribute = QByteArrayLiteral("SAVESTAMP");

const QByteArray kDeclaration =
    QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\" standalone=\"yes\"?>");

// --- Numbers in the packet: '.' as the decimal point ---

// A leading '+' is passed over, but not before a second sign: from_chars
// would take the "-5" of "+-5".
const char* afterPlus(const char* text, int size)
{
    return size > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+' ? text + 1 : text;
}

// Digits only, at most 18 of them: their value, read in line; false when
// the text is not that plain form.
bool plainDigits(const char* text, int size, qint64* value)
{
    if (size <= 0 || size > 18)
        return false;
    qint64 v = 0;
    for (int i = 0; i < size; ++i) {
        const unsigned d = unsigned(static_cast<unsigned char>(text[i])) - '0';
        if (d > 9)
            return false;
        v = v * 10 + qint64(d);
    }
    *value = v;
    return true;
}

bool parseInt(const char* text, int size, qint64* value)
{
    if (size <= 0)
        return false;
    // The usual "12" or "-3": no library call.
    const bool minus = text[0] == '-';
    if (plainDigits(text + (minus ? 1 : 0), size - (minus ? 1 : 0), value)) {
        if (minus)
            *value = -*value;
        return true;
    }
    const char* begin = afterPlus(text, size);
    const auto result = std::from_chars(begin, text + size, *value);
    return result.ec == std::errc() && result.ptr == text + size;
}

// Powers of ten that a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A plain decimal of at most 15 digits ("0.8", "-12,5", "230"): its digits
// as a whole number, below 2^53 and so exact, divided by an exact power of
// ten, which IEEE division rounds correctly: the very double from_chars
// gives. False for any other form, which goes the general way.
bool plainDecimal(const char* text, int size, double* value)
{
    const bool minus = size > 0 && text[0] == '-';
    int i = minus ? 1 : 0;
    qint64 digits = 0;
    int count = 0, fraction = 0;
    bool point = false;
    for (; i < size; ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = digits * 10 + (c - '0');
            ++count;
            if (point)
                ++fraction;
            if (count > 15)
                return false;
        } else if ((c == '.' || c == ',') && !point && count > 0) {
            point = true;
        } else {
            return false;
        }
    }
    if (count == 0 || (point && fraction == 0))
        return false;
    const double magnitude = double(digits) / kExactPowersOfTen[fraction];
    *value = minus ? -magnitude : magnitude;
    return true;
}

bool parseReal(const char* text, int size, double* value)
{
    if (size <= 0 || size >= 64)
        return false;
    if (plainDecimal(text, size, value))
        return true;
    char buf[64];
    std::memcpy(buf, text, size_t(size));
    // Stored files are read with either decimal separator.
    for (int i = 0; i < size; ++i)
        if (buf[i] == ',')
            buf[i] = '.';
    const char* begin = afterPlus(buf, size);
    const auto result = std::from_chars(begin, buf + size, *value);
    return result.ec == std::errc() && result.ptr == buf + size && std::isfinite(*value);
}

bool equalsNoCase(const char* text, int size, const char* word)
{
    const int n = int(std::strlen(word));
    if (size != n)
        return false;
    for (int i = 0; i < n; ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != word[i])
            return false;
    }
    return true;
}

bool parseBool(const char* text, int size, bool* value)
{
    if (equalsNoCase(text, size, "true") || (size == 1 && text[0] == '1')) {
        *value = true;
        return true;
    }
    if (equalsNoCase(text, size, "false") || (size == 1 && text[0] == '0')) {
        *value = false;
        return true;
    }
    return false;
}

// The first character that XML 1.0 cannot hold at all (not even as a
// reference), or -1.
int forbiddenXmlChar(const QString& text)
{
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const char16_t u = text[i].unicode();
        if (u >= 0x20 && u < 0xD800)
            continue;
        if (u == 0x9 || u == 0xA || u == 0xD)
            continue;
        if (u < 0x20 || u == 0xFFFE || u == 0xFFFF)
            return u;
        if (QChar::isHighSurrogate(u)) {
            if (i + 1 < n && text[i + 1].isLowSurrogate()) {
                ++i;
                continue;
            }
            return u;
        }
        if (QChar::isLowSurrogate(u))
            return u;
    }
    return -1;
}

bool isXmlChar(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
           || (c >= 0x10000 && c <= 0x10FFFF);
}

bool isCp1251Name(const QString& encoding)
{
    const QString e = encoding.toLower();
    return e == u"windows-1251" || e == u"cp1251" || e == u"x-cp1251" || e == u"cp-1251";
}

const char* typeWord(TFieldType type)
{
    switch (type) {
    case TFieldType::ftAutoInc:
    case TFieldType::ftInteger: return "i4";
    case TFieldType::ftWord: return "ui2";
    case TFieldType::ftFloat: return "r8";
    case TFieldType::ftBoolean: return "boolean";
    case TFieldType::ftString: return "string";
    }
    return "i4";
}

// A refusal of a packet: the file and the reason, one sentence.
[[noreturn]] void refuse(const QString& source, const QString& reason)
{
    throw EDatabaseError(QStringLiteral("Файл \"%1\" не является пакетом данных или поврежден: %2.").arg(source, reason));
}

class PacketWriter {
public:
    explicit PacketWriter(QIODevice& device) : device_(device) { buf_.reserve(kChunk + 4096); }

    void Raw(const char* text) { buf_.append(text); Spill(); }
    void Raw(const QByteArray& text) { buf_.append(text); Spill(); }

    // An attribute value: markup characters and line breaks as references,
    // the text in windows-1251, what the code page lacks as a numeric
    // character reference.
    void Value(const QString& text)
    {
        const int n = text.size();
        const QChar* p = text.constData();
        for (int i = 0; i < n; ++i) {
            const char16_t u = p[i].unicode();
            switch (u) {
            case u'&': buf_.append("&amp;", 5); continue;
            case u'<': buf_.append("&lt;", 4); continue;
            case u'>': buf_.append("&gt;", 4); continue;
            case u'"': buf_.append("&quot;", 6); continue;
            case u'\t': buf_.append("&#9;", 4); continue;
            case u'\n': buf_.append("&#10;", 5); continue;
            case u'\r': buf_.append("&#13;", 5); continue;
            default: break;
            }
            if (u < 0x80) {
                buf_.append(char(u));
                continue;
            }
            const char b = Cp1251::ByteOf(p[i]);
            if (b != 0) {
                buf_.append(b);
                continue;
            }
            char32_t code = u;
            if (p[i].isHighSurrogate() && i + 1 < n && p[i + 1].isLowSurrogate()) {
                code = QChar::surrogateToUcs4(p[i], p[i + 1]);
                ++i;
            }
            buf_.append("&#", 2);
            buf_.append(QByteArray::number(quint32(code)));
            buf_.append(';');
        }
        Spill();
    }

    void Flush()
    {
        if (buf_.isEmpty())
            return;
        if (device_.write(buf_) != buf_.size())
            throw EFileError(QStringLiteral("Невозможно записать данные: %1.").arg(device_.errorString()));
        buf_.resize(0);
    }

private:
    static constexpr int kChunk = 256 * 1024;
    void Spill()
    {
        if (buf_.size() >= kChunk)
            Flush();
    }

    QIODevice& device_;
    QByteArray buf_;
};

// Valid UTF-8 holding only characters XML allows; the offset of the first
// fault, or -1.
qsizetype invalidUtf8At(const char* data, qsizetype size)
{
    const auto* s = reinterpret_cast<const unsigned char*>(data);
    qsizetype i = 0;
    while (i < size) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra = 0;
        char32_t code = 0;
        if ((c & 0xE0) == 0xC0) {
            extra = 1;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            code = c & 0x07;
        } else {
            return i;
        }
        if (i + extra >= size)
            return i;
        for (int k = 1; k <= extra; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                return i;
            code = (code << 6) | (s[i + k] & 0x3F);
        }
        static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        if (code < kLeast[extra] || !isXmlChar(code))
            return i;
        i += extra + 1;
    }
    return -1;
}

// A pull scanner over the bytes of an XML document in windows-1251 or
// UTF-8. Markup is ASCII in both, so it works on bytes and decodes only
// values. The input is read through a buffer of its own; a token cut by the
// buffer's end is read again whole after the buffer is refilled.
class PacketScanner {
public:
    enum Token { StartElement, EndElement, EndDocument };
    struct Attribute {
        const char* name;
        int nameSize;
        const char* value;  // between the quotes, as written
        int valueSize;
        bool plain;  // holds no reference and no blank that XML would normalise
    };

    PacketScanner(QIODevice& input, const QString& source) : input_(input), source_(source)
    {
        // A packet already in memory is scanned where it lies, not copied.
        if (const auto* buffer = qobject_cast<const QBuffer*>(&input); buffer && buffer->pos() == 0) {
            memory_ = buffer->data();
            inMemory_ = true;
        }
    }

    // Reads the first chunk; false when the input holds nothing but blanks.
    // A UTF-8 byte-order mark is passed over and a UTF-16 text converted to
    // UTF-8; `bom` tells whether there was a mark.
    bool Start(bool* bom)
    {
        if (inMemory_) {
            begin_ = p_ = memory_.constData();
            end_ = begin_ + memory_.size();
            eof_ = true;
        } else {
            buf_.resize(kChunk);
            begin_ = buf_.data();
            p_ = end_ = begin_;
            Refill(begin_);
        }
        while (!eof_ && end_ - begin_ < 4)
            Refill(begin_);
        *bom = false;
        if (Starts("\xEF\xBB\xBF")) {
            *bom = true;
            p_ += 3;
        } else if (Starts("\xFF\xFE") || Starts("\xFE\xFF")) {
            ConvertUtf16();
            *bom = true;
        }
        for (;;) {
            for (const char* s = p_; s < end_; ++s)
                if (!IsBlank(*s))
                    return true;
            if (!Refill(end_))
                return false;
        }
    }

    // The XML declaration, when the document has one: its encoding, or empty.
    QString SkipDeclaration()
    {
        // The device may hand the bytes over in chunks of any size.
        while (!eof_ && end_ - p_ < 6)
            Refill(p_);
        if (!(Starts("<?xml") && end_ - p_ > 5 && IsBlank(p_[5])))
            return QString();
        const char* close = Seek("?>");
        while (!close && Refill(p_))
            close = Seek("?>");
        if (!close)
            Fail(QStringLiteral("объявление XML не закрыто"));
        const QString text = QString::fromLatin1(p_, int(close - p_));
        p_ = close + 2;
        static const QRegularExpression version(QStringLiteral("^<\\?xml\\s+version\\s*=\\s*[\"']1\\.[0-9]+[\"']"));
        if (!version.match(text).hasMatch())
            Fail(QStringLiteral("в объявлении XML нет версии"));
        static const QRegularExpression encoding(QStringLiteral("encoding\\s*=\\s*[\"']([^\"']*)[\"']"));
        const auto match = encoding.match(text);
        return match.hasMatch() ? match.captured(1).trimmed() : QString();
    }

    void SetUtf8(bool utf8) { utf8_ = utf8; }
    bool Utf8() const { return utf8_; }
    // The length in UTF-16 units of the text of bytes checked by the scanner.
    qsizetype TextLength(const char* data, qsizetype size) const
    {
        if (!utf8_)
            return size;  // one character per byte
        qsizetype units = 0;
        for (qsizetype i = 0; i < size; ++i) {
            const auto b = static_cast<unsigned char>(data[i]);
            units += (b & 0xC0) != 0x80 ? 1 : 0;
            units += b >= 0xF0 ? 1 : 0;  // a character beyond the first plane takes two
        }
        return units;
    }

    Token Next()
    {
        if (pendingEnd_) {
            pendingEnd_ = false;
            return EndElement;
        }
        for (;;) {
            SkipBlanks();
            if (p_ == end_) {
                if (Refill(p_))
                    continue;
                if (!stack_.empty())
                    Fail(QStringLiteral("файл обрывается внутри элемента %1").arg(Text(stack_.back())));
                if (!rootSeen_)
                    Fail(QStringLiteral("в файле нет XML-документа"));
                return EndDocument;
            }
            // Enough bytes in the buffer to tell the kinds of tokens apart.
            if (end_ - p_ < 16 && !eof_) {
                Refill(p_);
                continue;
            }
            if (*p_ != '<')
                Fail(!rootSeen_ ? QStringLiteral("это не XML-документ")
                     : stack_.empty() ? QStringLiteral("после корневого элемента лишние данные")
                                      : QStringLiteral("текст вне разметки"));
            const char* token = p_;
            try {
                const auto kind = Token1();
                if (utf8_)
                    CheckUtf8(token, p_);
                if (kind == Skipped)
                    continue;
                return kind == StartKind ? StartElement : EndElement;
            } catch (const NeedMore& more) {
                if (!Refill(token))
                    Fail(more.reason);
            }
        }
    }

    // The current element's name.
    bool NameIs(const char* name) const
    {
        const int n = int(std::strlen(name));
        return nameSize_ == n && std::memcmp(name_, name, size_t(n)) == 0;
    }
    QString ElementName() const { return Text(QByteArray::fromRawData(name_, nameSize_)); }
    const std::vector<Attribute>& Attributes() const { return attributes_; }
    // Duplicate names are refused by XML; worth checking on small elements
    // (rows check through their fields).
    bool HasDuplicateAttribute() const
    {
        for (size_t i = 0; i < attributes_.size(); ++i)
            for (size_t j = i + 1; j < attributes_.size(); ++j)
                if (attributes_[i].nameSize == attributes_[j].nameSize
                    && std::memcmp(attributes_[i].name, attributes_[j].name, size_t(attributes_[i].nameSize)) == 0)
                    return true;
        return false;
    }
    const Attribute* Find(const char* name) const
    {
        const int n = int(std::strlen(name));
        for (const Attribute& a : attributes_)
            if (a.nameSize == n && std::memcmp(a.name, name, size_t(n)) == 0)
                return &a;
        return nullptr;
    }

    // Decoded text of bytes of the document.
    QString Text(const QByteArray& bytes) const
    {
        return utf8_ ? QString::fromUtf8(bytes) : Cp1251::Decode(bytes);
    }
    QString Text(const char* data, int size) const { return Text(QByteArray::fromRawData(data, size)); }
    QString AttributeName(const Attribute& a) const { return Text(a.name, a.nameSize); }

    // An attribute's value as XML gives it: references replaced, line ends
    // and blanks normalised.
    QString Value(const Attribute& a) const
    {
        if (a.plain)
            return Text(a.value, a.valueSize);
        QString out;
        out.reserve(a.valueSize);
        const char* s = a.value;
        const char* e = a.value + a.valueSize;
        const char* run = s;
        auto flush = [&](const char* upto) {
            if (upto > run)
                out += Text(run, int(upto - run));
        };
        while (s < e) {
            const char c = *s;
            if (c == '&') {
                flush(s);
                const char* semi = static_cast<const char*>(std::memchr(s, ';', size_t(e - s)));
                // Checked while scanning, so it is well-formed here.
                AppendReference(out, s + 1, int(semi - s - 1));
                s = semi + 1;
                run = s;
            } else if (c == '\r' || c == '\n' || c == '\t') {
                flush(s);
                out += u' ';
                if (c == '\r' && s + 1 < e && s[1] == '\n')
                    ++s;
                ++s;
                run = s;
            } else {
                ++s;
            }
        }
        flush(e);
        return out;
    }

    [[noreturn]] void Fail(const QString& reason) const
    {
        refuse(source_, QStringLiteral("%1 (строка %2)").arg(reason).arg(Line(p_)));
    }

private:
    // Small enough to come from the heap again at the next load, not from
    // fresh pages of the system each time.
    static constexpr qsizetype kChunk = 64 << 10;
    enum Kind { StartKind, EndKind, Skipped };
    // A token reached the end of the buffer; `reason` tells what is cut
    // should the input end there.
    struct NeedMore {
        QString reason;
    };
    [[noreturn]] static void More(const QString& reason) { throw NeedMore{reason}; }

    // Byte classes of the scanner, one table lookup per byte.
    enum : unsigned char { kNameStart = 1, kName = 2, kBlank = 4, kValueSpecial = 8 };
    static const std::array<unsigned char, 256>& Classes()
    {
        static const auto table = [] {
            std::array<unsigned char, 256> t{};
            for (int c = 0; c < 256; ++c) {
                const bool start = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
                if (start)
                    t[c] |= kNameStart | kName;
                if ((c >= '0' && c <= '9') || c == '-' || c == '.')
                    t[c] |= kName;
                if (c == ' ' || c == '\n' || c == '\r' || c == '\t')
                    t[c] |= kBlank;
                // In a value: controls (line breaks and tabs among them), '&' and '<'.
                if (c < 0x20 || c == '&' || c == '<')
                    t[c] |= kValueSpecial;
            }
            return t;
        }();
        return table;
    }
    static bool Is(char c, unsigned char cls) { return (Classes()[static_cast<unsigned char>(c)] & cls) != 0; }
    static bool IsBlank(char c) { return Is(c, kBlank); }

    int Line(const char* at) const { return 1 + int(linesBefore_ + std::count(static_cast<const char*>(begin_), at, '\n')); }

    // Keeps the bytes from `keep` on, moves them to the buffer's start and
    // reads more after them; false when the input has no more.
    bool Refill(const char* keep)
    {
        if (eof_)
            return false;
        const qsizetype kept = end_ - keep;
        linesBefore_ += std::count(begin_, keep, '\n');
        std::memmove(buf_.data(), keep, size_t(kept));
        if (kept == buf_.size()) {
            // One token larger than the buffer: make room for it.
            buf_.resize(buf_.size() * 2);
        }
        begin_ = buf_.data();
        const qint64 n = input_.read(buf_.data() + kept, buf_.size() - kept);
        if (n < 0)
            throw EFileError(QStringLiteral("Невозможно прочитать файл \"%1\": %2.").arg(source_, input_.errorString()));
        if (n == 0)
            eof_ = true;
        p_ = begin_;
        end_ = begin_ + kept + n;
        return n > 0;
    }

    void ConvertUtf16()
    {
        // Rare: read the rest whole and go on with its UTF-8 text.
        const bool little = Starts("\xFF\xFE");
        QByteArray raw(p_ + 2, end_ - p_ - 2);
        if (!inMemory_)
            raw += input_.readAll();
        if (raw.size() % 2 != 0)
            refuse(source_, QStringLiteral("текст в кодировке UTF-16 обрывается на половине знака"));
        QString text(int(raw.size() / 2), Qt::Uninitialized);
        const auto* s = reinterpret_cast<const unsigned char*>(raw.constData());
        for (int i = 0; i < text.size(); ++i)
            text[i] = QChar(little ? char16_t(s[2 * i] | s[2 * i + 1] << 8) : char16_t(s[2 * i] << 8 | s[2 * i + 1]));
        // toUtf8 would put a replacement character for a lone surrogate.
        for (int i = 0; i < text.size(); ++i) {
            const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
            if (pair)
                ++i;
            else if (text[i].isSurrogate())
                refuse(source_, QStringLiteral("в тексте в кодировке UTF-16 непарный суррогатный код (знак %1)").arg(i + 1));
        }
        buf_ = text.toUtf8();
        begin_ = buf_.data();
        p_ = begin_;
        end_ = begin_ + buf_.size();
        eof_ = true;
    }

    bool Starts(const char* text) const
    {
        const size_t n = std::strlen(text);
        return size_t(end_ - p_) >= n && std::memcmp(p_, text, n) == 0;
    }
    const char* Seek(const char* text) const
    {
        const size_t n = std::strlen(text);
        for (const char* s = p_; size_t(end_ - s) >= n; ++s) {
            s = static_cast<const char*>(std::memchr(s, text[0], size_t(end_ - s)));
            if (!s || size_t(end_ - s) < n)
                return nullptr;
            if (std::memcmp(s, text, n) == 0)
                return s;
        }
        return nullptr;
    }
    void SkipBlanks()
    {
        while (p_ < end_ && IsBlank(*p_))
            ++p_;
    }
    char Peek() const
    {
        if (p_ == end_)
            More(QStringLiteral("файл обрывается"));
        return *p_;
    }
    void Expect(char c)
    {
        if (Peek() != c)
            Fail(QStringLiteral("ожидался знак '%1'").arg(QLatin1Char(c)));
        ++p_;
    }
    std::pair<const char*, int> Name()
    {
        if (!Is(Peek(), kNameStart))
            Fail(QStringLiteral("ожидалось имя"));
        const char* start = p_;
        const auto& classes = Classes();
        while (p_ < end_ && (classes[static_cast<unsigned char>(*p_)] & kName))
            ++p_;
        if (p_ == end_)
            More(QStringLiteral("файл обрывается"));
        return {start, int(p_ - start)};
    }

    // One token from '<' on.
    Kind Token1()
    {
        if (Starts("<!--")) {
            Comment();
            return Skipped;
        }
        if (Starts("<?")) {
            Instruction();
            return Skipped;
        }
        if (Starts("<!"))
            Fail(QStringLiteral("объявления DOCTYPE и разделы CDATA не поддерживаются"));
        if (Starts("</")) {
            p_ += 2;
            const auto [name, size] = Name();
            SkipBlanks();
            Expect('>');
            if (stack_.empty() || stack_.back() != QByteArray::fromRawData(name, size))
                Fail(QStringLiteral("закрывающий тег %1 не парный").arg(Text(name, size)));
            stack_.pop_back();
            return EndKind;
        }
        if (rootSeen_ && stack_.empty())
            Fail(QStringLiteral("после корневого элемента лишние данные"));
        ++p_;
        StartTag();
        return StartKind;
    }
    void Comment()
    {
        p_ += 4;
        const char* close = Seek("--");
        if (!close || close + 2 >= end_)
            More(QStringLiteral("комментарий не закрыт"));
        if (close[2] != '>')
            Fail(QStringLiteral("в комментарии два дефиса подряд"));
        CheckChars(p_, close);
        p_ = close + 3;
    }
    void Instruction()
    {
        p_ += 2;
        const auto [name, size] = Name();
        if (equalsNoCase(name, size, "xml"))
            Fail(QStringLiteral("объявление XML не в начале файла"));
        const char* close = Seek("?>");
        if (!close)
            More(QStringLiteral("инструкция обработки не закрыта"));
        CheckChars(p_, close);
        p_ = close + 2;
    }
    // Windows-1251 bytes are all characters XML allows but the controls.
    void CheckChars(const char* from, const char* to) const
    {
        for (const char* s = from; s < to; ++s) {
            const auto c = static_cast<unsigned char>(*s);
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
                refuse(source_, QStringLiteral("недопустимый символ с кодом %1 (строка %2)").arg(c).arg(Line(s)));
        }
    }
    void CheckUtf8(const char* from, const char* to) const
    {
        const qsizetype bad = invalidUtf8At(from, to - from);
        if (bad >= 0)
            refuse(source_, QStringLiteral("байты в строке %1 не являются текстом в кодировке UTF-8").arg(Line(from + bad)));
    }
    void StartTag()
    {
        const auto [name, size] = Name();
        name_ = name;
        nameSize_ = size;
        attributes_.clear();
        const auto& classes = Classes();
        for (;;) {
            const bool blank = p_ < end_ && IsBlank(*p_);
            SkipBlanks();
            const char c = Peek();
            if (c == '/') {
                ++p_;
                Expect('>');
                rootSeen_ = true;
                pendingEnd_ = true;
                return;
            }
            if (c == '>') {
                ++p_;
                rootSeen_ = true;
                stack_.push_back(QByteArray(name_, nameSize_));
                return;
            }
            if (!blank)
                Fail(QStringLiteral("нет пробела перед атрибутом"));
            Attribute a;
            std::tie(a.name, a.nameSize) = Name();
            SkipBlanks();
            Expect('=');
            SkipBlanks();
            const char quote = Peek();
            if (quote != '"' && quote != '\'')
                Fail(QStringLiteral("значение атрибута не в кавычках"));
            ++p_;
            const char* close = static_cast<const char*>(std::memchr(p_, quote, size_t(end_ - p_)));
            if (!close)
                More(QStringLiteral("файл обрывается внутри значения атрибута"));
            a.value = p_;
            a.valueSize = int(close - p_);
            a.plain = true;
            for (const char* s = p_; s < close; ++s) {
                const auto b = static_cast<unsigned char>(*s);
                if (!(classes[b] & kValueSpecial))
                    continue;
                if (b == '<')
                    refuse(source_, QStringLiteral("знак '<' в значении атрибута (строка %1)").arg(Line(s)));
                if (b == '&') {
                    s = CheckReference(s, close);
                    a.plain = false;
                    continue;
                }
                if (b != '\t' && b != '\n' && b != '\r')
                    refuse(source_, QStringLiteral("недопустимый символ с кодом %1 (строка %2)").arg(b).arg(Line(s)));
                a.plain = false;
            }
            p_ = close + 1;
            attributes_.push_back(a);
        }
    }
    // Checks the reference that starts at s; returns its ';'.
    const char* CheckReference(const char* s, const char* end) const
    {
        const char* semi = static_cast<const char*>(std::memchr(s, ';', size_t(end - s)));
        QString dummy;
        if (!semi || !AppendReference(dummy, s + 1, int(semi - s - 1)))
            refuse(source_, QStringLiteral("недопустимая ссылка на символ \"%1\" (строка %2)")
                                .arg(Text(s, int((semi ? semi + 1 : end) - s)))
                                .arg(Line(s)));
        return semi;
    }
    // Appends the character of a reference (the text between '&' and ';').
    static bool AppendReference(QString& out, const char* text, int size)
    {
        struct Named {
            const char* name;
            char16_t c;
        };
        static constexpr Named kNamed[] = {{"lt", u'<'}, {"gt", u'>'}, {"amp", u'&'}, {"quot", u'"'}, {"apos", u'\''}};
        for (const Named& n : kNamed)
            if (int(std::strlen(n.name)) == size && std::memcmp(n.name, text, size_t(size)) == 0) {
                out += QChar(n.c);
                return true;
            }
        if (size < 2 || text[0] != '#')
            return false;
        const bool hex = text[1] == 'x';
        const char* digits = text + (hex ? 2 : 1);
        const int count = size - (hex ? 2 : 1);
        if (count <= 0 || count > 8)
            return false;
        quint32 code = 0;
        const auto r = std::from_chars(digits, digits + count, code, hex ? 16 : 10);
        if (r.ec != std::errc() || r.ptr != digits + count || !isXmlChar(code))
            return false;
        const char32_t c32 = code;
        out += QString::fromUcs4(&c32, 1);
        return true;
    }

    QIODevice& input_;
    QString source_;
    QByteArray buf_;
    QByteArray memory_;  // the packet when it is scanned in memory
    bool inMemory_ = false;
    const char* begin_ = nullptr;
    const char* p_ = nullptr;
    const char* end_ = nullptr;
    bool eof_ = false;
    qint64 linesBefore_ = 0;
    bool utf8_ = true;
    std::vector<QByteArray> stack_;  // names of the open elements
    bool rootSeen_ = false;
    bool pendingEnd_ = false;
    const char* name_ = nullptr;
    int nameSize_ = 0;
    std::vector<Attribute> attributes_;
};

}  // namespace

// --- Writing ---

void TClientDataSet::WritePacket(QIODevice& device, const QByteArray& saveStamp)
{
    CheckActive();
    CheckBrowseMode();
    PacketWriter out(device);
    out.Raw(kDeclaration);
    out.Raw("<DATAPACKET Version=\"2.0\"");
    if (!saveStamp.isEmpty()) {
        out.Raw(" " + kStampAttribute + "=\"");
        out.Raw(saveStamp);
        out.Raw("\"");
    }
    out.Raw("><METADATA><FIELDS>");
    for (const TFieldDef& def : defs_) {
        out.Raw("<FIELD attrname=\"");
        out.Value(def.Name);
        out.Raw("\" fieldtype=\"");
        out.Raw(typeWord(def.DataType));
        out.Raw("\"");
        if (def.ReadOnly || def.DataType == TFieldType::ftAutoInc)
            out.Raw(" readonly=\"true\"");
        if (def.DataType == TFieldType::ftAutoInc)
            out.Raw(" SUBTYPE=\"Autoinc\"");
        if (def.DataType == TFieldType::ftString)
            out.Raw(" WIDTH=\"" + QByteArray::number(def.Size) + "\"");
        out.Raw("/>");
    }
    out.Raw("</FIELDS><PARAMS");
    if (autoIncField_ >= 0)
        out.Raw(" AUTOINCVALUE=\"" + QByteArray::number(autoInc_) + "\"");
    out.Raw("/></METADATA><ROWDATA>");
    // Attribute names are written once per field, not once per value.
    std::vector<QByteArray> names;
    for (const TFieldDef& def : defs_)
        names.push_back(" " + Cp1251::Encode(def.Name) + "=\"");
    int rowNumber = 0;
    char number[64];
    for (const Row* row : rows_) {
        ++rowNumber;
        out.Raw("<ROW");
        FieldWalk walk(row, int(defs_.size()));
        for (int i = 0; i < defs_.size(); ++i) {
            const QVariant& v = walk.Value(i);
            if (!v.isValid())
                continue;
            const TFieldDef& def = defs_[i];
            out.Raw(names[i]);
            switch (def.DataType) {
            case TFieldType::ftAutoInc:
            case TFieldType::ftInteger:
            case TFieldType::ftWord: {
                const auto r = std::to_chars(number, number + sizeof number - 1, AsInt(v));
                *r.ptr = 0;
                out.Raw(number);
                break;
            }
            case TFieldType::ftFloat: {
                // The shortest text that reads back as the same double.
                const auto r = std::to_chars(number, number + sizeof number - 1, AsReal(v));
                *r.ptr = 0;
                out.Raw(number);
                break;
            }
            case TFieldType::ftBoolean:
                out.Raw(AsBool(v) ? "TRUE" : "FALSE");
                break;
            case TFieldType::ftString: {
                const QString text = AsText(PacketTexts::Ready(v));
                const int bad = forbiddenXmlChar(text);
                if (bad >= 0)
                    throw EDatabaseError(
                        QStringLiteral("Невозможно сохранить %1: текст поля \"%2\" в строке %3 содержит символ с кодом %4, "
                                       "который нельзя записать в файл.")
                            .arg(Described(), def.Name)
                            .arg(rowNumber)
                            .arg(bad));
                out.Value(text);
                break;
            }
            }
            out.Raw("\"");
        }
        out.Raw("/>");
    }
    out.Raw("</ROWDATA></DATAPACKET>");
    out.Flush();
}

QByteArray TClientDataSet::SaveToBytes()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    WritePacket(buffer);
    return bytes;
}

void TClientDataSet::SaveToFile(const QString& path)
{
    const QString target = path.isEmpty() ? FileName : path;
    if (target.isEmpty())
        throw EDatabaseError(QStringLiteral("Невозможно сохранить %1: не задано имя файла.").arg(Described()));
    CheckActive();
    SafeFile::TFileSetWriter file;
    SaveToStaged(file.Stage(target));
    file.Commit();
}

void TClientDataSet::SaveToStaged(SafeFile::TStagedFile& file, const QByteArray& saveStamp)
{
    file.Fill([&](QIODevice& device) { WritePacket(device, saveStamp); });
}

std::optional<QByteArray> TClientDataSet::PacketSaveStamp(const QString& path, bool followLinks)
{
    // The stamp stands in the root element's start tag, in the first bytes.
    QByteArray head;
    try {
        head = SafeFile::ReadRegularFile(path, followLinks, 4096);
    } catch (const EFileError& e) {
        // A read that failed is no missing file: it is told as it is.
        if (e.Error() != 0)
            throw;
        return std::nullopt;
    }
    return PacketSaveStampOf(head);
}

QByteArray TClientDataSet::PacketSaveStampOf(const QByteArray& bytes)
{
    const QByteArray head = bytes.left(4096);
    const qsizetype root = head.indexOf("<DATAPACKET");
    if (root < 0)
        return QByteArray();
    const qsizetype end = head.indexOf('>', root);
    const QByteArray tag = head.mid(root, end < 0 ? -1 : end - root);
    const QByteArray key = " " + kStampAttribute + "=\"";
    const qsizetype at = tag.indexOf(key);
    if (at < 0)
        return QByteArray();
    const qsizetype from = at + key.size();
    const qsizetype to = tag.indexOf('"', from);
    return to < 0 ? QByteArray() : tag.mid(from, to - from);
}

// --- Reading ---

void TClientDataSet::LoadFromFile(const QString& path)
{
    const QString source = path.isEmpty() ? FileName : path;
    if (source.isEmpty())
        throw EDatabaseError(QStringLiteral("Невозможно загрузить %1: не задано имя файла.").arg(Described()));
    // A regular file only, read to the size it has: a FIFO or a device at
    // the name would block or never end.
    LoadFromBytes(SafeFile::ReadRegularFile(source), source);
}

void TClientDataSet::LoadFromBytes(const QByteArray& bytes, const QString& source)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    LoadFromDevice(buffer, source);
}

void TClientDataSet::LoadFromDevice(QIODevice& input, const QString& source)
{
    Packet packet;
    ParsePacket(input, source, packet);
    TakePacket(std::move(packet));
}

void TClientDataSet::ParsePacket(QIODevice& input, const QString& source, Packet& packet)
{
    // The encoding: a byte-order mark, else the declaration, else UTF-8.
    PacketScanner xml(input, source);
    bool bom = false;
    if (!xml.Start(&bom))
        refuse(source, QStringLiteral("файл пуст"));
    const QString encoding = xml.SkipDeclaration();
    bool utf8 = true;
    if (!encoding.isEmpty() && isCp1251Name(encoding) && !bom)
        utf8 = false;
    else if (!encoding.isEmpty() && encoding.compare(u"utf-8", Qt::CaseInsensitive) != 0
             && encoding.compare(u"utf8", Qt::CaseInsensitive) != 0
             && !(bom && encoding.startsWith(u"utf-16", Qt::CaseInsensitive)))
        refuse(source, QStringLiteral("кодировка \"%1\" не поддерживается").arg(encoding));
    xml.SetUtf8(utf8);

    auto nextChild = [&]() {
        if (xml.Next() != PacketScanner::StartElement)
            return false;
        // A repeated attribute makes the XML not well-formed. Rows find it
        // through their fields; fields and parameters say it their way.
        if (!xml.NameIs("ROW") && !xml.NameIs("FIELD") && !xml.NameIs("PARAMS") && xml.HasDuplicateAttribute())
            xml.Fail(QStringLiteral("атрибут элемента %1 повторяется").arg(xml.ElementName()));
        return true;
    };
    auto noChildren = [&](const char* what) {
        if (nextChild())
            xml.Fail(QStringLiteral("в элементе %1 лишний элемент %2").arg(QLatin1String(what), xml.ElementName()));
    };
    auto value = [&](const char* name) -> QString {
        const PacketScanner::Attribute* a = xml.Find(name);
        return a ? xml.Value(*a) : QString();
    };

    if (!nextChild())
        refuse(source, QStringLiteral("в файле нет XML-документа"));
    if (!xml.NameIs("DATAPACKET"))
        xml.Fail(QStringLiteral("корневой элемент \"%1\" вместо DATAPACKET").arg(xml.ElementName()));

    bool haveFields = false;
    bool haveRows = false;
    bool haveCounter = false;
    qint64 counter = 0;
    int autoIncField = -1;
    QHash<QString, int> fieldIndex;
    std::vector<QByteArray> encodedNames;
    QSet<qint64> ids;
    qint64 maxId = 0;

    while (nextChild()) {
        if (xml.NameIs("METADATA")) {
            if (haveFields)
                xml.Fail(QStringLiteral("описание полей повторяется"));
            while (nextChild()) {
                if (xml.NameIs("FIELDS")) {
                    if (haveFields)
                        xml.Fail(QStringLiteral("описание полей повторяется"));
                    while (nextChild()) {
                        if (!xml.NameIs("FIELD"))
                            xml.Fail(QStringLiteral("в описании полей лишний элемент %1").arg(xml.ElementName()));
                        if (xml.HasDuplicateAttribute())
                            xml.Fail(QStringLiteral("атрибут поля повторяется"));
                        TFieldDef def;
                        def.Name = value("attrname");
                        if (def.Name.isEmpty())
                            xml.Fail(QStringLiteral("у поля %1 нет имени").arg(packet.defs.size() + 1));
                        const QString type = value("fieldtype");
                        const bool counterType = value("SUBTYPE").compare(u"Autoinc", Qt::CaseInsensitive) == 0;
                        if (type == u"i4")
                            def.DataType = counterType ? TFieldType::ftAutoInc : TFieldType::ftInteger;
                        else if (type == u"ui2")
                            def.DataType = TFieldType::ftWord;
                        else if (type == u"r8")
                            def.DataType = TFieldType::ftFloat;
                        else if (type == u"boolean")
                            def.DataType = TFieldType::ftBoolean;
                        else if (type == u"string") {
                            def.DataType = TFieldType::ftString;
                            const QByteArray width = value("WIDTH").toLatin1();
                            qint64 w = 0;
                            if (!parseInt(width.constData(), int(width.size()), &w) || w <= 0 || w > 1000000)
                                xml.Fail(QStringLiteral("у текстового поля \"%1\" не задана длина").arg(def.Name));
                            def.Size = int(w);
                        } else
                            xml.Fail(QStringLiteral("неизвестный тип \"%1\" у поля \"%2\"").arg(type, def.Name));
                        def.ReadOnly = def.DataType == TFieldType::ftAutoInc
                                       || value("readonly").compare(u"true", Qt::CaseInsensitive) == 0;
                        if (def.DataType == TFieldType::ftAutoInc)
                            autoIncField = int(packet.defs.size());
                        packet.defs.append(def);
                        noChildren("FIELD");
                    }
                    haveFields = true;
                } else if (xml.NameIs("PARAMS")) {
                    if (xml.HasDuplicateAttribute())
                        xml.Fail(QStringLiteral("атрибут параметров повторяется"));
                    if (xml.Find("AUTOINCVALUE")) {
                        const QByteArray text = value("AUTOINCVALUE").toLatin1();
                        if (!parseInt(text.constData(), int(text.size()), &counter) || counter < 1
                            || counter > std::numeric_limits<qint32>::max())
                            xml.Fail(QStringLiteral("значение счетчика \"%1\" не является положительным целым числом")
                                         .arg(value("AUTOINCVALUE")));
                        haveCounter = true;
                    }
                    noChildren("PARAMS");
                } else {
                    xml.Fail(QStringLiteral("в описании данных лишний элемент %1").arg(xml.ElementName()));
                }
            }
            if (!haveFields)
                xml.Fail(QStringLiteral("нет описания полей"));
            const QString problem = CheckDefinitions(packet.defs);
            if (!problem.isEmpty())
                xml.Fail(problem);
            for (int i = 0; i < packet.defs.size(); ++i) {
                fieldIndex.insert(packet.defs[i].Name, i);
                encodedNames.push_back(utf8 ? packet.defs[i].Name.toUtf8() : Cp1251::Encode(packet.defs[i].Name));
            }
        } else if (xml.NameIs("ROWDATA")) {
            if (!haveFields)
                xml.Fail(QStringLiteral("строки данных идут до описания полей"));
            if (haveRows)
                xml.Fail(QStringLiteral("раздел строк повторяется"));
            const auto& defs = packet.defs;
            const int fieldCount = defs.size();
            // A row of a packet takes at least a few dozen bytes: room for
            // that many rows in the first block (pages are touched as used).
            // Texts kept as bytes never take more than the packet.
            const auto packetBytes = size_t(std::max<qint64>(input.size(), 0));
            // A value takes at least ' a="1"' of the packet.
            packet.values.Expect(std::min(size_t(fieldCount) * (packetBytes / 64), packetBytes / 6), packetBytes / 64,
                                 packetBytes);
            std::vector<char> seen(size_t(fieldCount), 0);
            const size_t words = size_t(fieldCount + 63) / 64;
            std::vector<int> fieldOf;  // the field of each place of the row being read
            while (nextChild()) {
                if (!xml.NameIs("ROW"))
                    xml.Fail(QStringLiteral("в разделе строк лишний элемент %1").arg(xml.ElementName()));
                const int rowNumber = int(packet.rows.size()) + 1;
                Row* row = packet.values.NewRow();
                row->ord = rowNumber - 1;
                row->alive = true;
                std::fill(seen.begin(), seen.end(), 0);
                int guess = 0;
                // A place per attribute, filled as read: in field order
                // unless the packet's attributes are not.
                const auto& attributes = xml.Attributes();
                row->present = packet.values.TakeWords(words);
                row->values = packet.values.Take(attributes.size());
                row->places = int(attributes.size());
                fieldOf.clear();
                bool inFieldOrder = true;
                for (const PacketScanner::Attribute& attr : attributes) {
                    int f = -1;
                    // Attributes come in field order, the empty fields left
                    // out: look on from the last one's field by the bytes of
                    // the names first (a field's name has one encoding).
                    for (int k = guess; k < fieldCount; ++k)
                        if (attr.nameSize == encodedNames[size_t(k)].size()
                            && std::memcmp(attr.name, encodedNames[size_t(k)].constData(), size_t(attr.nameSize)) == 0) {
                            f = k;
                            break;
                        }
                    if (f < 0)
                        f = fieldIndex.value(xml.AttributeName(attr), -1);
                    if (f < 0) {
                        const QString name = xml.AttributeName(attr);
                        if (name == u"RowState")
                            xml.Fail(QStringLiteral("строка %1 несет журнал изменений (RowState), "
                                                    "а такие пакеты не читаются")
                                         .arg(rowNumber));
                        xml.Fail(QStringLiteral("атрибут \"%1\" строки %2 не объявлен среди полей").arg(name).arg(rowNumber));
                    }
                    if (seen[f])
                        xml.Fail(QStringLiteral("атрибут \"%1\" строки %2 повторяется").arg(defs[f].Name).arg(rowNumber));
                    seen[f] = 1;
                    guess = f + 1;
                    if (!fieldOf.empty() && f < fieldOf.back())
                        inFieldOrder = false;
                    row->present[f >> 6] |= quint64(1) << (f & 63);
                    QVariant& place = row->values[fieldOf.size()];
                    fieldOf.push_back(f);
                    const TFieldDef& def = defs[f];
                    if (def.DataType == TFieldType::ftString) {
                        if (attr.plain && attr.valueSize > 0) {
                            // Kept as the packet's bytes until read.
                            if (xml.TextLength(attr.value, attr.valueSize) > def.Size)
                                xml.Fail(QStringLiteral("текст поля \"%1\" в строке %2 длиннее %3 символов")
                                             .arg(def.Name)
                                             .arg(rowNumber)
                                             .arg(def.Size));
                            char* bytes = packet.values.TakeBytes(size_t(attr.valueSize));
                            std::memcpy(bytes, attr.value, size_t(attr.valueSize));
                            place = QVariant::fromValue(
                                PacketTexts::PacketText{bytes, qint32(attr.valueSize), xml.Utf8()});
                            continue;
                        }
                        QString text = xml.Value(attr);
                        if (text.size() > def.Size)
                            xml.Fail(QStringLiteral("текст поля \"%1\" в строке %2 длиннее %3 символов")
                                         .arg(def.Name)
                                         .arg(rowNumber)
                                         .arg(def.Size));
                        place = QVariant(std::move(text));
                        continue;
                    }
                    // Numbers and flags are ASCII; read them from the bytes.
                    QByteArray normalised;
                    const char* text = attr.value;
                    int size = attr.valueSize;
                    if (!attr.plain) {
                        normalised = xml.Value(attr).toUtf8();
                        text = normalised.constData();
                        size = int(normalised.size());
                    }
                    auto notOfType = [&](const QString& what) {
                        xml.Fail(QStringLiteral("значение \"%1\" поля \"%2\" в строке %3 не является %4")
                                     .arg(xml.Value(attr), def.Name)
                                     .arg(rowNumber)
                                     .arg(what));
                    };
                    switch (def.DataType) {
                    case TFieldType::ftAutoInc:
                    case TFieldType::ftInteger:
                    case TFieldType::ftWord: {
                        qint64 v = 0;
                        const bool word = def.DataType == TFieldType::ftWord;
                        if (!parseInt(text, size, &v) || v < (word ? 0 : std::numeric_limits<qint32>::min())
                            || v > (word ? 65535 : std::numeric_limits<qint32>::max()))
                            notOfType(word ? QStringLiteral("целым числом от 0 до 65535")
                                           : QStringLiteral("32-разрядным целым числом"));
                        if (def.DataType == TFieldType::ftAutoInc) {
                            if (ids.contains(v))
                                xml.Fail(QStringLiteral("значение %1 поля \"%2\" повторяется (строка %3)")
                                             .arg(v)
                                             .arg(def.Name)
                                             .arg(rowNumber));
                            ids.insert(v);
                            maxId = std::max(maxId, v);
                        }
                        place = QVariant(qlonglong(v));
                        break;
                    }
                    case TFieldType::ftFloat: {
                        double v = 0;
                        if (!parseReal(text, size, &v))
                            notOfType(QStringLiteral("числом"));
                        place = QVariant(v);
                        break;
                    }
                    case TFieldType::ftBoolean: {
                        bool v = false;
                        if (!parseBool(text, size, &v))
                            notOfType(QStringLiteral("логическим значением"));
                        place = QVariant(v);
                        break;
                    }
                    case TFieldType::ftString:
                        break;
                    }
                }
                // The counter field is the row's identity: every row has one.
                if (autoIncField >= 0 && !seen[size_t(autoIncField)])
                    xml.Fail(QStringLiteral("в строке %1 нет значения поля \"%2\"").arg(rowNumber).arg(defs[autoIncField].Name));
                if (!inFieldOrder) {
                    std::vector<int> byField(fieldOf.size());
                    std::iota(byField.begin(), byField.end(), 0);
                    std::sort(byField.begin(), byField.end(), [&](int a, int b) { return fieldOf[a] < fieldOf[b]; });
                    std::vector<QVariant> sorted;
                    sorted.reserve(byField.size());
                    for (const int at : byField)
                        sorted.push_back(std::move(row->values[at]));
                    std::move(sorted.begin(), sorted.end(), row->values);
                }
                packet.rows.push_back(row);
                noChildren("ROW");
            }
            haveRows = true;
        } else {
            xml.Fail(QStringLiteral("лишний элемент %1").arg(xml.ElementName()));
        }
    }
    // Whatever follows the root must be well-formed too (comments at most).
    while (xml.Next() != PacketScanner::EndDocument) {
    }
    if (!haveFields)
        refuse(source, QStringLiteral("нет описания полей"));
    if (!haveRows)
        refuse(source, QStringLiteral("нет раздела строк данных"));
    // The counter never hands out an id the file already holds.
    packet.autoInc = std::max<qint64>(haveCounter ? counter : 1, autoIncField >= 0 ? maxId + 1 : 1);
}

void TClientDataSet::TakePacket(Packet&& packet)
{
    DropPending();
    const bool sameDefs = SameDefinitions(defs_, packet.defs);
    ResetData();
    if (!sameDefs) {
        defs_ = packet.defs;
        // Field objects handed out before stay valid when the definitions did not change.
        RebuildFields();
    }
    autoIncField_ = -1;
    for (int i = 0; i < defs_.size(); ++i)
        if (defs_[i].DataType == TFieldType::ftAutoInc)
            autoIncField_ = i;
    rows_ = std::move(packet.rows);
    values_ = std::move(packet.values);
    nextOrd_ = qint64(rows_.size());
    autoInc_ = packet.autoInc;
    StartBrowsing();
}
