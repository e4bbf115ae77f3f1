#pragma once

#include <string_view>

namespace QFN {

/// The length as the platform's 16-bit strings count it: two units for a character beyond the first plane.
[[nodiscard]] inline int TextUnits(std::string_view utf8) {
    int units = 0;
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) == 0x80) continue;
        units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
}

}  // namespace QFN
