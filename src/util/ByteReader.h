#pragma once

#include <stdexcept>

#include "base/Strings.h"

namespace QFN {

/// Reads numbers off the front of bytes that someone else owns. Running out of them throws.
class ByteReader {
public:
    explicit ByteReader(ByteSpan bytes) : _rest(bytes) {}

    ByteSpan Take(size_t count) {
        if (count > _rest.size()) throw std::out_of_range("The data ends too early");
        return std::exchange(_rest, _rest.subspan(count)).first(count);
    }

    uint8_t Byte() { return Take(1)[0]; }

    uint32_t BigEndian(size_t size) {
        uint32_t value = 0;
        for (const uint8_t byte : Take(size)) value = value << 8 | byte;
        return value;
    }

    uint32_t LittleEndian(size_t size) {
        uint32_t value = 0;
        for (size_t i = 0; i < size; ++i) value |= uint32_t{Byte()} << 8 * i;
        return value;
    }

private:
    ByteSpan _rest;
};

}  // namespace QFN
