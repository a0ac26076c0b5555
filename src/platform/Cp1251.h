#pragma once
#include <QByteArray>
#include <QChar>
#include <QString>

// The Windows-1251 code page of the program's stored texts: the project
// file's records and the data packets. The lower half is ASCII; the upper
// half is the Cyrillic table. The byte 0x98, which the code page leaves
// unassigned, stands for U+0098 both ways, so every byte string decodes and
// encodes back unchanged.
namespace Cp1251 {

// True when the character has a byte of its own in the code page.
bool CanEncode(QChar c);

// Encodes a text; a character without a byte (a surrogate pair counts as one
// character) becomes '?'. `lossless`, when given, tells whether every
// character had its byte.
QByteArray Encode(const QString& text, bool* lossless = nullptr);

// Decodes bytes of the code page; every byte has its character.
QString Decode(const QByteArray& bytes);

// The byte of a character, or 0 when it has none (callers test CanEncode
// first for U+0000). Exposed for writers that escape what has no byte.
char ByteOf(QChar c);

}  // namespace Cp1251
