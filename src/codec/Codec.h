// The game's one Protocol Buffers encoder and decoder. It keeps no state, so any thread may call it.
//
// The root of a message is a record, a shared_ptr to a record (which may hold a subtype), or a list or map, which
// travels as the repeated field 1. A root map is strict. Every failure throws CodecError.
#pragma once

#include "codec/ValueTypeOf.h"

namespace QFN::Codec {

[[nodiscard]] Bytes Encode(const ValueType& type, const void* value);
/// Reads into what `value` already holds: scalars are replaced, nested records merge, lists grow.
void Merge(const ValueType& type, void* value, ByteSpan bytes);

template <class T>
[[nodiscard]] Bytes Encode(const T& value) {
    if constexpr (Record<T> && std::is_polymorphic_v<T>) {
        // Borrowed, so that a derived record passed by reference to its base is written whole.
        const std::shared_ptr<const T> borrowed(std::shared_ptr<void>{}, &value);
        return Encode(borrowed);
    } else {
        return Encode(ValueTypeOf<T>, &value);
    }
}

template <class T>
[[nodiscard]] T Decode(ByteSpan bytes) {
    T value{};
    Merge(ValueTypeOf<T>, &value, bytes);
    return value;
}

}  // namespace QFN::Codec
