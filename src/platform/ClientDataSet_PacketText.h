#pragma once
// Inside TClientDataSet only: a text of a loaded packet kept as the packet's
// bytes (in the dataset's value blocks) until it is first read. A load thus
// stores thousands of texts without an allocation each, and a text never
// read is never decoded. Every value leaves the dataset decoded: reads,
// comparisons and the packet writer pass values through Ready first.
#include "platform/VariantType.h"

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <type_traits>

namespace PacketTexts {

using VariantType::Holds;
using VariantType::IsAbsent;
using VariantType::TypeOf;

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
