#pragma once

#include <array>
#include <compare>
#include <optional>
#include <string>

#include "base/Strings.h"

namespace QFN {

/// Tells one content from another. It is quick, not cryptographic.
struct Hash128 {
    std::array<uint8_t, 16> bytes{};

    [[nodiscard]] static Hash128 Of(ByteSpan content);
    /// Reads 32 hexadecimal digits.
    [[nodiscard]] static std::optional<Hash128> Parse(std::string_view text);

    [[nodiscard]] std::string ToString() const { return ToHex(bytes); }

    auto operator<=>(const Hash128&) const = default;
};

}  // namespace QFN
