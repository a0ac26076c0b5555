/*
 * Converts between UTF-16 text and one-byte text through two tables: the constant upper half
 * serves decoding, and its inverse, built from it on first use, serves encoding. In the inverse a
 * 0 means that the character has no byte, so code that reads it must tell U+0000 apart by the
 * character itself.
 */
#include "platform/Cp1251.h"

#include <array>

namespace {

// Characters of the bytes 0x80..0xFF.
constexpr char16_t kUpperHalf[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// Byte of every UTF-16 unit; 0 where the unit has none (U+0000 excepted).
const std::array<unsigned char, 0x10000>& encodeTable()
{
    // The first call fills the table and later calls share it; the language makes this
    // initialization of a local static thread-safe.
    static const auto table = [] {
        std::array<unsigned char, 0x10000> t{};
        for (int c = 0; c < 0x80; ++c)
            t[c] = static_cast<unsigned char>(c);
        // Inverts the upper half: index 64 holds U+0410, so t[0x0410] becomes 0x80 + 64 = 0xC0.
        for (int b = 0; b < 128; ++b)
            t[kUpperHalf[b]] = static_cast<unsigned char>(0x80 + b);
        return t;
    }();
    return table;
}

}  // namespace

namespace Cp1251 {

bool CanEncode(QChar c)
{
    return c.unicode() == 0 || encodeTable()[c.unicode()] != 0;
}

char ByteOf(QChar c)
{
    return static_cast<char>(encodeTable()[c.unicode()]);
}

QByteArray Encode(const QString& text, bool* lossless)
{
    const auto& table = encodeTable();
    QByteArray out;
    out.reserve(text.size());
    bool all = true;
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const char16_t u = text.at(i).unicode();
        const unsigned char b = table[u];
        // A zero byte is a real result just for U+0000; for another character it marks a missing
        // byte.
        if (b != 0 || u == 0) {
            out.append(static_cast<char>(b));
            continue;
        }
        all = false;
        out.append('?');
        // A pair of surrogates is one character and gets one mark.
        if (QChar::isHighSurrogate(u) && i + 1 < n && text.at(i + 1).isLowSurrogate())
            ++i;
    }
    if (lossless)
        *lossless = all;
    return out;
}

QString Decode(const QByteArray& bytes)
{
    // Each byte gives one UTF-16 unit, so the length is known beforehand and the loop overwrites
    // the whole uninitialized buffer.
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* dst = out.data();
    for (const char ch : bytes) {
        // Without the cast a signed char 0xC0 would be negative, pass the test below 0x80 and miss
        // the table.
        const auto b = static_cast<unsigned char>(ch);
        *dst++ = QChar(b < 0x80 ? char16_t(b) : kUpperHalf[b - 0x80]);
    }
    return out;
}

}  // namespace Cp1251
