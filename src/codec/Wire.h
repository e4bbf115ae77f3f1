// What the encoder and the decoder share about the wire format. Private to the codec.
#pragma once

#include "codec/Schema.h"

namespace QFN::Codec {

enum class Wire : std::uint8_t { Varint, Fixed64, Delimited, GroupStart, GroupEnd, Fixed32 };

inline constexpr std::uint32_t WireBits = 3;
inline constexpr std::uint32_t RootElementField = 1;
inline constexpr std::uint32_t EntryKeyField = 1;
inline constexpr std::uint32_t EntryValueField = 2;

/// Far deeper than any record nests; it keeps hostile bytes and cyclic pointers from exhausting the stack.
inline constexpr int MaxDepth = 64;

[[noreturn]] void FailTooDeep();

/// Cheap enough to stay inline where a message is read: the throw is out of line.
inline int Deeper(int depth) {
    if (depth >= MaxDepth) [[unlikely]]
        FailTooDeep();
    return depth + 1;
}

constexpr Wire WireOf(Kind kind) {
    switch (kind) {
        case Kind::Bool:
        case Kind::Signed:
        case Kind::Unsigned: return Wire::Varint;
        case Kind::Float: return Wire::Fixed32;
        case Kind::Double: return Wire::Fixed64;
        default: return Wire::Delimited;
    }
}

}  // namespace QFN::Codec
