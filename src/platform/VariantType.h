#pragma once
// The type a value holds, read from the value itself: QVariant::metaType()
// and QMetaType::isValid() are calls into the library, and key searches,
// sorts and field reads ask for the type of every value they touch. A type
// compared here that came from another copy of its description only takes
// the slower, equally correct road of the caller.
#include <QMetaType>
#include <QVariant>

namespace VariantType {

inline const QtPrivate::QMetaTypeInterface* TypeOf(const QVariant& v) { return v.data_ptr().typeInterface(); }
// An invalid value (a null of a dataset) holds no type.
inline bool IsAbsent(const QVariant& v) { return TypeOf(v) == nullptr; }
template <typename T>
inline bool Holds(const QVariant& v)
{
    return TypeOf(v) == QMetaType::fromType<T>().iface();
}

}  // namespace VariantType
