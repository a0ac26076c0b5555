#pragma once
// Inside TClientDataSet only: a text of a loaded packet kept as the packet's
// bytes (in the dataset's value blocks) until it is first read. A load thus
// stores thousands of texts without an allocation each, and a text never
// read is never decoded. Every value leaves the dataset decoded: reads,
// comparisons and the packet writer pass values through Ready first.
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <type_traits>

namespace PacketTexts {

// The type a value holds, read from the value itself: QVariant::metaType()
// and QMetaType::isValid() are calls into the library, and key searches and
// sorts ask for the type of every value they compare.
inline const QtPrivate::QMetaTypeInterface* TypeOf(const QVariant& v) { return v.data_ptr().typeInterface(); }
// An invalid value (a null of the dataset) holds no type.
inline bool IsAbsent(const QVariant& v) { return TypeOf(v) == nullptr; }
template <typename T>
inline bool Holds(const QVariant& v)
{
    return TypeOf(v) == QMetaType::fromType<T>().iface();
}

struct PacketText {
    const char* data = nullptr;
    qint32 size = 0;
    bool utf8 = false;  // else windows-1251
};
// Small and trivially copied: a QVariant holds it without an allocation.
static_assert(std::is_trivially_copyable_v<PacketText> && sizeof(PacketText) <= 16);

// One pointer comparison: every value read passes here.
inline bool IsPacketText(const QVariant& v) { return Holds<PacketText>(v); }

// Replaces a packet text by its decoded text, in place.
void Decode(QVariant& v);

// The value as stored values are: a packet text decoded in place. The
// values live in the dataset's own writable storage, so decoding one that
// is reached through a const path changes no constant object.
inline const QVariant& Ready(const QVariant& v)
{
    if (IsPacketText(v))
        Decode(const_cast<QVariant&>(v));
    return v;
}

}  // namespace PacketTexts
